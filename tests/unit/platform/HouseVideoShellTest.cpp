/*
 * Drives the desktop version of a phone's rewarded-video network through the shell bridge and
 * checks which notices come back, in which order and on which frame. The fixture installs a
 * DesktopShell as the bridge, load() and show() call into it, and the notices arrive as frames()
 * steps the Director. The first three tests record those notices as text through listen(). The
 * last one leaves GoogleAdsUtils to receive them and checks rewards, failures and the paused state
 * instead.
 */
#include "platform/HouseVideoShell.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/shell/Shell.h"
#include "platform/DesktopShell.h"
#include "platform/GoogleAdsCpp.h"
#include "platform/GoogleAdsUtils.h"
#include "support/DataFolderTest.h"

namespace {

using Outcome = HouseVideoShell::Outcome;

// The bridge is a raw pointer to the fixture's own shell member, so TearDown clears it before that
// member is destroyed. The Director is shared by the whole process and is reset first, so no pause
// or scheduled work carries over from an earlier test.
class HouseVideoShellTest : public datatest::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        eng::Director::getInstance()->reset();
        eng::setShellBridge(&shell);
    }
    void TearDown() override {
        eng::setShellBridge(nullptr);
        DataFolderTest::TearDown();
    }
    // Listens to the notices in place of the video service: "<frame>:<notice> <slot>".
    void listen() {
        const std::pair<const char*, const char*> names[] = {
            {GoogleAdsUtils::kOnLoaded, "loaded"},
            {GoogleAdsUtils::kOnLoadFailed, "load failed"},
            {GoogleAdsUtils::kOnEarned, "earned"},
            {GoogleAdsUtils::kOnClosed, "closed"},
            {GoogleAdsUtils::kOnFailedToShow, "failed to show"},
            {GoogleAdsUtils::kOnInited, "inited"},
        };
        for (const auto& [entry, name] : names) {
            // Copied into a string and captured by value, because the callback runs long after
            // this loop has ended.
            std::string label = name;
            eng::registerShellCallback(entry, [this, label](const std::vector<eng::ShellValue>& args) {
                // The frame is read when the notice arrives, not when the callback is registered:
                // "3:earned 1" means slot 1 was rewarded during the third step. A notice without
                // arguments has no slot part.
                heard.push_back(std::to_string(frame) + ":" + label +
                                (args.empty() ? "" : " " + std::to_string(args[0].asInt64())));
            });
        }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Raised before the step, so a notice sent during the first step is marked 1.
            ++frame;
            eng::Director::getInstance()->step(1.0f / 60);
        }
    }
    eng::ShellValue load(int index) {
        return eng::callShell(GoogleAdsUtils::kShellClass, GoogleAdsUtils::kLoadMethod, GoogleAdsUtils::kLoadSignature,
                              {eng::ShellValue(index)});
    }
    void show(int index) {
        eng::callShell(GoogleAdsUtils::kShellClass, GoogleAdsUtils::kShowMethod, GoogleAdsUtils::kShowSignature,
                       {eng::ShellValue(index)});
    }

    DesktopShell shell;
    std::vector<std::string> heard;
    int frame = 0;
};

TEST_F(HouseVideoShellTest, EachScriptedOutcomeSendsThePhoneNetworksNoticesAFrameApart) {
    // The timeline is load at frame 0, its notice in frame 1, an idle frame 2, then show, so the
    // first answer to the show is marked 3. Only Complete has a second notice, "closed" in frame
    // 4.
    struct Case {
        Outcome outcome;
        std::vector<std::string> afterLoad;
        std::vector<std::string> afterShow;
    } cases[] = {
        {Outcome::Complete, {"1:loaded 1"}, {"3:earned 1", "4:closed 1"}},
        {Outcome::CloseEarly, {"1:loaded 1"}, {"3:closed 1"}},
        {Outcome::FailToLoad, {"1:load failed 1"}, {"3:failed to show 1"}},
        {Outcome::FailToShow, {"1:loaded 1"}, {"3:failed to show 1"}},
    };
    listen();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        // Set before load() because FailToLoad already decides the first notice.
        shell.getVideos().setScript(c.outcome);
        heard.clear();
        frame = 0;
        // The method answers, so the service knows the network is there.
        EXPECT_TRUE(load(1).isInteger());
        // Nothing may be sent from inside the call itself; the notice waits for the next step.
        EXPECT_TRUE(heard.empty());
        frames(1);
        EXPECT_EQ(heard, c.afterLoad);
        heard.clear();
        frames(1);
        show(1);
        EXPECT_TRUE(heard.empty());
        // One frame more than the longest script needs, so a repeated or extra notice would show
        // up.
        frames(3);
        EXPECT_EQ(heard, c.afterShow);
    }
}

TEST_F(HouseVideoShellTest, AVideoPlaysOnceAndOnlyWhenItHasLoaded) {
    listen();
    // Shown with nothing loaded, so it fails, and that notice shares frame 1 with the later
    // load's, in call order. The second show uses the video up in frames 2 and 3, so the third
    // fails in frame 4 without a new load.
    show(0);
    load(0);
    frames(1);
    show(0);
    frames(2);
    show(0);
    frames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"1:failed to show 0", "1:loaded 0", "2:earned 0", "3:closed 0",
                                               "4:failed to show 0"}));
    // Unknown methods of the class are not the network's.
    EXPECT_FALSE(HouseVideoShell::handles(GoogleAdsUtils::kShellClass, "showInterstitial"));
}

TEST_F(HouseVideoShellTest, APresentedVideoWaitsForThePlayerAndCountsEachAnswerOnce) {
    std::optional<HouseVideoShell::Presentation> shown;
    bool canShow = true;
    HouseVideoShell::setPresenter([&](HouseVideoShell::Presentation p) {
        // False declines the video; true takes it over, and its answers then come through watched
        // and closed.
        if (!canShow) return false;
        shown = std::move(p);
        return true;
    });
    shell.getVideos().setPresented(true);
    listen();
    struct Case {
        const char* what;
        std::vector<const char*> answers;  // "watched", "closed"
        std::vector<std::string> heard;
    } cases[] = {
        {"watched to the end", {"watched", "watched", "closed", "closed"}, {"earned 0", "closed 0"}},
        {"closed early", {"closed", "watched"}, {"closed 0"}},
        {"still playing", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        shown.reset();
        load(0);
        frames(1);
        heard.clear();
        show(0);
        ASSERT_TRUE(shown.has_value());
        // A scripted video would be over by now. A presented one must stay on screen until its
        // player answers, however many frames pass.
        frames(30);
        EXPECT_TRUE(heard.empty());
        EXPECT_TRUE(shell.getVideos().isShowing());
        for (const char* a : c.answers) (std::string(a) == "watched" ? shown->watched : shown->closed)();
        frames(1);
        std::vector<std::string> got;
        // The frame count runs on from case to case here, so everything up to the colon is cut
        // off: "1:loaded 0" would become "loaded 0".
        for (const std::string& h : heard) got.push_back(h.substr(h.find(':') + 1));
        EXPECT_EQ(got, c.heard);
        EXPECT_EQ(shell.getVideos().isShowing(), c.answers.empty());
        // Ends the video that is still playing, so it is not on screen when the next show comes.
        if (c.answers.empty()) shown->closed();
        frames(1);
    }
    // Nothing on screen: the shell says so.
    canShow = false;
    load(1);
    frames(1);
    heard.clear();
    show(1);
    frames(1);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_NE(heard[0].find("failed to show 1"), std::string::npos);
}

// The desktop shell and the service together: what the player ends up with.
TEST_F(HouseVideoShellTest, TheServiceOverTheHouseShellPaysOnlyAWatchedVideoAndNeverLeavesTheGameFrozen) {
    struct Case {
        Outcome outcome;
        bool loads;
        int paid;
        int failures;
    } cases[] = {
        {Outcome::Complete, true, 1, 0},
        {Outcome::CloseEarly, true, 0, 0},
        {Outcome::FailToLoad, false, 0, 0},
        {Outcome::FailToShow, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        int paid = 0, failures = 0;
        // show() pauses the game, so a failed video has to end that pause too; this handler
        // resumes the Director as well as counting.
        GoogleAdsUtils::setShowFailedHandler([&failures] {
            ++failures;
            eng::Director::getInstance()->resume();
        });
        shell.getVideos().setScript(c.outcome);
        // The service is there before the network announces itself, as at launch.
        GoogleAdsUtils::sharedInstance();
        shell.getVideos().announce();
        // The test never calls load(): within these two frames the announcement alone must bring
        // the service to a loaded slot.
        frames(2);
        GoogleAdsCpp* slot = GoogleAdsUtils::getRewardedAd();
        EXPECT_EQ(slot != nullptr, c.loads);
        if (slot) {
            slot->rewardCallback = [&paid] { ++paid; };
            slot->show();
            EXPECT_TRUE(eng::Director::getInstance()->isPaused());
            // The Director is paused at this point, yet its steps must still deliver the notices,
            // or the game could not resume.
            frames(5);
        }
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(failures, c.failures);
        EXPECT_FALSE(eng::Director::getInstance()->isPaused());
        GoogleAdsUtils::purgeForTests();
        eng::Director::getInstance()->reset();
    }
}

}  // namespace
