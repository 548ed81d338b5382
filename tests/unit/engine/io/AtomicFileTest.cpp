/*
 * Checks that replacing a file either takes effect whole or leaves the old contents, and that
 * backups, copies set aside and temporaries end up under the right names. Each test works in its
 * own temporary folder and judges by file contents, folder listings and captured log lines.
 * Failures are provoked by real conditions, such as a missing folder or a file size limit, or by a
 * step hook that runs before a disk step and can change the folder under the writer. The hook, the
 * size limit, the signal handling and the clock override hold for the whole process, so tests put
 * them back.
 */
#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <ctime>

#include "engine/core/WallClock.h"
#include "support/IoTestSupport.h"

namespace {

TEST(AtomicFileTest, ReplacesTheOldFileAndLeavesNoTemporary) {
    iotest::TempDir dir;
    const std::string path = dir.file("gameWorld.dat", "old");
    // The explicit length of 9 keeps the zero byte and the five letters after it; built from the
    // literal alone, the string would end after "new".
    ASSERT_TRUE(eng::writeFileAtomically(path, std::string("new\0bytes", 9)));
    EXPECT_EQ(iotest::readAll(path), std::string("new\0bytes", 9));
    // Empty contents are a valid file rather than a failure, and the target need not exist
    // beforehand.
    ASSERT_TRUE(eng::writeFileAtomically(dir / "fresh.dat", "", false));
    EXPECT_EQ(iotest::readAll(dir / "fresh.dat"), "");
    EXPECT_EQ(iotest::listDir(dir.str()), (std::vector<std::string>{"fresh.dat", "gameWorld.dat"}));
}

TEST(AtomicFileTest, FolderThatDoesNotExistFailsWithALogLine) {
    iotest::TempDir dir;
    iotest::LogCapture logs;
    EXPECT_FALSE(eng::writeFileAtomically(dir / "missing/gameWorld.dat", "x"));
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find("No such file or directory"), std::string::npos) << logs.lines[0];
    EXPECT_TRUE(iotest::listDir(dir.str()).empty());
}

TEST(AtomicFileTest, ReadOnlyFolderKeepsTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    iotest::TempDir dir;
    const std::string path = dir.file("locked/settings.xml", "old");
    // Mode 0555 takes away write permission on the folder, which creating or renaming an entry
    // needs. The mode of settings.xml itself is not what stops the write.
    chmod((dir / "locked").c_str(), 0555);
    iotest::LogCapture logs;
    EXPECT_FALSE(eng::writeFileAtomically(path, "new"));
    // The mode goes back before the checks, because nothing can be deleted from a folder without
    // write permission.
    chmod((dir / "locked").c_str(), 0755);
    EXPECT_EQ(iotest::readAll(path), "old");
    EXPECT_EQ(iotest::listDir(dir / "locked"), (std::vector<std::string>{"settings.xml"}));
    EXPECT_EQ(logs.lines.size(), 1u);
}

// A write that fails halfway (the disk fills up) must not cost the player the old file.
TEST(AtomicFileTest, WriteThatFailsHalfwayKeepsTheOldFileAndRemovesTheTemporary) {
    iotest::TempDir dir;
    const std::string path = dir.file("gameWorld.dat", "old save");
    const std::string big(64 * 1024, 'n');

    // RLIMIT_FSIZE caps the size of any file this process writes and so plays the full disk: 64
    // KiB of data meets a limit of 4096 bytes, and the write can begin but not finish.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Crossing the limit raises SIGXFSZ, whose default action ends the process. With the signal
    // ignored, the write call fails with an error the writer can handle.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so an ordinary process may raise the
    // soft one again afterwards.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    iotest::LogCapture logs;
    bool ok = eng::writeFileAtomically(path, big);
    // The limit comes off before any check runs, since it would also hit whatever else this
    // process writes.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_EQ(iotest::readAll(path), "old save");
    EXPECT_EQ(iotest::listDir(dir.str()), (std::vector<std::string>{"gameWorld.dat"}));
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find("File too large"), std::string::npos) << logs.lines[0];
}

TEST(AtomicFileTest, KeepAsideNeverOverwritesAnEarlierCopy) {
    iotest::TempDir dir;
    // A frozen clock makes the suffix predictable and puts both time-stamped calls in the same
    // second, so the second one has to find another name and gets "-2".
    eng::WallClock::setOverride(1700000000);
    const std::string path = dir.file("UserDefault.xml", "first");
    const std::string a = eng::keepAside(path);
    EXPECT_EQ(a, path + ".corrupt-1700000000");
    dir.file("UserDefault.xml", "second");
    const std::string b = eng::keepAside(path);
    EXPECT_EQ(b, path + ".corrupt-1700000000-2");
    dir.file("UserDefault.xml", "third");
    // A suffix given by the caller is used as it is, with no time added.
    EXPECT_EQ(eng::keepAside(path, ".old"), path + ".old");
    eng::WallClock::clearOverride();

    EXPECT_EQ(iotest::readAll(a), "first");
    EXPECT_EQ(iotest::readAll(b), "second");
    EXPECT_EQ(iotest::readAll(path + ".old"), "third");
    EXPECT_FALSE(std::filesystem::exists(path));

    iotest::LogCapture logs;
    // The call with ".old" moved the last file away, so nothing is left to keep: the result is an
    // empty string and one log line.
    EXPECT_EQ(eng::keepAside(path), "");
    EXPECT_EQ(logs.lines.size(), 1u);
}

// The observer hears of a file only once it is complete on disk (a page copies the folder
// to lasting storage then), and never of a write that failed.
TEST(AtomicFileTest, ObserverHearsOfEachCompleteChangeOnly) {
    iotest::TempDir dir;
    std::vector<std::pair<std::string, std::string>> heard;  // path, its bytes then
    // Reading the file inside the callback records what was on disk at the moment of the notice; a
    // check at the end of the test could not tell "one" from "two".
    eng::setWriteObserver([&](const std::string& path) { heard.emplace_back(path, iotest::readAll(path)); });
    const std::string path = dir / "gameWorld.dat";
    ASSERT_TRUE(eng::writeFileAtomically(path, "one"));
    ASSERT_TRUE(eng::writeFileAtomically(path, "two", false));
    {
        iotest::LogCapture logs;
        EXPECT_FALSE(eng::writeFileAtomically(dir / "missing/gameWorld.dat", "x"));
        EXPECT_EQ(eng::keepAside(dir / "absent.dat"), "");
    }
    const std::string aside = eng::keepAside(path, ".corrupt-1");
    // An empty function ends the notices, which the "unheard" write below confirms by not
    // appearing in the list.
    eng::setWriteObserver({});
    ASSERT_TRUE(eng::writeFileAtomically(path, "unheard"));
    // The two failed calls in the inner block leave no entry. The file set aside is reported under
    // its new path, with the bytes it held when it was moved.
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, std::string>>{{path, "one"}, {path, "two"}, {aside, "two"}}));
}

}  // namespace

namespace {

mode_t modeOf(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    // The mask keeps the permission bits together with setuid, setgid and sticky, and drops the
    // file type that st_mode also carries.
    return st.st_mode & 07777;
}

// Removes the step hook however the test ends.
struct ScopedStepHook {
    explicit ScopedStepHook(eng::FileStepHook hook) { eng::setFileStepHook(std::move(hook)); }
    ~ScopedStepHook() { eng::setFileStepHook({}); }
};

TEST(AtomicFileTest, TemporaryNamesLeftByACrashedWriterAreSkipped) {
    // Under a pid namespace every start has the same pid, so a crash mid-save leaves the very
    // name the next start tries first.
    iotest::TempDir dir;
    const std::string path = dir.file("gameWorld.dat", "old");
    std::vector<std::string> blocked;
    {
        ScopedStepHook hook([&](std::string_view step, const std::string& p) {
            // Putting a file at the very name about to be created makes that step collide. After
            // three collisions the hook stops interfering, so the writer gets through on a later
            // name.
            if (step == "create" && blocked.size() < 3) {
                blocked.push_back(p);
                iotest::writeFile(p, "left by a crash");
            }
        });
        ASSERT_TRUE(eng::writeFileAtomically(path, "new"));
    }
    EXPECT_EQ(iotest::readAll(path), "new");
    ASSERT_EQ(blocked.size(), 3u);
    for (const std::string& p : blocked) EXPECT_EQ(iotest::readAll(p), "left by a crash") << "not ours to remove";

    // Every name taken: the write fails and says so, and the old file stays.
    iotest::LogCapture logs;
    {
        // Without a cap every name tried is taken just before its use, until the writer gives up.
        ScopedStepHook hook([&](std::string_view step, const std::string& p) {
            if (step == "create") iotest::writeFile(p, "taken");
        });
        EXPECT_FALSE(eng::writeFileAtomically(path, "newer"));
    }
    EXPECT_EQ(iotest::readAll(path), "new");
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find("File exists"), std::string::npos) << logs.lines[0];
    // The last error is the bare reason, while the log line holds it among other text.
    EXPECT_EQ(eng::lastWriteError(), "File exists");
}

TEST(AtomicFileTest, StaleTemporariesAreSweptAndLiveOnesKept) {
    iotest::TempDir dir;
    const std::string path = dir.file("gameWorld.dat", "save");
    const std::string self = std::to_string(getpid());
    const std::string parent = std::to_string(getppid());  // alive while this test runs
    // "old" backdates the file, and "removed" is what the sweep is expected to do with it. The
    // outcome depends on the target's name at the front, the pid in the suffix and the age of the
    // file.
    struct Case {
        std::string name;
        bool old;
        bool removed;
    } cases[] = {
        {"gameWorld.dat.tmp-" + self + "-0", false, true},     // this pid: a crash of an earlier start
        {"gameWorld.dat.tmp-" + parent + "-3", false, false},  // a running writer's
        {"gameWorld.dat.tmp-" + parent + "-4", true, true},    // no save takes minutes
        {"gameWorld.dat.tmp-link", false, true},
        {"gameWorld.dat.tmp-notes", true, false},                // not a name the game makes
        {"gameWorld.dat.bak.tmp-" + self + "-1", false, false},  // another file's
        {"UserDefault.xml.tmp-" + self + "-2", false, false},
    };
    for (const Case& c : cases) {
        const std::string p = dir.file(c.name, "partial");
        if (c.old) {
            // Both the access and the modification time go back 600 seconds. That age is all that
            // separates the "-4" case from the "-3" case, which carry the same live pid.
            timespec times[2] = {{time(nullptr) - 600, 0}, {time(nullptr) - 600, 0}};
            ASSERT_EQ(utimensat(AT_FDCWD, p.c_str(), times, 0), 0);
        }
    }
    std::filesystem::create_directories(dir / ("gameWorld.dat.tmp-" + self + "-9"));  // only files go
    // The three are the file with this pid, the old one with the parent's pid and the "tmp-link"
    // one. The folder bears a name that would qualify but is neither counted nor removed.
    EXPECT_EQ(eng::sweepStaleTemporaries(path), 3);
    for (const Case& c : cases) EXPECT_EQ(std::filesystem::exists(dir / c.name), !c.removed) << c.name;
    EXPECT_TRUE(std::filesystem::is_directory(dir / ("gameWorld.dat.tmp-" + self + "-9")));
    EXPECT_EQ(iotest::readAll(path), "save");
}

TEST(AtomicFileTest, PermissionBitsOfTheReplacedFileAreKept) {
    iotest::TempDir dir;
    // The four modes differ, so no fixed default could match them all. From the second round on,
    // the backup of the round before is still there with its own mode, so the new backup must take
    // its bits from the file replaced in this round.
    for (mode_t mode : {0600, 0640, 0604, 0644}) {
        const std::string path = dir.file("gameWorld.dat", "old");
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(eng::writeFileAtomicallyWithBackup(path, "new", path + ".bak"));
        EXPECT_EQ(modeOf(path), mode) << std::oct << mode;
        EXPECT_EQ(modeOf(path + ".bak"), mode) << std::oct << mode;
    }
}

TEST(AtomicFileTest, BackupTakesTheReplacedFileOnlyOnceTheNewOneIsWritten) {
    iotest::TempDir dir;
    // The contents are numbered by age: a successful write moves "second" into the backup and
    // drops "first", while a failed one must move neither.
    const std::string path = dir.file("gameWorld.dat", "second");
    const std::string backup = dir.file("gameWorld.dat.bak", "first");

    // A full disk: the new bytes do not fit, and both old files stay as they were.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool ok = eng::writeFileAtomicallyWithBackup(path, std::string(64 * 1024, 't'), backup);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(ok);
    EXPECT_EQ(iotest::readAll(path), "second");
    EXPECT_EQ(iotest::readAll(backup), "first");

    std::vector<std::string> steps;
    {
        // Steps are recorded with the last part of the path only, because the temporary folder has
        // a different location on each run.
        ScopedStepHook hook([&](std::string_view step, const std::string& p) {
            steps.push_back(std::string(step) + " " + std::filesystem::path(p).filename().string());
        });
        ASSERT_TRUE(eng::writeFileAtomicallyWithBackup(path, "third", backup));
    }
    EXPECT_EQ(iotest::readAll(path), "third");
    EXPECT_EQ(iotest::readAll(backup), "second");
    EXPECT_EQ(iotest::listDir(dir.str()), (std::vector<std::string>{"gameWorld.dat", "gameWorld.dat.bak"}));
    // The order that makes every moment safe: the new bytes on disk, then the backup, then
    // the switch.
    ASSERT_EQ(steps.size(), 8u) << testing::PrintToString(steps);
    // The first entry begins with "create ", which is seven characters, so the rest is the name of
    // the temporary. It is taken from the run instead of being spelled out, and the next three
    // steps must use the same name.
    const std::string temp = steps[0].substr(7);
    // The link gives the old bytes a second name while gameWorld.dat stays where it is, and a
    // rename then makes that name the backup. So gameWorld.dat exists at every moment, first with
    // the old bytes and then with the new.
    EXPECT_EQ(steps, (std::vector<std::string>{"create " + temp, "write " + temp, "fsync " + temp, "close " + temp,
                                               "link gameWorld.dat.bak.tmp-link", "rename gameWorld.dat.bak",
                                               "rename gameWorld.dat",
                                               "sync-folder " + std::filesystem::path(dir.str()).filename().string()}));
}

TEST(AtomicFileTest, FolderThatCannotBeSyncedIsReportedAndTheFileStaysWritten) {
    iotest::TempDir dir;
    const std::string path = dir.file("profile/StoreInventory.json", "{}");
    iotest::LogCapture logs;
    bool ok;
    {
        // The folder goes away between the rename and its sync.
        ScopedStepHook hook([&](std::string_view step, const std::string&) {
            // Moving the folder away makes its old path invalid for the sync, but the file inside
            // already has its new bytes and travels along.
            if (step == "sync-folder") std::filesystem::rename(dir / "profile", dir / "moved");
        });
        ok = eng::writeFileAtomically(path, "{\"currency_coins\": 5}");
    }
    // The result tells whether the new contents are in place; the failed sync shows up in the log
    // instead.
    EXPECT_TRUE(ok) << "the file is in place";
    EXPECT_EQ(iotest::readAll(dir / "moved/StoreInventory.json"), "{\"currency_coins\": 5}");
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find("could not be synced (No such file or directory)"), std::string::npos)
        << logs.lines[0];
}

TEST(AtomicFileTest, RepeatedFailuresOfOneFileWarnOnce) {
    iotest::TempDir dir;
    iotest::LogCapture logs;
    const std::string path = dir / "missing/gameWorld.dat";
    // Of five failures in a row the first gives the full warning with the path and reason, and the
    // other four give lines containing "again".
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(eng::writeFileAtomically(path, "x"));
    size_t warnings = logs.countContaining("AtomicFile: cannot write " + path + " (");
    EXPECT_EQ(warnings, 1u) << testing::PrintToString(logs.lines);
    EXPECT_EQ(logs.countContaining("again"), 4u);
    // Once a write of it works, the next failure is news again.
    std::filesystem::create_directories(dir / "missing");
    ASSERT_TRUE(eng::writeFileAtomically(path, "x"));
    // Taking the folder away brings back the same failure for the same path, now with a success in
    // between, so the count of full warnings goes from 1 to 2.
    std::filesystem::remove_all(dir / "missing");
    EXPECT_FALSE(eng::writeFileAtomically(path, "x"));
    EXPECT_EQ(logs.countContaining("AtomicFile: cannot write " + path + " ("), 2u);
}

TEST(AtomicFileTest, CopyAsideLeavesTheFileInPlace) {
    iotest::TempDir dir;
    eng::WallClock::setOverride(1700000000);
    const std::string path = dir.file("gameWorld.dat", "as read");
    // The original stays in place, unlike with keepAside, so a second call can follow at once. In
    // the same frozen second it must still pick a name of its own.
    EXPECT_EQ(eng::keepCopyAside(path, "as read"), path + ".corrupt-1700000000");
    EXPECT_EQ(eng::keepCopyAside(path, "as read"), path + ".corrupt-1700000000-2");
    eng::WallClock::clearOverride();
    EXPECT_EQ(iotest::readAll(path), "as read");
    EXPECT_EQ(iotest::readAll(path + ".corrupt-1700000000"), "as read");
}

}  // namespace
