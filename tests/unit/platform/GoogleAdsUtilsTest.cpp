#include "platform/GoogleAdsUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/shell/Shell.h"
#include "platform/GoogleAdsCpp.h"
#include "platform/IosUtility.h"
#include "support/DataFolderTest.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// A phone shell seen from the game: it records the video calls, and the test sends the
// notices itself, in whatever order a case needs.
struct PhoneShell : eng::ShellBridge {
    eng::ShellValue call(const std::string& className, const std::string& method, const std::string&,
                         const std::vector<eng::ShellValue>& args) override {
        if (className != GoogleAdsUtils::kShellClass) return {};
        const int index = static_cast<int>(args.at(0).asInt64());
        (method == GoogleAdsUtils::kLoadMethod ? loads : shows).push_back(index);
        if (method == GoogleAdsUtils::kLoadMethod && !hasLoadMethod) return {};
        return eng::ShellValue(0);
    }
    std::vector<int> loads, shows;
    bool hasLoadMethod = true;
};

void notice(const char* entry, int index) { eng::invokeShellCallback(entry, {eng::ShellValue(index)}); }

class GoogleAdsUtilsTest : public datatest::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        eng::setShellBridge(&shell);
        eng::Director::getInstance()->reset();
        GoogleAdsUtils::sharedInstance();
    }
    void TearDown() override {
        eng::setShellBridge(nullptr);
        DataFolderTest::TearDown();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->step(kFrame);
    }
    static void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
    static GoogleAdsUtils* ads() { return GoogleAdsUtils::sharedInstance(); }
    static int stateOf(int index) {
        GoogleAdsCpp* slot = ads()->getRewardedSlot(index);
        return slot ? slot->getState() : -1;
    }
    // Both slots requested and loaded.
    void loadBoth() {
        EXPECT_EQ(GoogleAdsUtils::getRewardedAd(), nullptr);
        notice(GoogleAdsUtils::kOnLoaded, 0);
        notice(GoogleAdsUtils::kOnLoaded, 1);
    }
    // Takes the ready slot, sets a reward that counts, and shows it.
    GoogleAdsCpp* showReady() {
        GoogleAdsCpp* slot = GoogleAdsUtils::getRewardedAd();
        if (!slot) return nullptr;
        slot->rewardCallback = [this] { ++paid; };
        slot->show();
        return slot;
    }

    PhoneShell shell;
    int paid = 0;
};

TEST_F(GoogleAdsUtilsTest, NoLoadedSlotAnswersNoneAndAsksTheShellForBothSlots) {
    EXPECT_EQ(GoogleAdsUtils::getRewardedAd(), nullptr);
    EXPECT_EQ(shell.loads, (std::vector<int>{0, 1}));
    EXPECT_EQ(stateOf(0), AdLoading);
    EXPECT_EQ(stateOf(1), AdLoading);
    // Asking again while they load asks the shell for nothing more.
    EXPECT_EQ(GoogleAdsUtils::getRewardedAd(), nullptr);
    EXPECT_EQ(shell.loads.size(), 2u);
    // The interstitial slot is made but never requested, so it never answers.
    ASSERT_NE(ads()->getInterstitialSlot(), nullptr);
    EXPECT_EQ(ads()->getInterstitialSlot()->getState(), AdIdle);
    EXPECT_EQ(GoogleAdsUtils::getInterstitialAd(), nullptr);
}

TEST_F(GoogleAdsUtilsTest, SlotZeroGoesFirstAndSlotOneServesUntilANewSlotZeroHasLoaded) {
    loadBoth();
    ASSERT_EQ(GoogleAdsUtils::getRewardedAd(), ads()->getRewardedSlot(0));
    ASSERT_NE(showReady(), nullptr);
    EXPECT_EQ(shell.shows, (std::vector<int>{0}));
    notice(GoogleAdsUtils::kOnEarned, 0);
    notice(GoogleAdsUtils::kOnClosed, 0);
    frames(3);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(ads()->getRewardedSlot(0), nullptr);
    // Slot 1 now, and asking with no slot 0 asks the shell for a new one.
    shell.loads.clear();
    EXPECT_EQ(GoogleAdsUtils::getRewardedAd(), ads()->getRewardedSlot(1));
    EXPECT_TRUE(shell.loads.empty());
    notice(GoogleAdsUtils::kOnLoaded, 0);  // a notice for a slot that is not there is ignored
    EXPECT_EQ(GoogleAdsUtils::getRewardedAd(), ads()->getRewardedSlot(1));
    seconds(GoogleAdsUtils::kLoadInterval);
    EXPECT_EQ(shell.loads, (std::vector<int>{0}));
    notice(GoogleAdsUtils::kOnLoaded, 0);
    EXPECT_EQ(GoogleAdsUtils::getRewardedAd(), ads()->getRewardedSlot(0));
}

// What each order of notices pays, and that the game frozen by show() always runs again.
TEST_F(GoogleAdsUtilsTest, EveryOrderOfNoticesPaysAtMostOnceAndLetsTheGameGo) {
    struct Case {
        const char* what;
        std::vector<const char*> notices;
        int paid;
    } cases[] = {
        {"reward then closed", {GoogleAdsUtils::kOnEarned, GoogleAdsUtils::kOnClosed}, 1},
        {"closed then reward", {GoogleAdsUtils::kOnClosed, GoogleAdsUtils::kOnEarned}, 0},
        {"reward alone", {GoogleAdsUtils::kOnEarned}, 1},
        {"reward twice", {GoogleAdsUtils::kOnEarned, GoogleAdsUtils::kOnEarned, GoogleAdsUtils::kOnClosed}, 1},
        {"closed alone", {GoogleAdsUtils::kOnClosed}, 0},
        {"failed to show", {GoogleAdsUtils::kOnFailedToShow}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        paid = 0;
        loadBoth();
        GoogleAdsCpp* slot = showReady();
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->getState(), AdShowing);
        EXPECT_TRUE(eng::Director::getInstance()->isPaused());
        const int index = slot->getIndex();
        for (const char* n : c.notices) notice(n, index);
        EXPECT_FALSE(eng::Director::getInstance()->isPaused());
        // Never from inside the notice.
        EXPECT_EQ(paid, 0);
        frames(3);
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(ads()->getRewardedSlot(index), nullptr);
        frames(3);
        EXPECT_EQ(paid, c.paid);
        eng::Director::getInstance()->reset();
        GoogleAdsUtils::purgeForTests();
    }
}

TEST_F(GoogleAdsUtilsTest, TheRewardIsPaidByAStepAFiftiethOfASecondAfterTheNotice) {
    loadBoth();
    showReady();
    // The shell's notice arrives at the start of a frame, as a phone's would.
    eng::postShellCallback(GoogleAdsUtils::kOnEarned, {eng::ShellValue(0)});
    frames(1);
    EXPECT_EQ(stateOf(0), AdRewarded);
    // The step counts from the notice's own frame: 1/60 s is not yet 0.02 s, 2/60 s is.
    EXPECT_EQ(paid, 0);
    frames(1);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(stateOf(0), -1);
}

TEST_F(GoogleAdsUtilsTest, AGameThatWasPausedBeforeTheVideoStaysPausedAfterIt) {
    loadBoth();
    eng::Director::getInstance()->pause();  // gone to the background, say
    showReady();
    notice(GoogleAdsUtils::kOnClosed, 0);
    EXPECT_TRUE(eng::Director::getInstance()->isPaused());
}

TEST_F(GoogleAdsUtilsTest, AFailureToShowGoesToTheGamesHandlerInsteadOfPaying) {
    int failures = 0;
    GoogleAdsUtils::setShowFailedHandler([&failures] {
        ++failures;
        eng::Director::getInstance()->resume();
    });
    loadBoth();
    showReady();
    notice(GoogleAdsUtils::kOnFailedToShow, 0);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(stateOf(0), -1);
    EXPECT_FALSE(ads()->isGamePausedByShow());
    // Slot 1 is still there to try.
    EXPECT_EQ(GoogleAdsUtils::getRewardedAd(), ads()->getRewardedSlot(1));
}

TEST_F(GoogleAdsUtilsTest, SlotsThatFailOrLackTheShellMethodComeBackAtTheNextTenSecondTick) {
    EXPECT_EQ(GoogleAdsUtils::getRewardedAd(), nullptr);
    notice(GoogleAdsUtils::kOnLoadFailed, 0);
    EXPECT_EQ(stateOf(0), -1);
    shell.hasLoadMethod = false;
    seconds(GoogleAdsUtils::kLoadInterval - 0.5f);
    EXPECT_EQ(shell.loads, (std::vector<int>{0, 1}));
    seconds(0.5f);
    // Slot 0 asked again; without the method it is finished at once.
    EXPECT_EQ(shell.loads, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(stateOf(0), AdDone);
    shell.hasLoadMethod = true;
    seconds(GoogleAdsUtils::kLoadInterval);
    // The finished slot is dropped on this tick and asked for on the next.
    EXPECT_EQ(stateOf(0), -1);
    seconds(GoogleAdsUtils::kLoadInterval);
    EXPECT_EQ(shell.loads, (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(stateOf(0), AdLoading);
}

TEST_F(GoogleAdsUtilsTest, TheInitialisedNoticeLoadsAtOnce) {
    eng::invokeShellCallback(GoogleAdsUtils::kOnInited);
    EXPECT_EQ(shell.loads, (std::vector<int>{0, 1}));
}

TEST_F(GoogleAdsUtilsTest, TheSecondNetworksRewardsCreditByTypeAndAlwaysRefresh) {
    int refreshes = 0;
    GoogleAdsUtils::setVideoRewardFollowUp([&refreshes] { ++refreshes; });
    struct Case {
        int type;
        int coins;
        int cash;
    } cases[] = {{1, 110, 0}, {2, 0, 1}, {3, 0, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const int coins = IosUtility::getTotalCoins(), cash = IosUtility::getTotalCashs();
        refreshes = 0;
        eng::invokeShellCallback(GoogleAdsUtils::kOnVungleReward, {eng::ShellValue(c.type)});
        EXPECT_EQ(IosUtility::getTotalCoins() - coins, c.coins);
        EXPECT_EQ(IosUtility::getTotalCashs() - cash, c.cash);
        EXPECT_EQ(refreshes, 0);  // scheduled, not run inside the notice
        frames(2);
        EXPECT_EQ(refreshes, 1);
    }
}

TEST_F(GoogleAdsUtilsTest, AnInstalledSourceAnswersInsteadOfTheSlots) {
    GoogleAdsCpp fake;
    GoogleAdsUtils::setRewardedAdSource([&fake] { return &fake; });
    EXPECT_EQ(GoogleAdsUtils::getRewardedAd(), &fake);
    EXPECT_TRUE(shell.loads.empty());
    GoogleAdsUtils::setRewardedAdSource({});
    EXPECT_EQ(GoogleAdsUtils::getRewardedAd(), nullptr);
}

TEST_F(GoogleAdsUtilsTest, AResetDropsTheSlotsAndWhatTheirRewardsHold) {
    loadBoth();
    auto held = std::make_shared<int>(0);
    GoogleAdsUtils::getRewardedAd()->rewardCallback = [held] { ++*held; };
    EXPECT_EQ(held.use_count(), 2);
    eng::ResetRegistry::resetAll();
    EXPECT_EQ(held.use_count(), 1);
    eng::setShellBridge(&shell);
    shell.loads.clear();
    // Made again, with its tick.
    EXPECT_EQ(GoogleAdsUtils::getRewardedAd(), nullptr);
    EXPECT_EQ(shell.loads, (std::vector<int>{0, 1}));
    EXPECT_TRUE(eng::hasShellCallback(GoogleAdsUtils::kOnEarned));
}

}  // namespace
