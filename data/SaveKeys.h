#pragma once

// The member names of the save file "gameWorld.dat", each written once: the readers and the
// writers of the record, its cities and its achievements all name members through these, so
// a key cannot be spelled one way when saved and another when loaded. Changing one strands
// every existing save's value of it. (Arrays, so that the JSON writer takes them as
// constant strings without copying.)
namespace SaveKeys {

// The record (GameData).
inline constexpr char kExperiences[] = "experiences";
// Also the level member of each achievement.
inline constexpr char kCurLevel[] = "curLevel";
inline constexpr char kAvatarIndex[] = "avatarIndex";
inline constexpr char kUserName[] = "userName";
inline constexpr char kDaubRemindExpire[] = "daubRemindExpire";
inline constexpr char kThemesArr[] = "themesArr";
inline constexpr char kMyAchieve[] = "myAchieve";
inline constexpr char kPowerUps[] = "powerUps";
// The ids of the store purchases whose goods the record holds.
inline constexpr char kDeliveredPurchases[] = "deliveredPurchases";

// A city (GameTheme), one object of "themesArr".
inline constexpr char kThemeIndex[] = "themeIndex";
inline constexpr char kCurCollectLevel[] = "curCollectLevel";
inline constexpr char kStarCount[] = "starCount";
inline constexpr char kIsLocked[] = "isLocked";
inline constexpr char kPropsArr[] = "propsArr";

// An achievement's progress (AchieveNode), by name inside "myAchieve"; kCurLevel as well.
inline constexpr char kCurValue[] = "curValue";
inline constexpr char kGeneralValue[] = "generalValue";

}  // namespace SaveKeys
