// The desktop's house reward video over the frozen home scene (counting down, between two
// cities, once the reward is earned), and each timed offer as the global controller runs it:
// its badge on the HUD and its billboard in the shop or the power-up store.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "app/BingoController.h"
#include "data/DataManager.h"
#include "data/GameData.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "engine/io/SettingsStore.h"
#include "home/HudLayer.h"
#include "home/UIHomeLayer.h"
#include "programs/pelora-gallery/Gallery.h"
#include "shop/BuyPowerUpLayer.h"
#include "shop/OfferService.h"
#include "shop/ShopLayer.h"
#include "ui/HouseVideoLayer.h"
#include "ui/TarnConfig.h"

namespace {

// 2024-06-12 10:00:00 UTC: two hours left of the block that started at 06:00.
constexpr int64_t kNow = 1718186400;

UIHomeLayer* addHome(eng::Scene* scene) {
    GameData* record = DataManager::sharedDataManager()->getMyData();
    if (record->getUserName().empty()) record->setUserName("BingoPlayer");
    UIHomeLayer* home = UIHomeLayer::createWithIndex(0);
    if (home) scene->addChild(home);
    return home;
}

// The controller starts with this offer, as after a restart within its block.
void runOffer(int offer) {
    BingoController::purgeForTests();
    eng::SettingsStore& store = eng::SettingsStore::getInstance();
    store.setIntegerForKey("OfferType", offer);
    store.setLongForKey("OfferTypeUpdateTime", kNow / 3600);
    BingoController::connectScreens();
    BingoController::getInstance();
}

void offerShots(Gallery& g) {
    std::optional<std::string> zone;
    if (const char* tz = std::getenv("TZ")) zone = tz;
    setenv("TZ", "UTC", 1);
    tzset();
    eng::WallClock::setOverride(kNow);
    // Half a day into the daily bonus's wait, on the same clock.
    TarnConfig* settings = TarnConfig::sharedConfig();
    const int64_t lastBonus = settings->getLastBonusTime();
    settings->setLastBonusTime(kNow - 43200);
    struct Offer {
        int type;
        const char* name;
    } offers[] = {{BingoController::kCoinOffer, "coins"},
                  {BingoController::kCashOffer, "cash"},
                  {BingoController::kPowerUpOffer, "powerups"}};
    for (const Offer& o : offers) {
        runOffer(o.type);
        g.shoot(std::string("offer_hud_badge_") + o.name, [](eng::Scene* scene) { addHome(scene); });
        g.shoot(std::string("offer_billboard_") + o.name, [o](eng::Scene* scene) {
            if (o.type == BingoController::kPowerUpOffer) {
                scene->addChild(BuyPowerUpLayer::create(), 1000);
            } else {
                scene->addChild(ShopLayer::create(o.type == BingoController::kCoinOffer ? kShopCoins : kShopCash),
                                1000);
            }
        });
    }
    BingoController::purgeForTests();
    OfferService::get().reset();
    HudLayer::setOfferSource({});
    eng::SettingsStore::getInstance().removeKey("OfferType");
    eng::SettingsStore::getInstance().removeKey("OfferTypeUpdateTime");
    settings->setLastBonusTime(lastBonus);
    eng::WallClock::clearOverride();
    if (zone) {
        setenv("TZ", zone->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

void showVideo(Gallery& g, const char* name, double seconds) {
    g.shoot(
        name,
        [](eng::Scene* scene) {
            addHome(scene);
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
    offerShots(g);
}

}  // namespace

PELORA_GALLERY_SECTION("video", videoShots);
