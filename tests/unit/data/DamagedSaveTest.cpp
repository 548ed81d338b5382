// Saves damaged by hand, by a disk or by a fuzzer: what the start reads of them, what it
// keeps aside, and that a whole backup is never lost to a damaged read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/GameData.h"
#include "data/SaveStore.h"
#include "support/DataFolderTest.h"

namespace {

// The helpers make the text of a whole record and damage one spot of it, so a test knows exactly
// which value was lost and what all the others must still be.
class DamagedSaveTest : public datatest::DataFolderTest {
protected:
    // The record is read from disk on the first call after a restart, not by the restart itself.
    // That is why the tests can open a LogCapture between the two and still see the lines of the
    // load.
    GameData* record() { return DataManager::sharedDataManager()->getMyData(); }
    std::string savePath() const { return path(SaveStore::kFileName); }
    std::string backupPath() const { return savePath() + SaveStore::kBackupSuffix; }

    // A player's whole record: 2,125 experience at the level it earned, 18 pieces in city 1.
    std::string wholeRecord() {
        eng::RefPtr<GameData> d = GameData::create();
        d->setupDefaultWorld();
        d->setUserName("Ada");
        d->setExperiences(2125);
        // Climbs until the next level would need more than 2125 experience or the top is reached.
        // Level and experience must agree, or a correct load would already owe the player a
        // level-up.
        int level = 1;
        while (level < GameData::kMaxLevel && d->getNeededExpForLevel(level + 1) <= 2125) ++level;
        d->setCurLevel(level);
        // The index i % 6 puts three pieces on each of the kinds 0 to 5, which makes the 18 that
        // pieces() adds up again after a load.
        for (int i = 0; i < 18; ++i) d->getThemeByIndex(1)->addACollect(i % 6);
        return d->encodeToJsonText();
    }
    static std::string replaced(std::string text, const std::string& from, const std::string& to) {
        // Only the first match is replaced. When the text is not found the test is marked as
        // failed but goes on with the undamaged text, so later failures of the same case may only
        // follow from this one.
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    }
    static int pieces(GameData* d) {
        int n = 0;
        for (int c : d->getThemeByIndex(1)->getCollectsArr()) n += c;
        return n;
    }
};

TEST_F(DamagedSaveTest, ASaveThatLostValuesGivesWayToABackupThatReadsWhole) {
    const std::string whole = wholeRecord();
    // Each edit leaves the file well-formed JSON, so only the values are lost. Where a value gets
    // another type, the old one moves to a spare member: with level 7, "curLevel": 7 would become
    // "curLevel": "abc", "x": 7.
    struct Case {
        const char* from;
        const char* to;
    } cases[] = {
        {"\"experiences\": 2125", "\"experiences\": 1e300"},
        {"\"experiences\": 2125", "\"experiences\": -2147483648"},
        {"\"curLevel\": ", "\"curLevel\": \"abc\", \"x\": "},
        {"\"themesArr\": {", "\"themesArr\": 5, \"y\": {"},
        {"\"PowerUpXp\": 4", "\"PowerUpXp\": -5"},
        {"\"curValue\": 0", "\"curValue\": -1"},
        {"\"daubRemindExpire\": 0", "\"daubRemindExpire\": -7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        // Every case needs an empty folder: a copy set aside by the case before would make the
        // count of corrupt files below 2 instead of 1.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        const std::string damaged = replaced(whole, c.from, c.to);
        datatest::writeAll(savePath(), damaged);
        datatest::writeAll(backupPath(), whole);
        // Both files must be on disk by now, since the next record() call decides between them.
        // The log is opened after the restart so that it holds this load only.
        datatest::simulateRestart();
        datatest::LogCapture log;
        EXPECT_EQ(record()->getExperiences(), 2125);
        EXPECT_EQ(pieces(record()), 18);
        EXPECT_EQ(log.countContaining("loaded the backup " + backupPath() + ", which reads whole"), 1u)
            << testing::PrintToString(log.lines);
        std::vector<std::string> aside = filesStartingWith("gameWorld.dat.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(datatest::readAll(path(aside[0])), damaged);
        // Saves after this one must still find the whole record somewhere.
        ASSERT_TRUE(DataManager::sharedDataManager()->saveDatas());
        // The second save matters. The first finds no save to keep, because the damaged one was
        // moved aside; the second turns the first one's output into the backup, so the original
        // backup no longer protects the player.
        ASSERT_TRUE(DataManager::sharedDataManager()->saveDatas());
        datatest::simulateRestart();
        EXPECT_EQ(record()->getExperiences(), 2125);
        EXPECT_EQ(pieces(record()), 18);
    }
}

TEST_F(DamagedSaveTest, NumbersOutOfRangeAreReportedAndPulledIn) {
    const std::string whole = wholeRecord();
    struct Case {
        const char* from;
        const char* to;
        const char* line;
        // A plain function pointer is enough for the getters, as the lambdas capture nothing.
        int (*read)(GameData*);
        int expected;
    } cases[] = {
        {"\"experiences\": 2125", "\"experiences\": -2147483648", "\"experiences\" -2147483648 is outside",
         [](GameData* d) { return d->getExperiences(); }, 0},
        {"\"PowerUpXp\": 4", "\"PowerUpXp\": -5", "power-up \"PowerUpXp\" is -5",
         [](GameData* d) { return d->getPUCountByKey("PowerUpXp"); }, 0},
        {"\"curValue\": 0", "\"curValue\": -1", "\"curValue\" is -1",
         [](GameData* d) {
             // Starting at 0 means that only a negative value can change the result, so 0 says
             // that no achievement kept the -1, whichever of them the edit hit.
             int lowest = 0;
             for (const auto& e : d->getMyAchieve()->getMyAchieveDict())
                 lowest = std::min(lowest, e.second->getCurValue());
             return lowest;
         },
         0},
        {"\"daubRemindExpire\": 0", "\"daubRemindExpire\": -7", "\"daubRemindExpire\" -7 is outside",
         [](GameData* d) { return d->getdaubRemindExpire(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        const std::string damaged = replaced(whole, c.from, c.to);
        datatest::writeAll(savePath(), damaged);
        // With no backup to prefer, the damaged save itself is loaded and its bad number replaced,
        // while the untouched file is still copied aside.
        datatest::simulateRestart();
        datatest::LogCapture log;
        EXPECT_EQ(c.read(record()), c.expected);
        EXPECT_EQ(log.countContaining(c.line), 1u) << testing::PrintToString(log.lines);
        ASSERT_EQ(filesStartingWith("gameWorld.dat.corrupt-").size(), 1u) << "no backup: a copy is kept";
        // What the home screen shows of it must be a number it can show.
        EXPECT_GE(record()->getNeededExpForLevel(record()->getCurLevel() + 1) - record()->getExperiences(),
                  std::numeric_limits<int>::min() / 2);
    }
}

// A file without the level or the cities is no record, whatever else it holds.
TEST_F(DamagedSaveTest, AnObjectWithoutTheRecordIsSetAsideAndTheBackupLoaded) {
    const std::string whole = wholeRecord();
    // All three texts parse as JSON objects. The last one has a level but no cities, which shows
    // that one of the two is not enough.
    for (const char* text : {"{}", "{\"userName\": \"x\"}", "{\"curLevel\": 3}"}) {
        for (bool withBackup : {true, false}) {
            SCOPED_TRACE(std::string(text) + (withBackup ? " with a backup" : " alone"));
            std::filesystem::remove_all(dir_);
            std::filesystem::create_directories(dir_);
            datatest::writeAll(savePath(), text);
            if (withBackup) datatest::writeAll(backupPath(), whole);
            datatest::simulateRestart();
            datatest::LogCapture log;
            // The whole record has 2125 experience and a new one has 0, so this number alone tells
            // which of the two was loaded.
            EXPECT_EQ(record()->getExperiences(), withBackup ? 2125 : 0);
            EXPECT_EQ(log.countContaining("is not a player record"), 1u) << testing::PrintToString(log.lines);
            std::vector<std::string> aside = filesStartingWith("gameWorld.dat.corrupt-");
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(datatest::readAll(path(aside[0])), text);
        }
    }
}

// "curLevel": "abc" read as level 1 paid every level-up again at the next check.
TEST_F(DamagedSaveTest, ADamagedLevelNeverPaysLevelUps) {
    const std::string whole = wholeRecord();
    eng::RefPtr<GameData> good = GameData::newGameDataFromJsonText(whole);
    ASSERT_TRUE(good);
    const int earned = good->getCurLevel();
    // If the record had earned only level 1, a load that fell back to level 1 would pass
    // unnoticed.
    ASSERT_GT(earned, 1);
    for (const char* level : {"\"abc\"", "1.5", "-4", "null, \"z\": 0", "{}"}) {
        SCOPED_TRACE(level);
        // The record's own level is the second member of the file, so the first match is the right
        // one. The "z" in the null case takes no part; it only keeps the text valid.
        const std::string damaged =
            replaced(whole, "\"curLevel\": " + std::to_string(earned), std::string("\"curLevel\": ") + level);
        eng::RefPtr<GameData> d = GameData::newGameDataFromJsonText(damaged);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->getCurLevel(), earned);
        // The level is worked out again from the 2125 experience, which is short of the next
        // level, so nothing is owed. From level 1 the same experience would pass one level after
        // another.
        EXPECT_FALSE(d->checkForLevelUp());
    }
}

// Found by the fuzzer: the city's base cash was computed from the index before its check.
TEST_F(DamagedSaveTest, ACityIndexBeyondTheCitiesIsPutInItsPlaceWithoutOverflow) {
    // The two int limits would overflow when multiplied, while 0 and 11 lie just outside the valid
    // places 1 to 10.
    for (const char* index : {"2147483647", "-2147483648", "0", "11"}) {
        SCOPED_TRACE(index);
        const std::string text =
            std::string("{\"curLevel\": 1, \"experiences\": 0, \"themesArr\": {\"\": {\"themeIndex\": ") + index +
            ", \"starCount\": 0, \"isLocked\": false}}}";
        eng::RefPtr<GameData> d = GameData::newGameDataFromJsonText(text);
        ASSERT_TRUE(d);
        // The city is found by its position in the save, and its index is then set to match that
        // position.
        EXPECT_EQ(d->getThemeByIndex(1)->getThemeIndex(), 1);
    }
}

}  // namespace
