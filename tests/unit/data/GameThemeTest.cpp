/*
 * Exercises a city's collection of twelve puzzle pieces: adding pieces, completing the set, the
 * pay for a completion, the folder name of its picture and the JSON it is saved as. Standalone
 * themes are built from cityEntry() and prices(), so the expected amounts follow from the figures
 * in those two helpers. The completion test takes its cities from DataManager instead, because it
 * also checks the player's balance, the next city's lock and the save file. Rewards are read
 * before the level goes up, since the collection level chooses the price row.
 */
#include "data/GameTheme.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataManager.h"
#include "support/DataFolderTest.h"
#include "ui/TarnConfig.h"

namespace {

// Figures go in as text. There is no cash figure among them: the base cash the tests expect, 2 for
// city 3 and 5 for city 10, comes from the index handed to GameTheme::create.
eng::Value cityEntry(const char* name, const char* coins = "10", const char* exps = "5") {
    eng::Value::Dictionary d;
    d.add("ThemeName", name);
    d.add("UnlockLevel", "1");
    d.add("BaseExps", exps);
    d.add("BaseCoins", coins);
    return eng::Value(std::move(d));
}

// Five rows of completion prices; row k pays cash 3 + k, coins 10 × (k + 1), exp k + 1.
GameTheme::CollectsInfo prices() {
    eng::Value::Array rows;
    for (int k = 0; k < 5; ++k) {
        eng::Value::Dictionary row;
        row.add("BaseCashBonus", std::to_string(3 + k));
        row.add("BaseCoinBonus", std::to_string(10 * (k + 1)));
        row.add("BaseExpBonus", std::to_string(k + 1));
        rows.emplace_back(std::move(row));
    }
    // The table is shared and const, so a theme can hold on to it but cannot change the prices.
    // Each call builds a new one.
    return std::make_shared<const eng::Value>(eng::Value(std::move(rows)));
}

class GameThemeTest : public datatest::DataFolderTest {
protected:
    eng::RefPtr<GameTheme> city(int index, const char* name = "LAS VEGAS") {
        return GameTheme::create(index, cityEntry(name), prices());
    }
};

TEST_F(GameThemeTest, NewCityHoldsNothingAndIsLocked) {
    eng::RefPtr<GameTheme> t = city(3);
    EXPECT_EQ(t->getCollectsArr(), std::vector<int>(12, 0));
    EXPECT_EQ(t->getStarCount(), 0);
    EXPECT_EQ(t->getCurCollectLevel(), 0);
    EXPECT_TRUE(t->getIsLocked());
    EXPECT_EQ(t->getBaseCash(), 2);
    EXPECT_EQ(t->getBaseCoin(), 10);
    EXPECT_EQ(t->getBaseExp(), 5);
    EXPECT_EQ(t->getNeededCollectsCount(), 12);
    EXPECT_EQ(t->getNeededCollectsIDArray(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST_F(GameThemeTest, PiecesOutsideZeroToElevenOrInALockedCityChangeNothing) {
    eng::RefPtr<GameTheme> t = city(1);
    t->addACollect(4);
    EXPECT_EQ(t->getCollectsCount(), 0) << "locked";
    // The lock is tested first with a valid id. From here on a refusal can only be due to the id
    // itself.
    t->unLockTheme();
    for (int id : {12, -1, 100}) t->addACollect(id);
    EXPECT_EQ(t->getCollectsArr(), std::vector<int>(12, 0));
    t->addACollect(0);
    t->addACollect(11);
    t->addACollect(11);
    EXPECT_EQ(t->getCollectsArr()[0], 1);
    EXPECT_EQ(t->getCollectsArr()[11], 2);
    // The count is of different pieces held, not of copies: one of piece 0 and two of piece 11
    // make 2.
    EXPECT_EQ(t->getCollectsCount(), 2);
}

TEST_F(GameThemeTest, CompletionPaysLevelsUpOpensTheNextCityAndSaves) {
    TarnConfig::sharedConfig();
    DataManager* manager = DataManager::sharedDataManager();
    GameData* data = manager->getMyData();
    GameTheme* first = data->getThemeByIndex(1);
    // One piece of each kind completes the set; the second copy of piece 0 is a spare that has to
    // survive the completion.
    first->setCollectsArr({2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    ASSERT_TRUE(first->checkForNewLevel());
    // Must be read before haveANewStar(), which raises the level and with it the price row the
    // rewards come from.
    const CollectRewards r = first->getCollectRewards();
    const int coins = manager->getMyInfo()->getTotalCoins();
    const int cash = manager->getMyInfo()->getTotalCashs();

    ASSERT_TRUE(first->haveANewStar());
    // A completion takes one copy of each piece instead of clearing the array, so 2 becomes 1 and
    // 1 becomes 0.
    EXPECT_EQ(first->getCollectsArr(), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(first->getCollectsCount(), 1);
    EXPECT_FALSE(first->checkForNewLevel());
    EXPECT_EQ(first->getStarCount(), 1);
    EXPECT_EQ(first->getCurCollectLevel(), 1);
    EXPECT_EQ(data->getExperiences(), r.exp);
    EXPECT_EQ(manager->getMyInfo()->getTotalCoins(), coins + r.coins);
    EXPECT_EQ(manager->getMyInfo()->getTotalCashs(), cash + r.cash);
    EXPECT_FALSE(data->getThemeByIndex(2)->getIsLocked());
    EXPECT_TRUE(data->getThemeByIndex(3)->getIsLocked());
    // The test itself never calls saveDatas(), so the star can be in the file only because
    // haveANewStar() saved it.
    EXPECT_NE(datatest::readAll(path("gameWorld.dat")).find("\"starCount\": 1"), std::string::npos);

    // Incomplete: nothing happens.
    EXPECT_FALSE(first->haveANewStar());
    EXPECT_EQ(first->getStarCount(), 1);
}

TEST_F(GameThemeTest, FifthCompletionGivesFiveStarsAndLaterOnesRepayTheLastRow) {
    eng::RefPtr<GameTheme> t = city(10);
    t->unLockTheme();
    // Level and stars are the values after a completion; cashPaid and nextStar are read before it.
    // The row paid is therefore the level reached by the previous step: the second step pays row
    // 1, (3 + 1) × 5 / 2 = 10. The level stops at 4 while the stars go on to 5, so the fifth and
    // sixth completions both pay row 4, 7 × 5 / 2 = 17, and only the sixth has no star left to
    // give.
    struct Step {
        int level;
        int stars;
        int cashPaid;
        bool nextStar;
    } steps[] = {
        // cash = half of (3 + row) × base cash 5, truncated
        {1, 1, 7, true}, {2, 2, 10, true}, {3, 3, 12, true}, {4, 4, 15, true}, {4, 5, 17, true}, {4, 5, 17, false},
    };
    for (const Step& s : steps) {
        t->setCollectsArr(std::vector<int>(12, 1));
        CollectRewards r = t->getCollectRewards();
        EXPECT_EQ(r.cash, s.cashPaid) << "completion to level " << s.level << ", " << s.stars << " stars";
        EXPECT_EQ(r.hasNextStar, s.nextStar);
        t->collectLevelUp();
        EXPECT_EQ(t->getCurCollectLevel(), s.level);
        EXPECT_EQ(t->getStarCount(), s.stars);
        EXPECT_EQ(t->getCollectsArr(), std::vector<int>(12, 0));
    }
}

TEST_F(GameThemeTest, CompletionCashIsHalvedWithAFloorOfOne) {
    struct Case {
        int city;
        int cash;
        int coins;
        int exp;
    } cases[] = {{1, 1, 100, 5}, {2, 1, 100, 5}, {3, 3, 100, 5}, {10, 7, 100, 5}};
    // The cities are new, so row 0 applies: coins 10 × 10 = 100 and experience 1 × 5 = 5 whatever
    // the city. Only cash depends on the index: city 3 gets 3 × 2 / 2 = 3, city 10 gets 15 / 2 =
    // 7.
    for (const Case& c : cases) {
        CollectRewards r = city(c.city)->getCollectRewards();
        EXPECT_EQ(r.cash, c.cash) << "city " << c.city;  // half of "BaseCashBonus" 3 × base cash
        EXPECT_EQ(r.coins, c.coins) << "city " << c.city;
        EXPECT_EQ(r.exp, c.exp) << "city " << c.city;
        EXPECT_TRUE(r.hasNextStar);
    }
}

TEST_F(GameThemeTest, ACollectionLevelWithoutAPriceRowPaysNothing) {
    eng::RefPtr<GameTheme> t = city(2);
    datatest::LogCapture log;
    // The rows run from 0 to 4, so 5 is just past the end and -1 just before the start. Each
    // lookup has to leave one line in the log, two in total.
    for (int level : {5, -1}) {
        t->setCurCollectLevel(level);
        CollectRewards r = t->getCollectRewards();
        EXPECT_EQ(r.cash + r.coins + r.exp, 0) << level;
    }
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(GameThemeTest, PuzzleFolderIsTheCapitalsInSmallLetters) {
    struct Case {
        const char* name;
        const char* path;
    } cases[] = {
        {"LAS VEGAS", "lasvegas"},       {"Paris", "p"}, {"GRAND CANYON 2!", "grandcanyon"}, {"", ""}, {"rome", ""},
        {"ST. MORITZ-ÉTÉ", "stmoritzt"},
    };
    // Only A to Z count: small letters, digits, blanks and punctuation drop out, which leaves "p"
    // of "Paris" and nothing of "rome". The accented capitals are dropped too, so only the T
    // between them is kept.
    for (const Case& c : cases) EXPECT_EQ(city(1, c.name)->getPuzzlePath(), c.path) << c.name;
}

TEST_F(GameThemeTest, SavedCityWithFewerThanTwelvePiecesKeepsThemAndWritesTwelve) {
    rapidjson::Document doc;
    doc.Parse(
        "{\"themeIndex\": 2, \"starCount\": 1, \"curCollectLevel\": 1, \"isLocked\": false,"
        " \"propsArr\": {\"\": 4, \"\": 0, \"\": 2, \"\": null, \"\": 9}}");
    ASSERT_FALSE(doc.HasParseError());
    eng::RefPtr<GameTheme> t = GameTheme::createWithJsonAndDicts(&doc, cityEntry("SWITZERLAND"), prices());
    ASSERT_TRUE(t);
    // The 9 after the null is lost, and the array stays at three entries instead of being filled
    // up to twelve on reading.
    EXPECT_EQ(t->getCollectsArr(), (std::vector<int>{4, 0, 2})) << "reading stops at the first null";
    EXPECT_EQ(t->getCollectsCount(), 2);
    EXPECT_FALSE(t->checkForNewLevel());

    datatest::LogCapture log;
    t->addACollect(7);  // no such entry: refused
    EXPECT_EQ(t->getCollectsArr().size(), 3u);
    EXPECT_EQ(log.lines.size(), 1u);
    t->addACollect(1);
    EXPECT_EQ(t->getCollectsArr()[1], 1);

    rapidjson::Document out(rapidjson::kObjectType);
    t->encodeWithJson(out, out.GetAllocator());
    ASSERT_TRUE(out["propsArr"].IsObject());
    std::vector<int> written;
    for (const auto& m : out["propsArr"].GetObject()) {
        EXPECT_EQ(m.name.GetStringLength(), 0u);
        written.push_back(m.value.GetInt());
    }
    // Writing fills the missing places with zeros, so a short save grows to twelve entries the
    // next time it is stored.
    EXPECT_EQ(written, (std::vector<int>{4, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    EXPECT_EQ(GameTheme::createWithJsonAndDicts(nullptr, cityEntry("X"), prices()), nullptr);
}

}  // namespace
