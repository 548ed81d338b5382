/*
 * Exercises the offer of a rewarded video, shown at once or after a question, from the search for
 * a ready slot to the payment. The fixture installs a source that hands out one of two fake slots,
 * and the tests change their readiness while a question is open. Pressing yes leads to a video, to
 * an alert that there is none, or to nothing if the offer has lapsed. The results are read from
 * the layers on the scene, the shows counted by each fake and the paid counter.
 */
#include "ui/RewardVideoOffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "platform/GoogleAdsUtils.h"
#include "support/FakeRewardVideo.h"
#include "ui/AlertLayer.h"
#include "ui/DialogMenu.h"
#include "ui/UniversalAttentionLayer.h"
#include "unit/ui/UiTestSupport.h"

namespace {

// Two slots the service could hand out, so a test can swap the ready one while the
// question is read.
class RewardVideoOfferTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        scene_ = eng::Scene::create();
        runScene(scene_);
        // The first slot wins whenever it is ready, the second is the fallback, and null means no
        // video. The source is asked afresh at each search, so changing a ready flag takes effect
        // at the next one.
        GoogleAdsUtils::setRewardedAdSource([this]() -> GoogleAdsCpp* {
            if (first.ready) return &first;
            return second.ready ? &second : nullptr;
        });
    }
    void TearDown() override {
        // The source captures this fixture, so it must be gone before the fixture is destroyed.
        GoogleAdsUtils::setRewardedAdSource({});
        UiTest::TearDown();
    }

    // Collects the scene's direct children of type T, leaving out those already closing, so a
    // layer still popping out does not count as shown.
    template <class T>
    std::vector<T*> shown() const {
        std::vector<T*> out;
        for (eng::Node* c : scene_->getChildren())
            if (auto* t = dynamic_cast<T*>(c); t && !t->isClosing()) out.push_back(t);
        return out;
    }
    size_t noVideoAlerts() const {
        size_t n = 0;
        for (AlertLayer* a : shown<AlertLayer>()) n += a->getType() == kAlertNoVideo ? 1 : 0;
        return n;
    }
    // Returns false for a null question, an empty right menu or a tap that fails, so callers can
    // assert that the press really happened.
    bool pressYes(UniversalAttentionLayer* ask) {
        return ask && !ask->getRightMenu()->getChildren().empty() && tapNode(ask->getRightMenu()->getChildren()[0]);
    }
    // Sets only the payment step; starting and stillWanted stay empty, so these tests also cover
    // offers without them.
    RewardVideoOffer::Steps counting() {
        return {.pay = [this] { ++paid; }};
    }

    eng::Scene* scene_ = nullptr;
    FakeRewardVideo first{true};
    FakeRewardVideo second{false};
    int paid = 0;
};

// The two asking forms return null in this case, which the lambdas turn into false, so the three
// ways share one signature and one set of checks.
TEST_F(RewardVideoOfferTest, WithNoVideoEveryWayInShowsTheOneAlertAndNothingElse) {
    struct Case {
        const char* way;
        bool (*offer)(RewardVideoOffer::Steps);
    } cases[] = {
        {"at once", [](RewardVideoOffer::Steps s) { return RewardVideoOffer::show(std::move(s)); }},
        {"asked in words",
         [](RewardVideoOffer::Steps s) { return RewardVideoOffer::ask("Watch?", std::move(s)) != nullptr; }},
        {"asked with a dialog",
         [](RewardVideoOffer::Steps s) {
             return RewardVideoOffer::ask(UniversalAttentionLayer::create(), std::move(s)) != nullptr;
         }},
    };
    first.ready = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        EXPECT_FALSE(c.offer(counting()));
        EXPECT_EQ(noVideoAlerts(), 1u);
        EXPECT_TRUE(shown<UniversalAttentionLayer>().empty()) << "no question without a video";
        EXPECT_EQ(shown<AlertLayer>()[0]->getZOrder(), DialogLayer::kFrontZ);
        // Closed and stepped away so that the next way in starts from no alert and its count of 1
        // is its own.
        shown<AlertLayer>()[0]->closeLayer();
        step(0.3);
    }
    EXPECT_EQ(first.shows + second.shows, 0);
    EXPECT_EQ(paid, 0);
}

// The second press lands while the question is closing and its result is ignored; what matters is
// that the show count stays 1. Finishing the same video twice must not pay twice either.
TEST_F(RewardVideoOfferTest, AQuestionPressedTwiceShowsOneVideoAndItPaysOnce) {
    UniversalAttentionLayer* ask = RewardVideoOffer::ask("Watch?", counting());
    ASSERT_NE(ask, nullptr);
    step(0.3);
    ASSERT_TRUE(pressYes(ask));
    // Still touchable while it pops out.
    pressYes(ask);
    step(0.3);
    EXPECT_EQ(first.shows, 1);
    EXPECT_TRUE(shown<UniversalAttentionLayer>().empty());
    first.finish();
    first.finish();
    EXPECT_EQ(paid, 1);
}

TEST_F(RewardVideoOfferTest, AVideoShownAtOncePaysOnceAndTheScreenChangesBeforeItShows) {
    std::vector<std::string> events;
    RewardVideoOffer::Steps steps{.pay = [&] { events.push_back("pay"); },
                                  .starting = [&] { events.push_back(first.shows ? "late" : "starting"); }};
    ASSERT_TRUE(RewardVideoOffer::show(steps));
    EXPECT_EQ(first.shows, 1);
    first.finish();
    first.finish();
    EXPECT_EQ(events, (std::vector<std::string>{"starting", "pay"}));
    EXPECT_EQ(noVideoAlerts(), 0u);
}

TEST_F(RewardVideoOfferTest, TheSlotIsLookedForAgainWhenThePlayerSaysYes) {
    struct Case {
        const char* what;
        bool secondReady;  // another slot loaded while the question was read
        int shownFirst, shownSecond;
        size_t alerts;
    } cases[] = {
        {"gone, none in its place", false, 0, 0, 1},
        {"gone, another ready", true, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Assigning fresh fakes resets their show counts but keeps their addresses, which the
        // installed source returns.
        first = FakeRewardVideo(true);
        second = FakeRewardVideo(false);
        paid = 0;
        UniversalAttentionLayer* ask = RewardVideoOffer::ask("Watch?", counting());
        ASSERT_NE(ask, nullptr);
        step(0.3);
        // The slot is lost after the question went up, so a slot remembered from then would be out
        // of date when yes is pressed.
        first.ready = false;
        second.ready = c.secondReady;
        ASSERT_TRUE(pressYes(ask));
        step(0.3);
        EXPECT_EQ(first.shows, c.shownFirst);
        EXPECT_EQ(second.shows, c.shownSecond);
        EXPECT_EQ(noVideoAlerts(), c.alerts);
        EXPECT_TRUE(shown<UniversalAttentionLayer>().empty()) << "the question goes either way";
        // The slot asked about first still holds the payment: between them it pays once.
        first.finish();
        second.finish();
        EXPECT_EQ(paid, 1);
        // The list is a separate vector, so closing layers does not disturb the loop.
        for (AlertLayer* a : shown<AlertLayer>()) a->closeLayer();
        step(0.3);
    }
}

// The first slot stays ready throughout, so it is stillWanted returning false that stops the
// video. The question still closes, without an alert and without the starting step.
TEST_F(RewardVideoOfferTest, AnOfferThatWentWhileThePlayerReadShowsNothing) {
    bool wanted = true;
    bool started = false;
    UniversalAttentionLayer* ask = RewardVideoOffer::ask(
        "Watch?",
        {.pay = [this] { ++paid; }, .starting = [&] { started = true; }, .stillWanted = [&] { return wanted; }});
    step(0.3);
    wanted = false;
    ASSERT_TRUE(pressYes(ask));
    step(0.3);
    EXPECT_EQ(first.shows, 0);
    EXPECT_FALSE(started);
    EXPECT_EQ(noVideoAlerts(), 0u);
    EXPECT_TRUE(shown<UniversalAttentionLayer>().empty());
}

// The offer returns the very dialog it was given and leaves its left action in place. That action
// has to close the question itself.
TEST_F(RewardVideoOfferTest, TheOtherButtonStaysTheCallers) {
    int other = 0;
    UniversalAttentionLayer* question = UniversalAttentionLayer::create();
    question->leftAction = [&other, question] {
        ++other;
        question->closeLayer();
    };
    ASSERT_EQ(RewardVideoOffer::ask(question, counting()), question);
    step(0.3);
    ASSERT_TRUE(tapNode(question->getLeftMenu()->getChildren()[0]));
    step(0.3);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(first.shows, 0);
    EXPECT_TRUE(shown<UniversalAttentionLayer>().empty());
}

}  // namespace
