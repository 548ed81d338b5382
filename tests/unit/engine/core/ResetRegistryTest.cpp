/*
 * Checks the order and the scope in which the registry undoes joined singletons. The fake resets
 * write their names to one shared list, and the tests compare that list after a reset call,
 * picking out the names they care about because the registry also holds the engine's own entries.
 * The calls differ in reach: resetAll covers program and launch entries, resetLaunch the launch
 * ones alone, and resetEverything adds the world entries. The last test turns to the real clock,
 * search paths, file hooks and random seed.
 */
#include "engine/core/ResetRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/WallClock.h"
#include "engine/input/TextInput.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileUtils.h"
#include "support/IoTestSupport.h"

using namespace eng;

namespace {

// Singletons of the tests: each reset writes its name. The registry keeps its entries for
// the whole program, so every reset here stays harmless when later tests run it again.
std::vector<std::string>& calls() {
    static std::vector<std::string> c;
    return c;
}

void resetA() { calls().push_back("A"); }
void resetB() { calls().push_back("B"); }
void resetC() { calls().push_back("C"); }

bool isABC(const std::string& n) { return n == "A" || n == "B" || n == "C"; }

// The joined names of A, B and C, oldest first.
std::vector<std::string> joinedABC() {
    std::vector<std::string> out;
    // rfind at position 0 can match only at the start, so this is a prefix test; substr(5) then
    // cuts the prefix, turning "test.A" into "A".
    for (const std::string& n : ResetRegistry::names())
        if (n.rfind("test.", 0) == 0 && isABC(n.substr(5))) out.push_back(n.substr(5));
    return out;
}

// A singleton made again while the one built on it is undone (a scene that reaches for the
// record while it leaves): it must not outlive the reset.
bool g_rebuildsDependency = false;
void resetDependency() { calls().push_back("dependency"); }
// Joins the dependency again while a reset is running, but only when the flag is on; otherwise it
// just logs.
void resetDependent() {
    calls().push_back("dependent");
    if (g_rebuildsDependency) ResetRegistry::join("test.dependency", &resetDependency);
}

bool g_rejoinsForever = false;
void resetRestless() {
    calls().push_back("restless");
    if (g_rejoinsForever) ResetRegistry::join("test.restless", &resetRestless);
}

// Logs its own destruction, which shows in the shared list when the autorelease pool let go of it.
class Tracked : public Ref {
public:
    explicit Tracked(std::string name) : name_(std::move(name)) {}
    ~Tracked() override { calls().push_back(name_ + " freed"); }

private:
    std::string name_;
};

void resetThatAutoreleases() {
    calls().push_back("pooled");
    (new Tracked("left by a reset"))->autorelease();
}

class ResetRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { calls().clear(); }
    // The entries stay joined after the test, so the flags must go off or later resets would join
    // again; the log sink is dropped because it may capture a local of the test by reference.
    void TearDown() override {
        g_rebuildsDependency = false;
        g_rejoinsForever = false;
        setLogSink({});
    }
    // Keeps A, B and C only: entries joined by earlier tests, such as the dependency pair, still
    // run and write to the same list.
    static std::vector<std::string> ranOurs() {
        std::vector<std::string> out;
        for (const std::string& c : calls())
            if (isABC(c)) out.push_back(c);
        return out;
    }
};

TEST_F(ResetRegistryTest, ResetsRunNewestFirstAndAJoinAgainMovesToTheNewestPlace) {
    ResetRegistry::join("test.A", &resetA);
    ResetRegistry::join("test.B", &resetB);
    ResetRegistry::join("test.C", &resetC);
    ResetRegistry::resetAll();
    EXPECT_EQ(ranOurs(), (std::vector<std::string>{"C", "B", "A"}));

    // A dropped singleton made anew: once in the list, now the newest.
    ResetRegistry::join("test.A", &resetA);
    calls().clear();
    ResetRegistry::resetAll();
    // The second join moved A behind C, giving B, C, A from oldest to newest, and the resets run
    // that backwards. B and C run again without a new join because a reset leaves its entry in
    // place.
    EXPECT_EQ(ranOurs(), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_EQ(joinedABC(), (std::vector<std::string>{"B", "C", "A"}));
}

TEST_F(ResetRegistryTest, ASingletonMadeAgainByAResetIsUndoneInAFurtherPass) {
    ResetRegistry::join("test.dependency", &resetDependency);
    ResetRegistry::join("test.dependent", &resetDependent);
    g_rebuildsDependency = true;
    ResetRegistry::resetAll();
    std::vector<std::string> seen;
    for (const std::string& c : calls())
        if (c == "dependency" || c == "dependent") seen.push_back(c);
    // The dependent is the newer entry, so it runs first and joins its dependency again; that one
    // runs at its turn and once more for the new join, while the dependent, not joined again, runs
    // once.
    EXPECT_EQ(seen, (std::vector<std::string>{"dependent", "dependency", "dependency"}));
}

TEST_F(ResetRegistryTest, ResetsThatNeverSettleStopAfterAFewPassesWithALogLine) {
    std::vector<std::string> lines;
    setLogSink([&](const std::string& l) { lines.push_back(l); });
    ResetRegistry::join("test.restless", &resetRestless);
    g_rejoinsForever = true;
    ResetRegistry::resetAll();
    size_t runs = 0;
    for (const std::string& c : calls()) runs += c == "restless";
    // Two runs at least show that a join during a reset brings another pass; eight at most, that
    // the passes are bounded.
    EXPECT_GE(runs, 2u);
    EXPECT_LE(runs, 8u);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("test.restless"), std::string::npos) << lines[0];
}

TEST_F(ResetRegistryTest, ThePoolIsDrainedBeforeTheResetsAndAgainAfterThem) {
    ResetRegistry::join("test.pooled", &resetThatAutoreleases);
    (new Tracked("left by the test"))->autorelease();
    ResetRegistry::resetAll();
    std::vector<std::string> seen;
    for (const std::string& c : calls())
        if (c == "pooled" || c.find(" freed") != std::string::npos) seen.push_back(c);
    // The lines follow the order of the drains: the test's object goes before the reset runs, the
    // reset's own object after it was handed to the pool.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], "left by the test freed");
    EXPECT_EQ(seen[1], "pooled");
    EXPECT_EQ(seen[2], "left by a reset freed");
}

TEST_F(ResetRegistryTest, EngineSingletonsJoinWhenTheyAreMade) {
    Director::getInstance();
    NotificationCenter::getInstance();
    TextInput::getInstance();
    std::vector<std::string> names = ResetRegistry::names();
    for (const char* n : {"Director", "NotificationCenter", "TextInput"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
    }
}

TEST_F(ResetRegistryTest, ARestartUndoesOnlyWhatTheProgramReadsAtLaunch) {
    ResetRegistry::join("test.A", &resetA);
    ResetRegistry::join("test.B", &resetB, ResetRegistry::Kind::Launch);
    ResetRegistry::join("test.C", &resetC, ResetRegistry::Kind::Launch);
    ResetRegistry::resetLaunch();
    EXPECT_EQ(ranOurs(), (std::vector<std::string>{"C", "B"}));
    calls().clear();
    ResetRegistry::resetAll();
    EXPECT_EQ(ranOurs(), (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(ResetRegistryTest, WhatATestSetsAroundTheProgramOutlivesARestartAndGoesWhenTheTestEnds) {
    ResetRegistry::join("test.A", &resetA);
    ResetRegistry::join("test.B", &resetB, ResetRegistry::Kind::Launch);
    ResetRegistry::join("test.C", &resetC, ResetRegistry::Kind::World);
    ResetRegistry::resetAll();
    ResetRegistry::resetLaunch();
    // resetAll gives B and A, resetLaunch the second B; C is of Kind::World, which neither
    // touches.
    EXPECT_EQ(ranOurs(), (std::vector<std::string>{"B", "A", "B"}));
    calls().clear();
    // The program first, while the world it may save into is there; then the world; then
    // what the program read at launch, read again in the real world.
    ResetRegistry::resetEverything();
    EXPECT_EQ(ranOurs(), (std::vector<std::string>{"B", "A", "C", "B"}));
}

TEST_F(ResetRegistryTest, TheClockTheSeedTheSearchPathsAndTheFileHooksGoBackWhenTheTestEnds) {
    iotest::TempDir dir;
    int hooked = 0;
    int observed = 0;
    WallClock::setOverride(42);
    FileUtils::getInstance().addSearchPath("extra");
    setFileStepHook([&](std::string_view, const std::string&) { ++hooked; });
    setWriteObserver([&](const std::string&) { ++observed; });

    ResetRegistry::resetAll();
    EXPECT_EQ(WallClock::now(), 42) << "a restart keeps the test's clock";
    EXPECT_EQ(FileUtils::getInstance().getSearchPaths().back(), "extra");
    ASSERT_TRUE(writeFileAtomically(dir / "kept", "x", false));
    EXPECT_GT(hooked, 0);
    EXPECT_EQ(observed, 1);

    ResetRegistry::resetEverything();
    EXPECT_FALSE(WallClock::hasOverride());
    EXPECT_EQ(FileUtils::getInstance().getSearchPaths(), FileUtils::getDefaultSearchPaths());
    // Zeroed so that the next write would show a hook that is still installed; both lambdas refer
    // to these locals, so they must be gone before the test returns.
    hooked = observed = 0;
    ASSERT_TRUE(writeFileAtomically(dir / "free", "x", false));
    EXPECT_EQ(hooked, 0);
    EXPECT_EQ(observed, 0);

    // Every test starts from the same numbers, whatever the one before it seeded.
    seedRandom(7);
    ResetRegistry::resetEverything();
    const uint32_t first = random32();
    seedRandom(8);
    (void)random32();
    ResetRegistry::resetEverything();
    // The seeds 7 and 8 were set before the two resets; the same first number after both shows
    // that the reset puts back a seed of its own.
    EXPECT_EQ(random32(), first);
}

}  // namespace
