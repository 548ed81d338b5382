/*
 * Checks that a change to several files lands whole or not at all, even when the process dies in
 * the middle. The kill tests apply the change in a child process that dies before its n-th disk
 * step, then recover the folder in the parent and compare the files with the states before and
 * after. The other tests give recovery an intent it must refuse, and check how scopes gather saves
 * and what a failed commit puts back. Recovery has to run before the files are read, since a
 * killed change may be half in place until then.
 */
#include "engine/io/FileCommit.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/io/AtomicFile.h"
#include "engine/io/FileUtils.h"
#include "support/IoTestSupport.h"
#include "support/KilledBeforeStep.h"

namespace {

using eng::FileChange;
using eng::FileCommit;

// Two files of a folder and the backup of one, as the game keeps them.
struct Folder {
    // Members are built in the order they are declared, and a and b create their files in dir, so
    // dir has to come first.
    iotest::TempDir dir;
    std::string a = dir.file("a.json", "old a");
    std::string b = dir.file("b.dat", "old b");
    // Puts everything a change can touch into one string, so a mix of old and new shows in a
    // single comparison. A backup that does not exist reads as empty text, hence "bak " with
    // nothing after it.
    std::string state() const {
        return iotest::readAll(a) + " | " + iotest::readAll(b) + " | bak " + iotest::readAll(dir / "a.json.bak");
    }
    std::vector<FileChange> change() const {
        return {{a, std::string("new a"), dir / "a.json.bak"}, {b, std::string("new b"), {}}};
    }
};

// Runs fn in a child killed before its n-th disk step; true when it was killed.
bool killedBeforeStep(int n, const std::function<void()>& fn) {
    return testsupport::wasKilled(testsupport::runKilledBeforeStep(n, fn));
}

TEST(FileCommitTest, AChangeKilledAtAnyStepIsFinishedOrDroppedByTheNextRead) {
    const std::string before = "old a | old b | bak ";
    const std::string after = "new a | new b | bak old a";
    std::set<std::string> outcomes;
    // The number of steps is not fixed here: n grows until the child finishes without being
    // killed, and by then each step has been the point of death once.
    for (int n = 1;; ++n) {
        SCOPED_TRACE("killed before step " + std::to_string(n));
        // Each round gets a fresh folder, so what one kill leaves behind cannot affect the next.
        Folder f;
        const bool killed = killedBeforeStep(n, [&] { FileCommit::apply(f.change()); });
        FileCommit::recover(f.dir.str());
        const std::string found = f.state();
        EXPECT_TRUE(found == before || found == after) << found;
        outcomes.insert(found);
        // Nothing of the change is left beside the files.
        for (const std::string& name : iotest::listDir(f.dir.str())) {
            EXPECT_TRUE(name == "a.json" || name == "b.dat" || name == "a.json.bak") << name;
        }
        if (!killed) {
            EXPECT_EQ(found, after);
            break;
        }
        // This bound ends the loop should the child be killed in every round.
        ASSERT_LT(n, 100);
    }
    // Both outcomes must have been seen: some kills lead to a dropped change and others to a
    // finished one. A single outcome would mean that one side of the switch was never exercised.
    EXPECT_EQ(outcomes.size(), 2u);
}

// The settings live in the configuration folder, apart from the record: a change of both
// still lands whole, its intent in the data folder.
TEST(FileCommitTest, AChangeAcrossTheDataAndConfigurationFoldersIsFinishedOrDroppedWhole) {
    const std::string before = "old a | old b | old s";
    const std::string after = "new a | new b | new s";
    std::set<std::string> outcomes;
    for (int n = 1;; ++n) {
        SCOPED_TRACE("killed before step " + std::to_string(n));
        Folder f;
        iotest::TempDir config;
        const std::string s = config.file("UserDefault.xml", "old s");
        // The folder paths are shared settings that must be in place before the child starts and
        // before recovery runs. They are reset at the end of each round because the next round has
        // new folders.
        eng::FileUtils::getInstance().setWritablePath(f.dir.str());
        eng::FileUtils::getInstance().setConfigPath(config.str());
        eng::FileUtils::getInstance().getWritablePath();
        // The settings file stands between the two data files, so the change crosses from one
        // folder to the other and back.
        std::vector<FileChange> change = {
            {f.a, std::string("new a"), {}}, {s, std::string("new s"), {}}, {f.b, std::string("new b"), {}}};
        const bool killed = killedBeforeStep(n, [&] { FileCommit::apply(change); });
        // Only the data folder is named, yet the configuration folder must come out clean and in
        // step as well.
        FileCommit::recover(f.dir.str());
        const std::string found = iotest::readAll(f.a) + " | " + iotest::readAll(f.b) + " | " + iotest::readAll(s);
        EXPECT_TRUE(found == before || found == after) << found;
        outcomes.insert(found);
        EXPECT_EQ(iotest::listDir(f.dir.str()), (std::vector<std::string>{"a.json", "b.dat"}));
        EXPECT_EQ(iotest::listDir(config.str()), (std::vector<std::string>{"UserDefault.xml"}));
        eng::FileUtils::resetForTests();
        if (!killed) {
            EXPECT_EQ(found, after);
            break;
        }
        ASSERT_LT(n, 100);
    }
    EXPECT_EQ(outcomes.size(), 2u);
}

TEST(FileCommitTest, AnIntentThatCannotBeTrustedChangesNothing) {
    // Each intent is spoiled in one way only, so each case tests one reason to refuse.
    struct Case {
        const char* what;
        std::string intent;
    } cases[] = {
        {"cut short", R"({"commit": 1, "changes": [{"file": "a.js)"},
        {"of another version", R"({"commit": 2, "changes": [{"file": "a.json"}]})"},
        {"naming a file outside its folder", R"({"commit": 1, "changes": [{"file": "../a.json"}]})"},
        {"naming a backup outside its folder", R"({"commit": 1, "changes": [{"file": "a.json", "backup": "/x"}]})"},
        {"naming a folder of no role", R"({"commit": 1, "changes": [{"file": "a.json", "in": "/etc"}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder f;
        // A staged file lies ready, so a recovery that acted on the intent for a.json would show
        // up as "staged a".
        f.dir.file("a.json.commit-new", "staged a");
        f.dir.file(FileCommit::kIntentName, c.intent);
        iotest::LogCapture logs;
        FileCommit::recover(f.dir.str());
        EXPECT_EQ(f.state(), "old a | old b | bak ");
        EXPECT_EQ(logs.countContaining("its change is dropped"), 1u);
        std::vector<std::string> names = iotest::listDir(f.dir.str());
        // The three are the two files and the intent under a new name: the staged file is gone,
        // while the refused intent is kept.
        ASSERT_EQ(names.size(), 3u);
        EXPECT_EQ(names[0], "a.json");
        EXPECT_EQ(names[1], "b.dat");
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix and leaves the rest of the name open.
        EXPECT_EQ(names[2].rfind(std::string(FileCommit::kIntentName) + ".corrupt-", 0), 0u) << names[2];
    }
}

TEST(FileCommitTest, AScopeGathersItsSavesIntoOneChangeAndNestedScopesJoinIt) {
    Folder f;
    {
        FileCommit::Scope outer;
        EXPECT_TRUE(FileCommit::save(f.a, "first a", f.dir / "a.json.bak"));
        {
            FileCommit::Scope inner;
            EXPECT_TRUE(FileCommit::save(f.b, "new b"));
            // The inner commit reports success but writes nothing; its save joins the outer
            // change, as the check on the old state below shows.
            EXPECT_TRUE(inner.commit());
        }
        EXPECT_TRUE(FileCommit::save(f.a, "new a", f.dir / "a.json.bak"));  // the later bytes win
        EXPECT_EQ(f.state(), "old a | old b | bak ") << "nothing is written before the outer scope commits";
        int steps = 0;
        // The hook is set only around the outer commit, so the steps it counts belong to that
        // call.
        eng::setFileStepHook([&](std::string_view, const std::string&) { ++steps; });
        EXPECT_TRUE(outer.commit());
        eng::setFileStepHook({});
        EXPECT_GT(steps, 0);
    }
    // The backup holds "old a" and not "first a", because the first bytes were replaced in memory
    // and never reached the disk.
    EXPECT_EQ(f.state(), "new a | new b | bak old a");
    EXPECT_FALSE(FileCommit::isScopeOpen());
    // Without a scope a save is written at once.
    EXPECT_TRUE(FileCommit::save(f.b, "newer b"));
    EXPECT_EQ(iotest::readAll(f.b), "newer b");
}

TEST(FileCommitTest, ACommitThatFailsWritesNothingAndPutsMemoryBackNewestFirst) {
    Folder f;
    const std::string inTheWay = f.b + FileCommit::kStagedSuffix;
    // A file cannot be renamed onto a folder, and with an entry inside, the folder cannot be
    // removed by a plain delete either.
    std::filesystem::create_directories(inTheWay + "/x");  // the second file cannot be staged
    std::vector<int> undone;
    iotest::LogCapture logs;
    bool ok = true;
    {
        FileCommit::Scope scope;
        FileCommit::save(f.a, "new a", f.dir / "a.json.bak");
        // Each callback is registered right after the save it belongs to, so its number stands for
        // that save.
        FileCommit::onFailure([&] { undone.push_back(1); });
        FileCommit::save(f.b, "new b");
        FileCommit::onFailure([&] { undone.push_back(2); });
        ok = scope.commit();
    }
    EXPECT_FALSE(ok);
    // Undoing in reverse lets each callback find memory as its own save left it, which matters
    // when two saves touched the same data.
    EXPECT_EQ(undone, (std::vector<int>{2, 1}));
    EXPECT_EQ(f.state(), "old a | old b | bak ");
    std::filesystem::remove_all(inTheWay);
    // With the obstacle cleared away, only the two original files remain, so no staged copy of a
    // and no intent was left behind.
    EXPECT_EQ(iotest::listDir(f.dir.str()), (std::vector<std::string>{"a.json", "b.dat"}));
}

TEST(FileCommitTest, AChangeKeepsThePermissionBitsOfTheFilesItReplaces) {
    Folder f;
    ::chmod(f.a.c_str(), 0600);
    // Mode 0600 is narrower than what a new file commonly gets, so a replacement created with
    // default bits would be noticed.
    ASSERT_TRUE(FileCommit::apply(f.change()));
    struct stat st {};
    ASSERT_EQ(::stat(f.a.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
