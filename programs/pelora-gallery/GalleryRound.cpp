// The round as the player sees it: the countdown, one, two and four cards in mid-game, the
// board of called numbers open, a bad bingo's penalty, the ranking after some bingos and
// the round-over notice over the finished round. Each round is played by a hand that
// daubs every called number soon after it comes and claims every bingo.
#include <functional>

#include "data/DataManager.h"
#include "data/GameData.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "play/BuyCardLayer.h"
#include "play/CardLayer.h"
#include "play/GameCell.h"
#include "play/GameLayer.h"
#include "play/GameOverLayer.h"
#include "play/GenPowerUpLayer.h"
#include "play/ThemeTitleLayer.h"
#include "programs/pelora-gallery/Gallery.h"
#include "round/Card.h"
#include "round/Room.h"
#include "ui/Utils.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// A round of `count` cards in a room of 120, with the cards already come down.
GameLayer* startRound(eng::Scene* scene, int count, uint64_t seed) {
    eng::seedRandom(seed);
    GameData* data = DataManager::sharedDataManager()->getMyData();
    if (data->getUserName().empty()) data->setUserName("BingoPlayer");  // as the home scene does
    GameTheme* theme = data->getThemeByIndex(1);
    GameLayer* layer = GameLayer::createWithTheme(theme);
    layer->setRoomCardCount(120);
    scene->addChild(layer);
    layer->loadCards(count, 1);
    layer->afterShowBuyCard();
    if (layer->getPuGener()) layer->getPuGener()->show();
    layer->showCardsAction();
    return layer;
}

// The player's hand: a called number is daubed half a second after it comes; a pattern is
// claimed at once unless `claims` is off.
void playFor(GameLayer* layer, double seconds, bool claims = true, const std::function<bool()>& until = {}) {
    eng::Director* d = eng::Director::getInstance();
    d->setDrawingEnabled(false);
    const double end = d->getTotalTime() + seconds;
    int lastCalls = layer->getCalledCount(), sinceCall = 0;
    while (d->getTotalTime() < end && !(until && until())) {
        for (CardLayer* card : layer->getCards()) {
            if (card->getCurState() != CardPlaying || layer->getCurGameState() != GamePlaying) continue;
            if (claims && card->getCurCard()->hasWinPattern() != 0) {
                card->onTouchBingoButton(nullptr);
                continue;
            }
            if (sinceCall < 30) continue;
            for (GameCell* cell : card->getCellsArr()) {
                if (!cell->getIsValidDoub() && layer->isNumCalled(cell->getMyNum())) {
                    cell->cellBeTouched(nullptr);
                    break;
                }
            }
        }
        d->step(kFrame);
        sinceCall = layer->getCalledCount() != lastCalls ? 0 : sinceCall + 1;
        lastCalls = layer->getCalledCount();
    }
    d->setDrawingEnabled(true);
}

// Past the countdown and `calls` numbers.
void playCalls(GameLayer* layer, int calls, bool claims = true) {
    playFor(layer, 7.0 + 6.0 * (calls - 1) + 3.0, claims);
}

// The purchase phase as the round flow brings it in; `locked` shows a factor the player's
// level has not opened, with its tip.
void purchase(eng::Scene* scene, bool locked) {
    GameTheme* theme = DataManager::sharedDataManager()->getMyData()->getThemeByIndex(1);
    GameLayer* layer = GameLayer::createWithTheme(theme);
    scene->addChild(layer);
    layer->beforeShowBuyCard();
    if (layer->getPuGener()) layer->getPuGener()->show();
    if (layer->getBuyCardLayer()) layer->getBuyCardLayer()->show();
    layer->showBuyCardAction();
    if (layer->getTitleLayer()) layer->getTitleLayer()->show();
    if (locked && layer->getBuyCardLayer()) layer->getBuyCardLayer()->addBaseFactorValue();
}

void roundShots(Gallery& g) {
    g.shoot(
        "round_play_purchase", [](eng::Scene* s) { purchase(s, false); }, 1.5);
    g.shoot(
        "round_play_purchase_locked_factor", [](eng::Scene* s) { purchase(s, true); }, 1.5);
    g.shoot(
        "round_play_countdown", [](eng::Scene* s) { startRound(s, 2, 1); }, 2.5);
    g.shoot("round_play_one_card", [](eng::Scene* s) { playCalls(startRound(s, 1, 2), 14, false); });
    g.shoot("round_play_two_cards", [](eng::Scene* s) { playCalls(startRound(s, 2, 3), 16); });
    g.shoot("round_play_four_cards_daub_alert", [](eng::Scene* s) {
        // A daub-alert period bought earlier: the badge counts it down and called numbers blink.
        GameData* data = DataManager::sharedDataManager()->getMyData();
        data->setdaubRemindExpire(static_cast<int>(Utils::getCurrentTime()) + 1800);
        GameLayer* layer = startRound(s, 4, 4);
        playCalls(layer, 18);
        data->setdaubRemindExpire(0);
    });
    g.shoot("round_play_board_open", [](eng::Scene* s) {
        GameLayer* layer = startRound(s, 4, 5);
        playCalls(layer, 20);
        layer->allButtonClicked(nullptr);
    });
    g.shoot(
        "round_play_bad_bingo_penalty",
        [](eng::Scene* s) {
            GameLayer* layer = startRound(s, 2, 6);
            playCalls(layer, 6, false);
            CardLayer* card = layer->getCards()[1];
            if (card->getCurCard()->hasWinPattern() == 0) card->onTouchBingoButton(nullptr);
        },
        1.2);
    g.shoot("round_play_ranking_after_bingos", [](eng::Scene* s) {
        GameLayer* layer = startRound(s, 4, 7);
        playFor(layer, 400, true, [layer] { return layer->getMyRoom()->getCurBingoNum() >= 7; });
        playFor(layer, 3.2);  // the ranking shows the names
    });
    g.shoot("round_play_over_notice", [](eng::Scene* s) {
        GameLayer* layer = startRound(s, 1, 8);
        playFor(layer, 460, true, [layer] { return layer->getCurGameState() != GamePlaying; });
        playFor(layer, GameLayer::kGameOverDelay);
        GameOverLayer::create(layer->getCurGameState() == GameAllCardsBingoed, layer->getRewards().bingoCount)
            ->showTheDialog();
    });
}

}  // namespace

PELORA_GALLERY_SECTION("round", roundShots);
