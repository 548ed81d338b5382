/*
 * Puts a HUD on a running scene and checks its labels, clocks and badges, and the dialogs its
 * buttons open. Most tests follow one path: set the shared config, record, balances or offer
 * source, call showHud with a HomeSide, then press a button or let time pass and read the result
 * from the HUD or the running scene. The setup has to come before showHud, because the HUD settles
 * its first state while it is being shown. Later changes reach the labels through gameDataChanged,
 * updateHud, or the dialogs and stores that report back. A second fixture at the end compares
 * drawn pixels to prove that names in several scripts are visible.
 */
#include "home/HudLayer.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/AchieveNode.h"
#include "home/AchieveLayer.h"
#include "home/DailyBonusLayer.h"
#include "home/OfferHudInfo.h"
#include "home/ProfileLayer.h"
#include "home/SettingLayer.h"
#include "platform/DesktopStore.h"
#include "platform/GoogleAdsCpp.h"
#include "platform/IosUtility.h"
#include "screens/home/HomeTestSupport.h"
#include "shop/BuyPowerUpLayer.h"
#include "shop/OfferService.h"
#include "shop/ShopLayer.h"
#include "shop/StoreEventHandler.h"
#include "ui/AlertLayer.h"
#include "ui/Click.h"
#include "ui/CustomLabel.h"
#include "ui/DoubleAlertLayer.h"
#include "ui/HorizontalProgressBar.h"
#include "ui/HudRefresh.h"
#include "ui/ScaleSpriteMenuItem.h"
#include "ui/StrokeLabel.h"
#include "ui/UniversalAttentionLayer.h"

namespace {

// The home scene's side of the HUD, counting what the HUD asks of it.
struct HomeSide : HudLayerDelegate {
    // Counts a bonus already due when the HUD appears. A clock that runs out later leaves this at
    // 0, since the HUD then opens the bonus dialog itself.
    int bonusDue = 0;
    // Goes up when the HUD reports changed data, because a change of level or stars can alter
    // which cities the map shows as open.
    int redraws = 0;
    void need2ShowBonus() override { ++bonusDue; }
    void enterGameWithIndex(int) override {}
    void updateScrollView() override { ++redraws; }
};

// A reward video that is always ready; the test plays it to the end.
struct FakeAd : GoogleAdsCpp {
    // Counts the calls to show, so a test can tell a second press that starts a second video from
    // one that is ignored.
    int shown = 0;
    void show() override { ++shown; }
    // Leaves rewardCallback in place, so calling this twice delivers the reward twice unless the
    // receiver guards against it. The pay-once test depends on that. With no callback set it does
    // nothing.
    void finish() {
        if (rewardCallback) rewardCallback();
    }
};

class HudLayerTest : public HomeTest {
protected:
    // A HUD alone on a scene, as the home scene holds it.
    HudLayer* showHud(HudLayerDelegate* delegate) {
        // The delegate goes in at creation, so a HUD that finds the bonus due while it is being
        // shown can report it at once, and callers may check bonusDue as soon as this returns. It
        // may be null, as in the name-drawing tests.
        eng::Scene* scene = eng::Scene::create();
        HudLayer* hud = HudLayer::create(delegate);
        scene->addChild(hud);
        runScene(scene);
        settle();
        return hud;
    }
    // Reads the text through the label interface, and gives an empty string when the clock's node
    // is not a label, so a wrong node type fails the comparison instead of crashing the test.
    static std::string clockText(HudLayer* hud) {
        auto* label = dynamic_cast<eng::LabelProtocol*>(hud->getBonusClick()->getNormalLabel());
        return label ? label->getString() : "";
    }
    static bool clockShown(HudLayer* hud) { return hud->getBonusClick()->getNormalLabel()->isVisible(); }
    // A failed ASSERT in here leaves this helper but not the calling test, which goes on to its
    // own checks. The extra frame gives the tap time to take effect before the caller looks for a
    // dialog.
    void press(HudLayer* hud, int button) {
        ASSERT_TRUE(tapNode(hud->getButton(button))) << "button " << button;
        stepFrames(1);
    }
    template <class T>
    size_t countOnScene() {
        return all<T>(running()).size();
    }
};

// The clock shows 86400 minus the seconds since the last bonus: 43200 seconds ago leaves 43200,
// shown as 12:00:00. At 86398 there are 2 seconds left and the clock still runs, while at 86399
// the single second left already counts as due.
TEST_F(HudLayerTest, BonusClockCountsTheRestOfTheDayAndTheBonusIsDueAfter86398Seconds) {
    struct Case {
        int64_t secondsSinceBonus;
        bool dueAtOnce;
        const char* clock;
    } cases[] = {
        {0, false, "24:00:00"}, {43200, false, "12:00:00"}, {86398, false, "00:00:02"},
        {86399, true, nullptr}, {200000, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsSinceBonus);
        // kNoon acts as the present moment, so subtracting from it places the last bonus in the
        // past. It has to be stored before showHud, which decides between running the clock and
        // reporting the bonus.
        TarnConfig::sharedConfig()->setLastBonusTime(datatest::kNoon - c.secondsSinceBonus);
        HomeSide home;
        HudLayer* hud = showHud(&home);
        EXPECT_EQ(home.bonusDue, c.dueAtOnce ? 1 : 0);
        if (c.clock) {
            EXPECT_EQ(clockText(hud), c.clock);
            EXPECT_TRUE(clockShown(hud));
        }
    }
}

TEST_F(HudLayerTest, ClockThatRunsOutWhileShownAsksForTheBonusItself) {
    // Two seconds are left at the start. They tick to 1, then to 0 with the clock still visible,
    // and the dialog opens on the tick after that, so three seconds pass in all.
    TarnConfig::sharedConfig()->setLastBonusTime(datatest::kNoon - 86398);
    HomeSide home;
    HudLayer* hud = showHud(&home);
    live(1);
    EXPECT_EQ(clockText(hud), "00:00:01");
    // The bar measures the time waited: with 1 of 86400 seconds left it stands just short of 100
    // percent.
    EXPECT_FLOAT_EQ(hud->getBonusProgress()->getPercentage(), (1 - 1 / 86400.0f) * 100);
    live(1);
    EXPECT_EQ(clockText(hud), "00:00:00");
    EXPECT_TRUE(clockShown(hud));
    live(1);
    EXPECT_FALSE(clockShown(hud)) << "the clock hides while the bonus waits to be claimed";
    EXPECT_EQ(home.bonusDue, 0) << "once shown, the HUD opens the bonus itself";
    DailyBonusLayer* bonus = first<DailyBonusLayer>(running());
    ASSERT_NE(bonus, nullptr);
    // The HUD must be the dialog's delegate, because the payment below has to reach it to update
    // the cash label and restart the clock.
    EXPECT_EQ(bonus->getDelegate(), hud);
    live(5);
    EXPECT_FALSE(clockShown(hud)) << "no new wait starts before the bonus is paid";

    // Paid: the next 24 hours count from the payment.
    const int cash = balances()->getTotalCashs() + bonus->getTotalBonus();
    // Read directly before the claim with no time step between them, so the stored bonus time can
    // be compared for equality.
    const int64_t paidAt = eng::WallClock::now();
    bonus->claimButton();
    // Long enough for the dialog to leave the scene, but shorter than one tick, so the clock below
    // still reads the full 24:00:00.
    step(0.3);
    EXPECT_EQ(first<DailyBonusLayer>(running()), nullptr);
    EXPECT_EQ(balances()->getTotalCashs(), cash);
    EXPECT_EQ(hud->getCashLabel()->getString(), std::to_string(cash));
    EXPECT_EQ(TarnConfig::sharedConfig()->getLastBonusTime(), paidAt);
    EXPECT_TRUE(clockShown(hud));
    EXPECT_EQ(clockText(hud), "24:00:00");
    live(2);
    EXPECT_EQ(clockText(hud), "23:59:58") << "the new wait runs, although the wait before it was stopped";
}

TEST_F(HudLayerTest, ClockSetBackCountsMoreThanADayWithAnEmptyBar) {
    // The last bonus lies an hour in the future: the device's clock was set back.
    TarnConfig::sharedConfig()->setLastBonusTime(datatest::kNoon + 3600);
    HomeSide home;
    HudLayer* hud = showHud(&home);
    EXPECT_EQ(home.bonusDue, 0);
    // The wait is 86400 + 3600 = 90000 seconds, which is 25 hours. It is not cut down to one day.
    EXPECT_EQ(hud->getBonusClick()->getFinishTime(), 90000);
    EXPECT_EQ(clockText(hud), "25:00:00");
    live(2);
    // With 89998 seconds left, 1 - 89998 / 86400 is below zero, so the bar has to stop at 0 and
    // not take a negative percentage.
    EXPECT_FLOAT_EQ(hud->getBonusProgress()->getPercentage(), 0);
    EXPECT_EQ(clockText(hud), "24:59:58");
}

TEST_F(HudLayerTest, NumbersFollowTheRecordAndTheBalances) {
    HomeSide home;
    HudLayer* hud = showHud(&home);
    GameData* data = record();
    const int level2 = data->getNeededExpForLevel(2);
    EXPECT_EQ(hud->getLevelLabel()->getString(), "1");
    EXPECT_EQ(hud->getExpLabel()->getString(), "0/ " + std::to_string(level2));
    EXPECT_FLOAT_EQ(hud->getExpProgress()->getPercentage(), 0);
    EXPECT_EQ(hud->getPUCountLabel()->getString(), "12");

    // The amounts are checked against the starting state: 2500 coins, 25 cash and 12 power-ups
    // become 3000, 30 and 13.
    balances()->addCoin(500);
    balances()->addCash(5);
    data->addAPUByKey("PowerUpXp");
    data->setCurLevel(3);
    // Places the experience halfway between the start of level 3 and its end. The bar must read 50
    // because it measures progress inside the level, not the share of the total experience.
    data->setExperiences(data->getNeededExpForLevel(3) + data->getNeededExpInLevel(3) / 2);
    // The setters above do not have to touch the HUD; this call makes it read all the values
    // again, and it passes the change on to the home scene once.
    hud->gameDataChanged(nullptr);
    EXPECT_EQ(hud->getCoinsLabel()->getString(), "3000");
    EXPECT_EQ(hud->getCashLabel()->getString(), "30");
    EXPECT_EQ(hud->getPUCountLabel()->getString(), "13");
    EXPECT_EQ(hud->getLevelLabel()->getString(), "3");
    EXPECT_FLOAT_EQ(hud->getExpProgress()->getPercentage(), 50);
    EXPECT_EQ(home.redraws, 1) << "a change may have opened cities";
}

// Content whose cities need no experience makes every level need 0: the bar shows the
// level complete instead of dividing by zero.
TEST_F(HudLayerTest, ExperienceBarOfALevelThatNeedsNoExperienceIsFull) {
    GameData* data = record();
    data->fillAllThemeInfoWithArr(eng::Value(eng::Value::Array{}));
    // Guards the premise of the test. A player with no experience normally gets an empty bar, as
    // the test before this one shows, so a full bar here can come only from the level needing
    // nothing.
    ASSERT_EQ(data->getNeededExpInLevel(1), 0);
    HomeSide home;
    HudLayer* hud = showHud(&home);
    const float percent = hud->getExpProgress()->getPercentage();
    EXPECT_FLOAT_EQ(percent, 100);
    EXPECT_EQ(hud->getExpLabel()->getString(), "0/ 0");
}

// The limit itself belongs to the running side: a reminder that expires this very second is still
// shown with 0 seconds left, and one that expired a second ago is hidden.
TEST_F(HudLayerTest, DaubReminderShowsOnlyWhileItRuns) {
    struct Case {
        int64_t expiryFromNow;
        bool shown;
    } cases[] = {{-1, false}, {0, true}, {5400, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expiryFromNow);
        record()->setdaubRemindExpire(static_cast<int>(datatest::kNoon + c.expiryFromNow));
        HomeSide home;
        HudLayer* hud = showHud(&home);
        EXPECT_EQ(hud->getDoubleAlert()->isVisible(), c.shown);
        if (c.shown) {
            // The expiry is stored as a point in time, but the badge counts the seconds left, so
            // 5400 seconds after noon gives a finish time of 5400.
            EXPECT_EQ(hud->getDoubleAlert()->getBonusClick()->getFinishTime(), c.expiryFromNow);
        }
    }
}

TEST_F(HudLayerTest, ThePlusButtonsOpenTheShopPagesAndThePowerUpStoreReportingToTheHud) {
    StoreEventHandler::install();
    HomeSide home;
    HudLayer* hud = showHud(&home);
    struct Case {
        int button;
        int shopType;  // 0: the power-up store
    } cases[] = {
        {HudLayer::kAddCoinsButton, kShopCoins},
        {HudLayer::kAddCashButton, kShopCash},
        {HudLayer::kAddPowerUpButton, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        press(hud, c.button);
        step(0.3);
        // The shop and the power-up store are found through their own static pointers, then held
        // as the common base so that the delegate check and the closing are written once.
        DialogLayer* opened = nullptr;
        if (c.shopType) {
            ShopLayer* shop = ShopLayer::currentShopLayerPointer;
            ASSERT_NE(shop, nullptr);
            EXPECT_EQ(shop->getCurType(), c.shopType);
            opened = shop;
        } else {
            opened = BuyPowerUpLayer::currentBuyPowerUpLayer;
            ASSERT_NE(opened, nullptr);
        }
        EXPECT_EQ(opened->getDelegate(), hud);
        // Each store is closed and given time to go before the next case, so the next pointer
        // checked belongs to a newly opened store and not to the previous one.
        opened->closeLayer();
        step(0.3);
    }
    // The daub-alert badge's button opens the store too.
    hud->onBuyPowerUpLayer();
    step(0.3);
    ASSERT_NE(BuyPowerUpLayer::currentBuyPowerUpLayer, nullptr);
    BuyPowerUpLayer::currentBuyPowerUpLayer->closeLayer();
    step(0.3);

    // A pack bought in the shop shows on the HUD at once.
    press(hud, HudLayer::kAddCoinsButton);
    step(0.3);
    const int coins = balances()->getTotalCoins();
    DesktopStore::current()->scriptAnswers({DesktopStore::Answer::Complete});
    // No frame runs between this purchase and the check, so the coin label must be updated during
    // the call itself. Pack 0 adds 2200 coins.
    IosUtility::buyCoin(0, ShopLayer::currentShopLayerPointer);
    EXPECT_EQ(hud->getCoinsLabel()->getString(), std::to_string(coins + 2200));
}

TEST_F(HudLayerTest, ABoxDeliveredWithNoStoreOnScreenShowsOnTheHud) {
    StoreEventHandler::install();
    HomeSide home;
    HudLayer* hud = showHud(&home);
    const int owned = record()->getTotalPUCount();
    // Completed after its store had gone.
    DesktopStore::current()->scriptAnswers({DesktopStore::Answer::Complete});
    // With no store passed in, there is no dialog to report back to the HUD. The 20 new power-ups
    // must reach the label another way, which is the hook checked at the end of this test.
    IosUtility::buyPowerup(5, nullptr);
    EXPECT_EQ(hud->getPUCountLabel()->getString(), std::to_string(owned + 20));
    // A HUD that has left the scene is not asked any more.
    runScene(eng::Scene::create());
    step(0.1);
    EXPECT_FALSE(HudRefresh::hasHook());
}

TEST_F(HudLayerTest, LevelBarAndAvatarOpenTheProfileOfTheCurrentCity) {
    HomeSide home;
    HudLayer* hud = showHud(&home);
    // A value other than the starting one shows that the profile receives the HUD's current city.
    hud->setCurIndex(3);
    for (int button : {HudLayer::kLevelBarButton, HudLayer::kAvatarButton}) {
        SCOPED_TRACE(button);
        press(hud, button);
        EXPECT_EQ(eng::AudioEngine::getInstance().getStats().lastEffect, "click.wav");
        ProfileLayer* profile = first<ProfileLayer>(running());
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(profile->getDelegate(), hud);
        EXPECT_EQ(profile->getCurIndex(), 3);
        EXPECT_EQ(profile->getAcDict().size(), record()->getMyAchieve()->getMyAchieveDict().size());
        // Without closing this profile, the search in the second round could find the first
        // button's dialog and pass even if the avatar opened nothing.
        profile->closeLayer();
        step(0.3);
    }
}

TEST_F(HudLayerTest, AchievementsButtonOpensTheListAndItsCloseRechecksTheMarker) {
    HomeSide home;
    HudLayer* hud = showHud(&home);
    AchieveNode* node = record()->getMyAchieve()->getMyAchieveDict().at(0).second.get();
    // Raises the first achievement exactly to what its next level needs, so its reward can be
    // claimed from row 0 of the list.
    node->setCurValue(node->getNeeded4NextLevel());
    hud->updateHud();
    press(hud, HudLayer::kAchieveButton);
    AchieveLayer* list = first<AchieveLayer>(running());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getDelegate(), hud);
    step(0.3);
    ASSERT_TRUE(list->claimRewardsWithFactor(0, 1.0f));
    // Checked while the list is still open: the claim itself must update the HUD, without waiting
    // for the list to close.
    EXPECT_EQ(hud->getCoinsLabel()->getString(), std::to_string(balances()->getTotalCoins()));
    list->closeLayer();
    step(0.3);
    EXPECT_FALSE(hud->getNewArchieveIcon()->isVisible()) << "nothing left to claim";
}

TEST_F(HudLayerTest, SettingsButtonOpensTheHomeSettings) {
    HomeSide home;
    HudLayer* hud = showHud(&home);
    press(hud, HudLayer::kSettingButton);
    SettingLayer* settings = first<SettingLayer>(running());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getType(), kSettingLayerInHome);
    // Unlike the profile, the achievement list and the stores, the settings dialog does not report
    // back to the HUD.
    EXPECT_EQ(settings->getDelegate(), nullptr);
}

TEST_F(HudLayerTest, VideoButtonExplainsWhyThereIsNoVideo) {
    HomeSide home;
    HudLayer* hud = showHud(&home);
    // This test installs no ad source, so the first press finds no video to show.
    press(hud, HudLayer::kVideoButton);
    AlertLayer* alert = first<AlertLayer>(running());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getType(), 3) << "no video is loaded";
    alert->closeLayer();
    step(0.3);

    // There is still no video loaded when the cap is reached, yet the alert changes from type 3 to
    // type 4. The daily cap is therefore decided before the question of whether a video is ready.
    for (int i = 0; i < TarnConfig::kDailyVideoCap; ++i) TarnConfig::sharedConfig()->onHomeVideoCompleted();
    press(hud, HudLayer::kVideoButton);
    alert = first<AlertLayer>(running());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getType(), 4) << "the day's videos are used up";
}

TEST_F(HudLayerTest, WatchedVideoPaysOnceWhateverIsPressedTwice) {
    auto ad = std::make_shared<FakeAd>();
    // The lambda's copy of the shared pointer keeps the ad alive for as long as the source is
    // installed; the HUD side gets a plain pointer that owns nothing.
    GoogleAdsUtils::setRewardedAdSource([ad] { return ad.get(); });
    HomeSide home;
    HudLayer* hud = showHud(&home);
    press(hud, HudLayer::kVideoButton);
    auto* ask = first<UniversalAttentionLayer>(running());
    ASSERT_NE(ask, nullptr);
    EXPECT_TRUE(shows(ask, "Do you want to watch a video for 1 cash and 500 coins!"));
    // "Okay" twice, the second while the question pops out.
    ask->cancelButton();
    ask->cancelButton();
    EXPECT_EQ(ad->shown, 1);
    // The reward is delivered twice but must be paid once: 2500 + 500 coins, 25 + 1 cash, and one
    // video counted towards the day's cap.
    ad->finish();
    ad->finish();
    EXPECT_EQ(balances()->getTotalCoins(), 3000);
    EXPECT_EQ(balances()->getTotalCashs(), 26);
    EXPECT_EQ(TarnConfig::sharedConfig()->getHomeVideoCount(), 1);
    step(0.3);
    EXPECT_EQ(countOnScene<UniversalAttentionLayer>(), 0u);

    // "Cancel" shows nothing and pays nothing.
    press(hud, HudLayer::kVideoButton);
    ask = first<UniversalAttentionLayer>(running());
    ASSERT_NE(ask, nullptr);
    ask->leaveButton();
    EXPECT_EQ(ad->shown, 1);
    EXPECT_EQ(balances()->getTotalCoins(), 3000);
}

TEST_F(HudLayerTest, OfferBadgeSitsOnTheBoxOfTheOfferAndFollowsTheNextOne) {
    int type = 2;
    long expiry = static_cast<long>(datatest::kNoon) + 2;
    int asked = 0;
    // Both lambdas capture by reference, so changing type or expiry below changes what the HUD
    // gets the next time it asks.
    HudLayer::setOfferSource({[&] {
                                  ++asked;
                                  return type;
                              },
                              [&] { return expiry; }});
    HomeSide home;
    HudLayer* hud = showHud(&home);
    OfferHudInfo* badge = hud->getOfferInfo();
    // The badge is a child of the box it advertises: the cash box for type 2, the power-up box for
    // type 3. The same badge object is moved between them, which is why this pointer stays valid
    // through the test.
    EXPECT_EQ(badge->getParent(), hud->getChildByTag(HudLayer::kCashBoxTag));
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->getPosition(), eng::Vec2(0, -18));
    EXPECT_EQ(asked, 1);

    // The offer ends; by then the next one is power-ups.
    type = 3;
    // Moved on before the first offer's 2 seconds run out, so the one new question asked at its
    // end already gets the next offer. A stale expiry there would make the HUD ask again.
    expiry += 6 * 3600;
    live(4);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(badge->getParent(), hud->getChildByTag(HudLayer::kPowerUpBoxTag));

    // No offer: hidden, but its clock still runs towards the next change.
    type = 0;
    hud->updateOfferInfo();
    EXPECT_FALSE(badge->isVisible());
    EXPECT_TRUE(badge->isRunning());
    // The expiry is now noon + 2 + 21600 seconds and 4 seconds have passed, which leaves 21598.
    EXPECT_EQ(badge->getBonusClick()->getFinishTime(), 6 * 3600 - 4 + 2);
}

// The shop's screens and the HUD show one offer: the one the controller gives the shop.
TEST_F(HudLayerTest, WithoutItsOwnSourceTheBadgeFollowsTheShopsOffer) {
    OfferService::Hooks hooks;
    hooks.curOfferType = [] { return OfferService::kPowerUpOffer; };
    hooks.offerExpire = [] { return static_cast<long>(datatest::kNoon) + 90; };
    // Installed before showHud, since the badge takes its box and its time left from the offer
    // when the HUD is shown.
    OfferService::get().setHooks(hooks);
    HomeSide home;
    HudLayer* hud = showHud(&home);
    OfferHudInfo* badge = hud->getOfferInfo();
    EXPECT_EQ(badge->getParent(), hud->getChildByTag(HudLayer::kPowerUpBoxTag));
    EXPECT_TRUE(badge->isVisible());
    // The hook returns a point in time 90 seconds after noon, and the badge turns it into the
    // seconds left.
    EXPECT_EQ(badge->getBonusClick()->getFinishTime(), 90);
}

}  // namespace

namespace {

// A name in Cyrillic, Greek, Chinese, Korean or Arabic is drawn in the HUD, not left blank: the
// label's box differs from the one of an empty name by about as much as a Latin name of
// as many letters makes it differ.
class HudNameScriptsTest : public HudLayerTest {
protected:
    // Draws the same HUD twice, with the name and without it, and returns how many pixels in the
    // name's box changed noticeably. Comparing two drawings cancels out the background, so no
    // colour has to be known in advance.
    int inkOf(const std::string& name) {
        record()->setUserName(name);
        HudLayer* hud = showHud(nullptr);
        // Measured while the name is set and kept for both drawings, because the box of an empty
        // label would not cover the area where the name was drawn.
        const eng::Rect box = hud->getNameLabel()->getLabel()->boundingBox();
        eng::Node* parent = hud->getNameLabel();
        const eng::Vec2 a = eng::Director::getInstance()->convertToUI(parent->convertToWorldSpace(box.origin));
        const eng::Vec2 b =
            eng::Director::getInstance()->convertToUI(parent->convertToWorldSpace({box.getMaxX(), box.getMaxY()}));
        eng::Director::getInstance()->drawScene();
        std::vector<eng::Color4B> shown;
        // The conversion can put either corner on top, so both loops take the smaller and the
        // larger value. The second pass must visit the pixels in this same order, since it pairs
        // them with the stored ones by a running index.
        for (int y = static_cast<int>(std::min(a.y, b.y)); y < static_cast<int>(std::max(a.y, b.y)); ++y)
            for (int x = static_cast<int>(std::min(a.x, b.x)); x < static_cast<int>(std::max(a.x, b.x)); ++x)
                shown.push_back(pixelAt(x, y));
        record()->setUserName("");
        // Carries the cleared name to the label; the scene then has to be drawn again before
        // pixels are read.
        hud->updateHud();
        eng::Director::getInstance()->drawScene();
        int differ = 0;
        size_t i = 0;
        for (int y = static_cast<int>(std::min(a.y, b.y)); y < static_cast<int>(std::max(a.y, b.y)); ++y)
            for (int x = static_cast<int>(std::min(a.x, b.x)); x < static_cast<int>(std::max(a.x, b.x)); ++x) {
                const eng::Color4B p = pixelAt(x, y), q = shown[i++];
                // The comparison applies to the whole sum and adds 1 or 0. Differences of 20 in
                // each channel sum to 60 and do not count, while 21, 20 and 20 do. This ignores
                // small colour shifts.
                differ += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60;
            }
        return differ;
    }
};

TEST_F(HudNameScriptsTest, ANameInAnyScriptIsDrawnNotLeftBlank) {
    const int latin = inkOf("Ivan Omega");
    // Without this floor a blank Latin name would lower the bar for the rest: a reference of 2
    // pixels would make the limit below 0.
    ASSERT_GT(latin, 50);
    for (const char* name : {"Иван Ωμέγα", "Zoë 李雷Ωж", "محمد علي", "김민준 박서연"}) {
        SCOPED_TRACE(name);
        // A third leaves room for shorter names and thinner letters. If the Latin name changes 300
        // pixels, the others must change more than 100.
        EXPECT_GT(inkOf(name), latin / 3);
    }
}

}  // namespace
