/*
 * Tests the dialog that pays a cash bonus made of a part for the level and one cash per star,
 * doubled by a finished video. setPlayer fixes level and stars before openBonus creates the
 * dialog, and video.ready decides whether a video button is offered. A video then goes through
 * three steps: the button asks a question, answerQuestion confirms or cancels it, and
 * video.finish() completes the watching. Payments are measured as the change in cash around a
 * press of the claim button.
 */
#include "home/DailyBonusLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/MenuItem.h"
#include "screens/home/HomeDialogsTestSupport.h"
#include "ui/AlertLayer.h"
#include "ui/DialogMenu.h"
#include "ui/UniversalAttentionLayer.h"

namespace {

class DailyBonusLayerTest : public HomeDialogTest {
protected:
    // A player at `level` with `stars` stars spread over the cities, three at most each.
    void setPlayer(int level, int stars) {
        data()->setCurLevel(level);
        // Fills the cities in order: 7 stars become 3, 3, 1 and then zeros. The zeros matter,
        // since they clear the stars of an earlier case. Stars beyond three per city would be
        // dropped.
        for (int i = 1; i <= GameData::kThemeCount; ++i) {
            int s = std::min(stars, 3);
            data()->getThemeByIndex(i)->setStarCount(s);
            stars -= s;
        }
    }
    DailyBonusLayer* openBonus() {
        DailyBonusLayer* b = DailyBonusLayer::create();
        b->setDelegate(&hud);
        return open(b, 1001);
    }
    // The first piece holds the total, the second the extra from a video, which is empty until the
    // video has finished.
    static std::vector<std::string> rewardPieces(DailyBonusLayer* b) {
        std::vector<std::string> out;
        for (CustomLabel* piece : b->getRewardLabel()->getLabels()) out.push_back(piece->getString());
        return out;
    }
    // The question that the video button asks, answered with its right ("Okay") or left
    // ("Cancel") button.
    void answerQuestion(bool okay) {
        std::vector<UniversalAttentionLayer*> asks = childrenOf<UniversalAttentionLayer>();
        // A failing ASSERT leaves this helper but not the test that called it, so the test's later
        // checks may fail as a consequence.
        ASSERT_EQ(asks.size(), 1u);
        std::vector<std::string> texts = textsUnder(asks[0]);
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Do you want to watch a video\nfor double cashes!"),
                  texts.end());
        ASSERT_TRUE(tapNode(buttonOf(okay ? asks[0]->getRightMenu() : asks[0]->getLeftMenu())));
        // Gives the question time to close before the check that it is gone.
        step(0.5);
        EXPECT_TRUE(childrenOf<UniversalAttentionLayer>().empty());
    }

    // The one button in a button menu.
    static eng::Node* buttonOf(DialogMenu* menu) { return menu->getChildren().at(0); }

    DialogRecorder hud;
};

// The level part is 5 for each ten levels begun, which the cases probe at the edges: level 10
// gives 5, 11 gives 10, 20 still 10, 21 gives 15, and both 291 and 300 give 150. With 3 stars,
// level 11 comes to 13.
TEST_F(DailyBonusLayerTest, OffersTheLevelBonusPlusOneCashPerStar) {
    struct Case {
        int level;
        int stars;
        int levelBonus;
        int total;
    } cases[] = {
        {1, 0, 5, 5},     {10, 0, 5, 5},   {11, 3, 10, 13},     {15, 7, 10, 17},
        {20, 30, 10, 40}, {21, 1, 15, 16}, {291, 12, 150, 162}, {300, 30, 150, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.stars) + " stars");
        setPlayer(c.level, c.stars);
        DailyBonusLayer* b = openBonus();
        EXPECT_EQ(b->getLevelBonus(), c.levelBonus);
        EXPECT_EQ(b->getCollectionBonus(), c.stars);
        EXPECT_EQ(b->getTotalBonus(), c.total);
        std::vector<std::string> texts = textsUnder(b);
        // A part of zero is shown as "0", not left out.
        for (const std::string& shown : {std::to_string(c.levelBonus), std::to_string(c.stars)}) {
            EXPECT_NE(std::find(texts.begin(), texts.end(), shown), texts.end()) << shown;
        }
        EXPECT_EQ(rewardPieces(b), (std::vector<std::string>{"Your Reward: " + std::to_string(c.total), ""}));
        const int before = cash();
        ASSERT_TRUE(tapNode(b->getClaimItem()));
        EXPECT_EQ(cash() - before, c.total);
        step(0.5);
        EXPECT_FALSE(onScreen(b));
    }
}

// Level 15 gives 10 and the 7 stars make it 17, so the doubled claim pays 34. The video button
// goes as soon as the video starts, and the claim button moves from -20 to the centre; the reward
// text waits for the finish.
TEST_F(DailyBonusLayerTest, AWatchedVideoDoublesTheBonus) {
    video.ready = true;
    setPlayer(15, 7);
    DailyBonusLayer* b = openBonus();
    ASSERT_NE(b->getVideoItem(), nullptr);
    EXPECT_FLOAT_EQ(b->getClaimItem()->getPosition().x, -20);
    EXPECT_FLOAT_EQ(b->getVideoItem()->getPosition().x, 90);

    ASSERT_TRUE(tapNode(b->getVideoItem()));
    answerQuestion(true);
    EXPECT_EQ(video.shows, 1);
    EXPECT_FALSE(b->getVideoItem()->isVisible());
    EXPECT_FLOAT_EQ(b->getClaimItem()->getPosition().x, 0);
    EXPECT_EQ(rewardPieces(b), (std::vector<std::string>{"Your Reward: 17", ""}));  // not watched yet
    video.finish();
    EXPECT_EQ(rewardPieces(b), (std::vector<std::string>{"Your Reward: 17", " +17"}));

    const int before = cash();
    ASSERT_TRUE(tapNode(b->getClaimItem()));
    EXPECT_EQ(cash() - before, 34);
}

// Cancelling keeps the offer open, with both buttons where they were, while starting a video uses
// it up even if it is never finished. Level 4 with 2 stars is 5 + 2 = 7.
TEST_F(DailyBonusLayerTest, ACancelledOrUnfinishedVideoLeavesTheBonusSingle) {
    video.ready = true;
    setPlayer(4, 2);
    DailyBonusLayer* b = openBonus();
    ASSERT_TRUE(tapNode(b->getVideoItem()));
    answerQuestion(false);
    EXPECT_EQ(video.shows, 0);
    EXPECT_TRUE(b->getVideoItem()->isVisible());
    EXPECT_FLOAT_EQ(b->getClaimItem()->getPosition().x, -20);

    ASSERT_TRUE(tapNode(b->getVideoItem()));
    answerQuestion(true);
    EXPECT_EQ(video.shows, 1);
    EXPECT_FALSE(b->getVideoItem()->isVisible());  // started, never finished
    const int before = cash();
    ASSERT_TRUE(tapNode(b->getClaimItem()));
    EXPECT_EQ(cash() - before, 7);
    // Finishing after the claim pays nothing more and changes nothing shown.
    video.finish();
    step(0.5);
    EXPECT_EQ(cash() - before, 7);
    EXPECT_EQ(rewardPieces(b), (std::vector<std::string>{"Your Reward: 7", ""}));
}

TEST_F(DailyBonusLayerTest, WithoutAVideoOnlyTheClaimButtonShowsCentred) {
    setPlayer(1, 0);
    DailyBonusLayer* b = openBonus();
    EXPECT_EQ(b->getVideoItem(), nullptr);
    EXPECT_FLOAT_EQ(b->getClaimItem()->getPosition().x, 0);
    // A video offered at opening that has gone by the time it is asked for.
    b->onTouchWatchVideo(nullptr);
    std::vector<AlertLayer*> alerts = childrenOf<AlertLayer>();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->getType(), kAlertNoVideo);
    EXPECT_EQ(alerts[0]->getZOrder(), 1001);
    EXPECT_TRUE(childrenOf<UniversalAttentionLayer>().empty());
}

TEST_F(DailyBonusLayerTest, AVideoThatLoadsAfterTheBonusOpenedIsStillOffered) {
    setPlayer(15, 7);
    DailyBonusLayer* b = openBonus();
    EXPECT_EQ(b->getVideoItem(), nullptr) << "nothing loaded at launch";
    step(3);
    EXPECT_EQ(b->getVideoItem(), nullptr);
    video.ready = true;
    // The open dialog keeps looking for a video; a little over a second must be enough for it to
    // notice one and lay out both buttons as if it had been there from the start.
    step(1.1);
    ASSERT_NE(b->getVideoItem(), nullptr);
    EXPECT_TRUE(b->getVideoItem()->isVisible());
    EXPECT_FLOAT_EQ(b->getClaimItem()->getPosition().x, -20);
    EXPECT_FLOAT_EQ(b->getVideoItem()->getPosition().x, 90);
    ASSERT_TRUE(tapNode(b->getVideoItem()));
    answerQuestion(true);
    video.finish();
    // Once watched, no second button comes back however long the dialog stays.
    step(3);
    EXPECT_FALSE(b->getVideoItem()->isVisible());
    const int before = cash();
    ASSERT_TRUE(tapNode(b->getClaimItem()));
    EXPECT_EQ(cash() - before, 34);
}

TEST_F(DailyBonusLayerTest, TheBonusTimeIsRecordedWhenThePaymentIsMade) {
    setPlayer(1, 0);
    DailyBonusLayer* b = openBonus();
    // Moves the wall clock away from the opening time, so that the recorded time can be told
    // apart: it must be that of the claim, kNoon + 90.
    eng::WallClock::advance(90);
    ASSERT_TRUE(tapNode(b->getClaimItem()));
    EXPECT_EQ(TarnConfig::sharedConfig()->getLastBonusTime(), kNoon + 90);
    // Quitting in the middle of the closing animation keeps both the cash and the time.
    const int paid = cash();
    // No step comes between the claim and the restart, so the closing has not finished and cash
    // and time must already be saved. The empty event list at the end confirms that "closed" had
    // not been reported.
    restartData();
    EXPECT_EQ(TarnConfig::sharedConfig()->getLastBonusTime(), kNoon + 90);
    EXPECT_EQ(cash(), paid);
    EXPECT_TRUE(hud.events.empty());
}

// The claim itself starts the closing. Further presses follow at once and 0.1 seconds later, on
// the video button too: they must add no cash, open no question and cause no second "closed".
TEST_F(DailyBonusLayerTest, ASecondClaimWhileClosingPaysNothing) {
    video.ready = true;
    setPlayer(15, 7);
    DailyBonusLayer* b = openBonus();
    const int before = cash();
    ASSERT_TRUE(tapNode(b->getClaimItem()));
    ASSERT_TRUE(tapNode(b->getClaimItem()));
    step(0.1);
    ASSERT_TRUE(onScreen(b));
    ASSERT_TRUE(tapNode(b->getClaimItem()));
    ASSERT_TRUE(tapNode(b->getVideoItem()));
    step(0.5);
    EXPECT_EQ(cash() - before, 17);
    EXPECT_TRUE(childrenOf<UniversalAttentionLayer>().empty());
    EXPECT_EQ(hud.events, std::vector<std::string>{"closed"});
}

TEST_F(DailyBonusLayerTest, PressingOkayTwiceStartsOneVideo) {
    video.ready = true;
    setPlayer(2, 0);
    DailyBonusLayer* b = openBonus();
    ASSERT_TRUE(tapNode(b->getVideoItem()));
    std::vector<UniversalAttentionLayer*> asks = childrenOf<UniversalAttentionLayer>();
    ASSERT_EQ(asks.size(), 1u);
    ASSERT_TRUE(tapNode(buttonOf(asks[0]->getRightMenu())));
    // No time passes between the two presses, so the second reaches a question that has been
    // answered but not yet removed.
    ASSERT_TRUE(tapNode(buttonOf(asks[0]->getRightMenu())));
    step(0.5);
    EXPECT_EQ(video.shows, 1);
}

}  // namespace
