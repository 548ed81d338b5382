/*
 * Puts damaged, odd or healthy files under the save and backup names, lets the shared DataManager
 * load them, and checks what it read, what it logged and which files are left in the folder. The
 * files have to be in place before a test first calls record(), since the expectations are about
 * what that load finds. Saving goes through the same manager, so later steps in a test build on
 * the record loaded earlier. restartAt() begins a new start of the game within one test.
 */
#include "data/SaveStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/GameData.h"
#include "support/DataFolderTest.h"
#include "ui/TarnConfig.h"

namespace {

class SaveStoreTest : public datatest::DataFolderTest {
protected:
    GameData* record() { return DataManager::sharedDataManager()->getMyData(); }
    bool save() { return DataManager::sharedDataManager()->saveDatas(); }
    std::string savePath() const { return path("gameWorld.dat"); }
    std::string backupPath() const { return path("gameWorld.dat.bak"); }
    // Written by the game's own encoder, so it reads back whole; the user name tells a test which
    // file the record came from.
    void writeGoodBackup(const std::string& name) {
        eng::RefPtr<GameData> good = GameData::create();
        good->setupDefaultWorld();
        good->setUserName(name);
        datatest::writeAll(backupPath(), good->encodeToJsonText());
    }
};

// The damaged fields take their defaults in memory; without a copy the second save would
// rotate the last file that held them out of the backup too.
TEST_F(SaveStoreTest, SaveThatLostValuesInReadingIsCopiedAsideBeforeAnySave) {
    // Kept in memory because the saves below replace both files, and the copy is compared byte for
    // byte afterwards.
    const std::string damaged = datatest::readAll(datatest::fixturePath("gameWorld-wrong-types.dat"));
    datatest::writeAll(savePath(), damaged);
    // A backup that reads whole would be loaded instead: here it lost values too.
    datatest::writeAll(backupPath(), damaged);
    // Has to exist before record(), or the line logged by the load would be missed.
    datatest::LogCapture log;
    EXPECT_EQ(record()->getAvatarIndex(), 4) << "what could be read is used";
    std::vector<std::string> copies = filesStartingWith("gameWorld.dat.corrupt-");
    // An assert, not an expect, because copies[0] is indexed right after it.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(datatest::readAll(path(copies[0])), damaged);
    EXPECT_EQ(datatest::readAll(savePath()), damaged) << "the save itself stays until the next save";
    EXPECT_EQ(log.countContaining("skipped or changed 12 values; the file as it was is kept as " + path(copies[0])), 1u)
        << testing::PrintToString(log.lines);

    ASSERT_TRUE(save());
    ASSERT_TRUE(save());
    EXPECT_EQ(datatest::readAll(path(copies[0])), damaged) << "saves leave the copy alone";
    EXPECT_EQ(filesStartingWith("gameWorld.dat.corrupt-").size(), 1u);

    // A start that reads the game's own file cleanly copies nothing.
    restartAt(datatest::kNoon + 60);
    // The value came from the damaged file, went out with the two saves and is read back from the
    // new file.
    EXPECT_EQ(record()->getAvatarIndex(), 4);
    // Still the copy from the first start; a second one would make this 2.
    EXPECT_EQ(filesStartingWith("gameWorld.dat.corrupt-").size(), 1u);
}

TEST_F(SaveStoreTest, BackupThatLostValuesInReadingIsCopiedAsideToo) {
    const std::string damaged = datatest::readAll(datatest::fixturePath("gameWorld-out-of-range.dat"));
    // With no file under the save name, the load falls to the backup, and the copy takes its name
    // from the backup instead.
    datatest::writeAll(backupPath(), damaged);
    EXPECT_EQ(record()->getCurLevel(), 300);
    ASSERT_EQ(filesStartingWith("gameWorld.dat.bak.corrupt-").size(), 1u);
    EXPECT_EQ(datatest::readAll(path(filesStartingWith("gameWorld.dat.bak.corrupt-")[0])), damaged);
}

// A FIFO hung the start; a link to /dev/zero ran out of memory; 200 MB took seconds.
TEST_F(SaveStoreTest, OddFilesUnderTheSaveNameAreSetAsideAndTheBackupTakesOver) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*make)(const std::string& path);
        // The middle of the expected log line, between the save's path and "; kept aside as".
        const char* line;
    } cases[] = {
        {"FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "is a FIFO, not a file"},
        {"link to /dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "is a character device, not a file"},
        {"200 MB",
         [](const std::string& p) {
             datatest::writeAll(p, "{");
             // Stretches the one-byte file to 200 << 20 = 209,715,200 bytes without writing them;
             // the log calls that 200.0 MB, so its MB is 2^20 bytes.
             ASSERT_EQ(truncate(p.c_str(), 200LL << 20), 0);
         },
         "is 200.0 MB, more than the 4.0 MB such a file can hold"},
        {"folder", [](const std::string& p) { std::filesystem::create_directories(p + "/inside"); },
         "is a folder, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an empty folder: a file set aside by the case before would make the
        // count of corrupt files 2.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        restartAt(datatest::kNoon);
        c.make(savePath());
        writeGoodBackup("from the backup");
        datatest::LogCapture log;
        EXPECT_EQ(record()->getUserName(), "from the backup");
        ASSERT_EQ(log.lines.size(), 1u) << testing::PrintToString(log.lines);
        EXPECT_NE(log.lines[0].find(savePath() + " " + c.line + "; kept aside as " + savePath() + ".corrupt-"),
                  std::string::npos)
            << log.lines[0];
        // Setting aside moves the odd file away, which leaves the name free for the next save to
        // create a regular file.
        EXPECT_FALSE(std::filesystem::exists(savePath()));
        ASSERT_EQ(filesStartingWith("gameWorld.dat.corrupt-").size(), 1u);
        ASSERT_TRUE(save());
        EXPECT_TRUE(std::filesystem::is_regular_file(savePath()));
    }
}

TEST_F(SaveStoreTest, FileModeOfTheSaveIsKeptAcrossSaves) {
    ASSERT_TRUE(save());
    ASSERT_EQ(chmod(savePath().c_str(), 0600), 0);
    record()->setUserName("private");
    ASSERT_TRUE(save());
    // By the second save the backup is a file that the first save wrote, so its mode was carried
    // over and is not just the one set by chmod.
    ASSERT_TRUE(save());
    struct stat st {};
    ASSERT_EQ(stat(savePath().c_str(), &st), 0);
    // 07777 drops the file type bits of st_mode and keeps the permission and special bits.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    ASSERT_EQ(stat(backupPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

}  // namespace
