#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"

// The player's settings and the small counters kept outside the save file: sound switches,
// the daily bonus reference time, the first-launch marker, the previous launch's day and
// the daily reward-video caps. Backed by the settings store ("UserDefault.xml"); values are
// read once when the singleton is made, and the setters change memory only (saveState
// writes them), except the video counters and the launch markers, written when they change.
class TarnConfig : public eng::Ref {
public:
    // Reward videos allowed per local day, for each of the two counters.
    static constexpr int kDailyVideoCap = 20;

    static TarnConfig* sharedConfig();
    // Drops the singleton so that the next sharedConfig() loads again, as a restart would.
    static void purgeForTests();

    virtual int64_t getLastBonusTime() const { return LastBonusTime_; }
    virtual void setLastBonusTime(int64_t v) { LastBonusTime_ = v; }
    virtual bool getLaunchedBefore() const { return LaunchedBefore_; }
    virtual void setLaunchedBefore(bool v) { LaunchedBefore_ = v; }
    virtual bool getMusicOff() const { return MusicOff_; }
    virtual void setMusicOff(bool v) { MusicOff_ = v; }
    virtual bool getEffectOff() const { return EffectOff_; }
    virtual void setEffectOff(bool v) { EffectOff_ = v; }
    virtual bool getNotificationOff() const { return NotificationOff_; }
    virtual void setNotificationOff(bool v) { NotificationOff_ = v; }
    virtual bool getUseIPadAsset() const { return UseIPadAsset_; }
    virtual void setUseIPadAsset(bool v) { UseIPadAsset_ = v; }
    // Day number (UTC days since 1970) of the previous launch; 0 on a first launch.
    virtual int64_t getLastLaunchDate() const { return LastLaunchDate_; }
    virtual void setLastLaunchDate(int64_t v) { LastLaunchDate_ = v; }
    virtual int getDailyGiftCounter() const { return DailyGiftCounter_; }
    virtual void setDailyGiftCounter(int v) { DailyGiftCounter_ = v; }
    virtual int getlaunchCount() const { return launchCount_; }
    virtual void setlaunchCount(int v) { launchCount_ = v; }
    virtual int64_t getShopSalePeriodBegin() const { return ShopSalePeriodBegin_; }
    virtual void setShopSalePeriodBegin(int64_t v) { ShopSalePeriodBegin_ = v; }
    virtual int getSPECIAL_SHOP_PRICE() const { return SPECIAL_SHOP_PRICE_; }
    virtual void setSPECIAL_SHOP_PRICE(int v) { SPECIAL_SHOP_PRICE_ = v; }
    virtual bool getShowAdsOnActive() const { return ShowAdsOnActive_; }
    virtual void setShowAdsOnActive(bool v) { ShowAdsOnActive_ = v; }
    virtual bool getShowDialogAds() const { return ShowDialogAds_; }
    virtual void setShowDialogAds(bool v) { ShowDialogAds_ = v; }
    virtual int getHomeVideoCount() const { return HomeVideoCount_; }
    virtual void setHomeVideoCount(int v) { HomeVideoCount_ = v; }
    // Local midnight of the day HomeVideoCount counts.
    virtual int64_t getHomeVideoCountDate() const { return HomeVideoCountDate_; }
    virtual void setHomeVideoCountDate(int64_t v) { HomeVideoCountDate_ = v; }
    virtual int getRoundOverVideoCount() const { return RoundOverVideoCount_; }
    virtual void setRoundOverVideoCount(int v) { RoundOverVideoCount_ = v; }
    virtual int64_t getRoundOverVideoCountDate() const { return RoundOverVideoCountDate_; }
    virtual void setRoundOverVideoCountDate(int64_t v) { RoundOverVideoCountDate_ = v; }

    bool isLaunchedBefore() const { return LaunchedBefore_; }
    bool isMusicOff() const { return MusicOff_; }
    bool isEffectOff() const { return EffectOff_; }
    bool isNotificationOff() const { return NotificationOff_; }

    // Reads every value and records this launch; on a first launch also starts the bonus
    // clock. Runs once, from sharedConfig().
    void loadState();
    // Writes the sound switches, the bonus time and the other saved properties, and flushes.
    void saveState();

    // Seconds since 1970 of today's local midnight.
    static int64_t getTodayBeginTime();

    // May a reward video be offered now from the home scene or the shop? Starts a new day's
    // count (written at once) when the counted day is over.
    bool homeVideoAllowCheck();
    // The same for the round rewards screen, with its own counter.
    bool roundOverVideoAllowCheck();
    // Counts a watched video when its reward is paid; one finished after midnight counts
    // for the new day.
    void onHomeVideoCompleted();
    void onRoundOverVideoCompleted();

    // The game was last launched on an earlier UTC day.
    bool needShowInterGameInterstitialAd() const;

    // The language of the environment (LC_ALL, LC_MESSAGES, LANG); unset counts as English.
    static bool isEnglishLocale();
    static bool isChineseLocale();

    // Any integer of the settings store; the setter flushes at once.
    int integerForKey(const std::string& key);
    void setIntegerforKey(int value, const std::string& key);

protected:
    TarnConfig() = default;

private:
    bool videoAllowCheck(int& count, int64_t& date, const char* countKey, const char* dateKey);
    void videoCompleted(int& count, int64_t& date, const char* countKey, const char* dateKey);

    int64_t LastBonusTime_ = 0;
    bool LaunchedBefore_ = false;
    bool MusicOff_ = false;
    bool EffectOff_ = false;
    bool NotificationOff_ = false;
    bool UseIPadAsset_ = false;
    int64_t LastLaunchDate_ = 0;
    int DailyGiftCounter_ = 0;
    int launchCount_ = 0;
    int64_t ShopSalePeriodBegin_ = 0;
    int SPECIAL_SHOP_PRICE_ = 99;
    bool ShowAdsOnActive_ = false;
    bool ShowDialogAds_ = false;
    int HomeVideoCount_ = 0;
    int64_t HomeVideoCountDate_ = 0;
    int RoundOverVideoCount_ = 0;
    int64_t RoundOverVideoCountDate_ = 0;
};
