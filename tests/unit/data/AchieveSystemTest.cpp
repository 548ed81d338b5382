/*
 * Checks how achievements collect reported values, when a level can be claimed, what a claim
 * resets and how progress survives a JSON round trip. The helpers build achievement content in
 * memory, and most rules are tested on a single AchieveNode: reports go in through getANewValue,
 * isANewAchieve says whether the level is reached, and AcLevelUp claims it. Each node carries a
 * value for the current level and an overall one, and much of the testing is about where the two
 * part. The last tests use AchieveSystem, where saved progress is read first and then joined with
 * the content that gives kinds and levels.
 */
#include "data/AchieveSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ReleasePool.h"
#include "support/DataFolderTest.h"

namespace {

// One bonus entry: the value needed, then what reaching it pays.
struct Level {
    int needed;
    int cash;
    int coins;
    int exp;
};

// Builds content in the shape the node reads, with numbers stored as strings. A negative
// totalLevels means as many as there are entries; passing another number lets a test announce more
// levels than it has entries for.
eng::Value achievement(const char* kind, const std::vector<Level>& levels, int order = 0, int totalLevels = -1) {
    eng::Value::Dictionary d;
    d.add("Kind", kind);
    d.add("TotalLevelCount", std::to_string(totalLevels < 0 ? static_cast<int>(levels.size()) : totalLevels));
    d.add("Name", "Test");
    d.add("ExplainWord1", "Do");
    d.add("ExplainWord2", "things");
    d.add("OrderInDict", std::to_string(order));
    eng::Value::Array bonus;
    for (const Level& l : levels) {
        eng::Value::Dictionary b;
        b.add("NeededValue", std::to_string(l.needed));
        b.add("CashBonus", std::to_string(l.cash));
        b.add("CoinBonus", std::to_string(l.coins));
        b.add("ExpBonus", std::to_string(l.exp));
        bonus.emplace_back(std::move(b));
    }
    d.add("Bonus", eng::Value(std::move(bonus)));
    return eng::Value(std::move(d));
}

// Creation and content are separate steps: until setUpNodeByDict has run, the node has no levels
// to reach.
eng::RefPtr<AchieveNode> node(const eng::Value& content) {
    eng::RefPtr<AchieveNode> n = AchieveNode::create(0, 0);
    n->setUpNodeByDict(content);
    return n;
}

// With needs of 10, 20 and 30, a value of 25 is enough for the first two levels but not the third.
const std::vector<Level> kThree = {{10, 4, 300, 40}, {20, 8, 600, 80}, {30, 16, 1200, 160}};

class AchieveSystemTest : public ::testing::Test {
protected:
    // Empties the pool after each test so that objects waiting for release do not live on into the
    // next one.
    void TearDown() override { eng::ReleasePool::getInstance().drain(); }
};

// The lowest kind takes its first report as it is, although the node starts at 0: 12, 9, 15 gives
// 12, 9, 9. The sum ignores negative reports: 3, 0, -2, 4 ends at 7. An unknown kind behaves like
// the highest.
TEST_F(AchieveSystemTest, EachKindFoldsReportsItsOwnWay) {
    struct Case {
        const char* kind;
        int expectedKind;
        std::vector<int> reports;
        std::vector<int> values;
    } cases[] = {
        {"kAchieveGetLower", 1, {12, 9, 15}, {12, 9, 9}},      {"kAchieveSum", 2, {3, 0, -2, 4}, {3, 3, 3, 7}},
        {"kAchieveGetHigher", 0, {5, 3, 8, -1}, {5, 5, 8, 8}}, {"anything else", 0, {2, 7}, {2, 7}},
        {"kAchieveGetLower", 1, {0, -4, 6}, {0, -4, -4}},
    };
    for (const Case& c : cases) {
        eng::RefPtr<AchieveNode> n = node(achievement(c.kind, kThree));
        EXPECT_EQ(n->getKind(), c.expectedKind) << c.kind;
        for (size_t i = 0; i < c.reports.size(); ++i) {
            n->getANewValue(c.reports[i]);
            EXPECT_EQ(n->getCurValue(), c.values[i]) << c.kind << " report " << i;
            // No level has been claimed yet, so the overall value still equals the current one.
            EXPECT_EQ(n->getGeneralValue(), c.values[i]) << c.kind << " report " << i;
        }
    }
}

// Highest and sum need at least the level's value. Lowest needs that value or less, so 10 and 1
// pass and 11 does not, but 0 is refused although it is below 10.
TEST_F(AchieveSystemTest, LevelsAreReachedByKind) {
    struct Case {
        const char* kind;
        int value;
        bool claimable;
    } cases[] = {
        {"kAchieveGetHigher", 9, false}, {"kAchieveGetHigher", 10, true}, {"kAchieveSum", 10, true},
        {"kAchieveSum", 9, false},       {"kAchieveGetLower", 10, true},  {"kAchieveGetLower", 11, false},
        {"kAchieveGetLower", 0, false},  {"kAchieveGetLower", 1, true},
    };
    for (const Case& c : cases) {
        eng::RefPtr<AchieveNode> n = node(achievement(c.kind, kThree));
        // Sets the value directly, so the check does not depend on how reports are folded.
        n->setCurValue(c.value);
        EXPECT_EQ(n->isANewAchieve(), c.claimable) << c.kind << " " << c.value;
    }
}

TEST_F(AchieveSystemTest, AClaimRestartsTheValueButKeepsTheOverallOne) {
    eng::RefPtr<AchieveNode> n = node(achievement("kAchieveGetHigher", kThree));
    n->getANewValue(25);
    ASSERT_TRUE(n->isANewAchieve());
    // The return value tells whether a further level can be claimed at once, not whether this
    // claim worked: it is false here while the level goes from 0 to 1.
    EXPECT_FALSE(n->AcLevelUp()) << "25 would reach level 2, but the value restarts at 0";
    EXPECT_EQ(n->getCurLevel(), 1);
    EXPECT_EQ(n->getCurValue(), 0);
    EXPECT_EQ(n->getGeneralValue(), 25);
    n->getANewValue(5);
    EXPECT_EQ(n->getCurValue(), 5);
    EXPECT_EQ(n->getGeneralValue(), 25) << "a worse value after a claim leaves the lifetime best";
    EXPECT_FALSE(n->isANewAchieve());

    eng::RefPtr<AchieveNode> sum = node(achievement("kAchieveSum", kThree));
    sum->getANewValue(15);
    EXPECT_FALSE(sum->AcLevelUp()) << "a sum counts each level afresh";
    // The claim does not take anything off the overall sum.
    EXPECT_EQ(sum->getGeneralValue(), 15);
}

TEST_F(AchieveSystemTest, LifetimeBestOnlyImprovesAfterAClaim) {
    // Best Bingo Rank 3 then 14, Quickest Bingo 20 then 30: the profile keeps 3 and 20.
    struct Case {
        const char* kind;
        int needed;
        int best;
        // Reports made after the claim. The first of them starts the current value afresh, so 14
        // replaces a claimed 3 even for the lowest kind, while the overall value stays 3.
        std::vector<int> later;
        int curValue;
        int overall;
    } cases[] = {
        {"kAchieveGetLower", 5, 3, {14}, 14, 3},        {"kAchieveGetLower", 30, 20, {30, 25}, 25, 20},
        {"kAchieveGetLower", 30, 20, {30, 12}, 12, 12}, {"kAchieveGetHigher", 10, 25, {5, 9}, 9, 25},
        {"kAchieveGetHigher", 10, 25, {5, 31}, 31, 31},
    };
    for (const Case& c : cases) {
        // Two levels with the same need, so that one claim still leaves a level open for the later
        // reports.
        eng::RefPtr<AchieveNode> n = node(achievement(c.kind, {{c.needed, 1, 1, 1}, {c.needed, 1, 1, 1}}));
        n->getANewValue(c.best);
        ASSERT_TRUE(n->isANewAchieve()) << c.kind << " " << c.best;
        n->AcLevelUp();
        for (int v : c.later) n->getANewValue(v);
        EXPECT_EQ(n->getCurValue(), c.curValue) << c.kind << " " << c.best;
        EXPECT_EQ(n->getGeneralValue(), c.overall) << c.kind << " " << c.best;
    }
}

TEST_F(AchieveSystemTest, LastLevelPaysNothingAndShowsTheLastNeed) {
    eng::RefPtr<AchieveNode> n = node(achievement("kAchieveSum", kThree));
    // Levels count from 0, so level 3 of three is past the last entry. The need shown stays at the
    // last entry's 30.
    n->setCurLevel(3);
    n->setCurValue(1000);
    EXPECT_TRUE(n->check4FullLevel());
    EXPECT_FALSE(n->isANewAchieve());
    EXPECT_EQ(n->getNeeded4NextLevel(), 30);
    AchieveRewards r = n->getCurRewards();
    EXPECT_EQ(r.cash + r.coins + r.exp, 0);
    EXPECT_EQ(n->getRewardsString(), "Rewards:");
    EXPECT_FALSE(n->AcLevelUp());
    EXPECT_EQ(n->getCurLevel(), 3);
    // A refused claim changes nothing, whereas a successful one would have set the value to 0.
    EXPECT_EQ(n->getCurValue(), 1000);
}

TEST_F(AchieveSystemTest, RewardsStringListsOnlyWhatIsPaid) {
    // Cash is shown at half the entry's figure, so 4 reads as 2, but an entry of 1 still reads as
    // 1. Parts that pay nothing are left out, down to the bare heading.
    struct Case {
        Level level;
        const char* text;
    } cases[] = {
        {{1, 0, 500, 20}, "Rewards: 500 Coins 20 Exps"},
        {{1, 4, 300, 40}, "Rewards: 2 Cashs 300 Coins 40 Exps"},
        {{1, 1, 0, 0}, "Rewards: 1 Cashs"},
        {{1, 0, 0, 0}, "Rewards:"},
    };
    for (const Case& c : cases) {
        eng::RefPtr<AchieveNode> n = node(achievement("kAchieveSum", {c.level}));
        EXPECT_EQ(n->getRewardsString(), c.text);
    }
    // Two billion still fits an int and gives ten-digit entries for all three parts, to test the
    // limit on the text's length.
    eng::RefPtr<AchieveNode> n = node(achievement("kAchieveSum", {{1, 2000000000, 2000000000, 2000000000}}));
    EXPECT_LE(n->getRewardsString().size(), 100u);
}

TEST_F(AchieveSystemTest, LevelsWithoutABonusEntryAreNotCounted) {
    datatest::LogCapture log;
    // Announces three levels but supplies one entry: the total becomes 1 and a single line is
    // logged.
    eng::RefPtr<AchieveNode> n = node(achievement("kAchieveSum", {{10, 2, 0, 0}}, 0, 3));
    EXPECT_EQ(n->getTotalLevels(), 1);
    EXPECT_EQ(log.lines.size(), 1u);
    n->getANewValue(50);
    // The claim takes the node to level 1 of 1, so nothing further can be claimed and it is full.
    EXPECT_FALSE(n->AcLevelUp());
    EXPECT_TRUE(n->check4FullLevel());

    // A node that never received content must answer each query without reading a bonus entry.
    eng::RefPtr<AchieveNode> bare = AchieveNode::create(7, 0);
    EXPECT_FALSE(bare->isANewAchieve());
    EXPECT_EQ(bare->getNeeded4NextLevel(), 0);
    bare->setTotalLevels(4);  // set by hand beyond the content: still refused
    EXPECT_FALSE(bare->isANewAchieve());
    EXPECT_EQ(bare->getCurRewards().coins, 0);
}

TEST_F(AchieveSystemTest, JsonFormIsLevelValueOverallInKeyOrder) {
    eng::Value::Dictionary info;
    info.add("Second", achievement("kAchieveSum", kThree, 1));
    info.add("First", achievement("kAchieveGetLower", kThree, 0));
    eng::RefPtr<AchieveSystem> system = AchieveSystem::create(eng::Value(info));
    // The nodes follow the order in which the content was added, not OrderInDict, which would have
    // put First ahead.
    EXPECT_EQ(system->getMyAchieveDict().keys(), (std::vector<std::string>{"Second", "First"}));
    EXPECT_TRUE(system->getAValue(12, "Second"));
    EXPECT_TRUE(system->getAValue(8, "First"));
    EXPECT_FALSE(system->getAValue(8, "Missing"));
    // Both can be claimed: the sum of 12 is at least 10, and 8 is no more than 10 for the lowest
    // kind.
    EXPECT_EQ(system->checkAll4NewAchieve(), 2);

    // Encoding allocates from this document, so the document must outlive everything read from the
    // result.
    rapidjson::Document doc(rapidjson::kObjectType);
    system->encodeWithJson(doc, doc.GetAllocator());
    std::vector<std::string> names;
    for (const auto& m : doc.GetObject()) names.emplace_back(m.name.GetString());
    EXPECT_EQ(names, (std::vector<std::string>{"Second", "First"}));
    std::vector<std::string> members;
    for (const auto& m : doc["Second"].GetObject()) members.emplace_back(m.name.GetString());
    EXPECT_EQ(members, (std::vector<std::string>{"curLevel", "curValue", "generalValue"}));

    // Read back, with an unknown member and a bad one in the way.
    doc["First"].AddMember("extra", 5, doc.GetAllocator());
    // Turns the number into a string. The reader should log that one member, leave the level at 0
    // and still take the value 12 beside it.
    doc["Second"]["curLevel"].SetString("one");
    datatest::LogCapture log;
    eng::RefPtr<AchieveSystem> back = AchieveSystem::createWithJson(&doc);
    // The JSON holds progress only; kind and levels come from the content, so the kind can be
    // checked only after this call.
    back->setupMyAchieveNodesByInfo(back->getMyAchieveDict(), eng::Value(info));
    EXPECT_EQ(log.lines.size(), 1u) << testing::PrintToString(log.lines);
    EXPECT_EQ(back->getMyAchieveDict().find("Second")->getCurValue(), 12);
    EXPECT_EQ(back->getMyAchieveDict().find("Second")->getCurLevel(), 0);
    EXPECT_EQ(back->getMyAchieveDict().find("First")->getCurValue(), 8);
    EXPECT_EQ(back->getMyAchieveDict().find("First")->getKind(), AchieveNode::kKindLowest);
    EXPECT_EQ(AchieveSystem::createWithJson(nullptr), nullptr);
}

TEST_F(AchieveSystemTest, AnAchievementNewerThanTheSaveStartsAtZero) {
    rapidjson::Document doc;
    // One level already claimed at 10, then 4 more towards the next, which makes 14 overall.
    doc.Parse("{\"Old\": {\"curLevel\": 1, \"curValue\": 4, \"generalValue\": 14}}");
    eng::Value::Dictionary info;
    info.add("New", achievement("kAchieveSum", kThree, 0));
    info.add("Old", achievement("kAchieveSum", kThree, 1));
    eng::RefPtr<AchieveSystem> system = AchieveSystem::createWithJson(&doc);
    system->setAchieveInfoDict(eng::Value(info));
    system->setupMyAchieveNodesByInfo(system->getMyAchieveDict(), system->getAchieveInfoDict());
    // Saved entries keep their place and new ones go to the end, even though the content lists New
    // first.
    EXPECT_EQ(system->getMyAchieveDict().keys(), (std::vector<std::string>{"Old", "New"}));
    AchieveNode* added = system->getMyAchieveDict().find("New");
    EXPECT_EQ(added->getCurValue(), 0);
    EXPECT_EQ(added->getCurLevel(), 0);
    EXPECT_EQ(added->getGeneralValue(), 0);
    EXPECT_EQ(added->getTotalLevels(), 3);
    EXPECT_EQ(system->getMyAchieveDict().find("Old")->getGeneralValue(), 14);
}

}  // namespace
