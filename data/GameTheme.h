#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/CollectRewards.h"
#include "data/JSONCoding.h"
#include "engine/core/Ref.h"
#include "engine/io/Value.h"

// One city: its fixed description from "ThemeInfo.plist" and the state the save file keeps
// (lock, stars, collection level and the copies held of its twelve pieces).
class GameTheme : public eng::Ref {
public:
    static constexpr int kPieceCount = 12;
    // Collection levels run 0 to 4; the fifth completion and later ones stay at 4.
    static constexpr int kTopCollectLevel = 4;
    // The "CollectsInfo.plist" array, shared by the record and every city.
    using CollectsInfo = std::shared_ptr<const eng::Value>;

    // A new city: no pieces, no stars, collection level 0, locked.
    static GameTheme* create(int index, const eng::Value& dict, CollectsInfo collectsInfo);
    // A city read from its save-file object; fails only when json is absent.
    static GameTheme* createWithJsonAndDicts(const JsonValue* json, const eng::Value& dict, CollectsInfo collectsInfo);

    bool initWithIndex(int index, const eng::Value& dict, CollectsInfo collectsInfo);
    bool initWithJsonAndDicts(const JsonValue* json, const eng::Value& dict, CollectsInfo collectsInfo);
    // The content fields: unlock level, base cash (from the index), base exp, coins, name.
    void fillThemeWithDict(const eng::Value& dict);
    // Writes the city's members; always twelve piece counts.
    void encodeWithJson(JsonValue& node, JsonAllocator& allocator) const;

    virtual int getThemeIndex() const { return ThemeIndex_; }
    virtual int getStarCount() const { return StarCount_; }
    virtual int getCurCollectLevel() const { return CurCollectLevel_; }
    virtual int getBaseCash() const { return BaseCash_; }
    virtual int getBaseCoin() const { return BaseCoin_; }
    virtual int getBaseExp() const { return BaseExp_; }
    virtual int getUnLockLevel() const { return UnLockLevel_; }
    virtual const std::string& getThemeName() const { return ThemeName_; }
    // Copies held of pieces 0 to 11; a damaged save may have left fewer entries.
    virtual const std::vector<int>& getCollectsArr() const { return CollectsArr_; }
    virtual bool getIsLocked() const { return IsLocked_; }
    virtual const CollectsInfo& getCollectsInfoArr() const { return CollectsInfoArr_; }

    // For tools and tests that need a city in a given state.
    void setStarCount(int stars) { StarCount_ = stars; }
    void setCurCollectLevel(int level) { CurCollectLevel_ = level; }
    void setCollectsArr(std::vector<int> counts) { CollectsArr_ = std::move(counts); }

    void unLockTheme() { IsLocked_ = false; }
    // One more copy of piece id (0 to 11) in an unlocked city; anything else changes nothing.
    void addACollect(int id);
    // Pieces held at least once, 0 to 12.
    int getCollectsCount() const;
    int getNeededCollectsCount() const { return kPieceCount; }
    // All twelve pieces are held: the collection can be completed.
    bool checkForNewLevel() const;
    // The piece ids 0 to 11, which a round draws collection cells from.
    std::vector<int> getNeededCollectsIDArray() const;
    // The price of the next completion, from row CurCollectLevel of "CollectsInfo.plist".
    CollectRewards getCollectRewards() const;
    // Raises level and stars (up to level 4 and 5 stars) and uses one copy of every piece.
    void collectLevelUp();
    // Completes a complete collection: pays, levels up, unlocks cities, saves. False (and
    // nothing changes) when a piece is missing.
    bool haveANewStar();
    // The folder of the jigsaw pictures: the capital letters of the name, in small letters.
    std::string getPuzzlePath() const;

protected:
    GameTheme() = default;
    // The record puts a city whose saved index disagrees with its place back in its place.
    friend class GameData;

private:
    // Pulls a saved value back into its range, with a log line.
    void clampRead(int& value, int low, int high, const char* name) const;

    int ThemeIndex_ = 0;
    int StarCount_ = 0;
    int CurCollectLevel_ = 0;
    int BaseCash_ = 0;
    int BaseCoin_ = 0;
    int BaseExp_ = 0;
    int UnLockLevel_ = 0;
    std::string ThemeName_;
    std::vector<int> CollectsArr_;
    bool IsLocked_ = true;
    CollectsInfo CollectsInfoArr_;
};
