#pragma once

// The keys of TarnConfig's values in the settings store ("UserDefault.xml"), each written
// once: loading, saving and the counters written as they change all name their keys
// through these, so a key cannot be read under one spelling and written under another.
// Changing one loses every player's stored value of it. (The support address's key belongs
// to the floor below: SupportEmail::kAddressKey.)
namespace SettingsKeys {

inline constexpr const char* kLastBonusTime = "lastBonusTime";
inline constexpr const char* kLaunchedBefore = "launchedBefore";
inline constexpr const char* kMusicOff = "musicOff";
inline constexpr const char* kEffectOff = "effectOff";
inline constexpr const char* kNotificationOff = "notificationOff";
// The day number of the latest launch.
inline constexpr const char* kLastLaunchDate = "lastLaunchDate";
inline constexpr const char* kDailyGiftCounter = "dailyGiftCounter";
inline constexpr const char* kLaunchCount = "launchCount";
inline constexpr const char* kShopSalePeriodBegin = "shopSalePeriodBegin";
inline constexpr const char* kShowAdsOnActive = "showAdsOnActive";
inline constexpr const char* kShowDialogAds = "showDialogAds";
// The reward-video counters, each with the local midnight of the day it counts.
inline constexpr const char* kHomeVideoCount = "homeVideoCount";
inline constexpr const char* kHomeVideoCountDate = "homeVideoCountDate";
inline constexpr const char* kRoundOverVideoCount = "roundOverVideoCount";
inline constexpr const char* kRoundOverVideoCountDate = "roundOverVideoCountDate";
// The desktop window's placement (WindowSettings): the plain window's size and position in
// window coordinates, its display, and whether it was fullscreen or maximised.
inline constexpr const char* kWindowX = "windowX";
inline constexpr const char* kWindowY = "windowY";
inline constexpr const char* kWindowWidth = "windowWidth";
inline constexpr const char* kWindowHeight = "windowHeight";
inline constexpr const char* kWindowDisplay = "windowDisplay";
inline constexpr const char* kWindowFullscreen = "windowFullscreen";
inline constexpr const char* kWindowMaximized = "windowMaximized";

}  // namespace SettingsKeys
