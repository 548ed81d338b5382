/*
 * Builds a city from fixed content plus either fresh state or a save-file object, and runs its
 * piece collection. Reading tolerates damage: a bad value is skipped or pulled into range, and
 * only an absent node fails. Both init paths derive base values from the index, so it has to be
 * set first. In play, addACollect raises the counts until checkForNewLevel holds; haveANewStar
 * then pays by the current level, raises it, uses up one copy of each piece and saves.
 */
#include "data/GameTheme.h"

#include <limits>
#include <new>

#include "data/DataManager.h"
#include "data/GameData.h"
#include "data/PlayerCommit.h"
#include "data/SaveKeys.h"
#include "data/SaveReadLog.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "ui/Utils.h"

GameTheme* GameTheme::create(int index, const eng::Value& dict, CollectsInfo collectsInfo) {
    GameTheme* t = new (std::nothrow) GameTheme();
    return eng::finishCreate(t, t && t->initWithIndex(index, dict, std::move(collectsInfo)));
}

GameTheme* GameTheme::createWithJsonAndDicts(const JsonValue* json, const eng::Value& dict, CollectsInfo collectsInfo) {
    GameTheme* t = new (std::nothrow) GameTheme();
    return eng::finishCreate(t, t && t->initWithJsonAndDicts(json, dict, std::move(collectsInfo)));
}

bool GameTheme::initWithIndex(int index, const eng::Value& dict, CollectsInfo collectsInfo) {
    ThemeIndex_ = index;
    CollectsArr_.assign(kPieceCount, 0);
    StarCount_ = 0;
    CurCollectLevel_ = 0;
    IsLocked_ = true;
    CollectsInfoArr_ = std::move(collectsInfo);
    fillThemeWithDict(dict);
    return true;
}

namespace {
bool readInt(const JsonValue& v, const char* name, int index, int& out) {
    if (v.IsInt()) {
        out = v.GetInt();
        return true;
    }
    SaveReadLog::skipped("GameTheme: city %d: \"%s\" is not an integer; skipped", index, name);
    return false;
}
}  // namespace

bool GameTheme::initWithJsonAndDicts(const JsonValue* json, const eng::Value& dict, CollectsInfo collectsInfo) {
    if (!json) return false;
    ThemeIndex_ = 0;
    StarCount_ = 0;
    CurCollectLevel_ = 0;
    IsLocked_ = true;
    CollectsArr_.clear();
    // A node of another type leaves the defaults set above, a locked city with no stars and no
    // pieces, and still counts as read.
    if (json->IsObject()) {
        for (const auto& m : json->GetObject()) {
            if (m.value.IsNull()) continue;
            std::string_view name(m.name.GetString(), m.name.GetStringLength());
            if (name == SaveKeys::kThemeIndex) {
                // The index goes in by value for the log and by reference as the target.
                // encodeWithJson writes this member first, so log lines about later members can
                // name the city.
                readInt(m.value, SaveKeys::kThemeIndex, ThemeIndex_, ThemeIndex_);
            } else if (name == SaveKeys::kStarCount) {
                readInt(m.value, SaveKeys::kStarCount, ThemeIndex_, StarCount_);
            } else if (name == SaveKeys::kCurCollectLevel) {
                readInt(m.value, SaveKeys::kCurCollectLevel, ThemeIndex_, CurCollectLevel_);
            } else if (name == SaveKeys::kIsLocked) {
                if (m.value.IsBool()) {
                    IsLocked_ = m.value.GetBool();
                } else {
                    SaveReadLog::skipped("GameTheme: city %d: \"%s\" is not a boolean; skipped", ThemeIndex_,
                                         SaveKeys::kIsLocked);
                }
            } else if (name == SaveKeys::kPropsArr) {
                if (!m.value.IsObject()) {
                    SaveReadLog::skipped("GameTheme: city %d: \"%s\" is not an object; skipped", ThemeIndex_,
                                         SaveKeys::kPropsArr);
                    continue;
                }
                CollectsArr_.clear();
                for (const auto& piece : m.value.GetObject()) {
                    // Counts are positional, so reading stops where one is missing or bad.
                    if (piece.value.IsNull()) break;
                    // With 3, 1, a string and 4 the array ends as {3, 1}; going on would give
                    // piece 2 the count that belongs to piece 3.
                    if (!piece.value.IsInt()) {
                        SaveReadLog::skipped("GameTheme: city %d: piece %zu is not an integer; later pieces skipped",
                                             ThemeIndex_, CollectsArr_.size());
                        break;
                    }
                    if (CollectsArr_.size() == static_cast<size_t>(kPieceCount)) {
                        SaveReadLog::skipped("GameTheme: city %d: more than %d pieces; the rest ignored", ThemeIndex_,
                                             kPieceCount);
                        break;
                    }
                    int count = piece.value.GetInt();
                    // A negative number still holds its place, so it becomes 0 and reading goes
                    // on.
                    if (count < 0) {
                        SaveReadLog::skipped("GameTheme: city %d: piece %zu is %d; using 0", ThemeIndex_,
                                             CollectsArr_.size(), count);
                        count = 0;
                    }
                    CollectsArr_.push_back(count);
                }
            }
        }
    }
    // Checked after the loop, whatever the member order: 7 stars become 5, -1 becomes 0. An absent
    // member has kept its default of 0 and passes.
    clampRead(StarCount_, 0, 5, SaveKeys::kStarCount);
    clampRead(CurCollectLevel_, 0, kTopCollectLevel, SaveKeys::kCurCollectLevel);
    fillThemeWithDict(dict);
    CollectsInfoArr_ = std::move(collectsInfo);
    return true;
}

void GameTheme::clampRead(int& value, int low, int high, const char* name) const {
    if (value >= low && value <= high) return;
    const int clamped = value < low ? low : high;
    SaveReadLog::skipped("GameTheme: city %d: \"%s\" %d is outside %d to %d; using %d", ThemeIndex_, name, value, low,
                         high, clamped);
    value = clamped;
}

void GameTheme::fillThemeWithDict(const eng::Value& dict) {
    UnLockLevel_ = dict["UnlockLevel"].asInt(0);
    // The index may be a save's unchecked number until its reader puts it in its place.
    const bool known = ThemeIndex_ >= 1 && ThemeIndex_ <= GameData::kThemeCount;
    // Whole-number division raises this every second city: 1 and 2 give 1, 3 and 4 give 2, 9 and
    // 10 give 5.
    BaseCash_ = known ? (ThemeIndex_ + 1) / 2 : 0;
    BaseExp_ = dict["BaseExps"].asInt(0);
    BaseCoin_ = dict["BaseCoins"].asInt(0);
    ThemeName_ = dict["ThemeName"].asString();
}

void GameTheme::encodeWithJson(JsonValue& node, JsonAllocator& allocator) const {
    node.AddMember(SaveKeys::kThemeIndex, ThemeIndex_, allocator);
    node.AddMember(SaveKeys::kCurCollectLevel, CurCollectLevel_, allocator);
    node.AddMember(SaveKeys::kStarCount, StarCount_, allocator);
    node.AddMember(SaveKeys::kIsLocked, IsLocked_, allocator);
    JsonValue props(rapidjson::kObjectType);
    for (size_t i = 0; i < static_cast<size_t>(kPieceCount); ++i) {
        // A short array is padded with zeros. All counts go under one name, so only their order
        // tells the pieces apart, as the reader expects.
        int count = i < CollectsArr_.size() ? CollectsArr_[i] : 0;
        props.AddMember(JsonValue(rapidjson::StringRef("")), JsonValue(count), allocator);
    }
    node.AddMember(SaveKeys::kPropsArr, props, allocator);
}

void GameTheme::addACollect(int id) {
    if (id < 0 || id >= kPieceCount || IsLocked_) return;
    // A damaged save can leave a short array; indexing past its end would be undefined.
    if (static_cast<size_t>(id) >= CollectsArr_.size()) {
        eng::log("GameTheme: city %d holds %zu pieces; piece %d refused", ThemeIndex_, CollectsArr_.size(), id);
        return;
    }
    int& count = CollectsArr_[static_cast<size_t>(id)];
    if (count < std::numeric_limits<int>::max()) ++count;
}

// Counts kinds, not copies: 2, 0, 1 and nine zeros give 2.
int GameTheme::getCollectsCount() const {
    int held = 0;
    for (size_t i = 0; i < CollectsArr_.size() && i < static_cast<size_t>(kPieceCount); ++i) {
        if (CollectsArr_[i] > 0) ++held;
    }
    return held;
}

bool GameTheme::checkForNewLevel() const { return getCollectsCount() == kPieceCount; }

std::vector<int> GameTheme::getNeededCollectsIDArray() const {
    std::vector<int> ids(kPieceCount);
    for (int i = 0; i < kPieceCount; ++i) ids[static_cast<size_t>(i)] = i;
    return ids;
}

CollectRewards GameTheme::getCollectRewards() const {
    CollectRewards r;
    r.hasNextStar = StarCount_ < 5;
    // The level picks the row, so a call after collectLevelUp prices the following completion.
    // Without a row the amounts stay as CollectRewards starts them.
    if (!CollectsInfoArr_ || CurCollectLevel_ < 0 ||
        static_cast<size_t>(CurCollectLevel_) >= CollectsInfoArr_->size()) {
        eng::log("GameTheme: city %d: no collection reward row for level %d", ThemeIndex_, CurCollectLevel_);
        return r;
    }
    const eng::Value& row = CollectsInfoArr_->at(static_cast<size_t>(CurCollectLevel_));
    r.cash = Utils::computeBonus(row["BaseCashBonus"].asInt(0) * BaseCash_, Utils::CASH_BONUS_FACTOR);
    r.coins = row["BaseCoinBonus"].asInt(0) * BaseCoin_;
    r.exp = row["BaseExpBonus"].asInt(0) * BaseExp_;
    return r;
}

void GameTheme::collectLevelUp() {
    // From level 0 without stars, four completions give level 4 and 4 stars; the fifth comes here
    // and sets 5 stars. Later ones change neither number.
    if (CurCollectLevel_ > kTopCollectLevel - 1) {
        StarCount_ = 5;
        CurCollectLevel_ = kTopCollectLevel;
    } else {
        ++CurCollectLevel_;
        if (StarCount_ <= 4) ++StarCount_;
    }
    // Needs every count to be at least 1, which haveANewStar has checked; otherwise counts would
    // go negative. Spare copies stay: 3 becomes 2.
    for (size_t i = 0; i < CollectsArr_.size() && i < static_cast<size_t>(kPieceCount); ++i) {
        --CollectsArr_[i];
    }
}

bool GameTheme::haveANewStar() {
    if (!checkForNewLevel()) return false;
    // Taken before collectLevelUp, or the pay would come from the next level's row.
    CollectRewards r = getCollectRewards();
    DataManager* manager = DataManager::sharedDataManager();
    GameData* data = manager->getMyData();
    // Opened before the first change, so that saves made up to finish() land in one commit and the
    // balances cannot reach the disk without the record.
    PlayerCommit commit;
    data->addExp(r.exp);
    manager->getMyInfo()->addCash(r.cash);
    manager->getMyInfo()->addCoin(r.coins);
    collectLevelUp();
    // Follows collectLevelUp because the record unlocks the next city by the stars held, and a
    // first star must already be counted.
    data->haveANewStar();
    manager->saveDatas();
    commit.finish();
    return true;
}

std::string GameTheme::getPuzzlePath() const {
    std::string path;
    // Compares ASCII letters only, whatever the locale: "New York" gives "ny", and a name without
    // capitals gives an empty path.
    for (char c : ThemeName_) {
        if (c >= 'A' && c <= 'Z') path += static_cast<char>(c - 'A' + 'a');
    }
    return path;
}
