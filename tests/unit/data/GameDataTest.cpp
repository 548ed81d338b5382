/*
 * Tests the player's record through its whole life: the first start, saving, loading good and
 * damaged files, and the rules for levels, cities, boxes, power-ups and achievements. Tests of
 * files write into a folder of their own and go through the shared DataManager, where restartAt
 * drops the loaded record and the next record() call reads the disk again. Tests of rules and
 * parsing build a separate record from defaults or text and touch no save. LevelCurveTest swaps in
 * other content, so that its experience figures don't depend on the game's own.
 */
#include "data/GameData.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "platform/IosUtility.h"
#include "support/DataFolderTest.h"
#include "ui/TarnConfig.h"
#include "ui/Utils.h"

namespace {

using datatest::kNoon;

// The keys come out in stored order, so comparing the lists also checks the order, which the save
// has to preserve.
std::vector<std::string> keysOf(const eng::Value::Dictionary& dict) {
    std::vector<std::string> keys;
    for (const auto& e : dict) keys.push_back(e.first);
    return keys;
}

std::vector<std::string> keysOf(const AchieveNodeDict& dict) { return dict.keys(); }

// A save whose "themesArr" holds n cities; city i has i % 3 stars and is unlocked.
std::string saveWithCities(int n) {
    // Built as text because all cities and pieces share the empty name. Each city gets eleven
    // pieces of 1 and a twelfth equal to its number, so a test can tell which saved city ended up
    // where. With n = 0 the list is an empty object.
    std::string themes;
    for (int i = 1; i <= n; ++i) {
        if (i > 1) themes += ",";
        themes += "\"\": {\"themeIndex\": " + std::to_string(i) +
                  ", \"curCollectLevel\": 0, \"starCount\": " + std::to_string(i % 3) +
                  ", \"isLocked\": false, \"propsArr\": {" +
                  "\"\": 1, \"\": 1, \"\": 1, \"\": 1, \"\": 1, \"\": 1, \"\": 1, \"\": 1, \"\": 1, \"\": 1, \"\": 1, "
                  "\"\": " +
                  std::to_string(i) + "}}";
    }
    return "{\"experiences\": 10, \"curLevel\": 2, \"themesArr\": {" + themes + "}, \"powerUps\": {}}";
}

class GameDataTest : public datatest::DataFolderTest {
protected:
    // Parses without going near the disk. A failure is reported with the parser's error but the
    // null is still returned, so a caller that uses it at once will crash after the report.
    eng::RefPtr<GameData> fromText(const std::string& text) {
        std::string error;
        eng::RefPtr<GameData> data = GameData::newGameDataFromJsonText(text, &error);
        EXPECT_TRUE(data) << error;
        return data;
    }
    // A record of its own, not the one DataManager holds: changing it does not affect what
    // saveDatas() writes.
    eng::RefPtr<GameData> defaultRecord() {
        eng::RefPtr<GameData> data = GameData::create();
        data->setupDefaultWorld();
        return data;
    }
    GameData* record() { return DataManager::sharedDataManager()->getMyData(); }
    std::string savePath() const { return path("gameWorld.dat"); }
};

TEST_F(GameDataTest, FreshInstallStartsAtLevelOneWithCityOneOpenAndTheStartGrant) {
    // Called for its effect, since the result is dropped; the tests that check the start balances
    // make this call first, and again after each restart.
    TarnConfig::sharedConfig();
    GameData* d = record();
    EXPECT_EQ(d->getCurLevel(), 1);
    EXPECT_EQ(d->getExperiences(), 0);
    // Only the range is checked, as the first avatar is not a fixed one.
    EXPECT_GE(d->getAvatarIndex(), 1);
    EXPECT_LE(d->getAvatarIndex(), 11);
    EXPECT_EQ(d->getUserName(), "");
    EXPECT_EQ(d->getdaubRemindExpire(), 0);
    ASSERT_EQ(d->getThemesArr().size(), 10u);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(d->getThemeByIndex(i)->getThemeIndex(), i);
        EXPECT_EQ(d->getThemeByIndex(i)->getIsLocked(), i != 1) << "city " << i;
    }
    EXPECT_EQ(keysOf(d->getPowerUpDict()),
              (std::vector<std::string>{"PowerUpXp", "PowerUpGather", "PowerUpSinRandomDaub"}));
    // Three kinds of power-up with 4 of each.
    EXPECT_EQ(d->getTotalPUCount(), 12);
    EXPECT_EQ(DataManager::sharedDataManager()->getMyInfo()->getTotalCoins(), 2500);
    EXPECT_EQ(DataManager::sharedDataManager()->getMyInfo()->getTotalCashs(), 25);

    // Achievements are listed in their "OrderInDict" order, all at zero.
    const AchieveNodeDict& achieves = d->getMyAchieve()->getMyAchieveDict();
    const eng::Value content = GameData::loadAchievementsFromPlist();
    ASSERT_EQ(achieves.size(), content.size());
    for (size_t i = 0; i < achieves.size(); ++i) {
        // The fallback of -1 equals no position, so an achievement without an "OrderInDict" fails
        // here instead of passing as the first.
        EXPECT_EQ(content[achieves.at(i).first]["OrderInDict"].asInt(-1), static_cast<int>(i));
        EXPECT_EQ(achieves.at(i).second->getCurValue(), 0);
        EXPECT_EQ(achieves.at(i).second->getCurLevel(), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(savePath())) << "a new record waits for the first save";
}

TEST_F(GameDataTest, StartGrantIsPaidOnceAndNotAgainAfterAReinstall) {
    TarnConfig::sharedConfig();
    UserInfo* info = DataManager::sharedDataManager()->getMyInfo();
    ASSERT_EQ(info->getTotalCashs(), 25);
    // Spending all 25 makes a second grant visible: the balance would be 25 after the restart
    // instead of 0.
    EXPECT_TRUE(info->consumeCash(25));
    DataManager::sharedDataManager()->saveDatas();

    restartAt(kNoon + 60);
    TarnConfig::sharedConfig();
    EXPECT_EQ(DataManager::sharedDataManager()->getMyInfo()->getTotalCashs(), 0);
    EXPECT_EQ(DataManager::sharedDataManager()->getMyInfo()->getTotalCoins(), 2500);
    // An amount that is neither 0 nor the grant tells a kept balance from an empty one and from a
    // new grant. No saveDatas() follows, so the store has to keep it without the record being
    // saved.
    DataManager::sharedDataManager()->getMyInfo()->addCash(4);

    // A reinstall loses the settings and the save but the store keeps the balances.
    std::filesystem::remove(path("UserDefault.xml"));
    // With settings and save both gone, only the store's own file can still show that the grant
    // was paid.
    std::filesystem::remove(savePath());
    restartAt(kNoon + 120);
    TarnConfig::sharedConfig();
    EXPECT_EQ(DataManager::sharedDataManager()->getMyInfo()->getTotalCashs(), 4);
    EXPECT_EQ(DataManager::sharedDataManager()->getMyInfo()->getTotalCoins(), 2500);
}

TEST_F(GameDataTest, SavedAndLoadedRecordsAreEqualIncludingTheirOrder) {
    GameData* d = record();
    d->addExp(777);
    d->levelUp();
    // The name holds a letter outside ASCII, quotes and a backslash, so it comes back right only
    // if escaping and reading agree.
    d->setUserName("Zoë \"the dauber\" \\ O'Neil");
    d->setAvatarIndex(11);
    d->addDaubRemindExpire(600);
    d->addAPUByKey("PowerUpWild");  // appended after the default three
    d->addAPUByKey("PowerUpDoubleWin");
    d->addAPUByKey("PowerUpXp");
    d->getThemeByIndex(4)->unLockTheme();
    d->getThemeByIndex(4)->setStarCount(3);
    d->getThemeByIndex(4)->setCurCollectLevel(3);
    d->getThemeByIndex(4)->addACollect(11);
    // This achievement keeps the lowest value, yet its starting 0 must count as "none so far", or
    // 40 could never replace it.
    d->getMyAchieve()->getAValue(40, "BingoUsedNum");
    d->getMyAchieve()->getAValue(25, "TotalDaubs");
    // Taken before saving, so it can be compared with the bytes on disk and with the record loaded
    // from them.
    const std::string before = d->encodeToJsonText();
    const std::vector<std::string> puOrder = keysOf(d->getPowerUpDict());
    const std::vector<std::string> achieveOrder = keysOf(d->getMyAchieve()->getMyAchieveDict());
    ASSERT_TRUE(DataManager::sharedDataManager()->saveDatas());
    EXPECT_EQ(datatest::readAll(savePath()), before);

    restartAt(kNoon + 60);
    GameData* loaded = record();
    // Equal text covers everything that is written, but would not show a value the encoder leaves
    // out. The checks after it therefore read single values from the loaded record.
    EXPECT_EQ(loaded->encodeToJsonText(), before);
    EXPECT_EQ(keysOf(loaded->getPowerUpDict()), puOrder);
    EXPECT_EQ(keysOf(loaded->getMyAchieve()->getMyAchieveDict()), achieveOrder);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(loaded->getThemeByIndex(i)->getThemeIndex(), i);
    EXPECT_EQ(loaded->getUserName(), "Zoë \"the dauber\" \\ O'Neil");
    EXPECT_EQ(loaded->getThemeByIndex(4)->getCollectsArr()[11], 1);
    EXPECT_EQ(loaded->getMyAchieve()->getMyAchieveDict().find("BingoUsedNum")->getCurValue(), 40);
    EXPECT_EQ(loaded->getPUCountByKey("PowerUpXp"), 5);
}

TEST_F(GameDataTest, SaveIsIndentedJsonWithMembersInFileOrder) {
    const std::string text = defaultRecord()->encodeToJsonText();
    std::vector<size_t> at;
    // The first position of each key is collected and the list must be rising. A missing key gives
    // the largest possible position, hence the separate check for each.
    for (const char* key : {"\"experiences\"", "\"curLevel\"", "\"avatarIndex\"", "\"userName\"",
                            "\"daubRemindExpire\"", "\"themesArr\"", "\"myAchieve\"", "\"powerUps\""}) {
        at.push_back(text.find(key));
        EXPECT_NE(at.back(), std::string::npos) << key;
    }
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
    // The exact spacing matters beyond looks: the tests of damaged saves find their values by
    // searching for text such as "experiences": 2125.
    EXPECT_EQ(text.rfind("{\n    \"experiences\": 0,\n    \"curLevel\": 1,", 0), 0u) << text.substr(0, 80);
    // Cities and pieces are members with empty names.
    EXPECT_NE(text.find("\"themesArr\": {\n        \"\": {\n            \"themeIndex\": 1,\n"
                        "            \"curCollectLevel\": 0,\n            \"starCount\": 0,\n"
                        "            \"isLocked\": false,\n            \"propsArr\": {\n                \"\": 0,"),
              std::string::npos);
}

TEST_F(GameDataTest, HandWrittenSaveLoadsAsWritten) {
    // The file has to be in place before the first record() call, which is what reads it.
    std::filesystem::copy_file(datatest::fixturePath("gameWorld-hand.dat"), savePath());
    GameData* d = record();
    EXPECT_EQ(d->getExperiences(), 1234);
    EXPECT_EQ(d->getCurLevel(), 7);
    EXPECT_EQ(d->getAvatarIndex(), 9);
    EXPECT_EQ(d->getUserName(), "Ada");
    EXPECT_EQ(d->getdaubRemindExpire(), 1718200800);

    GameTheme* first = d->getThemeByIndex(1);
    EXPECT_EQ(first->getStarCount(), 2);
    EXPECT_EQ(first->getCurCollectLevel(), 2);
    EXPECT_FALSE(first->getIsLocked());
    EXPECT_EQ(first->getCollectsArr(), (std::vector<int>{1, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 2}));
    // Counts the kinds of which at least one piece is held, here positions 0, 2 and 11, not the 1
    // + 3 + 2 = 6 pieces.
    EXPECT_EQ(first->getCollectsCount(), 3);
    EXPECT_TRUE(d->getThemeByIndex(3)->checkForNewLevel());
    EXPECT_FALSE(d->getThemeByIndex(3)->getIsLocked());
    EXPECT_TRUE(d->getThemeByIndex(4)->getIsLocked());
    EXPECT_EQ(d->getTotalStarCount(), 3);

    EXPECT_EQ(keysOf(d->getPowerUpDict()),
              (std::vector<std::string>{"PowerUpWild", "PowerUpXp", "PowerUpGather", "PowerUpInstantWin"}));
    EXPECT_EQ(d->getTotalPUCount(), 8);

    // The save's achievements keep their order and values; those it lacks follow, at zero.
    const AchieveNodeDict& achieves = d->getMyAchieve()->getMyAchieveDict();
    const eng::Value content = GameData::loadAchievementsFromPlist();
    // The one more is "RetiredAchievement", which is in the save but not in the content.
    ASSERT_EQ(achieves.size(), content.size() + 1);
    EXPECT_EQ(achieves.at(0).first, "TotalDaubs");
    EXPECT_EQ(achieves.at(1).first, "BingoUsedNum");
    EXPECT_EQ(achieves.at(2).first, "RetiredAchievement");
    AchieveNode* daubs = achieves.find("TotalDaubs");
    EXPECT_EQ(daubs->getCurLevel(), 1);
    EXPECT_EQ(daubs->getCurValue(), 150);
    EXPECT_EQ(daubs->getGeneralValue(), 350);
    EXPECT_EQ(daubs->getKind(), AchieveNode::kKindSum);
    EXPECT_EQ(daubs->getName(), content["TotalDaubs"]["Name"].asString());
    AchieveNode* quickest = achieves.find("BingoUsedNum");
    EXPECT_EQ(quickest->getKind(), AchieveNode::kKindLowest);
    EXPECT_TRUE(quickest->isANewAchieve());  // 30 called numbers beats the 45 of level 1
    // The save has no entry for this one, so its levels can only come from the content.
    AchieveNode* added = achieves.find("PlayGameTimes");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->getCurValue(), 0);
    EXPECT_EQ(added->getTotalLevels(), 3);
    // Progress of an achievement the content no longer lists is kept, never claimable.
    EXPECT_EQ(achieves.find("RetiredAchievement")->getGeneralValue(), 9);
    EXPECT_FALSE(achieves.find("RetiredAchievement")->isANewAchieve());

    // Loading what was written gives the same text again.
    const std::string once = d->encodeToJsonText();
    // The hand-written file may be laid out differently from the game's own output, so the
    // comparison starts from the first text the game writes itself.
    EXPECT_EQ(fromText(once)->encodeToJsonText(), once);
}

TEST_F(GameDataTest, AnyNumberOfSavedCitiesLoadsAsTen) {
    struct Case {
        int saved;
    } cases[] = {{0}, {1}, {7}, {10}, {12}};
    for (const Case& c : cases) {
        // A new capture for each case, so that the count at the end belongs to this number of
        // cities.
        datatest::LogCapture log;
        eng::RefPtr<GameData> d = fromText(saveWithCities(c.saved));
        ASSERT_EQ(d->getThemesArr().size(), 10u) << c.saved;
        for (int i = 1; i <= 10; ++i) {
            GameTheme* t = d->getThemeByIndex(i);
            EXPECT_EQ(t->getThemeIndex(), i);
            if (i <= c.saved) {
                EXPECT_EQ(t->getStarCount(), i % 3) << c.saved << " city " << i;
                EXPECT_FALSE(t->getIsLocked()) << c.saved << " city " << i;
                // The last piece equals the city's number, which proves that saved city i was put
                // in place i.
                EXPECT_EQ(t->getCollectsArr()[11], i);
            } else {
                EXPECT_EQ(t->getStarCount(), 0) << c.saved << " city " << i;
                // Cities the save lacks get their defaults, and by default only city 1 is open.
                // With 0 saved cities that must still hold, or the player would have nowhere to
                // play.
                EXPECT_EQ(t->getIsLocked(), i != 1) << c.saved << " city " << i;
                EXPECT_EQ(t->getCollectsArr(), std::vector<int>(12, 0));
            }
        }
        // Twelve saved cities are two too many, but they are reported in one line, not one for
        // each.
        EXPECT_EQ(log.countContaining("more than 10 cities"), c.saved > 10 ? 1u : 0u);
    }
}

TEST_F(GameDataTest, MembersOfTheWrongTypeAreSkippedWithALogLine) {
    datatest::LogCapture log;
    eng::RefPtr<GameData> d = fromText(datatest::readAll(datatest::fixturePath("gameWorld-wrong-types.dat")));
    EXPECT_EQ(d->getExperiences(), 0);
    EXPECT_EQ(d->getCurLevel(), 1);
    // The one good value among the bad ones is kept: a wrong member costs only itself.
    EXPECT_EQ(d->getAvatarIndex(), 4);
    EXPECT_EQ(d->getUserName(), "");
    EXPECT_EQ(d->getdaubRemindExpire(), 0);

    GameTheme* first = d->getThemeByIndex(1);
    EXPECT_EQ(first->getStarCount(), 0);
    EXPECT_EQ(first->getCurCollectLevel(), 1);
    EXPECT_FALSE(first->getIsLocked()) << "city 1 is always open";
    // The list ends up with one entry and is not filled up to 12, so code that reads a fixed
    // position cannot count on it being there after such a load.
    EXPECT_EQ(first->getCollectsArr(), std::vector<int>{1}) << "pieces stop at the first bad one";
    // The number member is skipped; the next city takes place 2 whatever index it claims.
    GameTheme* second = d->getThemeByIndex(2);
    EXPECT_EQ(second->getThemeIndex(), 2);
    // The base cash follows from the place the city was given, 2, and not from the 9 it claims.
    EXPECT_EQ(second->getBaseCash(), 1);
    EXPECT_EQ(second->getStarCount(), 3);
    EXPECT_EQ(second->getCollectsArr(), std::vector<int>(12, 2)) << "a thirteenth piece is refused";
    EXPECT_EQ(d->getThemeByIndex(3)->getStarCount(), 0);
    EXPECT_TRUE(d->getThemeByIndex(3)->getIsLocked());

    EXPECT_EQ(keysOf(d->getPowerUpDict()), std::vector<std::string>{"PowerUpWild"});
    ASSERT_NE(d->getMyAchieve(), nullptr);
    // With the saved achievements unusable, the list is built from the content alone and is
    // complete.
    EXPECT_EQ(d->getMyAchieve()->getMyAchieveDict().size(), GameData::loadAchievementsFromPlist().size());

    // Each loss must be reported once: no line would hide it, and two would point to a value read
    // twice.
    for (const char* what : {"\"experiences\"", "\"curLevel\"", "\"userName\"", "\"starCount\"", "\"isLocked\"",
                             "piece 1", "city 2 of the save is not", "says it is city 9", "more than 12",
                             "\"PowerUpXp\"", "\"PowerUpCoin\"", "\"myAchieve\""}) {
        EXPECT_EQ(log.countContaining(what), 1u) << what << "\n" << testing::PrintToString(log.lines);
    }
}

TEST_F(GameDataTest, UnreadableSaveIsKeptAsideAndTheBackupOrDefaultsTakeItsPlace) {
    const std::string randomBytes = [] {
        std::string b;
        // A fixed seed gives the same bytes in each run, so a failure can be repeated.
        eng::seedRandom(99);
        for (int i = 0; i < 512; ++i) b += static_cast<char>(eng::random32() & 0xff);
        return b;
    }();
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"random bytes", randomBytes},
        {"cut off mid-write", "{\n    \"experiences\": 40,\n    \"curLevel\": 3,\n    \"themesA"},
        {"an array", "[1, 2, 3]"},
        {"blank", "   \n"},
    };
    for (bool withBackup : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (withBackup ? ", with backup" : ", no backup"));
            std::filesystem::remove_all(dir_);
            std::filesystem::create_directories(dir_);
            // Without this the record of the case before would still be loaded and the new file
            // never read. It may come before the files are written, because reading waits for
            // record().
            restartAt(kNoon);
            if (withBackup) {
                eng::RefPtr<GameData> good = defaultRecord();
                good->setUserName("Backup");
                datatest::writeAll(path("gameWorld.dat.bak"), good->encodeToJsonText());
            }
            datatest::writeAll(savePath(), c.bytes);

            datatest::LogCapture log;
            GameData* d = record();
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->getUserName(), withBackup ? "Backup" : "");
            EXPECT_EQ(d->getThemesArr().size(), 10u);
            // Counts the lines that name any of the files, so the problem and what was loaded
            // instead have to fit in one.
            EXPECT_EQ(log.countContaining("gameWorld.dat"), 1u) << testing::PrintToString(log.lines);
            std::vector<std::string> aside = filesStartingWith("gameWorld.dat.corrupt-");
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(datatest::readAll(path(aside[0])), c.bytes);

            // Saving afterwards leaves the kept copy alone.
            ASSERT_TRUE(DataManager::sharedDataManager()->saveDatas());
            // A save that reused the name of the kept copy, or tidied it away, would destroy the
            // only trace of the player's data.
            EXPECT_EQ(datatest::readAll(path(aside[0])), c.bytes);
            if (withBackup) {
                // The damaged file was already moved away, so this first save has no previous file
                // to turn into a backup and must leave the good one as it is.
                EXPECT_NE(datatest::readAll(path("gameWorld.dat.bak")).find("Backup"), std::string::npos);
            }
        }
    }
}

TEST_F(GameDataTest, TextAfterALeadingZeroByteIsKeptAsideNotOverwritten) {
    const char raw[] = "\0{\"experiences\": 900, \"curLevel\": 4}";
    // The length is given because a string made from the bare array would stop at the zero byte
    // and be empty. The 1 taken off is the terminator the compiler adds.
    const std::string bytes(raw, sizeof raw - 1);
    datatest::writeAll(savePath(), bytes);
    datatest::LogCapture log;
    // Level 1 and not the 4 in the text: the file is not read past its zero byte, but it must not
    // pass for an empty one that can be thrown away either.
    EXPECT_EQ(record()->getCurLevel(), 1);
    EXPECT_EQ(log.countContaining("gameWorld.dat"), 1u) << testing::PrintToString(log.lines);
    std::vector<std::string> aside = filesStartingWith("gameWorld.dat.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    // Two saves replace both the save and its backup, after which the copy set aside is the only
    // place left for the old bytes.
    ASSERT_TRUE(DataManager::sharedDataManager()->saveDatas());
    ASSERT_TRUE(DataManager::sharedDataManager()->saveDatas());
    EXPECT_EQ(datatest::readAll(path(aside[0])), bytes);
}

TEST_F(GameDataTest, ValuesOutsideTheirRangeAreClampedWithALogLine) {
    datatest::LogCapture log;
    eng::RefPtr<GameData> d = fromText(datatest::readAll(datatest::fixturePath("gameWorld-out-of-range.dat")));
    // A level of two billion would make every sum over the curve run for minutes.
    EXPECT_EQ(d->getCurLevel(), 300);
    EXPECT_EQ(d->getAvatarIndex(), 11);
    EXPECT_EQ(d->getThemeByIndex(1)->getStarCount(), 5);
    EXPECT_EQ(d->getThemeByIndex(1)->getCurCollectLevel(), 4);
    EXPECT_EQ(d->getThemeByIndex(2)->getStarCount(), 5);
    EXPECT_EQ(d->getThemeByIndex(2)->getCurCollectLevel(), 0);
    EXPECT_EQ(d->getThemeByIndex(3)->getStarCount(), 0);
    // Summed after the clamping: 5 + 5 + 0.
    EXPECT_EQ(d->getTotalStarCount(), 10);
    // The sum stays at the largest int instead of wrapping to a negative number, and so do the
    // single counts when one more is added below.
    EXPECT_EQ(d->getTotalPUCount(), 2147483647);
    d->addAPUByKey("PowerUpXp");
    EXPECT_EQ(d->getPUCountByKey("PowerUpXp"), 2147483647);
    GameTheme* first = d->getThemeByIndex(1);
    first->addACollect(0);
    EXPECT_EQ(first->getCollectsArr()[0], 2147483647);
    EXPECT_EQ(d->getNeededExpForLevel(d->getCurLevel()), d->getNeededExpForLevel(300));
    for (const char* what : {"\"curLevel\"", "\"avatarIndex\"", "city 1: \"starCount\"", "city 1: \"curCollectLevel\"",
                             "city 2: \"starCount\"", "city 2: \"curCollectLevel\"", "city 3: \"starCount\""}) {
        EXPECT_EQ(log.countContaining(what), 1u) << what << "\n" << testing::PrintToString(log.lines);
    }
}

TEST_F(GameDataTest, BackupIsLoadedWhenTheSaveItselfIsMissing) {
    // What a damaged save leaves once it has been moved aside, if the game then stops
    // before its next save succeeds.
    eng::RefPtr<GameData> good = defaultRecord();
    good->setUserName("Backup");
    good->setCurLevel(12);
    // Only the backup is written, so the save is missing rather than damaged and nothing has to be
    // set aside.
    datatest::writeAll(path("gameWorld.dat.bak"), good->encodeToJsonText());
    datatest::LogCapture log;
    EXPECT_EQ(record()->getUserName(), "Backup");
    EXPECT_EQ(record()->getCurLevel(), 12);
    EXPECT_EQ(log.countContaining("gameWorld.dat.bak"), 1u) << testing::PrintToString(log.lines);
    // A player who deleted the save to start over learns why the old record came back.
    EXPECT_EQ(log.countContaining("is missing; restored the record from its backup"), 1u);
    EXPECT_EQ(log.countContaining("to start over, delete both files"), 1u);

    // Two saves later the backup is the record that was loaded, not a new one.
    ASSERT_TRUE(DataManager::sharedDataManager()->saveDatas());
    // After the first save there is no previous file to keep; the second moves that first one to
    // the backup. A new record started by mistake would have replaced the old one here.
    ASSERT_TRUE(DataManager::sharedDataManager()->saveDatas());
    EXPECT_NE(datatest::readAll(path("gameWorld.dat.bak")).find("\"Backup\""), std::string::npos);
}

TEST_F(GameDataTest, DamagedBackupIsKeptAsideTooAndANewRecordStarts) {
    datatest::writeAll(savePath(), "{\"curLevel\": ");
    datatest::writeAll(path("gameWorld.dat.bak"), "not json");
    datatest::LogCapture log;
    EXPECT_EQ(record()->getCurLevel(), 1);
    // One line reports both files, though each is moved aside under its own name.
    EXPECT_EQ(log.lines.size(), 1u) << testing::PrintToString(log.lines);
    EXPECT_EQ(filesStartingWith("gameWorld.dat.corrupt-").size(), 1u);
    ASSERT_EQ(filesStartingWith("gameWorld.dat.bak.corrupt-").size(), 1u);
    EXPECT_EQ(datatest::readAll(path(filesStartingWith("gameWorld.dat.bak.corrupt-")[0])), "not json");
}

TEST_F(GameDataTest, EachSaveKeepsThePreviousFileAsTheBackup) {
    GameData* d = record();
    d->setUserName("first");
    ASSERT_TRUE(DataManager::sharedDataManager()->saveDatas());
    // The first save has nothing before it to keep.
    EXPECT_FALSE(std::filesystem::exists(path("gameWorld.dat.bak")));
    d->setUserName("second");
    ASSERT_TRUE(DataManager::sharedDataManager()->saveDatas());
    EXPECT_NE(datatest::readAll(path("gameWorld.dat.bak")).find("\"first\""), std::string::npos);
    EXPECT_NE(datatest::readAll(savePath()).find("\"second\""), std::string::npos);
    // The prefix also matches temporary files and copies set aside, so 2 means the save and its
    // backup and nothing else.
    EXPECT_EQ(filesStartingWith("gameWorld.dat").size(), 2u) << "no temporary files left";
}

TEST_F(GameDataTest, CrashBetweenWriteAndRenameLeavesTheOldRecord) {
    record()->setUserName("kept");
    ASSERT_TRUE(DataManager::sharedDataManager()->saveDatas());
    const std::string good = datatest::readAll(savePath());
    // What a crash leaves: a half-written temporary beside the untouched old file. Its pid
    // is this process's, as under a pid namespace, where every start has the same pid.
    const std::string leftover = "gameWorld.dat.tmp-" + std::to_string(::getpid()) + "-0";
    // Half of a valid record is text that would not parse, so it would show if the temporary were
    // ever taken for the save.
    datatest::writeAll(path(leftover), good.substr(0, good.size() / 2));
    restartAt(kNoon + 60);
    datatest::LogCapture log;
    EXPECT_EQ(record()->getUserName(), "kept");
    // Swept at load, with one routine line and no warning.
    EXPECT_FALSE(std::filesystem::exists(path(leftover)));
    // Compares the whole log, so a single extra line, such as a warning about the save, fails the
    // test.
    EXPECT_EQ(log.lines, std::vector<std::string>{"AtomicFile: removed 1 stale temporary file of " + savePath()});
    record()->setUserName("next");
    // Saving must still work in a process that has the same pid as the one that left the temporary
    // file behind.
    ASSERT_TRUE(DataManager::sharedDataManager()->saveDatas());
    restartAt(kNoon + 120);
    EXPECT_EQ(record()->getUserName(), "next");
}

TEST_F(GameDataTest, SaveAskedForDuringASaveIsSkipped) {
    GameData* d = record();
    // Stands in for a save under way. The mark is on the record itself, and saveDatas() turns the
    // call down without writing anything.
    d->setIsSaving(true);
    EXPECT_FALSE(DataManager::sharedDataManager()->saveDatas());
    EXPECT_FALSE(std::filesystem::exists(savePath()));
    d->setIsSaving(false);
    EXPECT_TRUE(DataManager::sharedDataManager()->saveDatas());
    // saveDatas() has to clear the mark when it is done, or every later save would be skipped.
    EXPECT_FALSE(d->getIsSaving());
}

// Content with bands chosen so that levels 22 and 39 land where double precision sees a
// fraction that single precision does not.
class LevelCurveTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        eng::FileUtils& files = eng::FileUtils::getInstance();
        std::vector<std::string> roots = files.getResourceRoots();
        // The fixture goes in front so that its content is found before the game's own, while
        // whatever it lacks still comes from the other folders.
        roots.insert(roots.begin(), datatest::fixturePath("curve"));
        files.setResourceRoots(roots);
        // Created last, because the record has to be set up from the bands of the new folder.
        data_ = defaultRecord();
    }
    void TearDown() override {
        // Lets go of the record before the base class takes down what it was built on.
        data_.reset();
        GameDataTest::TearDown();
    }
    eng::RefPtr<GameData> data_;
};

TEST_F(LevelCurveTest, ExperiencePerLevelFollowsTheBandsAndRoundsUpInSinglePrecision) {
    // Fails at once if the game's own content was read instead of the fixture, before a long list
    // of wrong figures could confuse.
    ASSERT_EQ(data_->getUnlockLevels()[2], 20);
    // The rows sit on both sides of each change of factor. The need is rounded up and then
    // multiplied by ten: at level 22 single precision gives 1202 and so 12020, where double would
    // round 1202.0000574 up to 1203 and give 12030. The need also drops where the factor does,
    // from 25190 at level 39 to 2400 at level 40.
    struct Case {
        int level;
        int factor;
        int needed;
    } cases[] = {
        {0, 5, 0},       {1, 5, 50},      {2, 5, 100},     {9, 5, 360},      {10, 6, 470},
        {19, 6, 830},    {20, 77, 11050}, {21, 77, 11540}, {22, 77, 12020},  // 1202.0000574
        {29, 77, 15370}, {30, 97, 19950}, {39, 97, 25190},                   // 2519.0000140
        {40, 9, 2400},   {89, 13, 7030},  {90, 14, 7650},  {299, 14, 22240}, {300, 14, 22300},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(data_->getFactorByLevel(c.level), c.factor) << "level " << c.level;
        EXPECT_EQ(data_->getNeededExpInLevel(c.level), c.needed) << "level " << c.level;
    }
    // The total for a level is the sum of all levels below it: level 3 needs 50 + 100 = 150. The
    // total for 300 therefore leaves out level 300's own 22300.
    struct Total {
        int level;
        int exp;
    } totals[] = {{1, 0}, {2, 50}, {3, 150}, {10, 1900}, {22, 30990}, {300, 3765910}};
    for (const Total& t : totals) EXPECT_EQ(data_->getNeededExpForLevel(t.level), t.exp) << "level " << t.level;
    // Levels below 1 cost nothing, so a negative one yields 0 rather than a negative need.
    EXPECT_EQ(data_->getNeededExpInLevel(-3), 0);
}

TEST_F(LevelCurveTest, LevelUpNeedsTheWholeLevelAndStopsAt300) {
    // Each pair is one point short of the total for the next level and then exactly on it. At 300
    // no amount is enough, since there is no level above.
    struct Case {
        int level;
        int exp;
        bool levelUp;
    } cases[] = {
        {1, 49, false},
        {1, 50, true},
        {2, 149, false},
        {2, 150, true},
        {299, 3765910 - 1, false},
        {299, 3765910, true},
        {300, 2000000000, false},
    };
    for (const Case& c : cases) {
        data_->setCurLevel(c.level);
        data_->setExperiences(c.exp);
        EXPECT_EQ(data_->checkForLevelUp(), c.levelUp) << c.level << " / " << c.exp;
    }
    // The experience is still the 2000000000 of the last case, which the checks below build on.
    data_->setCurLevel(299);
    data_->levelUp();
    EXPECT_EQ(data_->getCurLevel(), 300);
    // Amounts of zero or less are ignored, so experience can't be taken away through addExp.
    data_->addExp(-5);
    data_->addExp(0);
    EXPECT_EQ(data_->getExperiences(), 2000000000);
    data_->addExp(5);
    EXPECT_EQ(data_->getExperiences(), 2000000005);
}

TEST_F(LevelCurveTest, LevelUpNeverPassesTheTopLevel) {
    data_->setCurLevel(300);
    data_->levelUp();
    EXPECT_EQ(data_->getCurLevel(), 300);
}

TEST_F(GameDataTest, ExperienceOfLevelOneIsTenTimesTheFirstBand) {
    eng::RefPtr<GameData> d = defaultRecord();
    // Uses the game's own content, so the figure is read from the bands and not written down here.
    EXPECT_EQ(d->getNeededExpInLevel(1), 10 * d->getBaseExps()[0]);
    for (int level = 1; level <= 300; ++level) EXPECT_EQ(d->getNeededExpInLevel(level) % 10, 0) << level;
}

TEST_F(GameDataTest, DailyLevelCashIsHalfTheLevelsMultipleOfTen) {
    // The level is rounded up to a multiple of ten and halved: 155 becomes 160 and pays 80. Level
    // 0 is paid like level 1, and levels below 0 or above 300 get nothing.
    struct Case {
        int level;
        int cash;
    } cases[] = {{-1, 0},  {0, 5},    {1, 5},     {10, 5},    {11, 10}, {20, 10},
                 {21, 15}, {155, 80}, {291, 150}, {300, 150}, {301, 0}};
    for (const Case& c : cases) EXPECT_EQ(GameData::getDailyLevelCashBonus(c.level), c.cash) << c.level;
}

TEST_F(GameDataTest, CitiesOutsideOneToTenAreNone) {
    eng::RefPtr<GameData> d = defaultRecord();
    // A wrong number gives null and is not moved to the nearest city, so a caller has to check
    // before using the result.
    for (int i : {0, 11, -1, 1000}) EXPECT_EQ(d->getThemeByIndex(i), nullptr) << i;
    EXPECT_NE(d->getThemeByIndex(1), nullptr);
    EXPECT_NE(d->getThemeByIndex(10), nullptr);
}

TEST_F(GameDataTest, ACityWithAStarOpensTheNext) {
    eng::RefPtr<GameData> d = defaultRecord();
    d->getThemeByIndex(1)->setStarCount(1);
    d->getThemeByIndex(4)->setStarCount(2);
    // The last city has no next one, so its stars must change nothing and must not reach past the
    // list.
    d->getThemeByIndex(10)->setStarCount(5);
    datatest::LogCapture log;
    d->haveANewStar();
    // City 4 stays locked although it has stars: only the city after it is opened.
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(d->getThemeByIndex(i)->getIsLocked(), i != 1 && i != 2 && i != 5) << i;
    EXPECT_EQ(log.lines, (std::vector<std::string>{"i = 1 nulocktheme 1", "i = 4 nulocktheme 2"}));
}

TEST_F(GameDataTest, BoxesHoldTheirCountDrawnFromTheirOwnPowerUps) {
    eng::seedRandom(2024);
    // The allowed sets hold power-up numbers, which are also the positions in the counts that
    // buyPU returns and in the keys below.
    struct Case {
        int product;
        int count;
        std::set<int> allowed;
    } cases[] = {
        {1, 3, {1, 3, 5, 6, 10}}, {2, 5, {1, 3, 5, 6, 9, 10, 11}}, {3, 25, {1, 3, 5, 6, 9, 10, 11}},
        {4, 5, {9, 11}},          {5, 20, {7, 8, 9, 11}},
    };
    // The position is the power-up's number. Position 0 has no key and is in none of the allowed
    // sets, so drawing it fails the test.
    const char* keys[] = {"",
                          "PowerUpXp",
                          "PowerUpCoin",
                          "PowerUpGather",
                          "PowerUpCash",
                          "PowerUpSinRandomDaub",
                          "PowerUpDouRandomDaub",
                          "PowerUpTriRandomDaub",
                          "PowerUpWild",
                          "PowerUpInstantWin",
                          "PowerUpDoubleWin",
                          "PowerUpSuperCharge"};
    for (const Case& c : cases) {
        // A new record for each box keeps its stock comparable with the draws added up in total.
        eng::RefPtr<GameData> d = defaultRecord();
        GameData::PowerUpCounts total{};
        // One box might miss a wrong power-up by chance; forty make that unlikely.
        for (int round = 0; round < 40; ++round) {
            const int before = d->getTotalPUCount();
            GameData::PowerUpCounts counts = d->buyPU(c.product);
            int drawn = 0;
            for (size_t k = 0; k < 12; ++k) {
                drawn += counts[k];
                total[k] += counts[k];
                if (counts[k] > 0) {
                    EXPECT_TRUE(c.allowed.count(static_cast<int>(k))) << "box " << c.product << " gave " << k;
                }
            }
            EXPECT_EQ(drawn, c.count);
            EXPECT_EQ(d->getTotalPUCount(), before + c.count);
        }
        // Every drawn power-up went into the stock under its own key.
        for (size_t k = 1; k < 12; ++k) {
            // Numbers 1, 3 and 5 are the three kinds a new record already holds 4 of, so those
            // have to be added to what was drawn.
            const int base = (k == 1 || k == 3 || k == 5) ? 4 : 0;
            EXPECT_EQ(d->getPUCountByKey(keys[k]), base + total[k]) << "box " << c.product << " key " << keys[k];
        }
    }
    eng::RefPtr<GameData> d = defaultRecord();
    // Numbers that are no box give all zeros and leave the stock alone. Product 6 is not among
    // them because it extends the daub alert, which has its own test.
    for (int product : {0, 7, -1}) {
        EXPECT_EQ(d->buyPU(product), GameData::PowerUpCounts{});
        EXPECT_EQ(d->getTotalPUCount(), 12);
    }
}

TEST_F(GameDataTest, PowerUpDrawsFollowTheBoxWeights) {
    eng::seedRandom(5);
    const int draws = 70000;
    std::map<int, int> seen;
    // The argument counts from 0, so 3 means the box that buyPU calls 4.
    for (int i = 0; i < draws; ++i) seen[GameData::getPUIndexByIdx(3)]++;  // box 4: 2 and 5 of 7
    ASSERT_EQ(seen.size(), 2u) << "index 0 has no weight and must never come";
    // The expected counts are 20000 and 50000. Chance moves them by about 120, so 600 leaves room
    // for five times that and still catches a wrong weight.
    EXPECT_NEAR(seen[9], draws * 2 / 7, 600);
    EXPECT_NEAR(seen[11], draws * 5 / 7, 600);
    // Outside the five boxes the answer is 0, which is the number of no power-up.
    EXPECT_EQ(GameData::getPUIndexByIdx(5), 0);
    EXPECT_EQ(GameData::getPUIndexByIdx(-1), 0);
}

TEST_F(GameDataTest, DaubAlertExtendsFromNowOrFromItsEnd) {
    eng::RefPtr<GameData> d = defaultRecord();
    // The alert ended 100 seconds ago. Counting on from that end would give the player 100 seconds
    // too few, so the first extension starts from now.
    d->setdaubRemindExpire(static_cast<int>(kNoon - 100));
    EXPECT_EQ(d->addDaubRemindExpire(14400), kNoon + 14400);
    // Now the end lies ahead, so the next four hours are added to it and the time already paid for
    // is not lost.
    EXPECT_EQ(d->addDaubRemindExpire(14400), kNoon + 28800);
    d->setdaubRemindExpire(0);
    EXPECT_EQ(d->buyPU(6), GameData::PowerUpCounts{});
    d->buyPU(6);
    // Two boxes of 14400 seconds each, the second added to the first. The stock stays at 12, since
    // this product holds no power-ups.
    EXPECT_EQ(d->getdaubRemindExpire(), kNoon + 28800);
    EXPECT_EQ(d->getTotalPUCount(), 12);
}

TEST_F(GameDataTest, PowerUpStockCountsByKey) {
    eng::RefPtr<GameData> d = defaultRecord();
    // Asking for a power-up the player never had gives 0; the key only appears once one is added.
    EXPECT_EQ(d->getPUCountByKey("PowerUpWild"), 0);
    d->addAPUByKey("PowerUpWild");
    d->addAPUByKey("PowerUpWild");
    d->addAPUByKey("PowerUpXp");
    EXPECT_EQ(d->getPUCountByKey("PowerUpWild"), 2);
    EXPECT_EQ(d->getPUCountByKey("PowerUpXp"), 5);
    EXPECT_EQ(d->getTotalPUCount(), 15);
    // A new kind goes to the end, so the order of the kinds already there does not change.
    EXPECT_EQ(keysOf(d->getPowerUpDict()).back(), "PowerUpWild");
}

TEST_F(GameDataTest, AchievementsAreOrderedByTheirPlace) {
    eng::Value::Dictionary in;
    // A null order leaves the member out altogether, which is a different case from a number that
    // doesn't fit.
    auto entry = [](const char* order) {
        eng::Value::Dictionary e;
        if (order) e.add("OrderInDict", order);
        return eng::Value(std::move(e));
    };
    // Added in a mixed order, so the sorted result can't come from the order of adding.
    in.add("c", entry("2"));
    in.add("a", entry("0"));
    in.add("b", entry("1"));
    EXPECT_EQ(keysOf(GameData::sortTheDict(eng::Value(in)).getDictionary()), (std::vector<std::string>{"a", "b", "c"}));

    // A place outside the list, a taken place or none: listed after the rest, never lost.
    in.add("late", entry("9"));
    // "b" already holds place 1 and keeps it, because it was added first. The three that don't fit
    // follow in the order in which they were added.
    in.add("twin", entry("1"));
    in.add("none", entry(nullptr));
    datatest::LogCapture log;
    EXPECT_EQ(keysOf(GameData::sortTheDict(eng::Value(in)).getDictionary()),
              (std::vector<std::string>{"a", "b", "c", "late", "twin", "none"}));
    // One line for each entry that could not be put in a place of its own.
    EXPECT_EQ(log.lines.size(), 3u) << testing::PrintToString(log.lines);
}

}  // namespace

namespace {

TEST_F(GameDataTest, DeliveredPurchasesAreKeptInTheSaveOnlyWhileThereAreAny) {
    eng::RefPtr<GameData> d = defaultRecord();
    const std::string plain = d->encodeToJsonText();
    // The member is left out while the list is empty, so the save of a player without purchases
    // looks as if the feature did not exist.
    EXPECT_EQ(plain.find("deliveredPurchases"), std::string::npos);
    d->addDeliveredPurchase("desktop-4");
    // A repeated id and an empty one are both ignored, which leaves two ids to be read back.
    d->addDeliveredPurchase("desktop-4");
    d->addDeliveredPurchase("");
    d->addDeliveredPurchase("desktop-9");
    eng::RefPtr<GameData> again = fromText(d->encodeToJsonText());
    EXPECT_EQ(again->getDeliveredPurchases(), (std::vector<std::string>{"desktop-4", "desktop-9"}));
    EXPECT_TRUE(again->hasDeliveredPurchase("desktop-9"));
    again->removeDeliveredPurchase("desktop-4");
    again->removeDeliveredPurchase("desktop-9");
    // Once the last id is removed, the text has to match the first one exactly, with no empty list
    // left behind.
    EXPECT_EQ(again->encodeToJsonText(), plain);

    datatest::LogCapture log;
    // Bad entries are dropped one by one, with a line for the 3 and another for the empty id,
    // while "a" is kept.
    eng::RefPtr<GameData> odd = fromText(R"({"deliveredPurchases": ["a", 3, ""], "curLevel": 2})");
    EXPECT_EQ(odd->getDeliveredPurchases(), std::vector<std::string>{"a"});
    EXPECT_EQ(log.countContaining("not a purchase id"), 2u);
    // This text has neither level nor cities and still gives a record here. Refusing such a file
    // is left to the loading from disk, not to the parsing of text.
    eng::RefPtr<GameData> notAList = fromText(R"({"deliveredPurchases": "a"})");
    EXPECT_TRUE(notAList->getDeliveredPurchases().empty());
}

}  // namespace
