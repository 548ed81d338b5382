// The round flow as the player meets it: the quit confirmation over a round being played,
// in the round scene the transition scene runs.
#include "data/DataManager.h"
#include "data/GameData.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "play/BuyCardLayer.h"
#include "play/CardLayer.h"
#include "play/GameCell.h"
#include "play/GameControler.h"
#include "play/GameLayer.h"
#include "programs/pelora-gallery/Gallery.h"
#include "ui/ScaleSpriteMenuItem.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Two cards bought in city 2 and `seconds` of play by a hand that daubs each call at once.
GameControler* playedRound(eng::Scene* scene, double seconds) {
    eng::seedRandom(31);
    GameData* data = DataManager::sharedDataManager()->getMyData();
    if (data->getUserName().empty()) data->setUserName("BingoPlayer");
    data->getThemeByIndex(2)->unLockTheme();
    GameControler* flow = GameControler::create(data->getThemeByIndex(2));
    scene->addChild(flow);
    eng::Director* d = eng::Director::getInstance();
    d->setDrawingEnabled(false);
    for (int i = 0; i < 60; ++i) d->step(kFrame);
    flow->getCurGame()->getBuyCardLayer()->buyCardByNum(2);
    const double end = d->getTotalTime() + seconds;
    while (d->getTotalTime() < end) {
        GameLayer* game = flow->getCurGame();
        for (CardLayer* card : game->getCards())
            for (GameCell* cell : card->getCellsArr())
                if (!cell->getIsValidDoub() && game->isNumCalled(cell->getMyNum())) cell->cellBeTouched(nullptr);
        d->step(kFrame);
    }
    d->setDrawingEnabled(true);
    return flow;
}

void roundFlowShots(Gallery& g) {
    g.shoot("round_flow_quit_confirmation", [](eng::Scene* s) {
        GameControler* flow = playedRound(s, 7.0 + 6.0 * 9);
        flow->getCurGame()->backButton(flow->getCurGame()->getHomeItem());
    });
}

}  // namespace

PELORA_GALLERY_SECTION("round_flow", roundFlowShots);
