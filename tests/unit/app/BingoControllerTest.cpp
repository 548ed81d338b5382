/*
 * Checks the offer that BingoController puts on sale: how it changes with the local wall clock,
 * how often it can be bought, what a purchase credits, and how it behaves in a launched game. Time
 * is moved by overriding the wall clock, after which either a direct update(0) or a director frame
 * lets the controller notice. The rotation tests use walk() to collect the changes and
 * expectSoundRotation() to check the rules they share. Restarts and purges make the controller
 * start again from the settings store, where the offer, its update time and the buying days are
 * kept.
 */
#include "app/BingoController.h"

#include <ctime>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/GameApp.h"
#include "data/DataManager.h"
#include "data/GameData.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/SpriteFrameCache.h"
#include "home/HudLayer.h"
#include "home/OfferHudInfo.h"
#include "home/UIHomeLayer.h"
#include "platform/GoogleAdsCpp.h"
#include "platform/GoogleAdsUtils.h"
#include "platform/IosUtility.h"
#include "shop/OfferService.h"
#include "shop/StoreEventHandler.h"
#include "ui/PromptLayer.h"
#include "ui/Utils.h"

namespace {

// Box 4, the power-up offer's box, holds five power-ups.
constexpr int kBoxFourCount = 5;

// Seconds since 1970 of a wall-clock time in the zone in force.
int64_t localTime(int year, int month, int day, int hour, int minute = 0) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    // A negative value makes mktime work out from the zone whether summer time is in force; a
    // fixed one could put New York times an hour off for part of the year.
    t.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&t));
}

// Like localTime(), this reads the zone of the process, so a test's ScopedTimeZone must still be
// alive when it is called.
int localHourAt(int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_hour;
}

class BingoControllerTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Seeded after the base set-up, so whatever that did to the random source has no effect on
        // the test's draws.
        eng::seedRandom(17);
    }
    static BingoController* controller() { return BingoController::getInstance(); }
    // The clock moves to `when` and a frame's check runs.
    static void frameAt(int64_t when) {
        eng::WallClock::setOverride(when);
        // The zero delta is enough because the change depends on the wall clock and not on elapsed
        // frame time.
        controller()->update(0);
    }
    static GameData* record() { return DataManager::sharedDataManager()->getMyData(); }
    static std::string productId(const char* item) { return std::string(IosUtility::kProductPrefix) + item; }

    // Steps the clock an hour at a time from `from` for `hours`, noting every change of
    // offer as (local hour, offer).
    struct Change {
        int localHour;
        int offer;
        // Read just before the clock moves on, so it is the offer this change replaced.
        int before;
        // The step at which the change was noticed, which may be later than the edge: a walk begun
        // at 00:30 notes the 06:00 change at 06:30, still with local hour 6.
        int64_t when;
    };
    std::vector<Change> walk(int64_t from, int hours) {
        std::vector<Change> changes;
        // This first check only sets the starting point; an offer chosen here is not listed as a
        // change.
        frameAt(from);
        int64_t updated = controller()->getOfferTypeUpdateTime();
        for (int h = 1; h <= hours; ++h) {
            const int before = controller()->getCurOfferType();
            // Steps are elapsed hours, so where summer time begins the local hour skips one
            // between two steps.
            const int64_t when = from + h * 3600;
            frameAt(when);
            // Compares update times and not offers: if the same offer were drawn twice running,
            // comparing offers would miss it and the no-repeat check could not fail.
            if (controller()->getOfferTypeUpdateTime() != updated) {
                updated = controller()->getOfferTypeUpdateTime();
                changes.push_back({localHourAt(when), controller()->getCurOfferType(), before, when});
            }
        }
        return changes;
    }
    // Every change lands on a block edge, none before 06:00 sells anything, and no offer
    // follows itself.
    static void expectSoundRotation(const std::vector<Change>& changes) {
        for (const Change& c : changes) {
            SCOPED_TRACE("change at local hour " + std::to_string(c.localHour));
            EXPECT_EQ(c.localHour % 6, 0);
            // Holds in both directions: a change at midnight must bring no offer, and one at
            // 06:00, 12:00 or 18:00 must bring one.
            EXPECT_EQ(c.offer == BingoController::kNoOffer, c.localHour == 0);
            if (c.before != BingoController::kNoOffer) {
                EXPECT_NE(c.offer, c.before);
            }
        }
    }
};

// A seeded run started before 06:00 draws no offer and one started after does: the
// offer's draw comes from the clock's own stream, so the game's draws after it are the same.
TEST_F(BingoControllerTest, TheGamesDrawsAreTheSameWhateverTheHourTheOfferIsChosenAt) {
    std::vector<std::vector<uint32_t>> draws;
    std::vector<int> offers;
    for (int hour : {3, 9}) {
        SCOPED_TRACE(hour);
        // Each pass starts from the same seed, so the two lists of draws can differ only through
        // what happens in the frame between.
        eng::seedRandom(7);
        frameAt(localTime(2027, 1, 4, hour));
        offers.push_back(controller()->getCurOfferType());
        std::vector<uint32_t> next;
        // Had the 09:00 choice used this stream, the second list would start further along and no
        // longer match the first.
        for (int i = 0; i < 4; ++i) next.push_back(eng::random32());
        draws.push_back(next);
    }
    EXPECT_EQ(offers[0], BingoController::kNoOffer);
    EXPECT_NE(offers[1], BingoController::kNoOffer);
    EXPECT_EQ(draws[0], draws[1]);
}

TEST_F(BingoControllerTest, InUtcPlusEightTheOfferChangesAtMidnightSixNoonAndSixAndSleepsTillSix) {
    datatest::ScopedTimeZone zone("Asia/Shanghai");
    const std::vector<Change> changes = walk(localTime(2024, 6, 12, 0, 30), 24 * 6);
    // The walk ends at 00:30 on the seventh day, so each of the six days gives 06:00, 12:00, 18:00
    // and the midnight that closes it. Blocks cut in UTC would change at 08:00, 14:00, 20:00 and
    // 02:00 here and fail the check on the hour.
    ASSERT_EQ(changes.size(), 4u * 6);
    expectSoundRotation(changes);
    for (size_t i = 0; i < changes.size(); ++i) EXPECT_EQ(changes[i].localHour, static_cast<int>((i * 6 + 6) % 24));
}

TEST_F(BingoControllerTest, TheSixHourEdgesAndTheEndOfTheBlockFollowTheWallClock) {
    datatest::ScopedTimeZone zone("Asia/Shanghai");
    struct Case {
        int hour, minute;
        bool newBlock;  // against an offer chosen at 06:00 the same day
        int expiresAt;  // local hour (24 is the next midnight)
    } cases[] = {
        {6, 0, false, 12},  {11, 59, false, 12}, {12, 0, true, 18},  {13, 20, true, 18},
        {17, 59, true, 18}, {18, 0, true, 24},   {23, 59, true, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        // Drops the controller in memory, so the one fetched below starts from the settings
        // written here.
        BingoController::purgeForTests();
        // The update time is stored in whole hours since 1970, while getOfferExpire() answers in
        // seconds.
        eng::SettingsStore::getInstance().setLongForKey("OfferTypeUpdateTime", localTime(2024, 6, 12, 6) / 3600);
        eng::SettingsStore::getInstance().setIntegerForKey("OfferType", BingoController::kCashOffer);
        eng::WallClock::setOverride(localTime(2024, 6, 12, c.hour, c.minute));
        BingoController* bc = controller();
        // No frame is run, so fetching and asking the controller must be enough to renew the
        // offer. At 11:59 the 06:00 choice still stands; at 12:00 a new update time replaces it.
        EXPECT_EQ(bc->getOfferTypeUpdateTime() != localTime(2024, 6, 12, 6) / 3600, c.newBlock);
        // For 13:20 this is midnight plus 18 hours, or 18:00; from 18:00 on, 24 gives the next
        // midnight.
        EXPECT_EQ(bc->getOfferExpire(), localTime(2024, 6, 12, 0) + c.expiresAt * 3600);
    }
}

// New York moves its clocks on 10 March and 3 November 2024: the blocks stay on the wall's
// 00:00, 06:00, 12:00 and 18:00, one of them an hour shorter or longer.
TEST_F(BingoControllerTest, InNewYorkTheBlocksKeepToTheWallClockAcrossSummerTime) {
    datatest::ScopedTimeZone zone("America/New_York");
    struct Day {
        int month, day;
        int blockHours[4];  // from 00:00, 06:00, 12:00, 18:00
    } days[] = {{3, 10, {5, 6, 6, 6}}, {11, 3, {7, 6, 6, 6}}, {6, 12, {6, 6, 6, 6}}};
    for (const Day& d : days) {
        SCOPED_TRACE(std::to_string(d.month) + "/" + std::to_string(d.day));
        BingoController::purgeForTests();
        // Starts at 20:00 the evening before and on the full hour, so each change is noted exactly
        // at its edge. Thirty hours take in both midnights of the day, giving five changes that
        // bound four blocks.
        const std::vector<Change> changes = walk(localTime(2024, d.month, d.day - 1, 20), 30);
        expectSoundRotation(changes);
        ASSERT_EQ(changes.size(), 5u);
        for (int b = 0; b < 4; ++b) {
            EXPECT_EQ(changes[b].localHour, b * 6);
            EXPECT_EQ((changes[b + 1].when - changes[b].when) / 3600, d.blockHours[b]) << "block " << b;
        }
        // The badge counts to the next change.
        for (int b = 0; b < 4; ++b) {
            // The walk left the clock beyond the day, so it is set back to half an hour into each
            // block. The fifth change serves as the end of the 18:00 block.
            eng::WallClock::setOverride(changes[b].when + 1800);
            EXPECT_EQ(controller()->getOfferExpire(), changes[b + 1].when) << "block " << b;
        }
    }
}

TEST_F(BingoControllerTest, AfterNoneAnyOfferMayFollowAndOtherwiseNeverTheSameTwice) {
    datatest::ScopedTimeZone zone("Asia/Shanghai");
    // A month of blocks with the random source running on.
    const std::vector<Change> changes = walk(localTime(2024, 6, 1, 0, 30), 24 * 30);
    ASSERT_EQ(changes.size(), 4u * 30);
    expectSoundRotation(changes);
    int afterNight = 0;
    for (const Change& c : changes) afterNight += c.localHour == 6 && c.before == BingoController::kNoOffer ? 1 : 0;
    // One for each day, the first included, because the walk begins at 00:30 in the block without
    // an offer.
    EXPECT_EQ(afterNight, 30);
    int seen[4] = {0, 0, 0, 0};
    // Indexing by offer relies on the values running from 0 to 3.
    for (const Change& c : changes) ++seen[c.offer];
    // Of the 120 changes 30 bring no offer, leaving 90 for three offers, about 30 each. The bound
    // of 10 leaves wide room for chance while still catching an offer that is hardly drawn.
    for (int offer = 1; offer <= 3; ++offer) EXPECT_GT(seen[offer], 10) << offer;
}

TEST_F(BingoControllerTest, AnOfferIsBoughtOnceADayAndAgainAfterLocalMidnight) {
    datatest::ScopedTimeZone zone("Asia/Shanghai");
    // 07:30 in Shanghai is 23:30 UTC on the day before, so the 08:30 check below lies across a UTC
    // midnight from the purchase.
    frameAt(localTime(2024, 6, 12, 7, 30));
    const int64_t today = controller()->getCurDay();
    ASSERT_TRUE(controller()->canBuyToday(BingoController::kCoinOfferItem));
    ASSERT_TRUE(controller()->onPurchaseComplete(productId(BingoController::kCoinOfferItem), "p1"));
    EXPECT_EQ(controller()->getCoinOfferBuyDay(), today);
    EXPECT_EQ(eng::SettingsStore::getInstance().getIntegerForKey("BuyDay_coinoffer200"), today);
    // 08:30 here is the next day in UTC; it is still today for the player.
    for (int64_t when : {localTime(2024, 6, 12, 8, 30), localTime(2024, 6, 12, 23, 59)}) {
        frameAt(when);
        EXPECT_FALSE(controller()->canBuyToday(BingoController::kCoinOfferItem));
    }
    // The buying day is kept for each item, so the coin offer's purchase does not block the cash
    // offer.
    EXPECT_TRUE(controller()->canBuyToday(BingoController::kCashOfferItem));
    frameAt(localTime(2024, 6, 13, 0, 0));
    EXPECT_EQ(controller()->getCurDay(), today + 1);
    EXPECT_TRUE(controller()->canBuyToday(BingoController::kCoinOfferItem));
    // The billboards ask through the shop's offer service.
    BingoController::connectScreens();
    EXPECT_TRUE(OfferService::get().canBuyToday(BingoController::kCoinOfferItem));
    // Remembered across a restart.
    datatest::simulateRestart();
    // The clock goes back to the evening of the purchase, because on the 13th the offer could be
    // bought even if the day had been forgotten.
    frameAt(localTime(2024, 6, 12, 20, 0));
    EXPECT_FALSE(controller()->canBuyToday(BingoController::kCoinOfferItem));
}

TEST_F(BingoControllerTest, ABoughtOfferCreditsItsAlertHoursAndBoxesOnceWithNoStoreOnScreen) {
    struct Case {
        const char* item;
        int alertSeconds;
        int boxes;
    } cases[] = {
        {BingoController::kCoinOfferItem, 14400, 0},
        {BingoController::kCashOfferItem, 14400, 0},
        {BingoController::kPowerUpOfferItem, 28800, 2},
    };
    const int64_t now = datatest::kNoon;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Puts the alert expiry at the present moment, so the credit can be checked as an exact
        // sum: now plus 14400 seconds is four hours of alerts, and 28800 is eight.
        record()->setdaubRemindExpire(static_cast<int>(now));
        const int stock = record()->getTotalPUCount();
        const std::string purchase = std::string("order-") + c.item;
        // The same purchase id is delivered twice. Both calls must answer true, yet only one may
        // credit: the power-up offer adds 2 x 5 = 10 power-ups, not 20.
        for (int delivery = 0; delivery < 2; ++delivery) {
            EXPECT_TRUE(controller()->onPurchaseComplete(productId(c.item), purchase));
        }
        EXPECT_EQ(record()->getdaubRemindExpire(), now + c.alertSeconds);
        EXPECT_EQ(record()->getTotalPUCount(), stock + c.boxes * kBoxFourCount);
        EXPECT_EQ(controller()->getBuyDay(c.item), controller()->getCurDay());
        // Saved: a restart finds the same.
        datatest::simulateRestart();
        EXPECT_EQ(record()->getdaubRemindExpire(), now + c.alertSeconds);
        EXPECT_EQ(record()->getTotalPUCount(), stock + c.boxes * kBoxFourCount);
    }
}

TEST_F(BingoControllerTest, OnlyTheThreeOfferItemsAreItsToCredit) {
    const int expiry = record()->getdaubRemindExpire();
    const int stock = record()->getTotalPUCount();
    // Two ids have the right prefix with another item, one has an offer item under another prefix,
    // and one has no prefix, so the whole product id has to match.
    for (const std::string& id :
         {productId("coins1"), productId("powerup4"), std::string("com.x.coinoffer200"), std::string("coinoffer200")}) {
        SCOPED_TRACE(id);
        // True is the answer here as well, so the return value does not tell whether something was
        // credited.
        EXPECT_TRUE(controller()->onPurchaseComplete(id));
    }
    EXPECT_EQ(record()->getdaubRemindExpire(), expiry);
    EXPECT_EQ(record()->getTotalPUCount(), stock);
    EXPECT_EQ(controller()->getCoinOfferBuyDay(), 0);
}

TEST_F(BingoControllerTest, TheStoresOfferPurchasesReachTheControllerOnceItIsConnected) {
    // Ties the store's purchase event to the controller; the purchase below goes in through the
    // store handler and not by a direct call.
    BingoController::connectScreens();
    const int stock = record()->getTotalPUCount();
    EXPECT_TRUE(StoreEventHandler::get().onMarketPurchase(productId(BingoController::kPowerUpOfferItem), "order-9"));
    EXPECT_EQ(record()->getTotalPUCount(), stock + 2 * kBoxFourCount);
    EXPECT_EQ(controller()->getPowerupOfferBuyDay(), controller()->getCurDay());
}

TEST_F(BingoControllerTest, ARestartInTheSameBlockKeepsTheOfferAndTheFirstCheckInANewOneRenewsIt) {
    datatest::ScopedTimeZone zone("Asia/Shanghai");
    frameAt(localTime(2024, 6, 12, 13, 20));
    const int offer = controller()->getCurOfferType();
    ASSERT_NE(offer, BingoController::kNoOffer);
    datatest::simulateRestart();
    eng::WallClock::setOverride(localTime(2024, 6, 12, 17, 10));
    // 13:20 and 17:10 both lie in the block from 12:00 to 18:00, so the saved offer must come
    // back.
    EXPECT_EQ(controller()->getCurOfferType(), offer);
    datatest::simulateRestart();
    eng::WallClock::setOverride(localTime(2024, 6, 12, 18, 10));
    // This does not hang on a lucky draw: an offer may not follow itself, and the earlier one was
    // checked to be a real offer.
    EXPECT_NE(controller()->getCurOfferType(), offer);
    // The renewed offer is already in the settings although no frame has run since the restart.
    EXPECT_EQ(eng::SettingsStore::getInstance().getIntegerForKey("OfferType"), controller()->getCurOfferType());
}

// The launch: the controller runs before the screens each frame, and a first start has an
// offer from its first frame, on the HUD too.
TEST_F(BingoControllerTest, AFirstStartChoosesAnOfferAtTheFirstFrameAndTheHudShowsIt) {
    datatest::ScopedTimeZone zone("Asia/Shanghai");
    struct Case {
        int hour;
        bool offer;
    } cases[] = {{13, true}, {3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hour);
        eng::WallClock::setOverride(localTime(2024, 6, 12, c.hour, 20));
        // Without this the case might be testing a restart, with an offer already saved, and not a
        // first start.
        ASSERT_FALSE(eng::SettingsStore::getInstance().hasKey("OfferType"));
        ASSERT_TRUE(GameApp::sharedGameApp()->applicationDidFinishLaunching());
        eng::Director::getInstance()->step(1.0f / 60);
        EXPECT_EQ(eng::SettingsStore::getInstance().getLongForKey("OfferTypeUpdateTime"), Utils::getHours());
        const int offer = eng::SettingsStore::getInstance().getIntegerForKey("OfferType");
        EXPECT_EQ(offer != BingoController::kNoOffer, c.offer);
        HudLayer* hud =
            UIHomeLayer::currentHomeLayerPointer ? UIHomeLayer::currentHomeLayerPointer->getHudLayer() : nullptr;
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(hud->getOfferInfo()->isVisible(), c.offer);
        // Takes the launched game down so the next case can launch again; the bridge is then
        // installed as in SetUp().
        eng::ResetRegistry::resetAll();
        eng::setShellBridge(&shell_);
        // Both keys are removed after the reset and flushed, so the second launch finds no saved
        // offer either in memory or on disk.
        eng::SettingsStore::getInstance().removeKey("OfferType");
        eng::SettingsStore::getInstance().removeKey("OfferTypeUpdateTime");
        eng::SettingsStore::getInstance().flush();
    }
}

namespace {
// Notes the offer it finds in its own update, at the default priority.
class OfferWatcher : public eng::Node {
public:
    ENG_CREATE_FUNC(OfferWatcher)
    void update(float) override { seen.push_back(BingoController::getInstance()->getCurOfferType()); }
    // Gains one entry for each frame the watcher is updated, so index 0 is the 05:59 frame and
    // index 1 the 06:00 one.
    std::vector<int> seen;
};
}  // namespace

TEST_F(BingoControllerTest, TheControllersFrameComesBeforeTheScreensSoTheyNeverSeeAStaleOffer) {
    datatest::ScopedTimeZone zone("Asia/Shanghai");
    eng::WallClock::setOverride(localTime(2024, 6, 12, 5, 59));
    ASSERT_TRUE(GameApp::sharedGameApp()->applicationDidFinishLaunching());
    auto* watcher = OfferWatcher::create();
    eng::Director::getInstance()->getRunningScene()->addChild(watcher);
    watcher->scheduleUpdate();
    eng::Director::getInstance()->step(1.0f / 60);
    eng::WallClock::setOverride(localTime(2024, 6, 12, 6, 0));
    // The watcher must find the new offer in this same frame, which requires the controller's
    // check to have run first.
    eng::Director::getInstance()->step(1.0f / 60);
    ASSERT_EQ(watcher->seen.size(), 2u);
    EXPECT_EQ(watcher->seen[0], BingoController::kNoOffer);
    EXPECT_NE(watcher->seen[1], BingoController::kNoOffer);
}

TEST_F(BingoControllerTest, AVideoThatFailsToShowLetsTheGameGoAndSaysSo) {
    ASSERT_TRUE(GameApp::sharedGameApp()->applicationDidFinishLaunching());
    shell_.getVideos().setScript(HouseVideoShell::Outcome::FailToShow);
    // Launching must have registered for the network's start notice before announce() is called.
    EXPECT_TRUE(eng::hasShellCallback(GoogleAdsUtils::kOnInited));
    shell_.getVideos().announce();
    eng::Director::getInstance()->step(1.0f / 60);
    // Two frames give the video slots time to load before one is asked for.
    eng::Director::getInstance()->step(1.0f / 60);
    GoogleAdsCpp* slot = GoogleAdsUtils::getRewardedAd();
    ASSERT_NE(slot, nullptr);
    bool paid = false;
    slot->rewardCallback = [&paid] { paid = true; };
    slot->show();
    // Five frames last about 0.083 s, enough for notices a frame apart and for a payment 0.02 s
    // later, so `paid` staying false means more than that the payment had not come yet.
    for (int i = 0; i < 5; ++i) eng::Director::getInstance()->step(1.0f / 60);
    EXPECT_FALSE(paid);
    // show() freezes the game, so a video that fails has to release it or the player would be
    // stuck.
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());
    bool told = false;
    for (eng::Node* n : eng::Director::getInstance()->getRunningScene()->getChildren()) {
        // Only direct children of the running scene are searched, so the prompt has to be added to
        // the scene itself.
        if (dynamic_cast<PromptLayer*>(n)) told = true;
    }
    EXPECT_TRUE(told);
}

}  // namespace
