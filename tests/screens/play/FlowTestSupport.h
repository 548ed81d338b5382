#pragma once
// The round scene as the transition scene runs it: a GameControler for a city over a fresh
// record, with finders for the dialogs on the scene and the steps a player takes through a
// round (buy, daub, claim, end) and after it.
#include <functional>
#include <string>

#include "data/AchieveNode.h"
#include "data/AchieveSystem.h"
#include "engine/core/Random.h"
#include "engine/input/Menu.h"
#include "engine/render/LabelProtocol.h"
#include "play/BuyCardLayer.h"
#include "play/CardLayer.h"
#include "play/GameCell.h"
#include "play/GameControler.h"
#include "play/GameLayer.h"
#include "screens/play/RoundScreenSupport.h"
#include "ui/DialogLayer.h"
#include "ui/MenuEx.h"
#include "ui/SceneRouter.h"

class FlowTest : public RoundScreenTest {
protected:
    void SetUp() override {
        RoundScreenTest::SetUp();
        eng::seedRandom(4711);
        data()->setUserName("Tester");
    }
    void TearDown() override {
        flow_ = nullptr;
        RoundScreenTest::TearDown();
    }

    // Runs the controller's scene (as the transition scene does) and lets the purchase
    // panel pop in.
    GameControler* start(GameControler* flow) {
        flow_ = flow;
        eng::Scene* s = eng::Scene::create();
        s->addChild(flow);
        runScene(s);
        step(1.2);
        return flow;
    }
    GameControler* start(int city = 1) { return start(GameControler::create(theme(city))); }

    GameLayer* game() const { return flow_ ? flow_->getCurGame() : nullptr; }
    eng::Scene* running() const { return eng::Director::getInstance()->getRunningScene(); }

    // Taps the panel's button for `count` cards, as the player buys.
    bool buy(int count) {
        BuyCardLayer* panel = game() ? game()->getBuyCardLayer() : nullptr;
        if (!panel) return false;
        eng::Node* choice = panel->getCardsArr().at(static_cast<size_t>(count - 1));
        for (eng::Node* child : choice->getChildren())
            if (dynamic_cast<eng::Menu*>(child))
                if (eng::Node* item = child->getChildByTag(BuyCardLayer::kCardButtonTag + count))
                    return tapNode(item) && game()->getCurGameState() == GamePlaying;
        return false;
    }
    // Past the start countdown and the first call.
    void passCountdown() { fastForward(7.05); }
    CardLayer* card(size_t i) const { return game()->getCards().at(i); }
    // Lets the calls come until one falls on the card, then the player daubs it; `marker`
    // (a power-up index) is put on the cell first. False when no call came on the card.
    bool daubOne(CardLayer* c, int marker = 0) {
        GameCell* cell = nullptr;
        auto found = [&] {
            for (GameCell* x : c->getCellsArr())
                if (!x->getIsValidDoub() && game()->isNumCalled(x->getMyNum())) return (cell = x) != nullptr;
            return false;
        };
        if (!fastForwardUntil(found, 460)) return false;
        if (marker) cell->addAPowerUp(marker);
        return !cell->getNumButton()->getChildren().empty() && tapNode(cell->getNumButton()->getChildren()[0]) &&
               cell->getIsValidDoub();
    }
    // A row daubed on the model and the bingo button pressed.
    void bingo(CardLayer* c) {
        for (int col = 0; col < 5; ++col) c->getCurCard()->setTagflag(0, col, 1);
        c->onTouchBingoButton(nullptr);
    }
    // From the end of the round to the round-over notice.
    void toGameOver() { fastForward(GameLayer::kGameOverDelay + 0.05); }
    // Closes the after-round screen on show as its button would, and lets it pop out.
    void closeAfterRoundScreen() {
        if (DialogLayer* d = flow_->getAfterRoundDialog()) d->closeLayer();
        step(0.3);
    }

    template <class T>
    T* dialogOnScene() const {
        for (eng::Node* n : running()->getChildren())
            if (auto* d = dynamic_cast<T*>(n)) return d;
        return nullptr;
    }
    int dialogsOnScene() const {
        int n = 0;
        for (eng::Node* c : running()->getChildren()) n += dynamic_cast<DialogLayer*>(c) ? 1 : 0;
        return n;
    }
    static eng::Node* labelWithText(eng::Node* root, const std::string& text) {
        if (!root) return nullptr;
        if (auto* l = dynamic_cast<eng::LabelProtocol*>(root); l && l->getString() == text) return root;
        for (eng::Node* c : root->getChildren())
            if (eng::Node* found = labelWithText(c, text)) return found;
        return nullptr;
    }

    // The record as the save file holds it now.
    eng::RefPtr<GameData> savedRecord() const {
        if (!GameData::isFileExist(GameData::getGameSavingFilePath())) return nullptr;
        return GameData::loadDataFromFileImp(GameData::getGameSavingFilePath());
    }
    static int statistic(GameData* record, const char* key) {
        AchieveNode* node = record ? record->getMyAchieve()->getMyAchieveDict().find(key) : nullptr;
        return node ? node->getCurValue() : -1;
    }

    eng::RefPtr<GameControler> flow_;
};
