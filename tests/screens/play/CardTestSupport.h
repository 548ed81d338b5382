#pragma once
// One card view on screen with a recording stand-in for the round loop.
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "play/CardLayer.h"
#include "play/GameCardDelegate.h"
#include "play/GameCell.h"
#include "round/Card.h"
#include "screens/play/RoundScreenSupport.h"
#include "ui/MenuEx.h"
#include "ui/ScaleSpriteMenuItem.h"

// Records what a card view tells the round loop. A bingo takes the next position and is
// paid on the card, as the round loop does.
struct RecordingRound : GameCardDelegate {
    struct Daub {
        int bonus, exp;
        GameCellProperties kind;
    };
    void getADaub(int bonus, int exp, GameCellProperties kind) override { daubs.push_back({bonus, exp, kind}); }
    void getABingo(CardLayer* card, int patterns) override {
        bingos.push_back(patterns);
        card->setRewordsWithBingoOrder(++position);
    }
    int getLeftBingos() override { return left; }

    std::vector<Daub> daubs;
    std::vector<int> bingos;
    int left = 10;
    int position = 0;
};

class CardTest : public RoundScreenTest {
protected:
    void TearDown() override {
        card_ = nullptr;
        RoundScreenTest::TearDown();
    }
    // A view of `card` (card number `index`) in theme `themeIndex`, centred on the screen.
    CardLayer* show(Card* card, int index = 1, int themeIndex = 1) {
        card_ = CardLayer::create(card, index, theme(themeIndex));
        card_->setAppearedNums(&called_);
        card_->setDelegate(&round_);
        card_->setPosition(284, 160);
        scene()->addChild(card_);
        card_->showBingoButton();
        stepFrames(1);
        return card_;
    }
    // Calls `number`, as the round loop does for every card.
    void call(int number) {
        called_.push_back(number);
        card_->cardTimer(number);
    }
    void callAll(std::initializer_list<int> numbers) {
        for (int n : numbers) call(n);
    }
    GameCell* cell(int row, int col) const { return card_->cellAt(row, col); }
    // The player's finger on a cell's number.
    bool touchCell(int row, int col) {
        GameCell* c = cell(row, col);
        return c && !c->getNumButton()->getChildren().empty() && tapNode(c->getNumButton()->getChildren()[0]);
    }
    bool pressBingo() { return tapNode(card_->getBingoItem()); }
    int number(int row, int col) const { return card_->getCurCard()->getBoard(row, col); }
    // Calls the numbers of row `row` and daubs them.
    void daubRow(int row) {
        for (int c = 0; c < 5; ++c) {
            if (row == 2 && c == 2) continue;
            call(number(row, c));
            touchCell(row, c);
        }
    }

    static bool shows(const eng::Sprite* sprite, const char* frame) {
        return sprite && sprite->isFrameDisplayed(eng::SpriteFrameCache::getInstance().getSpriteFrameByName(frame));
    }

    RecordingRound round_;
    std::vector<int> called_;
    eng::RefPtr<CardLayer> card_;
};
