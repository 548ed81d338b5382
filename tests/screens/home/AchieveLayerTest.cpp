/*
 * Tests the achievement list by playing it as a user would: a test brings achievements to their
 * next level, opens the list, taps the buttons of a row and compares balances, levels, notices and
 * listener events with the values noted before. The cases cover the order of the rows, single and
 * doubled claims, claims refused while the list closes or after another claim, and the level-up
 * that follows a claim. Rewards are read before the claim, because the claim moves the achievement
 * on to its next level.
 */
#include "home/AchieveLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/TableViewCell.h"
#include "home/LevelUpLayer.h"
#include "screens/home/CollectionsTestSupport.h"
#include "ui/AlertLayer.h"
#include "ui/DialogTableView.h"
#include "ui/RewardsNotice.h"
#include "ui/StrokeLabelSequence.h"

namespace {

// Helpers to prepare the achievement record, open the list and find the pieces of a row by their
// tags. The record is the live one of the game data, so changes made through it are what the list
// sees.
class AchieveLayerTest : public CollectionsTest {
protected:
    void SetUp() override {
        CollectionsTest::SetUp();
        // No level-up screen in the way of the claims, unless a test asks for one.
        data()->setCurLevel(GameData::kMaxLevel);
    }
    AchieveNodeDict& dict() { return data()->getMyAchieve()->getMyAchieveDict(); }
    AchieveNode* nodeAt(size_t position) { return dict().at(position).second.get(); }
    // Reaches the next level of the achievement at this position of the record.
    void reach(size_t position) {
        // Sets the progress to exactly the amount needed. A failed assertion here leaves only this
        // helper, not the test that called it.
        AchieveNode* n = nodeAt(position);
        n->setCurValue(n->getNeeded4NextLevel());
        ASSERT_TRUE(n->isANewAchieve()) << dict().at(position).first;
    }
    AchieveLayer* openList() {
        AchieveLayer* l = AchieveLayer::create(dict());
        // The listener is set before the list opens, so hud.events records what the list reports
        // from the start.
        l->setDelegate(&hud);
        return open(l);
    }
    // Scrolls to a row and returns its cell, which may be null. The minimum offset shows row 0 at
    // the top, and each further row adds one row height: with rows 50 high and a minimum of -300,
    // row 2 is reached at -200.
    eng::TableViewCell* cellOf(AchieveLayer* l, int row) {
        l->getTable()->setContentOffset(l->getTable()->getMinContainerOffset());
        // Rows are four to a view: bring the row into view from the top.
        const float h = l->cellSizeForTable(l->getTable()).height;
        eng::Vec2 offset = l->getTable()->getMinContainerOffset();
        offset.y += h * static_cast<float>(row);
        l->getTable()->setContentOffset(offset);
        return l->getTable()->cellAtIndex(static_cast<unsigned>(row));
    }
    // The menu's tag includes the row number, so the caller must pass the row the cell is showing.
    // A missing cell, menu or button gives null, which lets a test check that a button is absent.
    static eng::Node* buttonOf(eng::TableViewCell* cell, int row, int tag) {
        eng::Node* menu = cell ? cell->getChildByTag(AchieveLayer::kMenuTagBase + row) : nullptr;
        return menu ? menu->getChildByTag(tag) : nullptr;
    }
    // A star counts as lit only when its colour is pure white; a missing star counts as unlit.
    static int litStars(eng::TableViewCell* cell) {
        int lit = 0;
        for (int i = 1; i <= 3; ++i) {
            eng::Node* star = cell->getChildByTag(AchieveLayer::kStarTagBase + i);
            if (star && star->getColor() == eng::Color3B{255, 255, 255}) ++lit;
        }
        return lit;
    }
    static std::string joined(const std::vector<std::string>& pieces) {
        std::string out;
        for (const std::string& p : pieces) out += p;
        return out;
    }
};

TEST_F(AchieveLayerTest, AchievementsWithAClaimWaitingComeFirst) {
    reach(5);
    reach(12);
    // Copied before the list opens, so the expected order starts from the order of the record
    // itself.
    const std::vector<std::string> keys = dict().keys();
    AchieveLayer* l = openList();
    std::vector<std::string> expected = keys;
    // Claims come to the front by swapping, not by shifting: the key from place 0 lands in place
    // 5, the key from place 1 in place 12, and the others stay where they were.
    std::swap(expected[5], expected[0]);
    std::swap(expected[12], expected[1]);
    EXPECT_EQ(l->getDictKeys(), expected);
    EXPECT_EQ(l->numberOfCellsInTableView(l->getTable()), keys.size());
    // The first row, on show at the top, is a claim row with its button.
    eng::TableViewCell* first = cellOf(l, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(buttonOf(first, 0, AchieveLayer::kClaimTag), nullptr);
    EXPECT_EQ(buttonOf(first, 0, AchieveLayer::kVideoTag), nullptr) << "no video ready";
    // Row 2 is the first without a claim, so it has no menu and shows its progress, still at zero.
    eng::TableViewCell* third = cellOf(l, 2);
    EXPECT_EQ(third->getChildByTag(AchieveLayer::kMenuTagBase + 2), nullptr);
    auto* progress = dynamic_cast<CustomLabel*>(third->getChildByTag(AchieveLayer::kProgressTag));
    ASSERT_NE(progress, nullptr);
    AchieveNode* n = l->nodeAtRow(2);
    EXPECT_EQ(progress->getString(), "0/" + std::to_string(n->getNeeded4NextLevel()));
}

// Runs one achievement through its three levels, each with a freshly opened list, then checks the
// row of a finished one.
TEST_F(AchieveLayerTest, EachLevelIsClaimedWithItsRewardsAndCelebratedOnce) {
    const size_t position = 3;
    const std::string key = dict().at(position).first;
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        reach(position);
        // The previous pass left events of its own, such as the closing of its list; each pass
        // must see just one change.
        hud.events.clear();
        AchieveLayer* l = openList();
        // The only achievement with a claim waiting, so it moves from place 3 to row 0.
        ASSERT_EQ(l->getDictKeys().at(0), key);
        AchieveNode* n = l->nodeAtRow(0);
        // Kept as a copy, since after the claim the node answers with the rewards of its next
        // level.
        const AchieveRewards r = n->getCurRewards();
        const int cash0 = cash(), coins0 = coins(), exp0 = data()->getExperiences();
        eng::TableViewCell* cell = cellOf(l, 0);
        auto* rewards = dynamic_cast<StrokeLabelSequence<CustomLabel>*>(cell->getChildByTag(AchieveLayer::kRewardsTag));
        ASSERT_NE(rewards, nullptr);
        std::vector<std::string> pieces;
        for (CustomLabel* p : rewards->getLabels()) pieces.push_back(p->getString());
        // The line is drawn as several labels; put together they must give the node's own text.
        EXPECT_EQ(joined(pieces), n->getRewardsString());

        ASSERT_TRUE(tapNode(buttonOf(cell, 0, AchieveLayer::kClaimTag)));
        EXPECT_EQ(cash() - cash0, r.cash);
        EXPECT_EQ(coins() - coins0, r.coins);
        EXPECT_EQ(data()->getExperiences() - exp0, r.exp);
        EXPECT_EQ(n->getCurLevel(), level + 1);
        EXPECT_EQ(hud.events, std::vector<std::string>{"changed"});
        // Fetched again, because the claim may have replaced the row the old pointer led to.
        cell = l->getTable()->cellAtIndex(0);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(litStars(cell), level + 1);
        EXPECT_NE(cell->getChildByTag(AchieveLayer::kParticleTag), nullptr) << "the new star sparkles";
        // Scrolled away and back: no sparkle again.
        l->getTable()->reloadData();
        EXPECT_EQ(l->getTable()->cellAtIndex(0)->getChildByTag(AchieveLayer::kParticleTag), nullptr);

        // Loads the data again from what was saved, so the level below can only be right if the
        // claim was stored. The node is looked up anew by its key.
        restartData();
        EXPECT_EQ(dict().find(key)->getCurLevel(), level + 1) << "saved with the claim";
        l->closeLayer();
        // Gives the closing list time to leave before the next pass opens another.
        step(0.5);
    }
    // Every level done: achieved, three lit stars, neither progress nor rewards.
    AchieveLayer* l = openList();
    // A finished achievement has no claim to bring it forward, so its row is searched for by key.
    int row = 0;
    while (l->getDictKeys().at(static_cast<size_t>(row)) != key) ++row;
    eng::TableViewCell* cell = cellOf(l, row);
    EXPECT_EQ(litStars(cell), 3);
    EXPECT_EQ(cell->getChildByTag(AchieveLayer::kProgressTag), nullptr);
    EXPECT_EQ(cell->getChildByTag(AchieveLayer::kRewardsTag), nullptr);
    EXPECT_EQ(cell->getChildByTag(AchieveLayer::kMenuTagBase + row), nullptr);
    auto* badge = dynamic_cast<eng::Sprite*>(cell->getChildByTag(AchieveLayer::kStatusTag));
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->isFrameDisplayed(
        eng::SpriteFrameCache::getInstance().getSpriteFrameByName("AchieveLayer_arhieved_new.png")));
}

TEST_F(AchieveLayerTest, AVideoDoublesTheClaimAndTheNoticeShowsWhatWasAdded) {
    // Set before the list opens, since a claim row gets its video button only when a video is
    // ready.
    video.ready = true;
    reach(0);
    AchieveLayer* l = openList();
    AchieveNode* n = l->nodeAtRow(0);
    const AchieveRewards r = n->getCurRewards();
    // Both parts must pay something, or the doubled amounts and the notice pieces checked below
    // would prove nothing.
    ASSERT_GT(r.cash, 0);
    ASSERT_GT(r.coins, 0);
    const int cash0 = cash(), coins0 = coins(), exp0 = data()->getExperiences();
    eng::TableViewCell* cell = cellOf(l, 0);
    ASSERT_TRUE(tapNode(buttonOf(cell, 0, AchieveLayer::kVideoTag)));
    answerQuestion(true, "Do you want to watch a video for double rewards?");
    EXPECT_EQ(video.shows, 1);
    EXPECT_EQ(cash(), cash0) << "nothing before the video is watched";
    video.finish();
    // The video doubles the rewards, but the achievement still rises by a single level.
    EXPECT_EQ(cash() - cash0, 2 * r.cash);
    EXPECT_EQ(coins() - coins0, 2 * r.coins);
    EXPECT_EQ(data()->getExperiences() - exp0, 2 * r.exp);
    EXPECT_EQ(n->getCurLevel(), 1);

    std::vector<RewardsNotice*> notices = childrenOf<RewardsNotice>();
    ASSERT_EQ(notices.size(), 1u);
    auto texts = descendantsOf<StrokeLabelSequence<CustomLabel>>(notices[0]);
    ASSERT_EQ(texts.size(), 1u);
    std::vector<std::string> pieces;
    for (CustomLabel* p : texts[0]->getLabels()) pieces.push_back(p->getString());
    // The pieces alternate the plain amount, the added amount and the unit: 5 cash reads \" 5\",
    // \"+5\", \" Cashes\".
    EXPECT_EQ(pieces, AchieveLayer::doubledNoticePieces(r.cash, r.coins, r.exp));
    EXPECT_EQ(pieces.at(0), "You got ");
    EXPECT_EQ(pieces.at(1), " " + std::to_string(r.cash));
    EXPECT_EQ(pieces.at(2), "+" + std::to_string(r.cash));
    EXPECT_EQ(pieces.at(3), " Cashes");
    // Label 2 is the added amount of the first part, set apart in yellow.
    EXPECT_EQ(texts[0]->getLabel(2)->getColor(), (eng::Color3B{255, 255, 0}));
}

// Both cases give ten pieces, the opening words and three for each of three parts. Parts that pay
// nothing are skipped and the empty pieces gather at the end, so 20 experience alone comes right
// after the opening words.
TEST_F(AchieveLayerTest, TheNoticeListsOnlyThePartsThatPay) {
    EXPECT_EQ(AchieveLayer::doubledNoticePieces(5, 100, 0),
              (std::vector<std::string>{"You got ", " 5", "+5", " Cashes", " 100", "+100", " Coins", "", "", ""}));
    EXPECT_EQ(AchieveLayer::doubledNoticePieces(0, 0, 20),
              (std::vector<std::string>{"You got ", " 20", "+20", " Exps", "", "", "", "", "", ""}));
}

TEST_F(AchieveLayerTest, AVideoThatEndsAfterTheClaimPaysNothingAndTellsNothing) {
    video.ready = true;
    reach(0);
    AchieveLayer* l = openList();
    eng::TableViewCell* cell = cellOf(l, 0);
    ASSERT_TRUE(tapNode(buttonOf(cell, 0, AchieveLayer::kVideoTag)));
    answerQuestion(true, "Do you want to watch a video for double rewards?");
    // The single claim was taken meanwhile.
    ASSERT_TRUE(l->claimRewardsWithFactor(0, 1.0f));
    // Noted after the single claim, so any difference below could come only from the video.
    const int cash0 = cash();
    video.finish();
    EXPECT_EQ(cash(), cash0);
    EXPECT_TRUE(childrenOf<RewardsNotice>().empty()) << "no \"You got\" for a claim that paid nothing";
}

// Two claims wait in rows 0 and 1. The first is taken normally; the second is tried after closing
// has begun, once by its button and once by a direct call.
TEST_F(AchieveLayerTest, PressesWhileTheListClosesClaimNothing) {
    reach(1);
    reach(2);
    AchieveLayer* l = openList();
    const int cash0 = cash();
    eng::TableViewCell* cell = cellOf(l, 0);
    ASSERT_TRUE(tapNode(buttonOf(cell, 0, AchieveLayer::kClaimTag)));
    const int paid = cash() - cash0;
    l->closeLayer();
    cell = l->getTable()->cellAtIndex(1);
    // The tap itself must still land on the button, so it is the claim that is refused, not the
    // press that is missed.
    ASSERT_TRUE(tapNode(buttonOf(cell, 1, AchieveLayer::kClaimTag)));
    step(0.1);
    // The list must still be there, or the refusal below would not show what happens during the
    // closing.
    ASSERT_TRUE(onScreen(l));
    EXPECT_FALSE(l->claimRewardsWithFactor(1, 2.0f));
    step(0.5);
    EXPECT_EQ(cash() - cash0, paid);
    EXPECT_EQ(l->nodeAtRow(1)->getCurLevel(), 0);
    // One change from the first claim and one closing; a second change would mean that a late
    // press was paid.
    EXPECT_EQ(hud.events, (std::vector<std::string>{"changed", "closed"}));
}

TEST_F(AchieveLayerTest, AClaimThatBringsALevelOpensTheLevelUpForTheSameListener) {
    data()->setCurLevel(1);
    // One point short of level 2, so any reward with experience brings the level. The level set
    // just before replaces the maximum from SetUp, which would rule a level-up out.
    data()->setExperiences(data()->getNeededExpForLevel(2) - 1);
    // Looks for the first achievement whose next claim pays experience; the record must contain
    // one.
    size_t position = 0;
    while (nodeAt(position)->getCurRewards().exp <= 0) ++position;
    reach(position);
    AchieveLayer* l = openList();
    ASSERT_TRUE(l->claimRewardsWithFactor(0, 1.0f));
    std::vector<LevelUpLayer*> ups = childrenOf<LevelUpLayer>();
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0]->getDelegate(), &hud);
}

TEST_F(AchieveLayerTest, ALevelUpFromADoubledClaimWaitsForTheNoticeAndEverythingFitsAndDims) {
    data()->setCurLevel(1);
    data()->setExperiences(data()->getNeededExpForLevel(2) - 1);
    video.ready = true;
    // One that pays cash, coins and experience: the widest notice.
    size_t position = 0;
    auto paysAll = [](const AchieveRewards& r) { return r.cash > 0 && r.coins > 0 && r.exp > 0; };
    while (position + 1 < dict().size() && !paysAll(nodeAt(position)->getCurRewards())) ++position;
    // The search stops at the last entry even when that one does not fit, so the find is checked
    // here.
    ASSERT_TRUE(paysAll(nodeAt(position)->getCurRewards()));
    reach(position);
    AchieveLayer* l = openList();
    ASSERT_TRUE(tapNode(buttonOf(cellOf(l, 0), 0, AchieveLayer::kVideoTag)));
    answerQuestion(true, "Do you want to watch a video for double rewards?");
    video.finish();
    step(0.3);

    std::vector<RewardsNotice*> notices = childrenOf<RewardsNotice>();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(childrenOf<LevelUpLayer>().empty()) << "the level-up waits behind the notice";
    EXPECT_NE(notices[0]->getShade(), nullptr) << "the notice dims the list behind it";
    auto texts = descendantsOf<StrokeLabelSequence<CustomLabel>>(notices[0]);
    ASSERT_EQ(texts.size(), 1u);
    const float width = texts[0]->getScale() * texts[0]->getContentSize().width;
    EXPECT_LE(width, notices[0]->getBackgroundSize().width - 20) << "the line stays inside its dialog";

    // Enter dismisses the notice, and only then may the level-up appear.
    ASSERT_TRUE(pressKey(eng::KeyCode::Enter));
    step(0.3);
    EXPECT_TRUE(childrenOf<RewardsNotice>().empty());
    std::vector<LevelUpLayer*> ups = childrenOf<LevelUpLayer>();
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0]->getDelegate(), &hud);
    EXPECT_NE(ups[0]->getShade(), nullptr) << "the level-up dims the list behind it";
}

TEST_F(AchieveLayerTest, WithoutAVideoTheVideoPathAlerts) {
    video.ready = true;
    reach(0);
    AchieveLayer* l = openList();
    eng::TableViewCell* cell = cellOf(l, 0);
    // The button was built while a video was ready; the video goes away before the tap, so the
    // press must check again.
    video.ready = false;
    ASSERT_TRUE(tapNode(buttonOf(cell, 0, AchieveLayer::kVideoTag)));
    std::vector<AlertLayer*> alerts = childrenOf<AlertLayer>();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->getType(), kAlertNoVideo);
    // The failed attempt must not use up the claim, so the level has not moved.
    EXPECT_EQ(l->nodeAtRow(0)->getCurLevel(), 0);
}

}  // namespace
