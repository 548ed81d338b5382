/*
 * Keeps one sale offer in step with the player's local clock and books what a bought offer gives.
 * Each update compares the block of the stored offer hour with the current one; a difference draws
 * a new offer, tells the open screens and saves it. Screens and services reach the controller
 * through the callbacks set in connectScreens, and purchases arrive the same way. Offer and buy
 * days live in the settings store, while alert hours and purchase markers go into the player's
 * record, so the two are saved separately.
 */
#include "app/BingoController.h"

#include <ctime>

#include "data/DataManager.h"
#include "data/GameData.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scheduler.h"
#include "engine/io/SettingsStore.h"
#include "home/HudLayer.h"
#include "home/UIHomeLayer.h"
#include "platform/GoogleAdsUtils.h"
#include "platform/IosUtility.h"
#include "shop/BuyPowerUpLayer.h"
#include "shop/OfferService.h"
#include "shop/PowerUpDelivery.h"
#include "shop/ShopLayer.h"
#include "shop/ShopNotice.h"
#include "ui/HudRefresh.h"
#include "ui/PromptLayer.h"
#include "ui/Utils.h"

namespace {
BingoController* g_controller = nullptr;

constexpr int64_t kBlockSeconds = 6 * 3600;

// Seconds east of UTC at that moment, summer time included.
int64_t utcOffsetAt(int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

// Division that rounds down instead of toward zero, for local times before 1970. At five hours
// west of UTC, hour 0 is -18000 seconds: plain division by 21600 gives 0, the same block as the
// hours after local midnight, while this gives -1.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

std::string buyDayKey(const std::string& item) { return "BuyDay_" + item; }

HudLayer* homeHud() {
    UIHomeLayer* home = UIHomeLayer::currentHomeLayerPointer;
    return home ? home->getHudLayer() : nullptr;
}
}  // namespace

BingoController* BingoController::getInstance() {
    if (!g_controller) {
        // Assigned before the first update, because that update may notify screens, and a callback
        // into getInstance must find this object instead of making a second one.
        g_controller = new BingoController();  // lives for the whole run
        // Read from the settings at start, so a restart of the game makes it anew.
        eng::ResetRegistry::join("BingoController", &BingoController::purgeForTests, eng::ResetRegistry::Kind::Launch);
        // Must come before update: with the stored hour still 0, update would take the offer for
        // an outdated one and replace it at every start.
        g_controller->loadOfferTypeInfo();
        g_controller->update(0);
    }
    return g_controller;
}

void BingoController::purgeForTests() {
    if (!g_controller) return;
    BingoController* gone = g_controller;
    g_controller = nullptr;
    eng::Director::getInstance()->getScheduler()->unscheduleUpdate(gone);
    gone->release();
}

// The callbacks look the controller up at each call instead of capturing a pointer, so they stay
// valid after purgeForTests has released the old object.
void BingoController::connectScreens() {
    HudLayer::OfferSource badge;
    badge.offerType = [] { return getInstance()->getCurOfferType(); };
    badge.offerExpire = [] { return static_cast<long>(getInstance()->getOfferExpire()); };
    HudLayer::setOfferSource(std::move(badge));

    OfferService::Hooks offers;
    offers.curOfferType = [] { return getInstance()->getCurOfferType(); };
    offers.offerExpire = [] { return static_cast<long>(getInstance()->getOfferExpire()); };
    offers.buyDay = [](const std::string& item) { return getInstance()->getBuyDay(item); };
    offers.curDay = [] { return getInstance()->getCurDay(); };
    offers.onPurchaseComplete = [](const std::string& productId, const std::string& purchaseId) {
        return getInstance()->onPurchaseComplete(productId, purchaseId);
    };
    OfferService::get().setHooks(std::move(offers));

    GoogleAdsUtils::setShowFailedHandler([] { getInstance()->onRewardVideoShowFailed(); });
    GoogleAdsUtils::setVideoRewardFollowUp([] { getInstance()->rewardedVideoCompletedNeedToUpdate(); });
}

// Shifts to wall time before dividing. At UTC+2, 22:30 UTC on day 0 is 81000 + 7200 = 88200
// seconds, which is already day 1.
int64_t BingoController::localDay(int64_t seconds) { return floorDiv(seconds + utcOffsetAt(seconds), 86400); }

int64_t BingoController::localBlockOfHour(int64_t hour) {
    const int64_t start = hour * 3600;
    return floorDiv(start + utcOffsetAt(start), kBlockSeconds);
}

void BingoController::update(float) {
    updateHourly(Utils::getHours());
    const int64_t day = localDay(Utils::getCurrentTime());
    if (day != curDay_) curDay_ = day;
}

// Runs each frame, but the block comparison with its time zone lookups is reached only when the
// hour has changed.
void BingoController::updateHourly(int64_t hour) {
    if (hour == lastHour_) return;
    // A stored time in another block (a first start's 0 among them) means a new offer.
    if (localBlockOfHour(hour) != localBlockOfHour(offerTypeUpdateTime_)) refreshOfferType();
    lastHour_ = hour;
}

// A missing key reads as 0, which means no offer, an hour in 1970 and an item not bought yet.
void BingoController::loadOfferTypeInfo() {
    eng::SettingsStore& store = eng::SettingsStore::getInstance();
    curOfferType_ = store.getIntegerForKey("OfferType", 0);
    offerTypeUpdateTime_ = store.getLongForKey("OfferTypeUpdateTime", 0);
    powerupOfferBuyDay_ = store.getIntegerForKey(buyDayKey(kPowerUpOfferItem), 0);
    cashOfferBuyDay_ = store.getIntegerForKey(buyDayKey(kCashOfferItem), 0);
    coinOfferBuyDay_ = store.getIntegerForKey(buyDayKey(kCoinOfferItem), 0);
}

void BingoController::saveOfferTypeInfo() {
    eng::SettingsStore& store = eng::SettingsStore::getInstance();
    store.setIntegerForKey("OfferType", curOfferType_);
    store.setLongForKey("OfferTypeUpdateTime", offerTypeUpdateTime_);
    store.flush();
}

// The hour is stored even when the draw is "no offer", so the night block is not drawn again each
// hour. As the night leaves kNoOffer behind, the morning draw is among all three offers, last
// evening's included.
void BingoController::refreshOfferType() {
    const int64_t hour = Utils::getHours();
    int offer = kNoOffer;
    // Nothing on sale at night.
    if (Utils::getTodayHours() > 5) {
        const uint32_t r = eng::clockRandom32();
        if (curOfferType_ == kNoOffer) {
            offer = static_cast<int>(r % 3) + 1;
        } else {
            // One of the two others, never the same twice in a row.
            offer = static_cast<int>(r % 2) + 1;
            // Steps over the current offer. With 2 current, a draw of 1 stays 1 and a draw of 2
            // becomes 3.
            if (offer >= curOfferType_) ++offer;
        }
    }
    // Both fields are set before the screens are told, since they read the offer back through the
    // callbacks.
    curOfferType_ = offer;
    offerTypeUpdateTime_ = hour;
    eng::logDebug("BingoController: offer %d from hour %lld", offer, static_cast<long long>(hour));
    if (BuyPowerUpLayer* store = BuyPowerUpLayer::currentBuyPowerUpLayer) store->onOfferChanged();
    if (ShopLayer* shop = ShopLayer::currentShopLayerPointer) shop->onOfferChanged();
    // The HUD's badge moves with the offer, not only when its own clock runs out.
    if (HudLayer* hud = homeHud()) hud->updateOfferInfo();
    saveOfferTypeInfo();
}

// Walks forward hour by hour instead of adding six hours. In UTC, hour 13 is in block 2 and the
// first hour in block 3 is 18, so the result is 64800.
int64_t BingoController::getOfferExpire() const {
    const int64_t hour = Utils::getHours();
    const int64_t block = localBlockOfHour(hour);
    // The first hour in another block; summer time can make a block five or seven hours.
    int64_t next = hour + 1;
    while (localBlockOfHour(next) == block && next < hour + 8) ++next;
    return next * 3600;
}

// Counts to the end of the hour, not of the block; getOfferExpire gives the latter.
int64_t BingoController::offerTypeRemainingTime() const {
    return (Utils::getHours() + 1) * 3600 - Utils::getCurrentTime();
}

int64_t BingoController::getBuyDay(const std::string& item) const {
    if (item == kPowerUpOfferItem) return powerupOfferBuyDay_;
    if (item == kCashOfferItem) return cashOfferBuyDay_;
    if (item == kCoinOfferItem) return coinOfferBuyDay_;
    // An unknown item counts as never bought, so canBuyToday allows it.
    return 0;
}

bool BingoController::canBuyToday(const std::string& item) const { return getBuyDay(item) < curDay_; }

// Hours and marker are changed together and written by one save, so the record never holds one
// without the other. A failed save undoes both, and a later delivery can credit them again.
// Without a purchase id there is no marker, and each call adds the hours.
bool BingoController::creditDaubAlert(int seconds, const std::string& purchaseId) {
    DataManager* manager = DataManager::sharedDataManager();
    GameData* data = manager->getMyData();
    // The hours are remembered under the purchase, so a purchase delivered again after a
    // restart does not add them twice.
    const std::string marker = purchaseId.empty() ? "" : purchaseId + "/alert";
    // True, not false: the hours are already in, and the caller must go on to the steps that may
    // still be owed, such as the boxes.
    if (!marker.empty() && data->hasDeliveredPurchase(marker)) return true;
    const int expiry = data->getdaubRemindExpire();
    data->addDaubRemindExpire(seconds);
    if (!marker.empty()) data->addDeliveredPurchase(marker);
    if (manager->saveDatas()) return true;
    data->setdaubRemindExpire(expiry);
    if (!marker.empty()) data->removeDeliveredPurchase(marker);
    ShopNotice::prompt(PowerUpDelivery::kNotSavedText);
    return false;
}

// `buyDay` is a reference to the member belonging to `item`, so the running game and the settings
// change together.
void BingoController::recordBuyDay(const char* item, int& buyDay) {
    buyDay = static_cast<int>(curDay_);
    eng::SettingsStore& store = eng::SettingsStore::getInstance();
    store.setIntegerForKey(buyDayKey(item), buyDay);
    store.flush();
}

// True means the purchase needs no further delivery, which includes ids that match no offer here.
bool BingoController::onPurchaseComplete(const std::string& productId, const std::string& purchaseId) {
    const std::string prefix = IosUtility::kProductPrefix;
    // substr would throw on an id shorter than the prefix.
    if (productId.size() < prefix.size()) {
        eng::log("BingoController: \"%s\" names no item; ignored", productId.c_str());
        return true;
    }
    const std::string item = productId.substr(prefix.size());
    if (item == kCashOfferItem || item == kCoinOfferItem) {
        // Leaving here on a failed save keeps the buy day unset, so the offer is not used up.
        if (!creditDaubAlert(kCashOfferAlertSeconds, purchaseId)) return false;
        if (ShopLayer* shop = ShopLayer::currentShopLayerPointer) shop->onPurchaseComplete();
        HudRefresh::refresh();
        recordBuyDay(item == kCashOfferItem ? kCashOfferItem : kCoinOfferItem,
                     item == kCashOfferItem ? cashOfferBuyDay_ : coinOfferBuyDay_);
        return true;
    }
    if (item == kPowerUpOfferItem) {
        if (!creditDaubAlert(kPowerUpOfferAlertSeconds, purchaseId)) return false;
        // Into the stock and saved whether or not a power-up store is open; one that is
        // shows them arriving.
        bool delivered = true;
        // Without an id the boxes go in one at a time, stopping at the first failure; with one, a
        // single call gets the count and the id.
        if (purchaseId.empty()) {
            for (int i = 0; i < kPowerUpOfferBoxes && delivered; ++i) delivered = PowerUpDelivery::deliver(4, "");
        } else {
            delivered = PowerUpDelivery::deliverBoxes(kPowerUpOfferBoxes, purchaseId);
        }
        recordBuyDay(kPowerUpOfferItem, powerupOfferBuyDay_);
        return delivered;
    }
    return true;
}

void BingoController::rewardedVideoCompletedNeedToUpdate() {
    if (HudLayer* hud = homeHud()) hud->updateHud();
    if (ShopLayer* shop = ShopLayer::currentShopLayerPointer) shop->update();
}

void BingoController::onRewardVideoShowFailed() {
    auto* director = eng::Director::getInstance();
    if (director->isPaused()) director->resume();
    if (PromptLayer* prompt = PromptLayer::create(kShowFailedText)) prompt->showTheDialog();
}
