// The game played by keys and a controller: the focus ring on a card, on the purchase panel
// and on the map, the key help over a paused round, and the pause screen.
#include "data/DataManager.h"
#include "data/GameData.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "home/HudLayer.h"
#include "home/UIHomeLayer.h"
#include "play/BuyCardLayer.h"
#include "play/CardLayer.h"
#include "play/GameCell.h"
#include "play/GameLayer.h"
#include "play/GenPowerUpLayer.h"
#include "play/RoundInputLayer.h"
#include "play/ThemeTitleLayer.h"
#include "programs/pelora-gallery/Gallery.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kPad = 0;

GameLayer* roundOf(eng::Scene* scene, int cards, uint64_t seed) {
    eng::seedRandom(seed);
    GameData* data = DataManager::sharedDataManager()->getMyData();
    if (data->getUserName().empty()) data->setUserName("BingoPlayer");
    GameLayer* layer = GameLayer::createWithTheme(data->getThemeByIndex(1));
    layer->setRoomCardCount(120);
    scene->addChild(layer);
    layer->loadCards(cards, 1);
    layer->afterShowBuyCard();
    if (layer->getPuGener()) layer->getPuGener()->show();
    layer->showCardsAction();
    return layer;
}

// Past the countdown and `calls` numbers, every called number on the cards on show daubed
// by keys: the ring walks to it and Space daubs it.
void playByKeys(Gallery& g, GameLayer* layer, int calls) {
    eng::Director* d = eng::Director::getInstance();
    d->setDrawingEnabled(false);
    RoundInputLayer* keys = layer->getRoundInput();
    const double end = d->getTotalTime() + 7.0 + 6.0 * (calls - 1) + 2.0;
    while (d->getTotalTime() < end) {
        const size_t cards = layer->getCards().size();
        for (size_t i = 0; i < cards; ++i) {
            // Cards 1 and 2 are the upper page of three or four, 3 and 4 the lower one.
            if (cards > 2 && (i < 2 ? 1 : 0) != layer->getCardIndex()) continue;
            CardLayer* card = layer->getCards()[i];
            for (GameCell* cell : card->getCellsArr()) {
                if (cell->getIsValidDoub() || !layer->isNumCalled(cell->getMyNum())) continue;
                if (!keys->isRingShown()) g.app().pressKey(eng::KeyCode::Up);
                while (keys->getFocusCard() < static_cast<int>(i)) g.app().pressKey(eng::KeyCode::Tab);
                while (keys->getFocusCard() > static_cast<int>(i)) g.app().pressKey(eng::KeyCode::Tab, true);
                const int row = static_cast<int>(cell->getMyPos().x), col = static_cast<int>(cell->getMyPos().y);
                while (keys->getFocusRow() < row) g.app().pressKey(eng::KeyCode::Down);
                while (keys->getFocusRow() > row) g.app().pressKey(eng::KeyCode::Up);
                while (keys->getFocusCol() < col) g.app().pressKey(eng::KeyCode::Right);
                while (keys->getFocusCol() > col) g.app().pressKey(eng::KeyCode::Left);
                g.app().pressKey(eng::KeyCode::Space);
            }
        }
        d->step(kFrame);
    }
    d->setDrawingEnabled(true);
}

void keysShots(Gallery& g) {
    g.shoot("keys_focus_ring_on_a_card", [&g](eng::Scene* s) {
        GameLayer* layer = roundOf(s, 2, 11);
        playByKeys(g, layer, 12);
        // From the last daub on card 1 to the free centre of card 2.
        g.app().pressKey(eng::KeyCode::Tab);
        g.app().pressKey(eng::KeyCode::Up);
        g.app().pressKey(eng::KeyCode::Right);
    });
    g.shoot(
        "keys_focus_ring_on_the_purchase_panel",
        [&g](eng::Scene* s) {
            GameLayer* layer =
                GameLayer::createWithTheme(DataManager::sharedDataManager()->getMyData()->getThemeByIndex(1));
            s->addChild(layer);
            layer->beforeShowBuyCard();
            if (layer->getPuGener()) layer->getPuGener()->show();
            if (layer->getBuyCardLayer()) layer->getBuyCardLayer()->show();
            layer->showBuyCardAction();
            if (layer->getTitleLayer()) layer->getTitleLayer()->show();
            g.app().plugPad(kPad);
            for (int i = 0; i < 3; ++i) g.app().pressPadButton(kPad, eng::PadButton::DPadRight);
            g.app().unplugPad(kPad);
        },
        1.5);
    g.shoot(
        "keys_help_over_a_paused_round",
        [&g](eng::Scene* s) {
            playByKeys(g, roundOf(s, 4, 12), 10);
            g.app().pressKey(eng::KeyCode::F1);
        },
        0.5);
    g.shoot(
        "keys_focus_ring_on_the_map",
        [&g](eng::Scene* s) {
            GameData* data = DataManager::sharedDataManager()->getMyData();
            if (data->getUserName().empty()) data->setUserName("BingoPlayer");
            UIHomeLayer* home = UIHomeLayer::createWithIndex(0);
            if (!home) return;
            s->addChild(home);
            home->getHudLayer()->updateHud();
            // The ring shows on the newest open city, then goes on to the next and the map
            // slides to it.
            g.app().pressKey(eng::KeyCode::Right);
            g.app().pressKey(eng::KeyCode::Right);
        },
        1.0);
    g.shoot("keys_paused_round", [&g](eng::Scene* s) {
        GameLayer* layer = roundOf(s, 2, 13);
        playByKeys(g, layer, 9);
        g.app().pressKey(eng::KeyCode::P);
    });
}

}  // namespace

PELORA_GALLERY_SECTION("keys", keysShots);
