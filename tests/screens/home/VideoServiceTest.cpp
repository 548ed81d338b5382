// Every home screen's video through the real video service and the desktop's house video
// network: what a watched video and one closed early pay, that the game is never left
// frozen, and the day's cap where the screen has one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/AchieveNode.h"
#include "engine/widgets/TableViewCell.h"
#include "home/AchieveLayer.h"
#include "home/CollectsLayer.h"
#include "home/DailyBonusLayer.h"
#include "home/HudLayer.h"
#include "home/LevelUpLayer.h"
#include "screens/home/CollectionsTestSupport.h"
#include "support/HouseVideoSupport.h"
#include "ui/AlertLayer.h"
#include "ui/DialogTableView.h"
#include "ui/RewardsNotice.h"
#include "ui/ScaleSpriteMenuItem.h"

namespace {

using Outcome = HouseVideoShell::Outcome;

// Each paying screen gets one test here, which runs the same steps once per entry in kOutcomes. A
// pass scripts the outcome, opens or taps the screen, lets the video end and compares the cash
// with a balance read in that same pass. SCOPED_TRACE puts the outcome's name into a failure,
// since both passes fail at the same line.
class VideoServiceTest : public CollectionsTest {
protected:
    void SetUp() override {
        CollectionsTest::SetUp();
        // Only the clock and the taps matter here; no frame needs drawing.
        eng::Director::getInstance()->setDrawingEnabled(false);
        videos.install();
    }
    // A video path for each outcome the player may choose.
    static constexpr Outcome kOutcomes[] = {Outcome::Complete, Outcome::CloseEarly};
    static const char* nameOf(Outcome o) { return o == Outcome::Complete ? "watched" : "closed early"; }

    HouseVideos videos;
};

TEST_F(VideoServiceTest, TheHudsVideoPaysItsCashAndCoinsUnderTheDailyCap) {
    HudLayer* hud = HudLayer::create(nullptr);
    scene()->addChild(hud);
    TarnConfig* settings = TarnConfig::sharedConfig();
    // The count starts two below the cap. The loop adds one for the watched video and none for the
    // one closed early, so exactly one is left for the tap after the loop, which brings the count
    // to the cap.
    for (int i = 0; i < TarnConfig::kDailyVideoCap - 2; ++i) settings->onHomeVideoCompleted();
    for (Outcome outcome : kOutcomes) {
        SCOPED_TRACE(nameOf(outcome));
        videos.script(outcome);
        // The balances and the count are read again in each pass because the watched pass, which
        // runs first, has already moved all three.
        const int cash0 = cash(), coins0 = coins(), count0 = settings->getHomeVideoCount();
        ASSERT_TRUE(tapNode(hud->getButton(HudLayer::kVideoButton)));
        answerQuestion(true, "Do you want to watch a video for 1 cash and 500 coins!");
        HouseVideos::settle();
        const bool watched = outcome == Outcome::Complete;
        EXPECT_EQ(cash() - cash0, watched ? 1 : 0);
        EXPECT_EQ(coins() - coins0, watched ? 500 : 0);
        EXPECT_EQ(settings->getHomeVideoCount() - count0, watched ? 1 : 0);
        EXPECT_TRUE(HouseVideos::gameRuns());
        step(10);  // the next loading tick brings the next video
    }
    // One left today: watched, and then the cap says no.
    videos.script(Outcome::Complete);
    ASSERT_TRUE(tapNode(hud->getButton(HudLayer::kVideoButton)));
    answerQuestion(true, "Do you want to watch a video for 1 cash and 500 coins!");
    HouseVideos::settle();
    EXPECT_EQ(settings->getHomeVideoCount(), TarnConfig::kDailyVideoCap);
    // The video button still takes the tap at the cap, but the answer is an alert in place of the
    // question. The last check makes sure the question was not opened as well.
    ASSERT_TRUE(tapNode(hud->getButton(HudLayer::kVideoButton)));
    std::vector<AlertLayer*> alerts = childrenOf<AlertLayer>();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->getType(), kAlertTooManyVideos);
    EXPECT_TRUE(childrenOf<UniversalAttentionLayer>().empty());
}

TEST_F(VideoServiceTest, TheLevelUpVideoDoublesTheBonusOnlyWhenWatched) {
    for (Outcome outcome : kOutcomes) {
        SCOPED_TRACE(nameOf(outcome));
        videos.script(outcome);
        // Level and experience are set back in each pass because OK in the pass before has taken
        // the level-up. Experience of exactly what level 11 needs makes one level-up due from
        // level 10.
        data()->setCurLevel(10);
        data()->setExperiences(data()->getNeededExpForLevel(11));
        LevelUpLayer* l = open(LevelUpLayer::create());
        ASSERT_TRUE(l->getVideoItem()->isVisible());
        ASSERT_TRUE(tapNode(l->getVideoItem()));
        HouseVideos::settle();
        EXPECT_TRUE(HouseVideos::gameRuns());
        // The balance is read after the video and before OK, so the difference is what OK pays: 3
        // cash for this level, or 6 once the video was watched to its end.
        const int before = cash();
        ASSERT_TRUE(tapNode(l->getOkItem()));
        EXPECT_EQ(cash() - before, outcome == Outcome::Complete ? 6 : 3);
        step(10);
    }
}

TEST_F(VideoServiceTest, TheDailyBonusVideoDoublesTheBonusOnlyWhenWatched) {
    for (Outcome outcome : kOutcomes) {
        SCOPED_TRACE(nameOf(outcome));
        videos.script(outcome);
        data()->setCurLevel(15);
        // Cities 1 and 2 get three stars each and the others none, which fixes the star total at
        // 6. The bonus depends on both level and stars, so both must be pinned for the plain claim
        // to be 16 and the doubled one 32.
        for (int i = 1; i <= GameData::kThemeCount; ++i) data()->getThemeByIndex(i)->setStarCount(i <= 2 ? 3 : 0);
        DailyBonusLayer* b = open(DailyBonusLayer::create(), 1001);
        ASSERT_TRUE(tapNode(b->getVideoItem()));
        answerQuestion(true, "Do you want to watch a video\nfor double cashes!");
        HouseVideos::settle();
        EXPECT_TRUE(HouseVideos::gameRuns());
        // The video itself is not expected to pay: it only changes what Claim gives, so the
        // balance is taken between the two.
        const int before = cash();
        ASSERT_TRUE(tapNode(b->getClaimItem()));
        EXPECT_EQ(cash() - before, outcome == Outcome::Complete ? 32 : 16);
        step(10);
    }
}

TEST_F(VideoServiceTest, TheCollectionsVideoDoublesTheClaimOnlyWhenWatched) {
    data()->setCurLevel(GameData::kMaxLevel);
    for (Outcome outcome : kOutcomes) {
        SCOPED_TRACE(nameOf(outcome));
        videos.script(outcome);
        GameTheme* two = cityWith(2, std::vector<int>(12, 1), 1);
        // The expected cash comes from the city's own reward table, not from a fixed number, and
        // is read before the claim. The check then holds for whatever the table says: once the
        // price, or twice the price when watched.
        const CollectRewards price = two->getCollectRewards();
        CollectsLayer* c = open(CollectsLayer::create(nullptr, 2));
        ASSERT_TRUE(tapNode(c->getVideoItem()));
        answerQuestion(true, "Do you want to watch a video for double rewards (coins, cashes and exps)?");
        HouseVideos::settle();
        EXPECT_TRUE(HouseVideos::gameRuns());
        const int before = cash();
        ASSERT_TRUE(tapNode(c->getClaimItem()));
        EXPECT_EQ(cash() - before, (outcome == Outcome::Complete ? 2 : 1) * price.cash);
        c->closeLayer();
        step(10);
    }
}

TEST_F(VideoServiceTest, TheAchievementsVideoDoublesTheClaimOnlyWhenWatched) {
    data()->setCurLevel(GameData::kMaxLevel);
    AchieveNodeDict& dict = data()->getMyAchieve()->getMyAchieveDict();
    for (Outcome outcome : kOutcomes) {
        SCOPED_TRACE(nameOf(outcome));
        videos.script(outcome);
        // Both passes use the first achievement. Raising its value to what its next level needs
        // makes a reward due again after the first pass has claimed one.
        AchieveNode* node = dict.at(0).second.get();
        node->setCurValue(node->getNeeded4NextLevel());
        // Taken after the value is raised and before the claim, as a copy, so that the expected
        // amount cannot follow the node when a claim moves it on.
        const AchieveRewards r = node->getCurRewards();
        AchieveLayer* l = open(AchieveLayer::create(dict));
        eng::TableViewCell* cell = l->getTable()->cellAtIndex(0);
        ASSERT_NE(cell, nullptr);
        eng::Node* menu = cell->getChildByTag(AchieveLayer::kMenuTagBase);
        ASSERT_NE(menu, nullptr);
        // Here the balance is read before the video is tapped, unlike in the tests above: a
        // watched video claims the doubled reward at once, with no further tap on a claim button.
        const int before = cash();
        ASSERT_TRUE(tapNode(menu->getChildByTag(AchieveLayer::kVideoTag)));
        std::vector<UniversalAttentionLayer*> asks = childrenOf<UniversalAttentionLayer>();
        ASSERT_EQ(asks.size(), 1u);
        EXPECT_EQ(textOf(asks[0]->getDescription()), "Do you want to watch a video for double rewards?");
        ASSERT_TRUE(tapNode(asks[0]->getRightMenu()->getChildren().at(0)));
        step(0.5);
        EXPECT_TRUE(HouseVideos::gameRuns());
        if (outcome == Outcome::Complete) {
            EXPECT_EQ(cash() - before, 2 * r.cash);
            // The notice of what was added.
            std::vector<RewardsNotice*> notices = childrenOf<RewardsNotice>();
            ASSERT_EQ(notices.size(), 1u);
            notices[0]->closeLayer();
        } else {
            EXPECT_EQ(cash(), before);
            // Closing early must leave the reward unclaimed, not lost. Claiming row 0 at factor 1
            // therefore still succeeds and pays the plain amount.
            ASSERT_TRUE(l->claimRewardsWithFactor(0, 1.0f));
            EXPECT_EQ(cash() - before, r.cash);
        }
        l->closeLayer();
        step(10);
    }
}

// The network cannot play what it has, or has nothing: nothing is paid, the game goes on
// (the controller above tells the player; its own tests show that).
TEST_F(VideoServiceTest, AVideoThatCannotPlayOrLoadPaysNothingAndTheGameGoesOn) {
    data()->setCurLevel(10);
    data()->setExperiences(data()->getNeededExpForLevel(11));
    // This video is there to be tapped and fails only when it should play. The level-up must then
    // still pay its plain 3 cash through OK, the same as after a video closed early.
    videos.script(Outcome::FailToShow);
    LevelUpLayer* l = open(LevelUpLayer::create());
    ASSERT_TRUE(tapNode(l->getVideoItem()));
    HouseVideos::settle();
    EXPECT_TRUE(HouseVideos::gameRuns());
    const int before = cash();
    ASSERT_TRUE(tapNode(l->getOkItem()));
    EXPECT_EQ(cash() - before, 3);
    step(1);

    // A network that never loads anything: no video button at all.
    GoogleAdsUtils::purgeForTests();
    videos.install(Outcome::FailToLoad);
    // The first screen's OK has taken level 11, so the experience moves on to what level 12 needs.
    // Without a level-up due, the second screen would not be a fair place to look for the hidden
    // button.
    data()->setExperiences(data()->getNeededExpForLevel(12));
    LevelUpLayer* next = open(LevelUpLayer::create());
    EXPECT_FALSE(next->getVideoItem()->isVisible());
}

}  // namespace
