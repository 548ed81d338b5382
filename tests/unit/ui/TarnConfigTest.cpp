/*
 * Exercises the saved configuration: first launch, daily ad limits, switches, damaged files, local
 * midnight and language. Each test works on a settings file in a test data folder and a clock it
 * can set, and restartAt stands for a new program start at a given time. Since setters, counters
 * and loading differ in when they reach the disk, tests compare the running config with one loaded
 * after a restart or with the file read through StoredSettings. The interstitial rule goes by UTC
 * days, while the video limits go by local days.
 */
#include "ui/TarnConfig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/io/SettingsStore.h"
#include "support/DataFolderTest.h"
#include "ui/Utils.h"

namespace {

using datatest::kNoon;

// What the settings file says, read afresh as the next program start would.
class StoredSettings {
public:
    // The shared store is dropped on entry so that reads come from the file, and again on exit so
    // that later code does not inherit this instance.
    StoredSettings() { eng::SettingsStore::resetForTests(); }
    ~StoredSettings() { eng::SettingsStore::resetForTests(); }
    eng::SettingsStore& operator*() { return eng::SettingsStore::getInstance(); }
    eng::SettingsStore* operator->() { return &eng::SettingsStore::getInstance(); }
};

class TarnConfigTest : public datatest::DataFolderTest {
protected:
    // Fetched anew on each call, because a restart replaces the shared config; tests get their
    // pointer again after restartAt.
    TarnConfig* config() { return TarnConfig::sharedConfig(); }
};

// Memory and disk differ on purpose here: the running config still shows the state before this
// launch (launchedBefore false, lastLaunchDate 0), while the file already holds the values for the
// next one.
TEST_F(TarnConfigTest, FirstLaunchMarksTheInstallAndStartsTheBonusClock) {
    TarnConfig* c = config();
    EXPECT_FALSE(c->getLaunchedBefore());  // stays false all run for the first-start grant
    EXPECT_EQ(c->getLastBonusTime(), kNoon);
    EXPECT_FALSE(c->needShowInterGameInterstitialAd());
    EXPECT_EQ(c->getLastLaunchDate(), 0);
    EXPECT_FALSE(c->getMusicOff());
    EXPECT_FALSE(c->getEffectOff());
    EXPECT_EQ(c->getSPECIAL_SHOP_PRICE(), 99);
    EXPECT_EQ(c->getShopSalePeriodBegin(), TarnConfig::getTodayBeginTime());

    // Written to disk at load, not only to memory.
    TarnConfig::purgeForTests();
    StoredSettings stored;
    EXPECT_TRUE(stored->getBoolForKey("launchedBefore", false));
    EXPECT_EQ(stored->getLongForKey("lastBonusTime", 0), kNoon);
    // Stored as a whole number of UTC days since the epoch, not as seconds.
    EXPECT_EQ(stored->getLongForKey("lastLaunchDate", 0), kNoon / 86400);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(stored->getIntegerForKey("homeVideoCount", -1), 0);
}

// Whole UTC days are compared, not elapsed hours: time - time % 86400 is the start of the day,
// adding 86399 gives its last second and adding 86400 the first second of the next. That last one
// counts although less than 24 hours have passed.
TEST_F(TarnConfigTest, InterstitialOnlyWhenTheLastLaunchWasOnAnEarlierUtcDay) {
    struct Case {
        const char* what;
        int64_t secondLaunch;
        bool expected;
    } cases[] = {
        {"same day, later", kNoon + 3600, false},
        {"same UTC day, last second", kNoon - kNoon % 86400 + 86399, false},
        {"next UTC day, first second", kNoon - kNoon % 86400 + 86400, true},
        {"a week later", kNoon + 7 * 86400, true},
    };
    for (const Case& c : cases) {
        restartAt(kNoon);
        // The file goes first and the store's memory after it; otherwise values from the previous
        // case could survive and this would not be a first launch.
        std::filesystem::remove(path("UserDefault.xml"));
        eng::SettingsStore::resetForTests();
        config();  // first launch
        restartAt(c.secondLaunch);
        EXPECT_TRUE(config()->getLaunchedBefore()) << c.what;
        EXPECT_EQ(config()->getLastBonusTime(), kNoon) << c.what;  // not restarted on later launches
        EXPECT_EQ(config()->needShowInterGameInterstitialAd(), c.expected) << c.what;
    }
}

// The day ends at local midnight. In New York, 23:58 is already 03:58 UTC on the next date, so a
// limit tied to UTC days would not reset two minutes later.
TEST_F(TarnConfigTest, TwentiethVideoOfTheDayIsTheLastUntilLocalMidnight) {
    for (const char* zone : {"UTC", "America/New_York"}) {
        datatest::ScopedTimeZone tz(zone);
        std::filesystem::remove(path("UserDefault.xml"));
        // 23:58:00 local time on 12 June 2024.
        restartAt(kNoon);
        // getTodayBeginTime follows the clock, so the clock is first set to kNoon to fix the date.
        // 23 * 3600 + 58 * 60 = 86280 seconds, which leaves 120 until midnight.
        const int64_t lateEvening = TarnConfig::getTodayBeginTime() + 23 * 3600 + 58 * 60;
        restartAt(lateEvening);
        TarnConfig* c = config();
        for (int i = 0; i < 19; ++i) c->onHomeVideoCompleted();
        EXPECT_EQ(c->getHomeVideoCount(), 19) << zone;
        EXPECT_TRUE(c->homeVideoAllowCheck()) << zone << ": the 20th may still start";
        c->onHomeVideoCompleted();
        EXPECT_EQ(c->getHomeVideoCount(), 20) << zone;
        EXPECT_FALSE(c->homeVideoAllowCheck()) << zone;

        eng::WallClock::setOverride(lateEvening + 119);  // 23:59:59
        EXPECT_FALSE(c->homeVideoAllowCheck()) << zone;

        // The clock moves without a restart, so the running config has to notice the new day
        // itself. The check comes before the count is read, and the count is 0 by then.
        eng::WallClock::setOverride(lateEvening + 120);  // midnight
        EXPECT_TRUE(c->homeVideoAllowCheck()) << zone;
        EXPECT_EQ(c->getHomeVideoCount(), 0) << zone;
        EXPECT_EQ(c->getHomeVideoCountDate(), lateEvening + 120) << zone;
        {
            // The reset is on disk at once.
            StoredSettings stored;
            EXPECT_EQ(stored->getIntegerForKey("homeVideoCount", -1), 0) << zone;
            EXPECT_EQ(stored->getLongForKey("homeVideoCountDate", 0), lateEvening + 120) << zone;
        }
    }
}

// No check is made after midnight, so the completion itself must drop the old 20 before adding
// one, which gives 1 and not 21. The stored date is the start of the new day, not the moment five
// seconds later when the video ended.
TEST_F(TarnConfigTest, AVideoFinishedAfterMidnightCountsForTheNewDay) {
    datatest::ScopedTimeZone tz("America/New_York");
    restartAt(kNoon);
    const int64_t midnight = TarnConfig::getTodayBeginTime() + 86400;
    TarnConfig* c = config();
    for (int i = 0; i < 20; ++i) c->onRoundOverVideoCompleted();
    EXPECT_FALSE(c->roundOverVideoAllowCheck());
    eng::WallClock::setOverride(midnight + 5);
    c->onRoundOverVideoCompleted();
    EXPECT_EQ(c->getRoundOverVideoCount(), 1);
    EXPECT_EQ(c->getRoundOverVideoCountDate(), midnight);
}

// Using up the home limit of 20 leaves the round-over count at 3 and still open. Both counts reach
// the disk without saveState, since a restart an hour later finds them unchanged.
TEST_F(TarnConfigTest, HomeAndRoundOverCapsAreIndependentAndSurviveARestart) {
    TarnConfig* c = config();
    for (int i = 0; i < 20; ++i) c->onHomeVideoCompleted();
    for (int i = 0; i < 3; ++i) c->onRoundOverVideoCompleted();
    EXPECT_FALSE(c->homeVideoAllowCheck());
    EXPECT_TRUE(c->roundOverVideoAllowCheck());

    restartAt(kNoon + 3600);
    c = config();
    EXPECT_EQ(c->getHomeVideoCount(), 20);
    EXPECT_EQ(c->getRoundOverVideoCount(), 3);
    EXPECT_FALSE(c->homeVideoAllowCheck());
    EXPECT_TRUE(c->roundOverVideoAllowCheck());

    restartAt(kNoon + 86400);  // the next day: both counters start again at load
    c = config();
    EXPECT_EQ(c->getHomeVideoCount(), 0);
    EXPECT_EQ(c->getRoundOverVideoCount(), 0);
}

// The same changes are made twice: without saveState they are lost at the restart, with it they
// come back. showDialogAds is set as well but returns to false, which shows that it is not among
// the saved values.
TEST_F(TarnConfigTest, SaveStateWritesTheSwitchesAndOnlyTheSavedProperties) {
    auto change = [](TarnConfig* c) {
        c->setMusicOff(true);
        c->setEffectOff(true);
        c->setNotificationOff(true);
        c->setLastBonusTime(1234);
        c->setDailyGiftCounter(7);
        c->setShowAdsOnActive(true);
        c->setShowDialogAds(true);  // read at load only, never written
    };
    change(config());
    restartAt(kNoon + 60);
    EXPECT_FALSE(config()->getMusicOff()) << "setters change memory only";

    change(config());
    config()->saveState();
    restartAt(kNoon + 120);
    TarnConfig* c = config();
    EXPECT_TRUE(c->getMusicOff());
    EXPECT_TRUE(c->getEffectOff());
    EXPECT_TRUE(c->getNotificationOff());
    EXPECT_EQ(c->getLastBonusTime(), 1234);
    EXPECT_EQ(c->getDailyGiftCounter(), 7);
    EXPECT_TRUE(c->getShowAdsOnActive());
    EXPECT_FALSE(c->getShowDialogAds());
    EXPECT_EQ(c->getlaunchCount(), 0);
}

// The value comes before the key in this setter. No saveState is needed, and a key that was never
// set reads as 0.
TEST_F(TarnConfigTest, IntegerKeysAreWrittenAtOnce) {
    config()->setIntegerforKey(42, "OfferType");
    EXPECT_EQ(config()->integerForKey("OfferType"), 42);
    EXPECT_EQ(config()->integerForKey("NeverSet"), 0);
    TarnConfig::purgeForTests();
    StoredSettings stored;
    EXPECT_EQ(stored->getIntegerForKey("OfferType", 0), 42);
}

// The closing tag is cut short, so the file fails as a whole: even the readable musicOff entry
// falls back to false. Loading logs one line and keeps the damaged bytes unchanged in a file with
// a new name.
TEST_F(TarnConfigTest, DamagedSettingsFileReadsDefaultsAndIsKeptAside) {
    datatest::writeAll(path("UserDefault.xml"), "<settings><entry key=\"musicOff\">true</entr");
    // Capture starts before the first config() call, because that call loads the file and writes
    // the log line.
    datatest::LogCapture log;
    TarnConfig* c = config();
    EXPECT_FALSE(c->getMusicOff());
    EXPECT_FALSE(c->getLaunchedBefore());
    EXPECT_EQ(c->getHomeVideoCount(), 0);
    EXPECT_EQ(log.countContaining("UserDefault.xml"), 1u) << testing::PrintToString(log.lines);
    ASSERT_EQ(filesStartingWith("UserDefault.xml.corrupt-").size(), 1u);
    EXPECT_EQ(datatest::readAll(path(filesStartingWith("UserDefault.xml.corrupt-")[0])),
              "<settings><entry key=\"musicOff\">true</entr");
}

// A bad value costs only its own entry: "loud" and "many" fall back to false and 0, while
// effectOff and launchedBefore load as written.
TEST_F(TarnConfigTest, WrongTypeValueReadsItsDefaultWithOneLogLine) {
    datatest::writeAll(path("UserDefault.xml"),
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings version=\"1\">\n"
                       "  <entry key=\"musicOff\">loud</entry>\n"
                       "  <entry key=\"effectOff\">true</entry>\n"
                       "  <entry key=\"homeVideoCount\">many</entry>\n"
                       "  <entry key=\"homeVideoCountDate\">1718150400</entry>\n"
                       "  <entry key=\"launchedBefore\">true</entry>\n"
                       "</settings>\n");
    datatest::LogCapture log;
    TarnConfig* c = config();
    EXPECT_FALSE(c->getMusicOff());
    EXPECT_TRUE(c->getEffectOff());
    EXPECT_TRUE(c->getLaunchedBefore());
    EXPECT_EQ(c->getHomeVideoCount(), 0);
    EXPECT_EQ(log.countContaining("musicOff"), 1u) << testing::PrintToString(log.lines);
    // The key homeVideoCountDate contains this text too, so a complaint about the date would raise
    // the count to 2.
    EXPECT_EQ(log.countContaining("homeVideoCount"), 1u) << testing::PrintToString(log.lines);
}

// Offsets move the result against UTC: New York is four hours behind, 1718150400 + 14400 =
// 1718164800, and Tokyo nine hours ahead, 1718150400 - 32400 = 1718118000. Only the zone changes
// between cases, not the clock.
TEST_F(TarnConfigTest, TodayBeginsAtLocalMidnight) {
    struct Case {
        const char* zone;
        int64_t expected;
    } cases[] = {
        {"UTC", 1718150400},               // 2024-06-12 00:00 UTC
        {"America/New_York", 1718164800},  // 2024-06-12 00:00 EDT (04:00 UTC)
        {"Asia/Tokyo", 1718118000},        // 2024-06-12 00:00 JST (15:00 UTC the day before)
    };
    for (const Case& c : cases) {
        datatest::ScopedTimeZone tz(c.zone);
        EXPECT_EQ(TarnConfig::getTodayBeginTime(), c.expected) << c.zone;
    }
}

// The first variable that is set and not empty decides, in the order LC_ALL, LC_MESSAGES, LANG. So
// zh_TW in LC_MESSAGES beats en_GB in LANG, and an empty LC_ALL is passed over. German is neither
// language, while "C" or nothing at all counts as English.
TEST_F(TarnConfigTest, LocaleFollowsTheEnvironmentsLanguage) {
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    } saved[] = {{"LC_ALL", {}}, {"LC_MESSAGES", {}}, {"LANG", {}}};
    for (Saved& s : saved) {
        // Copied into a string, since the pointer from getenv may not survive the setenv calls
        // below. An empty optional means unset, which differs from set but empty.
        if (const char* v = std::getenv(s.name)) s.value = v;
    }
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        bool english;
        bool chinese;
    } cases[] = {
        {nullptr, nullptr, "en_US.UTF-8", true, false},
        {nullptr, nullptr, "zh_CN.UTF-8", false, true},
        {nullptr, "zh_TW", "en_GB", false, true},
        {"de_DE.UTF-8", "zh_CN", "en_US", false, false},
        {nullptr, nullptr, nullptr, true, false},
        {nullptr, nullptr, "C", true, false},
        {"", nullptr, "zh", false, true},
    };
    for (const Case& c : cases) {
        // Same order as saved[], so one index gives both the name and the value.
        const char* values[] = {c.lcAll, c.lcMessages, c.lang};
        for (int i = 0; i < 3; ++i) {
            if (values[i]) setenv(saved[i].name, values[i], 1);
            else unsetenv(saved[i].name);
        }
        EXPECT_EQ(TarnConfig::isEnglishLocale(), c.english) << (c.lang ? c.lang : "(unset)");
        EXPECT_EQ(TarnConfig::isChineseLocale(), c.chinese) << (c.lang ? c.lang : "(unset)");
    }
    // The environment belongs to the whole process, so it is put back for later tests. The checks
    // above are EXPECT and not ASSERT, so a failed case still reaches this loop.
    for (const Saved& s : saved) {
        if (s.value) setenv(s.name, s.value->c_str(), 1);
        else unsetenv(s.name);
    }
}

}  // namespace
