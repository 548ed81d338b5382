/*
 * Checks that a player's profile can be exported to one file and brought back, using real files in
 * temporary folders. A profile is made of the player record, the settings and the store inventory;
 * exportTo packs them into a text with a version and checksums, and importFrom checks that text
 * before it replaces anything. The tests play and save through the game's own singletons, then
 * call simulateRestart() so that what they read next comes from disk. Refused, failed and killed
 * imports are judged by comparing the folder's contents with a copy taken earlier.
 */
#include "data/ProfileBackup.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/GameData.h"
#include "data/UserInfo.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileCommit.h"
#include "engine/io/FileUtils.h"
#include "platform/StoreInventory.h"
#include "support/DataFolderTest.h"
#include "ui/TarnConfig.h"

namespace fs = std::filesystem;

namespace {

// The three files that make up a profile. Tests that compare only these leave out side files such
// as gameWorld.dat.bak.
const char* const kFiles[] = {"gameWorld.dat", "UserDefault.xml", "StoreInventory.json"};

// Each test has a first data folder (the fixture's) holding a played profile, and a second
// one to bring it into.
class ProfileBackupTest : public datatest::DataFolderTest {
protected:
    void SetUp() override {
        // The base class goes first because the other paths are derived from dir_. other_ ends in
        // a slash so that file names can be appended directly. The backup file lies beside both
        // folders, not inside them, so filesIn() never picks it up.
        DataFolderTest::SetUp();
        other_ = dir_.string() + "-other/";
        fs::remove_all(other_);
        fs::create_directories(other_);
        backupFile_ = dir_.string() + "-backup.json";
    }
    void TearDown() override {
        // The error_code forms do not throw, so a folder that cannot be removed does not keep the
        // base class from cleaning up.
        std::error_code ec;
        fs::remove_all(other_, ec);
        fs::remove(backupFile_, ec);
        DataFolderTest::TearDown();
    }

    // A profile that has played: a name, coins spent, music off, all saved as the game does.
    void playSomething(const std::string& name) {
        TarnConfig* config = TarnConfig::sharedConfig();
        config->setMusicOff(true);
        config->saveState();
        DataManager* dm = DataManager::sharedDataManager();
        dm->getMyData()->setUserName(name);
        // A fatal failure here leaves only this helper, not the test that called it. A new player
        // has 2500 coins, so a profile played once holds 2200.
        ASSERT_TRUE(dm->getMyInfo()->consumeCoin(300));
        ASSERT_TRUE(dm->saveDatas());
    }
    void useFolder(const std::string& dir) {
        eng::FileUtils::getInstance().setWritablePath(dir);
        // The restart makes the game load again, now from the new folder, instead of going on with
        // the player it had in memory.
        datatest::simulateRestart();
    }
    // Maps each file's path relative to dir to its bytes, so that snapshots of two different
    // folders can be compared directly. Subfolders are included: a profile kept aside inside the
    // data folder would show up as extra entries.
    std::map<std::string, std::string> filesIn(const std::string& dir) const {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            if (e.is_regular_file()) out[fs::relative(e.path(), dir).string()] = datatest::readAll(e.path().string());
        }
        return out;
    }
    std::string exportProfile() {
        std::string message;
        EXPECT_TRUE(ProfileBackup::exportTo(backupFile_, message)) << message;
        return datatest::readAll(backupFile_);
    }

    std::string other_, backupFile_;
};

TEST_F(ProfileBackupTest, ExportedProfileComesBackWholeInAnotherFolder) {
    playSomething("Round Trip");
    // Taken before the import, as the bytes the second folder has to end up with.
    std::map<std::string, std::string> played = filesIn(dir_.string());
    exportProfile();

    useFolder(other_);
    std::string message;
    ASSERT_TRUE(ProfileBackup::importFrom(backupFile_, message)) << message;
    EXPECT_EQ(message, "imported the profile from " + backupFile_ + " into " + other_);
    for (const char* f : kFiles) EXPECT_EQ(datatest::readAll(other_ + f), played[f]) << f << " byte for byte";

    // The game reads it back as the same player.
    datatest::simulateRestart();
    EXPECT_EQ(DataManager::sharedDataManager()->getMyData()->getUserName(), "Round Trip");
    EXPECT_EQ(DataManager::sharedDataManager()->getMyInfo()->getTotalCoins(), 2500 - 300);
    EXPECT_TRUE(TarnConfig::sharedConfig()->getMusicOff());
}

TEST_F(ProfileBackupTest, ImportKeepsTheReplacedProfileAsideUnderTheTimeOfTheImport) {
    // The name of the folder kept aside spells out the time of the import, so the time zone is
    // fixed to make the expected name hold on any machine.
    datatest::ScopedTimeZone utc("UTC");
    playSomething("Exported");
    exportProfile();
    // The player goes on and becomes someone else, then brings the old profile back.
    DataManager::sharedDataManager()->getMyData()->setUserName("Replaced");
    ASSERT_TRUE(DataManager::sharedDataManager()->saveDatas());
    ASSERT_TRUE(DataManager::sharedDataManager()->saveDatas());  // leaves a backup too
    std::map<std::string, std::string> replaced = filesIn(dir_.string());
    // Without a backup file here, the later checks that it moved aside would pass without testing
    // anything.
    ASSERT_TRUE(replaced.count("gameWorld.dat.bak"));

    std::string message;
    ASSERT_TRUE(ProfileBackup::importFrom(backupFile_, message)) << message;
    const std::string aside = dir_.string() + "/profile-before-import-20240612-100000";
    EXPECT_NE(message.find("the previous profile is kept in " + aside), std::string::npos) << message;
    std::map<std::string, std::string> kept = filesIn(aside);
    for (const auto& [name, bytes] : replaced) {
        EXPECT_TRUE(kept[name] == bytes) << name << " is kept as it was";
    }
    EXPECT_EQ(kept.size(), replaced.size()) << "every file it replaced, the save's backup included";
    EXPECT_FALSE(fs::exists(path("gameWorld.dat.bak"))) << "the old files' backups went aside with them";

    // A second import in the same second finds the name taken.
    ASSERT_TRUE(ProfileBackup::importFrom(backupFile_, message)) << message;
    EXPECT_TRUE(fs::is_directory(aside + "-2"));
    // Both imports read the same backup file, so the player is still the exported one after the
    // second.
    datatest::simulateRestart();
    EXPECT_EQ(DataManager::sharedDataManager()->getMyData()->getUserName(), "Exported");
}

// What a damaged or foreign file does: nothing. The folder keeps every byte and no folder
// is kept aside.
TEST_F(ProfileBackupTest, DamagedOrForeignFilesAreRefusedWithoutAnyChange) {
    playSomething("Keep Me");
    const std::string good = exportProfile();
    std::map<std::string, std::string> before = filesIn(dir_.string());
    // Replaces the first match only. If the text is not found, the file stays valid, its import
    // succeeds and the case fails, so a change in the export format cannot go unnoticed.
    auto replaceAll = [](std::string s, const std::string& from, const std::string& to) {
        size_t at = s.find(from);
        return at == std::string::npos ? s : s.replace(at, from.size(), to);
    };
    std::string record = datatest::readAll(path("gameWorld.dat"));
    std::string garbled = record;
    garbled[garbled.size() / 2] ^= 0x20;

    // Each case gives the file's contents and the words that must follow the file name in the
    // message. Some edits aim at one check: "Keep Mf" has the same length and is still valid JSON,
    // so only the checksum can notice it, while version 7 must be reported as newer rather than as
    // damage. The picture passes its length of 16 explicitly, because the string would otherwise
    // end at its first zero byte.
    struct Case {
        const char* what;
        std::function<std::string()> file;
        const char* says;
    } cases[] = {
        {"cut short", [&] { return good.substr(0, good.size() / 2); }, "is damaged ("},
        {"a letter of the record changed", [&] { return replaceAll(good, "Keep Me", "Keep Mf"); },
         "is damaged (the record part does not match its checksum)"},
        {"a part missing", [&] { return replaceAll(good, "\"inventory\"", "\"inventorx\""); },
         "is damaged (the store inventory part is missing)"},
        {"no version", [&] { return replaceAll(good, "\"version\"", "\"versiom\""); },
         "is damaged (it has no format version)"},
        {"a newer game's", [&] { return replaceAll(good, "\"version\": 1", "\"version\": 7"); },
         "is a profile of a newer version of the game (format 7; this one reads format 1)"},
        {"a format below the first", [&] { return replaceAll(good, "\"version\": 1", "\"version\": -1"); },
         "is damaged (format -1 is no format this game ever wrote)"},
        {"a save file, not a profile", [&] { return record; }, "is not a Pelora Bingo profile"},
        {"a picture", [] { return std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16); }, "is not a Pelora Bingo profile"},
        {"empty", [] { return std::string(); }, "is not a Pelora Bingo profile"},
        {"another game's JSON", [] { return std::string(R"({"profile": "other-game", "version": 1})"); },
         "is not a Pelora Bingo profile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        datatest::writeAll(backupFile_, c.file());
        std::string message;
        EXPECT_FALSE(ProfileBackup::importFrom(backupFile_, message));
        EXPECT_NE(message.find(backupFile_ + " " + c.says), std::string::npos) << message;
        EXPECT_NE(message.find("the profile in " + dir_.string() + "/ is unchanged"), std::string::npos) << message;
        // Compares the whole tree, so a changed byte, a lost file or an added file all fail.
        EXPECT_TRUE(filesIn(dir_.string()) == before);
    }

    // A part whose checksum was made to fit but whose text is no record is still refused.
    ProfileBackup::Profile p;
    std::string error;
    // Starting from a parsed good profile and writing it again with toText() gives checksums that
    // match the altered parts. That gets past the checksum and reaches the checks on the contents.
    ASSERT_TRUE(ProfileBackup::fromText(good, p, error)) << error;
    p.record = R"({"name": "not a record"})";
    datatest::writeAll(backupFile_, ProfileBackup::toText(p, datatest::kNoon));
    std::string message;
    EXPECT_FALSE(ProfileBackup::importFrom(backupFile_, message));
    EXPECT_NE(message.find("is damaged (the record is damaged (it is not a player record))"), std::string::npos)
        << message;
    // The good record goes back in, so that the settings, cut off in the middle of an element, are
    // the only part at fault.
    p.record = good.substr(0, 0) + record;
    p.settings = "<settings><entry";
    datatest::writeAll(backupFile_, ProfileBackup::toText(p, datatest::kNoon));
    EXPECT_FALSE(ProfileBackup::importFrom(backupFile_, message));
    EXPECT_NE(message.find("the settings is damaged"), std::string::npos) << message;
    EXPECT_TRUE(filesIn(dir_.string()) == before);

    // The start reads a record of at most 4 MB and nothing that lacks the level or the
    // cities: an import of such a record reset the player at the next start.
    const std::string padded = record + std::string((4u << 20) - record.size() + 1, ' ');
    // The second record has a level but no "themesArr", the member under which a record keeps its
    // cities.
    for (const auto& [text, says] : {std::pair<std::string, std::string>{padded, "is larger than a save can be"},
                                     {"{\"curLevel\": 3, \"themes\": {}}", "is not a player record"}}) {
        p.record = text;
        // Removes the broken settings of the previous check, which could otherwise be the reason
        // for the refusal.
        p.settings.reset();
        datatest::writeAll(backupFile_, ProfileBackup::toText(p, datatest::kNoon));
        EXPECT_FALSE(ProfileBackup::importFrom(backupFile_, message));
        EXPECT_NE(message.find(says), std::string::npos) << message.substr(0, 300);
        EXPECT_TRUE(filesIn(dir_.string()) == before);
    }

    datatest::writeAll(backupFile_, garbled);
    EXPECT_FALSE(ProfileBackup::importFrom(dir_.string() + "/no-such-file.json", message));
    EXPECT_NE(message.find("no such file"), std::string::npos) << message;
}

TEST_F(ProfileBackupTest, AFailedWritePutsThePreviousProfileBack) {
    playSomething("Before");
    exportProfile();
    useFolder(other_);
    playSomething("Other");
    // The second folder has its own player by now, so "put back" can be told apart from
    // "imported".
    std::map<std::string, std::string> before = filesIn(other_);
    // The inventory, written last, cannot be: while its new file is being made, a folder
    // takes that file's name.
    const std::string inventory = other_ + "StoreInventory.json";
    const std::string staged = inventory + eng::FileCommit::kStagedSuffix;
    // Acts when the temporary file for the staged inventory is created. The folder it puts under
    // the staged name is not empty, so the finished temporary file cannot be renamed onto it. The
    // is_directory check makes this happen once only.
    eng::setFileStepHook([&](std::string_view step, const std::string& at) {
        if (step == "create" && at.rfind(staged + ".tmp-", 0) == 0 && !fs::is_directory(staged)) {
            fs::create_directories(staged + "/in-the-way");
        }
    });
    std::string message;
    EXPECT_FALSE(ProfileBackup::importFrom(backupFile_, message));
    // The hook refers to local variables of this test, so it must be gone before they are, and
    // before other file work runs.
    eng::setFileStepHook({});
    fs::remove_all(staged);
    EXPECT_NE(message.find("cannot write " + inventory + "; the previous profile is back in place"), std::string::npos)
        << message;
    for (const char* f : kFiles) {
        EXPECT_EQ(datatest::readAll(other_ + f), before[f]) << f;
    }
}

TEST_F(ProfileBackupTest, AnImportKilledAtAnyStepLeavesTheOldProfileOrTheNewOneWhole) {
    playSomething("Imported");
    exportProfile();
    useFolder(other_);
    // Spending 300 and then 100 leaves this player with 2100 coins against 2200 in the imported
    // profile. Name and coins both differ, so a mixture of the two matches neither expected
    // string.
    playSomething("Kept");
    ASSERT_TRUE(DataManager::sharedDataManager()->getMyInfo()->consumeCoin(100));
    ASSERT_TRUE(DataManager::sharedDataManager()->saveDatas());  // leaves a backup too
    datatest::simulateRestart();
    const std::string kept = dir_.string() + "-kept";
    // A failed assertion below returns before the final clean-up, so a copy from an earlier run
    // may still be here.
    fs::remove_all(kept);
    fs::copy(other_, kept, fs::copy_options::recursive);
    // Who the next start finds, and whether the three files are those of one profile.
    auto player = [] {
        DataManager* dm = DataManager::sharedDataManager();
        return dm->getMyData()->getUserName() + " " + std::to_string(dm->getMyInfo()->getTotalCoins());
    };
    const std::string before = player();

    std::set<std::string> outcomes;
    // Each round restores the same starting folder and lets a child process import into it, killed
    // at its n-th file step. Raising n by one each time covers every step in turn; the first round
    // in which the child gets to the end is the last.
    for (int n = 1;; ++n) {
        SCOPED_TRACE("killed before step " + std::to_string(n));
        datatest::simulateRestart();
        fs::remove_all(other_);
        fs::copy(kept, other_, fs::copy_options::recursive);
        // Buffered output would be copied into the child and could be printed twice.
        std::fflush(nullptr);
        pid_t pid = fork();
        if (pid == 0) {
            int steps = 0;
            eng::setFileStepHook([&](std::string_view, const std::string&) {
                // SIGKILL cannot be caught, so nothing is flushed or tidied up, as when the
                // process is killed from outside. The hook runs before the step, so step n itself
                // is not done.
                if (++steps == n) std::raise(SIGKILL);
            });
            std::string message;
            // _Exit ends the child without running exit handlers or static destructors, which
            // belong to the parent's test run. The exit code carries the result of the import.
            std::_Exit(ProfileBackup::importFrom(backupFile_, message) ? 0 : 1);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (!killed) {
            // A child that was not killed must have finished the import; any other signal or exit
            // code is a failure.
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        // This is the parent's first load since the restart at the top of the round, so it stands
        // for the next start of the game. That start also has to settle an interrupted import,
        // which is why the loop below accepts neither staged files nor the intent file.
        const std::string found = player();
        outcomes.insert(found);
        EXPECT_TRUE(found == before || found == "Imported 2200") << found;
        for (const auto& e : fs::directory_iterator(other_)) {
            const std::string name = e.path().filename().string();
            EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name;
            EXPECT_EQ(name.find(eng::FileCommit::kStagedSuffix), std::string::npos) << name;
            EXPECT_NE(name, eng::FileCommit::kIntentName);
        }
        if (!killed) {
            EXPECT_EQ(found, "Imported 2200");
            break;
        }
        // Stops the loop if the child keeps being killed and never gets through.
        ASSERT_LT(n, 200);
    }
    // A kill before the first step leaves the old player and the last round gives the new one. A
    // single outcome would mean that the kills or the import had no effect.
    EXPECT_EQ(outcomes.size(), 2u) << "both profiles were reached";
    fs::remove_all(kept);
}

TEST_F(ProfileBackupTest, ExportNeedsARecordAndTakesTheBackupOfADamagedSave) {
    std::string message;
    // Nothing has been saved in this folder yet, and a refused export must not leave a file
    // behind.
    EXPECT_FALSE(ProfileBackup::exportTo(backupFile_, message));
    EXPECT_NE(message.find("there is no record in"), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(backupFile_));

    playSomething("From The Backup");
    // playSomething() saved once already; this second save is the one that leaves
    // gameWorld.dat.bak.
    ASSERT_TRUE(DataManager::sharedDataManager()->saveDatas());
    const std::string backup = datatest::readAll(path("gameWorld.dat.bak"));
    // A record that breaks off after its first member. The export has to notice this and take the
    // .bak instead, byte for byte.
    datatest::writeAll(path("gameWorld.dat"), "{\"curLevel\": 3, ");
    exportProfile();
    ProfileBackup::Profile p;
    std::string error;
    ASSERT_TRUE(ProfileBackup::fromText(datatest::readAll(backupFile_), p, error)) << error;
    EXPECT_EQ(p.record, backup);

    // Well-formed XML, but with the wrong root element. The settings have no backup to fall back
    // on, so the whole export is refused rather than written without them.
    datatest::writeAll(path("UserDefault.xml"), "<notsettings/>");
    EXPECT_FALSE(ProfileBackup::exportTo(backupFile_, message));
    EXPECT_NE(message.find("the settings in"), std::string::npos) << message;
    EXPECT_NE(message.find("is damaged (no <settings> element) and has no good backup"), std::string::npos) << message;
}

TEST_F(ProfileBackupTest, AbsentPartsStayAbsent) {
    ProfileBackup::Profile p;
    // Only the record is set. Settings and inventory have to come back as absent, not as empty
    // texts.
    p.record = R"({"curLevel": 2, "themesArr": {}})";
    std::string text = ProfileBackup::toText(p, datatest::kNoon);
    ProfileBackup::Profile back;
    std::string error;
    ASSERT_TRUE(ProfileBackup::fromText(text, back, error)) << error;
    EXPECT_EQ(back, p);
    // Gives install() a settings file that the incoming profile has no counterpart for. It must
    // move to the folder kept aside, since leaving it would mix the old player's settings into the
    // new profile.
    datatest::writeAll(path("UserDefault.xml"), "<settings/>");
    std::string aside;
    ASSERT_TRUE(ProfileBackup::install(dir_.string(), back, &aside, error)) << error;
    EXPECT_FALSE(fs::exists(path("UserDefault.xml"))) << "a profile without settings starts with the defaults";
    EXPECT_TRUE(fs::exists(aside + "/UserDefault.xml"));
}

}  // namespace

namespace {

// Outside --data-dir the settings live in the configuration folder: a profile still takes
// them out and puts them back there, also when an older game left them in the data folder.
TEST_F(ProfileBackupTest, SettingsInTheConfigurationFolderTravelWithTheProfile) {
    const std::string config = dir_.string() + "-config/";
    const std::string otherConfig = dir_.string() + "-other-config/";
    // Like useFolder(), but it sets both paths before the restart, so that record and settings are
    // loaded from their separate folders.
    auto useFolders = [](const std::string& data, const std::string& settings) {
        eng::FileUtils::getInstance().setWritablePath(data);
        eng::FileUtils::getInstance().setConfigPath(settings);
        datatest::simulateRestart();
    };
    for (bool leftInTheDataFolder : {false, true}) {
        SCOPED_TRACE(leftInTheDataFolder ? "an older game's settings in the data folder" : "settings moved");
        // The target folders are emptied for each round; otherwise settings imported in the first
        // round could satisfy the checks of the second.
        fs::remove_all(config);
        fs::remove_all(otherConfig);
        fs::remove_all(other_);
        fs::create_directories(other_);
        useFolders(dir_.string(), config);
        playSomething("Apart");
        ASSERT_TRUE(fs::exists(config + "UserDefault.xml"));
        // Puts the settings where an older game kept them, leaving none in the configuration
        // folder. The restart after it makes the game meet them there before the export.
        if (leftInTheDataFolder) fs::rename(config + "UserDefault.xml", dir_.string() + "/UserDefault.xml");
        datatest::simulateRestart();
        exportProfile();

        useFolders(other_, otherConfig);
        std::string message;
        ASSERT_TRUE(ProfileBackup::importFrom(backupFile_, message)) << message;
        EXPECT_FALSE(fs::exists(other_ + "UserDefault.xml")) << "the settings go to the configuration folder";
        EXPECT_TRUE(fs::exists(otherConfig + "UserDefault.xml"));
        datatest::simulateRestart();
        // Music off is the mark playSomething() leaves in the settings, so this shows that their
        // contents came across and not just a file of that name.
        EXPECT_TRUE(TarnConfig::sharedConfig()->getMusicOff());
        EXPECT_EQ(DataManager::sharedDataManager()->getMyData()->getUserName(), "Apart");
        std::error_code ec;
        fs::remove(dir_.string() + "/UserDefault.xml.moved-to-config", ec);
    }
    // These two folders belong to this test alone; the fixture's TearDown removes only the second
    // data folder and the backup file.
    std::error_code ec;
    fs::remove_all(config, ec);
    fs::remove_all(otherConfig, ec);
}

}  // namespace
