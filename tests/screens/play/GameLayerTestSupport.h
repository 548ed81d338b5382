#pragma once
// A round layer started directly with loadCards, as the purchase panel would, under a
// stand-in for the round flow that brings the cards in the way the flow does.
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "play/CardLayer.h"
#include "play/GameCell.h"
#include "play/GameLayer.h"
#include "play/GameLayerDelegate.h"
#include "round/RandomNum.h"
#include "round/Room.h"
#include "screens/play/RoundScreenSupport.h"
#include "ui/MenuEx.h"
#include "ui/SceneRouter.h"

struct RecordingFlow : GameLayerDelegate {
    void gameOver(GameLayer*) override { gameOvers.push_back(eng::Director::getInstance()->getTotalTime()); }
    void quitWhenPlay(GameLayer*) override { ++quits; }
    void startGame(GameLayer* layer) override {
        ++starts;
        layer->beforeShowCards();
        layer->runAction(eng::Sequence::create(eng::DelayTime::create(0.2f),
                                               eng::CallFunc::create([layer] { layer->showCardsAction(); })));
    }
    std::vector<double> gameOvers;
    int quits = 0;
    int starts = 0;
};

class GameLayerTest : public RoundScreenTest {
protected:
    void TearDown() override {
        layer_ = nullptr;
        RoundScreenTest::TearDown();
    }

    // A round of `count` cards at `factor` in a room of `roomCards` cards.
    GameLayer* play(int count, double factor = 1, int themeIndex = 1, int roomCards = 52) {
        layer_ = GameLayer::createWithTheme(theme(themeIndex));
        layer_->setDelegate(&flow_);
        layer_->setRoomCardCount(roomCards);
        scene()->addChild(layer_);
        layer_->loadCards(count, factor);
        stepFrames(1);
        return layer_;
    }
    // Past the start countdown (6 s) and the first call 1 s after it.
    void passCountdown() { fastForward(7.05); }
    CardLayer* card(size_t i) const { return layer_->getCards().at(i); }
    bool called(int number) const { return layer_->isNumCalled(number); }
    const std::vector<int>& calls() const { return layer_->getRandomer()->getAppearedNums(); }
    // Steps call by call until a number of `c` that is not daubed yet is called.
    bool callUntilOnCard(CardLayer* c) {
        return fastForwardUntil([&] { return undaubedCalledCell(c) != nullptr; }, 460);
    }
    GameCell* undaubedCalledCell(CardLayer* c) const {
        for (GameCell* cell : c->getCellsArr())
            if (!cell->getIsValidDoub() && called(cell->getMyNum())) return cell;
        return nullptr;
    }
    GameCell* uncalledCell(CardLayer* c) const {
        for (GameCell* cell : c->getCellsArr())
            if (!cell->getIsValidDoub() && !called(cell->getMyNum())) return cell;
        return nullptr;
    }
    bool touch(GameCell* cell) {
        return cell && !cell->getNumButton()->getChildren().empty() && tapNode(cell->getNumButton()->getChildren()[0]);
    }
    // Every cell of row `row` daubed on the model, so that a claim finds a row.
    static void completeRow(CardLayer* c, int row) {
        for (int col = 0; col < 5; ++col) c->getCurCard()->setTagflag(row, col, 1);
    }
    // The player presses a card's bingo button.
    static void claim(CardLayer* c) { c->onTouchBingoButton(nullptr); }

    RecordingFlow flow_;
    eng::RefPtr<GameLayer> layer_;
};
