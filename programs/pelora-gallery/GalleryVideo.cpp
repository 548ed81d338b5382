// The desktop's house reward video over the frozen home scene: counting down, between two
// cities, and once the reward is earned.
#include "data/DataManager.h"
#include "data/GameData.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "home/HudLayer.h"
#include "home/UIHomeLayer.h"
#include "programs/pelora-gallery/Gallery.h"
#include "ui/HouseVideoLayer.h"

namespace {

void showVideo(Gallery& g, const char* name, double seconds) {
    g.shoot(
        name,
        [](eng::Scene* scene) {
            GameData* record = DataManager::sharedDataManager()->getMyData();
            if (record->getUserName().empty()) record->setUserName("BingoPlayer");
            if (UIHomeLayer* home = UIHomeLayer::createWithIndex(0)) scene->addChild(home);
            // As a slot's show() does: the game stands still behind the video.
            eng::Director::getInstance()->pause();
            HouseVideoLayer::present({});
        },
        seconds);
    eng::Director::getInstance()->setShellOverlay(nullptr);
    eng::Director::getInstance()->resume();
}

void videoShots(Gallery& g) {
    showVideo(g, "house_video_counting", 1.0);
    showVideo(g, "house_video_next_city", HouseVideoLayer::kPictureSeconds + HouseVideoLayer::kFadeSeconds / 2);
    showVideo(g, "house_video_reward_earned", HouseVideoLayer::kSeconds + 0.5);
}

}  // namespace

PELORA_GALLERY_SECTION("video", videoShots);
