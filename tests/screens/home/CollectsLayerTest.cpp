/*
 * Tests the dialog that pages through the cities' jigsaws and pays out a completed one. A test
 * first writes piece counts and stars with cityWith, opens the dialog on a city through
 * openCollects, then presses buttons, drags, or calls a handler directly. It then compares the
 * city's record, the player's balances and what the dialog shows, which have to agree. Paging and
 * closing run over simulated time, so the clock is stepped before the new state is read.
 */
#include "home/CollectsLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "home/CollectsNode.h"
#include "home/CollectsScrollView.h"
#include "home/LevelUpLayer.h"
#include "screens/home/CollectionsTestSupport.h"
#include "ui/AlertLayer.h"

namespace {

class CollectsLayerTest : public CollectionsTest {
protected:
    // The index is the city's number, counted from 1. The delegate is set before the dialog joins
    // the scene, so hud is in place for whatever the dialog reports.
    CollectsLayer* openCollects(int index) {
        CollectsLayer* c = CollectsLayer::create(nullptr, index);
        c->setDelegate(&hud);
        return open(c);
    }
    // A reward label has two parts: the amount itself and the extra from a watched video, which is
    // an empty string until then.
    static std::vector<std::string> lines(StrokeLabelSequence<CustomLabel>* label) {
        return {label->getLabel(0)->getString(), label->getLabel(1)->getString()};
    }
    // The copies each piece of the jigsaw shows: 0 for a piece not shown.
    static std::vector<int> shownCopies(CollectsNode* node) {
        std::vector<int> out;
        for (int i = 0; i < GameTheme::kPieceCount; ++i) {
            CustomLabel* l = node->getCopiesLabel(i);
            const bool on = node->getPiece(i)->isVisible();
            EXPECT_EQ(on, l && l->isVisible()) << "piece " << i << " and its count go together";
            // A piece that shows without a label has already failed the check above; testing l
            // again keeps that a reported failure instead of a null dereference.
            out.push_back(on && l ? std::stoi(l->getString()) : 0);
        }
        return out;
    }
    // Moves in four equal parts with a frame after each, so the carousel sees a movement and not a
    // jump: {-70, 0} passes -17.5, -35 and -52.5. The half second after the release lets the page
    // come to rest.
    void drag(eng::Vec2 from, eng::Vec2 by) {
        touchDown(0, from);
        for (int i = 1; i <= 4; ++i) {
            touchMove(0, from + by * (static_cast<float>(i) / 4));
            stepFrames(1);
        }
        touchUp(0, from + by);
        step(0.5);
    }
};

TEST_F(CollectsLayerTest, ArrowsStopAtTheFirstAndLastCityAndTheRewardAreaFollowsThePage) {
    cityWith(1, std::vector<int>(12, 0));
    cityWith(2, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0});
    CollectsLayer* c = openCollects(1);
    EXPECT_EQ(c->getShownIndex(), 1);
    // The names run against the city numbers: getPreItem and preButton lead to the higher city,
    // getNextItem to the lower. At city 1 it is therefore the next button that is disabled.
    EXPECT_FALSE(c->getNextItem()->isEnabled()) << "no city before the first";
    EXPECT_TRUE(c->getPreItem()->isEnabled());
    EXPECT_EQ(c->getCurCollects()->getString(), "0/12");
    EXPECT_TRUE(c->getPlayItem()->isEnabled()) << "city 1 is open";
    EXPECT_FALSE(c->getPlayItem()->isVisible());

    ASSERT_TRUE(tapNode(c->getPreItem()));
    step(0.3);
    EXPECT_EQ(c->getShownIndex(), 2);
    EXPECT_EQ(c->getCurCollects()->getString(), "11/12");
    EXPECT_TRUE(shown(c->getCurCollects()));
    EXPECT_FALSE(c->getClaimMenu()->isVisible()) << "eleven pieces: nothing to claim";
    EXPECT_TRUE(c->getNextItem()->isEnabled());

    for (int i = 3; i <= 10; ++i) {
        c->preButton();
        step(0.3);
    }
    EXPECT_EQ(c->getShownIndex(), 10);
    EXPECT_FALSE(c->getPreItem()->isEnabled()) << "no city after the last";
    EXPECT_TRUE(c->getNextItem()->isEnabled());
    EXPECT_FALSE(c->getPlayItem()->isEnabled()) << "city 10 is locked";
    // Calling the handler directly goes round the disabled button, so preButton itself has to stop
    // at city 10.
    c->preButton();
    step(0.3);
    EXPECT_EQ(c->getShownIndex(), 10);
}

TEST_F(CollectsLayerTest, ADragOfMoreThanAQuarterPagePagesTheCarouselAndItsRewards) {
    cityWith(3, std::vector<int>(12, 1), 1);
    CollectsLayer* c = openCollects(2);
    const eng::Vec2 middle = worldCentreOf(c->getMyScrollView());
    // Dragging left leads to the higher city. The distances 70 and 60 lie on either side of the
    // quarter-page limit, so a change to the carousel's width can break this test without any
    // change to the paging.
    drag(middle, {-70, 0});
    EXPECT_EQ(c->getShownIndex(), 3);
    EXPECT_TRUE(c->getClaimMenu()->isVisible());
    EXPECT_FALSE(shown(c->getCurCollects()));
    drag(middle, {60, 0});
    EXPECT_EQ(c->getShownIndex(), 3) << "less than a quarter: back to the same city";
    drag(middle, {70, 0});
    EXPECT_EQ(c->getShownIndex(), 2);
    EXPECT_FALSE(c->getClaimMenu()->isVisible());
}

TEST_F(CollectsLayerTest, AClaimPaysUsesOneCopyOfEachPieceAndAddsAStar) {
    // A claim takes one from each of the twelve counts, so {2, 1, 1, ...} leaves {1, 0, 0, ...}.
    // The label counts the different pieces still held, not their copies: that remainder reads
    // 1/12, while twelve twos leave twelve ones, 12/12, which can be claimed again.
    struct Case {
        const char* what;
        std::vector<int> before;
        std::vector<int> after;
        const char* count;
        bool claimableAgain;
    } cases[] = {
        {"every piece once", std::vector<int>(12, 1), std::vector<int>(12, 0), "0/12", false},
        {"one spare copy", {2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "1/12", false},
        {"every piece twice", std::vector<int>(12, 2), std::vector<int>(12, 1), "12/12", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GameTheme* t = cityWith(2, k.before, 0);
        city(3)->setStarCount(0);
        const CollectRewards price = t->getCollectRewards();
        // With a price of zero the cash comparison below would pass even if nothing were paid.
        ASSERT_GT(price.cash, 0);
        CollectsLayer* c = openCollects(2);
        // Undoubled cash is written with an "x" in front, unlike coins and exp, which are the bare
        // formatted number.
        EXPECT_EQ(lines(c->getRcashNum()), (std::vector<std::string>{"x" + std::to_string(price.cash), ""}));
        EXPECT_EQ(lines(c->getRcoinNum()).at(0), Utils::getNumString(price.coins));
        EXPECT_EQ(lines(c->getRexpNum()).at(0), Utils::getNumString(price.exp));
        ASSERT_TRUE(shown(c->getClaimItem()));
        EXPECT_TRUE(shown(c->getVideoItem()));
        // The balances carry over from one case to the next, so each payment is measured as a
        // difference.
        const int cash0 = cash(), coins0 = coins(), exp0 = data()->getExperiences();

        ASSERT_TRUE(tapNode(c->getClaimItem()));
        EXPECT_EQ(cash() - cash0, price.cash);
        EXPECT_EQ(coins() - coins0, price.coins);
        EXPECT_EQ(data()->getExperiences() - exp0, price.exp);
        EXPECT_EQ(t->getCollectsArr(), k.after);
        EXPECT_EQ(t->getStarCount(), 1);
        EXPECT_EQ(t->getCurCollectLevel(), 1);
        EXPECT_FALSE(city(3)->getIsLocked()) << "a star opens the next city";
        // The jigsaw on show and the reward area follow the record.
        CollectsNode* node = c->getCollectsArr().at(1);
        EXPECT_EQ(shownCopies(node), k.after);
        EXPECT_EQ(node->getCountLabel()->getString(), k.count);
        EXPECT_EQ(c->getClaimMenu()->isVisible(), k.claimableAgain);
        EXPECT_EQ(hud.events, std::vector<std::string>{"changed"});
        hud.events.clear();

        // Saved with the claim.
        restartData();
        // The city is fetched again because t was obtained before the restart, and the point is
        // what was read back from the saved data.
        EXPECT_EQ(city(2)->getCollectsArr(), k.after);
        EXPECT_EQ(city(2)->getStarCount(), 1);
        c->closeLayer();
        step(0.5);
        // Drops whatever the closing reported, so that the next case again expects "changed"
        // alone.
        hud.events.clear();
    }
}

// Two copies of each piece keep the claim button in place after the first claim; with single
// copies the late presses would have nothing to claim and the test would prove nothing. One press
// comes right after closeLayer and one 0.1 seconds into the animation. Twelve twos must end as
// twelve ones, with one payment and one star.
TEST_F(CollectsLayerTest, PressesDuringTheClosingAnimationClaimNothing) {
    GameTheme* t = cityWith(2, std::vector<int>(12, 2), 0);
    CollectsLayer* c = openCollects(2);
    const int cash0 = cash();
    ASSERT_TRUE(tapNode(c->getClaimItem()));
    const int paidOnce = cash() - cash0;
    ASSERT_TRUE(c->getClaimMenu()->isVisible()) << "the spare copies make a second collection";
    c->closeLayer();
    ASSERT_TRUE(tapNode(c->getClaimItem()));
    step(0.1);
    ASSERT_TRUE(onScreen(c));
    ASSERT_TRUE(tapNode(c->getClaimItem()));
    step(0.5);
    EXPECT_FALSE(onScreen(c));
    EXPECT_EQ(cash() - cash0, paidOnce);
    EXPECT_EQ(t->getCollectsArr(), std::vector<int>(12, 1)) << "no copies used up by the late presses";
    EXPECT_EQ(t->getStarCount(), 1);
}

// The doubling belongs to the dialog and not to a city: one video watched on city 2 also doubles
// the claim on city 3, reached by paging. The factor changes when the video finishes, not when the
// question is answered.
TEST_F(CollectsLayerTest, AVideoDoublesEveryClaimWhileTheDialogStaysOpen) {
    video.ready = true;
    data()->setCurLevel(GameData::kMaxLevel);  // no level-up screen in the way
    GameTheme* two = cityWith(2, std::vector<int>(12, 1), 1);
    GameTheme* three = cityWith(3, std::vector<int>(12, 1), 4);
    const CollectRewards price2 = two->getCollectRewards(), price3 = three->getCollectRewards();
    CollectsLayer* c = openCollects(2);
    ASSERT_TRUE(tapNode(c->getVideoItem()));
    answerQuestion(true, "Do you want to watch a video for double rewards (coins, cashes and exps)?");
    EXPECT_EQ(video.shows, 1);
    EXPECT_EQ(c->getFactor(), 1) << "nothing doubles before the video is watched";
    video.finish();
    EXPECT_EQ(c->getFactor(), 2);
    EXPECT_FALSE(c->getVideoItem()->isVisible());
    const std::vector<std::string> cashLines = lines(c->getRcashNum());
    // Once doubled, the cash loses its "x" and the second part repeats the amount after a plus
    // sign, so the two parts add up to what the claim pays.
    EXPECT_EQ(cashLines.at(0), Utils::getNumString(price2.cash));
    EXPECT_EQ(cashLines.at(1), "+" + Utils::getNumString(price2.cash));
    EXPECT_EQ(c->getRcashNum()->getLabel(1)->getColor(), (eng::Color3B{255, 255, 0}));

    int cash0 = cash(), coins0 = coins();
    ASSERT_TRUE(tapNode(c->getClaimItem()));
    EXPECT_EQ(cash() - cash0, 2 * price2.cash);
    EXPECT_EQ(coins() - coins0, 2 * price2.coins);

    c->preButton();
    step(0.3);
    ASSERT_EQ(c->getShownIndex(), 3);
    EXPECT_FALSE(c->getVideoItem()->isVisible()) << "one video per dialog";
    EXPECT_EQ(lines(c->getRexpNum()).at(1), "+" + Utils::getNumString(price3.exp));
    // Read again so that the second claim is measured without the first.
    cash0 = cash();
    coins0 = coins();
    ASSERT_TRUE(tapNode(c->getClaimItem()));
    EXPECT_EQ(cash() - cash0, 2 * price3.cash);
    EXPECT_EQ(coins() - coins0, 2 * price3.coins);
    EXPECT_EQ(three->getStarCount(), 5);
}

// The video button shows here even with no video ready, and pressing it brings the alert in place
// of the question. The daily bonus dialog differs: it leaves its button out until a video is
// ready.
TEST_F(CollectsLayerTest, WithoutAVideoTheVideoButtonAlertsAndDoublesNothing) {
    cityWith(2, std::vector<int>(12, 1));
    CollectsLayer* c = openCollects(2);
    ASSERT_TRUE(tapNode(c->getVideoItem()));
    std::vector<AlertLayer*> alerts = childrenOf<AlertLayer>();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->getType(), kAlertNoVideo);
    EXPECT_TRUE(childrenOf<UniversalAttentionLayer>().empty());
    EXPECT_EQ(c->getFactor(), 1);
    EXPECT_EQ(lines(c->getRcashNum()).at(1), "");
}

// The picture is numbered after the star to be won next: with two stars it is ThemeBall_3.png, and
// with five there is none left to win.
TEST_F(CollectsLayerTest, TheBallShowsTheNextStarUntilTheFifth) {
    cityWith(4, std::vector<int>(12, 0), 5);
    cityWith(5, std::vector<int>(12, 0), 2);
    CollectsLayer* c = openCollects(4);
    EXPECT_FALSE(c->getBallSprite()->isVisible()) << "five stars: no next star";
    c->preButton();
    step(0.3);
    ASSERT_TRUE(c->getBallSprite()->isVisible());
    EXPECT_TRUE(c->getBallSprite()->isFrameDisplayed(
        eng::SpriteFrameCache::getInstance().getSpriteFrameByName("ThemeBall_3.png")));
}

TEST_F(CollectsLayerTest, AClaimThatBringsALevelOpensTheLevelUp) {
    cityWith(2, std::vector<int>(12, 1));
    // One point short of level 2, so a reward of a single exp is enough to reach it.
    data()->setExperiences(data()->getNeededExpForLevel(2) - 1);
    CollectsLayer* c = openCollects(2);
    ASSERT_TRUE(tapNode(c->getClaimItem()));
    std::vector<LevelUpLayer*> ups = childrenOf<LevelUpLayer>();
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0]->getDelegate(), &hud);
    EXPECT_EQ(data()->getCurLevel(), 1) << "the level itself rises on the level-up's own button";
}

// Negative counts become 0 in the node's own array, while the city's record keeps them as they
// are. Of the twelve counts the 2 and the eight ones are above zero, hence 9/12.
TEST_F(CollectsLayerTest, DamagedCountsBelowZeroAreNeverShownOrKept) {
    GameTheme* t = cityWith(2, {-3, 2, -1, 0, 1, 1, 1, 1, 1, 1, 1, 1});
    CollectsLayer* c = openCollects(2);
    CollectsNode* node = c->getCollectsArr().at(1);
    EXPECT_EQ(node->getNodesArr(), (std::vector<int>{0, 2, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(shownCopies(node), node->getNodesArr());
    EXPECT_EQ(c->getCurCollects()->getString(), "9/12");
    EXPECT_FALSE(c->getClaimMenu()->isVisible());
    // The claim button is hidden, so the handler is called directly: it must check for
    // completeness itself.
    c->claimButton();
    EXPECT_EQ(t->getCollectsArr().at(0), -3) << "an incomplete collection is not claimed";
}

}  // namespace
