#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"

// The global controller, run every frame for the whole run: it chooses the timed offer of
// the moment (coins, cash or power-ups at a special price, once a day each), renews it at
// every six-hour block of local time (none before 06:00), tells the open store screens when
// it changes, remembers the day each offer was last bought, credits a bought offer's daub
// alert hours and boxes, refreshes the HUD and the shop after a reward video, and tells the
// player about a video that failed to show.
//
// Days and blocks follow the local clock, summer time included: a block starts at 00:00,
// 06:00, 12:00 and 18:00 on the wall, and "once a day" ends at local midnight.
class BingoController : public eng::Ref {
public:
    enum OfferType { kNoOffer = 0, kCoinOffer = 1, kCashOffer = 2, kPowerUpOffer = 3 };
    static constexpr const char* kCoinOfferItem = "coinoffer200";
    static constexpr const char* kCashOfferItem = "cashoffer200";
    static constexpr const char* kPowerUpOfferItem = "powerupoffer200";
    static constexpr int kCashOfferAlertSeconds = 14400;
    static constexpr int kPowerUpOfferAlertSeconds = 28800;
    static constexpr int kPowerUpOfferBoxes = 2;
    static constexpr const char* kShowFailedText = "Video show failed, try it again later!";

    // Made on first use, which reads the stored offer and runs the frame's check once.
    static BingoController* getInstance();
    // Lets the screens below reach the controller through their seams: the HUD's offer
    // badge, the shop's offer service and the video service's follow-ups.
    static void connectScreens();
    // Drops the singleton, for tests.
    static void purgeForTests();

    // The per-frame check: a new block renews the offer, a new day moves the day on.
    void update(float dt) override;

    void loadOfferTypeInfo();
    void saveOfferTypeInfo();
    void refreshOfferType();
    // When the current block ends, in seconds since 1970.
    int64_t getOfferExpire() const;
    // Seconds to the next whole hour.
    int64_t offerTypeRemainingTime() const;

    // Credits a bought offer by its full product id. The purchase id, when given, makes it
    // count once however often the store delivers it; false when it could not be saved, so
    // the store keeps it for the next start.
    bool onPurchaseComplete(const std::string& productId, const std::string& purchaseId = "");
    // Whether an offer item may be bought today.
    bool canBuyToday(const std::string& item) const;
    int64_t getBuyDay(const std::string& item) const;

    void rewardedVideoCompletedNeedToUpdate();
    void onRewardVideoShowFailed();
    void updateHourly(int64_t hour);
    void updateDaily(int64_t day) {}

    int64_t getLastHour() const { return lastHour_; }
    int64_t getCurDay() const { return curDay_; }
    int64_t getOfferTypeUpdateTime() const { return offerTypeUpdateTime_; }
    int getCurOfferType() const { return curOfferType_; }
    int getPowerupOfferBuyDay() const { return powerupOfferBuyDay_; }
    int getCashOfferBuyDay() const { return cashOfferBuyDay_; }
    int getCoinOfferBuyDay() const { return coinOfferBuyDay_; }

    // The local clock: whole days since 1970 counted at local midnights, and the number of
    // the six-hour block of local time that the hour (since 1970) starts in.
    static int64_t localDay(int64_t seconds);
    static int64_t localBlockOfHour(int64_t hour);

private:
    BingoController() = default;
    bool creditDaubAlert(int seconds, const std::string& purchaseId);
    void recordBuyDay(const char* item, int& buyDay);

    int64_t lastHour_ = 0;
    int64_t curDay_ = 0;
    int64_t offerTypeUpdateTime_ = 0;
    int curOfferType_ = kNoOffer;
    int powerupOfferBuyDay_ = 0;
    int cashOfferBuyDay_ = 0;
    int coinOfferBuyDay_ = 0;
};
