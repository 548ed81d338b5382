/*
 * Tests the settings store, mostly by one cycle: set values, flush them to UserDefault.xml, drop
 * the store's memory with resetForTests and read them back from disk. Without that reset a getter
 * could answer from memory and prove nothing about the file. The store loads at the first access
 * after a reset, so the tests for damaged, unreadable or odd files put one in place and then ask
 * for a value. The folder comes from the shared FileUtils object, which has to point at a
 * temporary folder before the store is used.
 */
#include "engine/io/SettingsStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <limits>

#include "engine/core/ResetRegistry.h"
#include "engine/core/WallClock.h"
#include "engine/io/FileUtils.h"
#include "support/IoTestSupport.h"

using eng::SettingsStore;

namespace {

// Each test gets its own data folder and a store that has read nothing yet.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::FileUtils::getInstance().setWritablePath(dir_.str());
        SettingsStore::resetForTests();
    }
    void TearDown() override { eng::ResetRegistry::resetEverything(); }
    static SettingsStore& store() { return SettingsStore::getInstance(); }
    std::string filePath() const { return dir_ / "UserDefault.xml"; }

    iotest::TempDir dir_;
};

TEST_F(SettingsStoreTest, ValuesSurviveAFlushAndReload) {
    EXPECT_FALSE(store().hasKey("musicOff"));
    EXPECT_EQ(store().getIntegerForKey("homeVideoCount", 5), 5);
    store().setBoolForKey("musicOff", true);
    store().setBoolForKey("effectOff", false);
    store().setIntegerForKey("homeVideoCount", -19);
    // The largest int64_t has more digits than a double holds exactly, so it survives only if it
    // is never passed through one.
    store().setLongForKey("lastBonusTime", std::numeric_limits<int64_t>::max());
    store().setDoubleForKey("volume", 0.1);
    store().setStringForKey("name", "  <Ann & \"Bo\">  ");
    store().setStringForKey("blank", "");
    store().setIntegerForKey("gone", 1);
    store().removeKey("gone");
    ASSERT_TRUE(store().flush());

    SettingsStore::resetForTests();
    EXPECT_TRUE(store().getBoolForKey("musicOff"));
    // The fallback differs from the stored false, so the answer must come from the file.
    EXPECT_FALSE(store().getBoolForKey("effectOff", true));
    EXPECT_EQ(store().getIntegerForKey("homeVideoCount"), -19);
    EXPECT_EQ(store().getLongForKey("lastBonusTime"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(store().getDoubleForKey("volume"), 0.1);
    EXPECT_EQ(store().getStringForKey("name"), "  <Ann & \"Bo\">  ");
    // An empty value is still a stored value: the key exists and the fallback x is not used.
    EXPECT_TRUE(store().hasKey("blank"));
    EXPECT_EQ(store().getStringForKey("blank", "x"), "");
    EXPECT_FALSE(store().hasKey("gone"));
}

TEST_F(SettingsStoreTest, UnflushedChangesAreNotOnDisk) {
    store().setIntegerForKey("launchCount", 3);
    SettingsStore::resetForTests();
    EXPECT_FALSE(store().hasKey("launchCount"));
    EXPECT_FALSE(std::filesystem::exists(filePath()));
}

TEST_F(SettingsStoreTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* what;
        const char* contents;
    };
    const Case cases[] = {
        {"truncated", "<?xml version=\"1.0\"?>\n<settings version=\"1\">\n  <entry key=\"musicOff\">tr"},
        {"binary junk", "\x01\x02\xff garbage"},
        {"another program's root", "<plist><dict/></plist>"},
        {"empty file", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        iotest::TempDir dir;
        eng::FileUtils::getInstance().setWritablePath(dir.str());
        SettingsStore::resetForTests();
        // The file is written after the reset, which works because the store loads at the first
        // getter call and not at the reset.
        const std::string path = dir.file("UserDefault.xml", c.contents);
        // The clock is fixed because the kept copy is named after the current time, so its full
        // name can be checked.
        eng::WallClock::setOverride(1700000000);
        iotest::LogCapture logs;

        EXPECT_FALSE(store().getBoolForKey("musicOff"));
        EXPECT_EQ(store().getIntegerForKey("homeVideoCount"), 0);
        eng::WallClock::clearOverride();
        // Two getters ran but the damage is reported once: the first call loads, moves the file
        // aside and leaves an empty store for the second.
        ASSERT_EQ(logs.lines.size(), 1u);
        EXPECT_NE(logs.lines[0].find("damaged"), std::string::npos) << logs.lines[0];
        EXPECT_EQ(iotest::readAll(path + ".corrupt-1700000000"), c.contents);

        // The next flush writes a good file beside the kept copy, never over it.
        store().setBoolForKey("musicOff", true);
        ASSERT_TRUE(store().flush());
        SettingsStore::resetForTests();
        EXPECT_TRUE(store().getBoolForKey("musicOff"));
        EXPECT_EQ(iotest::listDir(dir.str()),
                  (std::vector<std::string>{"UserDefault.xml", "UserDefault.xml.corrupt-1700000000"}));
    }
}

TEST_F(SettingsStoreTest, WrongTypeReadsAsTheDefaultWithOneLogLine) {
    dir_.file("UserDefault.xml",
              "<settings version=\"1\">"
              "<entry key=\"homeVideoCount\">abc</entry>"
              "<entry key=\"musicOff\">maybe</entry>"
              "<entry key=\"big\">5000000000</entry>"
              "<entry key=\"volume\">loud</entry>"
              "<entry>no key</entry>"
              "<mystery key=\"x\">1</mystery>"
              "</settings>");
    iotest::LogCapture logs;
    EXPECT_EQ(logs.countContaining("damaged"), 0u);
    for (int i = 0; i < 3; ++i) {
        // Twelve bad reads in all, four in each of three rounds, yet each key complains once. With
        // the entry that has no key, that makes the 5 lines counted below; the unknown mystery
        // element adds none.
        EXPECT_EQ(store().getIntegerForKey("homeVideoCount", 7), 7);
        EXPECT_TRUE(store().getBoolForKey("musicOff", true));
        EXPECT_EQ(store().getIntegerForKey("big", -1), -1);  // too big for an int...
        EXPECT_EQ(store().getDoubleForKey("volume", 0.5), 0.5);
    }
    EXPECT_EQ(store().getLongForKey("big"), 5000000000);  // ...but a good long
    EXPECT_EQ(logs.countContaining("\"homeVideoCount\""), 1u);
    EXPECT_EQ(logs.countContaining("\"musicOff\""), 1u);
    EXPECT_EQ(logs.countContaining("\"big\""), 1u);
    EXPECT_EQ(logs.countContaining("\"volume\""), 1u);
    EXPECT_EQ(logs.countContaining("without a key"), 1u);
    EXPECT_EQ(logs.lines.size(), 5u);

    // Writing a good value ends the complaint, and the file is not kept aside.
    store().setIntegerForKey("homeVideoCount", 2);
    EXPECT_EQ(store().getIntegerForKey("homeVideoCount"), 2);
    EXPECT_FALSE(std::filesystem::exists(filePath() + ".corrupt-0"));
}

TEST_F(SettingsStoreTest, FailedFlushKeepsTheOldFileAndRetriesLater) {
    store().setIntegerForKey("dailyGiftCounter", 1);
    ASSERT_TRUE(store().flush());
    const std::string before = iotest::readAll(filePath());

    iotest::TempDir other;
    eng::FileUtils::getInstance().setWritablePath(other / "gone");
    // Asking for the path makes the folder exist before it is removed, so the flush meets a
    // settled path whose folder is gone.
    eng::FileUtils::getInstance().getWritablePath();
    std::filesystem::remove_all(other / "gone");
    store().setIntegerForKey("dailyGiftCounter", 2);
    iotest::LogCapture logs;
    EXPECT_FALSE(store().flush());
    EXPECT_EQ(logs.lines.size(), 1u);

    // The store isn't reset here, so it still holds the value 2 in memory while the file in dir_
    // still says 1.
    eng::FileUtils::getInstance().setWritablePath(dir_.str());
    EXPECT_EQ(iotest::readAll(filePath()), before);
    ASSERT_TRUE(store().flush());  // still dirty, so the value is written now
    SettingsStore::resetForTests();
    EXPECT_EQ(store().getIntegerForKey("dailyGiftCounter"), 2);
}

}  // namespace

TEST_F(SettingsStoreTest, RelativeDataFolderIsReadBackAfterAFlush) {
    // A data folder given relative to the working folder (as on a command line).
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir_.str());
    eng::FileUtils::getInstance().setWritablePath("player");
    SettingsStore::resetForTests();
    store().setIntegerForKey("launchCount", 7);
    ASSERT_TRUE(store().flush());
    SettingsStore::resetForTests();
    // The results are taken into locals before the working folder is put back, so the expectations
    // run with the process in its former state.
    int launches = store().getIntegerForKey("launchCount");
    std::string where = eng::FileUtils::getInstance().getWritablePath();
    std::filesystem::current_path(previous);
    EXPECT_EQ(launches, 7);
    EXPECT_EQ(where, dir_ / "player/");
}

TEST_F(SettingsStoreTest, AnyTextValueAndKeySurvivesAFlushAndReload) {
    // The control text is split into pieces because b and c are hex digits: written together,
    // \x01b would be read as one escape. Its bytes 1 and 31 are not allowed in XML 1.0, even as
    // character references. An XML reader also changes a raw carriage return, and a raw line break
    // or tab in an attribute, where the keys are stored, so such text needs an encoding that
    // survives.
    const std::pair<std::string, std::string> cases[] = {
        {"control", std::string("a\x01"
                                "b\x1f"
                                "c",
                                5)},
        {"line ends", "one\r\ntwo\rthree\n"},
        {"blanks only", " \t "},
        {"key\nwith\tbreaks", "v"},
        {"utf8", "Zo\xc3\xab \xe2\x82\xac"},
    };
    for (const auto& [key, value] : cases) store().setStringForKey(key, value);
    ASSERT_TRUE(store().flush());
    SettingsStore::resetForTests();
    for (const auto& [key, value] : cases) {
        EXPECT_TRUE(store().hasKey(key)) << key;
        EXPECT_EQ(store().getStringForKey(key), value) << key;
    }
}

namespace {

TEST_F(SettingsStoreTest, UnreadableFileIsKeptAsideNotOverwritten) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads files whatever their permissions";
    const std::string path =
        dir_.file("UserDefault.xml", "<settings version=\"1\"><entry key=\"musicOff\">true</entry></settings>");
    // Taking the file's permissions away blocks reading but not renaming, which on POSIX depends
    // on the folder, so the store can still move it aside.
    std::filesystem::permissions(path, std::filesystem::perms::none);
    eng::WallClock::setOverride(1700000000);
    iotest::LogCapture logs;
    EXPECT_FALSE(store().getBoolForKey("musicOff"));
    eng::WallClock::clearOverride();
    store().setBoolForKey("effectOff", true);
    ASSERT_TRUE(store().flush());
    // Read permission is given back only to let the test look inside the kept copy.
    std::filesystem::permissions(path + ".corrupt-1700000000", std::filesystem::perms::owner_read);
    EXPECT_NE(iotest::readAll(path + ".corrupt-1700000000").find("musicOff"), std::string::npos)
        << "the file that could not be read survives beside the new one";
}

}  // namespace

namespace {

TEST_F(SettingsStoreTest, OddFileUnderTheSettingsNameIsKeptAsideAndTheStoreStarts) {
    // Opening a FIFO for reading normally blocks until a writer opens it, and there is none here,
    // so the store has to look at the file type before it opens the file.
    ASSERT_EQ(mkfifo(filePath().c_str(), 0600), 0);
    eng::WallClock::setOverride(1700000000);
    iotest::LogCapture logs;
    EXPECT_FALSE(store().getBoolForKey("musicOff")) << "no hang on the FIFO";
    eng::WallClock::clearOverride();
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find("is a FIFO, not a file; kept aside as"), std::string::npos) << logs.lines[0];
    store().setBoolForKey("musicOff", true);
    ASSERT_TRUE(store().flush());
    EXPECT_TRUE(std::filesystem::is_regular_file(filePath()));
    EXPECT_TRUE(std::filesystem::is_fifo(filePath() + ".corrupt-1700000000"));
}

}  // namespace

namespace {

// An older game kept the settings in the data folder; they now live in the configuration
// folder and are moved there once, the old copy kept under another name.
TEST(SettingsStoreMoveTest, TheDataFoldersSettingsMoveOnceAndAreNeverLost) {
    // The two texts differ in the one value, so the musicOff answer tells which file was read.
    const std::string oldSettings = "<settings version=\"1\"><entry key=\"musicOff\">true</entry></settings>";
    const std::string newSettings = "<settings version=\"1\"><entry key=\"musicOff\">false</entry></settings>";
    // The data folder must hold exactly the files in dataAfter, both after the first read and
    // after the later flush.
    struct Case {
        const char* what;
        bool inData, inConfig;
        bool musicOff;
        std::vector<std::string> dataAfter;
    } cases[] = {
        {"only the data folder has them", true, false, true, {"UserDefault.xml.moved-to-config"}},
        {"the configuration folder has them already", true, true, false, {"UserDefault.xml"}},
        {"a new player", false, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        iotest::TempDir data, config;
        if (c.inData) data.file("UserDefault.xml", oldSettings);
        if (c.inConfig) config.file("pelora/UserDefault.xml", newSettings);
        eng::FileUtils::getInstance().setWritablePath(data.str());
        // A data folder set by hand carries the settings with it, so the configuration folder is
        // set separately to split the two.
        eng::FileUtils::getInstance().setConfigPath(config.str() + "/pelora");
        SettingsStore::resetForTests();
        // This first read is what triggers the move. In the first case the answer true can only
        // come from the data folder's file, as the configuration folder starts empty.
        EXPECT_EQ(SettingsStore::getInstance().getBoolForKey("musicOff"), c.musicOff);
        EXPECT_EQ(iotest::listDir(data.str()), c.dataAfter);
        if (c.inData) {
            EXPECT_EQ(iotest::readAll(data / c.dataAfter[0]), oldSettings) << "the old copy is kept as it was";
        }

        // Written from now on in the configuration folder only, and read from there.
        SettingsStore::getInstance().setIntegerForKey("homeVideoCount", 3);
        ASSERT_TRUE(SettingsStore::getInstance().flush());
        SettingsStore::resetForTests();
        EXPECT_EQ(SettingsStore::getInstance().getIntegerForKey("homeVideoCount"), 3);
        EXPECT_EQ(SettingsStore::getInstance().getBoolForKey("musicOff"), c.musicOff);
        EXPECT_EQ(iotest::listDir(data.str()), c.dataAfter);
        EXPECT_EQ(iotest::listDir(config / "pelora"), (std::vector<std::string>{"UserDefault.xml"}));
        // No fixture cleans up after this test, so the shared state is reset at the end of each
        // case, before the next one sets its own folders.
        eng::ResetRegistry::resetEverything();
    }
}

}  // namespace
