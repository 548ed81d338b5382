#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/AchieveSystem.h"
#include "data/GameTheme.h"
#include "data/JSONCoding.h"
#include "data/PowerUpConfig.h"
#include "data/SaveStore.h"
#include "engine/core/Create.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/io/Value.h"

// The player record: level and experience, avatar and name, the ten cities, the
// achievements, the power-ups owned and the end of the daub-alert period. It is kept as the
// JSON save file "gameWorld.dat" in the writable folder, through SaveStore (its members are
// named in SaveKeys). The currency balances are not here (see UserInfo).
class GameData : public eng::Ref, public JSONCoding {
public:
    static constexpr int kThemeCount = 10;
    static constexpr int kMaxLevel = 300;
    // Power-up indices 0 to 11, 0 meaning none.
    static constexpr int kPowerUpSlots = kPowerUpCount + 1;
    static constexpr const char* kSaveFileName = SaveStore::kFileName;
    using PowerUpCounts = std::array<int, kPowerUpSlots>;

    ENG_CREATE_FUNC(GameData)
    bool init() { return true; }

    // The record from the save file, or a new default record when there is none. A file
    // that does not parse is kept aside; the backup is tried before the defaults.
    // (SaveStore::load.)
    static GameData* newGameDataFromFile();
    // The record from one file; a default record when it is empty or unreadable, nullptr
    // when it holds text that does not parse as a JSON object. (SaveStore::loadFile.)
    static GameData* loadDataFromFileImp(const std::string& path);
    // The record from save-file text, without touching the disk; nullptr (and the reason in
    // error) when it does not parse as a JSON object. Empty text gives a default record.
    static GameData* newGameDataFromJsonText(std::string_view text, std::string* error = nullptr);
    // Writes the record atomically through SaveStore, keeping the previous file as the
    // backup. A save asked for while one is being written is skipped. fsync false is for
    // measurements only.
    static bool saveData2File(GameData* data, bool fsync = true);
    // The save-file text of the record: indented JSON, members in file order.
    std::string encodeToJsonText();

    // A fresh install: level 1, a random avatar, city 1 open, four each of three power-ups.
    void setupDefaultWorld();

    static std::string getGameSavingFilePath();
    // Something stands under the name; it may be no regular file (SaveStore reads only those).
    static bool isFileExist(const std::string& path);
    // The array in a property-list file found through the search paths; empty when the
    // file is missing or holds something else.
    static std::shared_ptr<const eng::Value> loadArrayFromPlist(const std::string& name);
    // The dictionary of "GameAchievements.plist"; an empty dictionary when missing.
    static eng::Value loadAchievementsFromPlist();
    // The same entries, inserted in the order of their "OrderInDict" positions. Entries
    // whose position is missing, out of range or taken follow in content order.
    static eng::Value sortTheDict(const eng::Value& dict);
    // Takes "UnlockLevel" and "BaseExps" of the first ten cities into the level tables.
    void fillAllThemeInfoWithArr(const eng::Value& arr);

    virtual bool getIsSaving() const { return IsSaving_; }
    virtual void setIsSaving(bool saving) { IsSaving_ = saving; }
    virtual int getAvatarIndex() const { return AvatarIndex_; }
    virtual void setAvatarIndex(int index) { AvatarIndex_ = index; }
    virtual int getCurLevel() const { return CurLevel_; }
    virtual int getExperiences() const { return Experiences_; }
    virtual const std::vector<eng::RefPtr<GameTheme>>& getThemesArr() const { return ThemesArr_; }
    // Power-up key to count owned, in insertion order; every value is an integer.
    virtual eng::Value::Dictionary& getPowerUpDict() { return PowerUpDict_; }
    virtual const eng::Value::Dictionary& getPowerUpDict() const { return PowerUpDict_; }
    virtual AchieveSystem* getMyAchieve() const { return MyAchieve_.get(); }
    virtual const GameTheme::CollectsInfo& getCollectsInfoArr() const { return CollectsInfoArr_; }
    virtual void setCollectsInfoArr(GameTheme::CollectsInfo arr) { CollectsInfoArr_ = std::move(arr); }
    virtual const std::string& getUserName() const { return UserName_; }
    virtual void setUserName(const std::string& name) { UserName_ = name; }

    int getdaubRemindExpire() const { return daubRemindExpire_; }
    void setdaubRemindExpire(int expiry) { daubRemindExpire_ = expiry; }
    // The level tables from "ThemeInfo.plist", city 1 first.
    const std::array<int, kThemeCount>& getUnlockLevels() const { return unlockLevels_; }
    const std::array<int, kThemeCount>& getBaseExps() const { return baseExps_; }
    // For tools and tests that need a record in a given state.
    void setCurLevel(int level) { CurLevel_ = level; }
    void setExperiences(int exp) { Experiences_ = exp; }

    bool initWithJson(const JsonValue* node) override;
    void encodeWithJson(JsonValue& node, JsonAllocator& allocator) override;

    // City 1 to 10, or nullptr outside the cities that exist.
    GameTheme* getThemeByIndex(int index) const;
    int getTotalStarCount() const;
    // Every city with at least one star unlocks the next one.
    void haveANewStar();

    int getTotalPUCount() const;
    int getPUCountByKey(const std::string& key) const;
    void addAPUByKey(const std::string& key);
    // Opens a bought power-up box (products 1 to 5) and answers how many of each power-up
    // index it held; product 6 adds four hours of daub alert instead.
    PowerUpCounts buyPU(int productId);
    // A power-up index drawn with the weights of box 0 to 4 (product id - 1); 0 for any
    // other box.
    static int getPUIndexByIdx(int box);
    // The daub alert ends seconds after the later of now and its current end; answers it.
    int addDaubRemindExpire(int seconds);

    // The store purchases whose goods this record holds: a purchase delivered again after a
    // restart (the store had not heard that it was kept) is recognised and not paid twice.
    bool hasDeliveredPurchase(const std::string& purchaseId) const;
    void addDeliveredPurchase(const std::string& purchaseId);
    void removeDeliveredPurchase(const std::string& purchaseId);
    const std::vector<std::string>& getDeliveredPurchases() const { return deliveredPurchases_; }

    void addExp(int n);
    // Experience needed within level L, a multiple of 10.
    int getNeededExpInLevel(int level) const;
    // Total experience at which level L begins.
    int getNeededExpForLevel(int level) const;
    // Base experience of the level's band (the last city whose unlock level it reached).
    int getFactorByLevel(int level) const;
    bool checkForLevelUp() const;
    // The highest level the experience has paid for.
    int levelReachedWith(int experiences) const;
    void levelUp();
    // The daily bonus cash of a level: half of its multiple of 10 at or above, 0 above 300.
    static int getDailyLevelCashBonus(int level);

protected:
    GameData() = default;

private:
    int levelBand(int level) const;
    void readThemes(const JsonValue& themes, const eng::Value& themeInfo);
    void fillMissingThemes(const eng::Value& themeInfo);
    void readDeliveredPurchases(const JsonValue& list);

    bool IsSaving_ = false;
    int AvatarIndex_ = 1;
    int CurLevel_ = 1;
    int Experiences_ = 0;
    std::vector<eng::RefPtr<GameTheme>> ThemesArr_;
    eng::Value::Dictionary PowerUpDict_;
    eng::RefPtr<AchieveSystem> MyAchieve_;
    GameTheme::CollectsInfo CollectsInfoArr_;
    std::string UserName_;
    int daubRemindExpire_ = 0;
    std::vector<std::string> deliveredPurchases_;
    std::array<int, kThemeCount> unlockLevels_{};
    std::array<int, kThemeCount> baseExps_{};
};
