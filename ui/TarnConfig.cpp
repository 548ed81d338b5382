/*
 * Holds the settings as fields between one load and explicit saves. The first sharedConfig() call
 * runs loadState(), which also writes to the store: today's day number, the first-launch values
 * and any video count whose day is over. Utils::dayCount must therefore be set before that call.
 * The two video counters share videoAllowCheck() and videoCompleted(), each passing its own fields
 * and keys. Their days begin at local midnight, while the launch day is compared through
 * Utils::dayCount.
 */
#include "ui/TarnConfig.h"

#include <cstdlib>
#include <ctime>
#include <string_view>

#include "engine/core/ResetRegistry.h"
#include "engine/io/SettingsStore.h"
#include "ui/SettingsKeys.h"
#include "ui/Utils.h"

namespace {
TarnConfig* g_config = nullptr;

eng::SettingsStore& store() { return eng::SettingsStore::getInstance(); }

// The language part of the first locale variable that is set: "en" of "en_US.UTF-8".
std::string environmentLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        // A variable set to an empty text counts as unset, and the next one is tried.
        if (!v || !*v) continue;
        std::string_view s(v);
        size_t end = s.find_first_of("_.@");
        // With no separator found, the whole value is taken, so "C" gives "c" after lowercasing.
        std::string lang(s.substr(0, end));
        for (char& c : lang) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return lang;
    }
    return {};
}
}  // namespace

TarnConfig* TarnConfig::sharedConfig() {
    if (!g_config) {
        // The pointer is set before loading, so a sharedConfig() call made during the load would
        // get this object and not start a second one.
        g_config = new TarnConfig();
        g_config->loadState();
        eng::ResetRegistry::join("TarnConfig", &TarnConfig::purgeForTests, eng::ResetRegistry::Kind::Launch);
    }
    return g_config;
}

void TarnConfig::purgeForTests() {
    if (g_config) g_config->release();
    g_config = nullptr;
}

void TarnConfig::loadState() {
    eng::SettingsStore& s = store();
    LastBonusTime_ = s.getLongForKey(SettingsKeys::kLastBonusTime, 0);
    LaunchedBefore_ = s.getBoolForKey(SettingsKeys::kLaunchedBefore, false);
    MusicOff_ = s.getBoolForKey(SettingsKeys::kMusicOff, false);
    EffectOff_ = s.getBoolForKey(SettingsKeys::kEffectOff, false);
    NotificationOff_ = s.getBoolForKey(SettingsKeys::kNotificationOff, false);
    // Must be read before today's number is stored below, or this launch would pass for the
    // previous one.
    LastLaunchDate_ = s.getLongForKey(SettingsKeys::kLastLaunchDate, 0);

    // The property keeps the previous launch's day; the store gets today's.
    s.setLongForKey(SettingsKeys::kLastLaunchDate, Utils::dayCount);

    DailyGiftCounter_ = s.getIntegerForKey(SettingsKeys::kDailyGiftCounter, 0);
    launchCount_ = 0;
    ShopSalePeriodBegin_ = s.getLongForKey(SettingsKeys::kShopSalePeriodBegin, 0);
    ShowAdsOnActive_ = s.getBoolForKey(SettingsKeys::kShowAdsOnActive, false);
    ShowDialogAds_ = s.getBoolForKey(SettingsKeys::kShowDialogAds, false);
    SPECIAL_SHOP_PRICE_ = 99;

    // No stored period yet: it starts at today's local midnight, in memory until saveState()
    // writes it.
    if (ShopSalePeriodBegin_ == 0) ShopSalePeriodBegin_ = getTodayBeginTime();

    if (!LaunchedBefore_) {
        // LaunchedBefore stays false in memory for this run. The first-start grant does not rest
        // on it: it is written here, before the grant, and a grant that failed would be lost.
        s.setBoolForKey(SettingsKeys::kLaunchedBefore, true);
        LastBonusTime_ = Utils::getCurrentTime();
        s.setLongForKey(SettingsKeys::kLastBonusTime, LastBonusTime_);
    }

    UseIPadAsset_ = false;

    HomeVideoCountDate_ = s.getLongForKey(SettingsKeys::kHomeVideoCountDate, 0);
    HomeVideoCount_ = s.getIntegerForKey(SettingsKeys::kHomeVideoCount, 0);
    RoundOverVideoCountDate_ = s.getLongForKey(SettingsKeys::kRoundOverVideoCountDate, 0);
    RoundOverVideoCount_ = s.getIntegerForKey(SettingsKeys::kRoundOverVideoCount, 0);

    // Called for their effect, not their answer: counts left from an earlier day drop to 0 before
    // a getter can show them. The dates and counts must be loaded by now.
    homeVideoAllowCheck();
    roundOverVideoAllowCheck();
    s.flush();
}

// Fields overwrite the store here, so a value put under one of these keys by setIntegerforKey() is
// replaced by the field's.
void TarnConfig::saveState() {
    eng::SettingsStore& s = store();
    s.setLongForKey(SettingsKeys::kLastBonusTime, LastBonusTime_);
    s.setBoolForKey(SettingsKeys::kMusicOff, MusicOff_);
    s.setBoolForKey(SettingsKeys::kEffectOff, EffectOff_);
    s.setBoolForKey(SettingsKeys::kNotificationOff, NotificationOff_);
    s.setIntegerForKey(SettingsKeys::kDailyGiftCounter, DailyGiftCounter_);
    s.setIntegerForKey(SettingsKeys::kLaunchCount, launchCount_);
    s.setLongForKey(SettingsKeys::kShopSalePeriodBegin, ShopSalePeriodBegin_);
    s.setBoolForKey(SettingsKeys::kShowAdsOnActive, ShowAdsOnActive_);
    s.flush();
}

int64_t TarnConfig::getTodayBeginTime() {
    std::time_t now = static_cast<std::time_t>(Utils::getCurrentTime());
    std::tm local{};
    // If the local time cannot be had, falls back to UTC midnight: 200000 - 27200 = 172800.
    if (!localtime_r(&now, &local)) return now - now % 86400;
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1;  // let the C library decide, so a DST day still starts at 00:00
    return static_cast<int64_t>(std::mktime(&local));
}

bool TarnConfig::videoAllowCheck(int& count, int64_t& date, const char* countKey, const char* dateKey) {
    int64_t today = getTodayBeginTime();
    // A date of 0, as when nothing is stored, is before today and starts a fresh count. A date
    // later than today, after the clock is set back, keeps its count.
    if (date < today) {
        count = 0;
        date = today;
        eng::SettingsStore& s = store();
        s.setLongForKey(dateKey, date);
        s.setIntegerForKey(countKey, count);
        s.flush();
    }
    // The cap itself is excluded: a count of 19 allows one more video, 20 does not.
    return count < kDailyVideoCap;
}

void TarnConfig::videoCompleted(int& count, int64_t& date, const char* countKey, const char* dateKey) {
    // Rolls the day over first and ignores the answer: 20 videos yesterday become 0, then 1 for
    // today, and a video finished at the cap is still counted. The check has already stored a
    // changed date, so only the count is written below.
    videoAllowCheck(count, date, countKey, dateKey);
    ++count;
    eng::SettingsStore& s = store();
    s.setIntegerForKey(countKey, count);
    s.flush();
}

bool TarnConfig::homeVideoAllowCheck() {
    return videoAllowCheck(HomeVideoCount_, HomeVideoCountDate_, SettingsKeys::kHomeVideoCount,
                           SettingsKeys::kHomeVideoCountDate);
}

bool TarnConfig::roundOverVideoAllowCheck() {
    return videoAllowCheck(RoundOverVideoCount_, RoundOverVideoCountDate_, SettingsKeys::kRoundOverVideoCount,
                           SettingsKeys::kRoundOverVideoCountDate);
}

void TarnConfig::onHomeVideoCompleted() {
    videoCompleted(HomeVideoCount_, HomeVideoCountDate_, SettingsKeys::kHomeVideoCount,
                   SettingsKeys::kHomeVideoCountDate);
}

void TarnConfig::onRoundOverVideoCompleted() {
    videoCompleted(RoundOverVideoCount_, RoundOverVideoCountDate_, SettingsKeys::kRoundOverVideoCount,
                   SettingsKeys::kRoundOverVideoCountDate);
}

bool TarnConfig::needShowInterGameInterstitialAd() const {
    // 0 means no earlier launch is known, so a first launch answers false. With 20000 stored, day
    // 20000 gives false and day 20001 true.
    return LastLaunchDate_ != 0 && LastLaunchDate_ < Utils::dayCount;
}

bool TarnConfig::isEnglishLocale() {
    std::string lang = environmentLanguage();
    // "C" and "POSIX" are the standard's neutral locales, and "C.UTF-8" is also cut to "c".
    return lang.empty() || lang == "c" || lang == "posix" || lang == "en";
}

// The region is cut off, so "zh_CN" and "zh_TW" both match.
bool TarnConfig::isChineseLocale() { return environmentLanguage() == "zh"; }

int TarnConfig::integerForKey(const std::string& key) { return store().getIntegerForKey(key, 0); }

void TarnConfig::setIntegerforKey(int value, const std::string& key) {
    // Only the store changes: a field loaded from the same key keeps its old value.
    store().setIntegerForKey(key, value);
    store().flush();
}
