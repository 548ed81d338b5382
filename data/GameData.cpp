/*
 * Builds the player record from the save text or from defaults, turns it back into JSON text, and
 * holds the rules for cities, power-ups, purchases and the level curve. The content tables are
 * loaded first, because the cities and the curve are computed from them. Reading forgives a bad
 * field: it is reported and replaced or left alone, and a repair pass at the end fills in missing
 * cities and achievements. The methods that change the record touch memory alone; saveData2File is
 * the step that writes it. Sums of counts, experience and times run in 64 bits and are cut to int
 * at the end.
 */
#include "data/GameData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "data/SaveKeys.h"
#include "data/SaveReadLog.h"
#include "data/SaveStore.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Plist.h"
#include "ui/Utils.h"

namespace {

// Power-ups per box, by product id 0 to 5 (0 and 6 are the daub alert).
const int kBoxPowerUpCount[kPowerUpBoxCount + 1] = {0, 3, 5, 25, 5, 20};

// Lies outside the box range, so buyPU handles it before the box table is indexed.
constexpr int kDaubAlertProduct = 6;
// Four hours, in the seconds that addDaubRemindExpire takes.
constexpr int kDaubAlertSeconds = 14400;

// Saturates instead of wrapping: 2147483647 + 1, summed in 64 bits, comes back as 2147483647 and
// not as a negative number. The sum must already be 64 bits wide when it gets here.
int clampToInt(int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// Reports through SaveReadLog and not the plain log, since initWithJson compares
// SaveReadLog::count() before and after reading the level to learn whether something was reported.
void notOfKind(const char* name, const char* kind) {
    SaveReadLog::skipped("GameData: \"%s\" is not %s; skipped", name, kind);
}

// On failure out is left untouched, so the member keeps the value it had before the read. IsInt
// also turns down 5.0, which is parsed as a double, and whole numbers too large for an int.
bool readInt(const JsonValue& v, const char* name, int& out) {
    if (v.IsInt()) {
        out = v.GetInt();
        return true;
    }
    notOfKind(name, "an integer");
    return false;
}

// The index counts from 0 while cities count from 1: city 1 takes entry 0.
const eng::Value& themeEntry(const eng::Value& themeInfo, size_t i) { return themeInfo.at(i); }

// A value edited outside its range is pulled back into it, so that nothing downstream (the
// sums over the level curve, the avatar pictures) works with a number it was never meant for.
void clampRead(int& value, int low, int high, const char* name) {
    // Both bounds belong to the range, and a value within it leaves no report.
    if (value >= low && value <= high) return;
    const int clamped = value < low ? low : high;
    // Reported before the overwrite, so the message still shows the number found in the save.
    SaveReadLog::skipped("GameData: \"%s\" %d is outside %d to %d; using %d", name, value, low, high, clamped);
    value = clamped;
}

// setupDefaultWorld draws its random avatar from the same range with a literal 11 of its own; the
// two must change together, or a fresh avatar could be clamped at the next load.
constexpr int kAvatarCount = 11;

}  // namespace

// ---- the save file, through SaveStore ------------------------------------------------

std::string GameData::getGameSavingFilePath() { return SaveStore::getSavePath(); }

bool GameData::isFileExist(const std::string& path) { return SaveStore::isFileExist(path); }

GameData* GameData::newGameDataFromFile() { return SaveStore::load(); }

GameData* GameData::loadDataFromFileImp(const std::string& path) { return SaveStore::loadFile(path); }

// IsSaving_ covers both the encoding and the write, so a save requested in between returns false
// instead of starting a second one. DataManager::saveDatas reads the same flag to tell such a skip
// from a failed write.
bool GameData::saveData2File(GameData* data, bool fsync) {
    if (!data || data->IsSaving_) return false;
    data->IsSaving_ = true;
    const bool ok = SaveStore::write(data->encodeToJsonText(), fsync);
    data->IsSaving_ = false;
    return ok;
}

// ---- content tables -------------------------------------------------------------------

std::shared_ptr<const eng::Value> GameData::loadArrayFromPlist(const std::string& name) {
    // The result is never a null pointer: a file that cannot be read and one of the wrong kind
    // both end as an empty array, so callers dereference it without a check.
    std::optional<eng::Value> v = eng::Plist::readFile(name);
    if (v && !v->isArray()) {
        eng::log("GameData: %s does not hold an array; using none", name.c_str());
        // Dropping the value sends the wrong kind down the same path as a missing file.
        v.reset();
    }
    if (!v) return std::make_shared<const eng::Value>(eng::Value::Array{});
    return std::make_shared<const eng::Value>(std::move(*v));
}

// A dictionary comes back in every case, so sortTheDict can take the result directly. A file that
// cannot be read gives an empty one without a log line here.
eng::Value GameData::loadAchievementsFromPlist() {
    std::optional<eng::Value> v = eng::Plist::readFile("GameAchievements.plist");
    if (v && v->isDictionary()) return std::move(*v);
    if (v) eng::log("GameData: GameAchievements.plist does not hold a dictionary; no achievements");
    return eng::Value(eng::Value::Dictionary{});
}

// Places entries by "OrderInDict", which should run from 0 to size - 1. For A with 2, B with 0 and
// C with 0, B takes slot 0, A takes slot 2, and C finds its slot taken and goes last: B, A, C.
eng::Value GameData::sortTheDict(const eng::Value& dict) {
    const eng::Value::Dictionary& in = dict.getDictionary();
    // Pointers into the source dictionary, so entries are copied once, when the result is built.
    // The source must stay unchanged until then.
    std::vector<const eng::Value::Dictionary::Entry*> slots(in.size(), nullptr);
    std::vector<const eng::Value::Dictionary::Entry*> rest;
    for (const auto& entry : in) {
        const eng::Value* order = entry.second.find("OrderInDict");
        int pos = order ? order->asInt(-1) : -1;
        // The order of the tests matters: a negative place must be ruled out before the cast to
        // size_t, and the bound checked before the slot is read.
        if (pos >= 0 && static_cast<size_t>(pos) < slots.size() && !slots[static_cast<size_t>(pos)]) {
            slots[static_cast<size_t>(pos)] = &entry;
        } else {
            // An entry without "OrderInDict" shows up here as place -1.
            eng::log("GameData: achievement \"%s\" has no free place %d; listed last", entry.first.c_str(), pos);
            rest.push_back(&entry);
        }
    }
    eng::Value::Dictionary out;
    out.reserve(in.size());
    for (const auto* e : slots) {
        // Slots nobody claimed are passed over, so gaps in the numbering close up.
        if (e) out.add(e->first, e->second);
    }
    for (const auto* e : rest) out.add(e->first, e->second);
    return eng::Value(std::move(out));
}

// Fills the two arrays behind the level curve: the unlock levels mark the bands in levelBand, and
// the base values are the factors of getFactorByLevel.
void GameData::fillAllThemeInfoWithArr(const eng::Value& arr) {
    if (arr.size() < static_cast<size_t>(kThemeCount)) {
        eng::log("GameData: ThemeInfo.plist describes %zu cities, not %d; the rest get zeros", arr.size(), kThemeCount);
    }
    // Runs over kThemeCount and not over the array's size, so a short table cannot leave values
    // from an earlier load behind.
    for (size_t i = 0; i < static_cast<size_t>(kThemeCount); ++i) {
        const eng::Value& entry = arr.at(i);
        unlockLevels_[i] = entry["UnlockLevel"].asInt(0);
        baseExps_[i] = entry["BaseExps"].asInt(0);
    }
}

// ---- creation and loading -----------------------------------------------------------

void GameData::setupDefaultWorld() {
    CurLevel_ = 1;
    Experiences_ = 0;
    // The remainder is 0 to 10, so the avatar is 1 to 11.
    AvatarIndex_ = static_cast<int>(eng::random32() % 11u) + 1;
    UserName_.clear();
    daubRemindExpire_ = 0;

    // Both tables are loaded before the cities, which take their content from them as they are
    // created.
    CollectsInfoArr_ = loadArrayFromPlist("CollectsInfo.plist");
    std::shared_ptr<const eng::Value> themeInfo = loadArrayFromPlist("ThemeInfo.plist");
    fillAllThemeInfoWithArr(*themeInfo);
    ThemesArr_.clear();
    for (int i = 1; i <= kThemeCount; ++i) {
        ThemesArr_.emplace_back(
            GameTheme::create(i, themeEntry(*themeInfo, static_cast<size_t>(i - 1)), CollectsInfoArr_));
    }
    // The other cities are opened later by haveANewStar, which works from the stars of the city
    // before.
    ThemesArr_.front()->unLockTheme();

    // Kinds with no starting stock get no entry; getPUCountByKey reads a missing key as 0.
    PowerUpDict_ = eng::Value::Dictionary{};
    for (const PowerUpInfo& p : PowerUpConfig) {
        if (p.startStock > 0) PowerUpDict_.add(p.key, p.startStock);
    }

    MyAchieve_ = AchieveSystem::create(sortTheDict(loadAchievementsFromPlist()));
}

GameData* GameData::newGameDataFromJsonText(std::string_view text, std::string* error) {
    // The file is read as text up to its first zero byte.
    if (size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
    // Tested after the cut at the zero byte, so a file that starts with one also gives a new
    // record. Text of blanks alone is not empty: it fails to parse and gives nullptr.
    if (text.empty()) {
        GameData* data = create();
        data->setupDefaultWorld();
        return data;
    }
    rapidjson::Document doc;
    // Iterative parsing: a deeply nested file cannot exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError()) {
        // The caller may pass no error string; nullptr as the result is what signals the failure.
        if (error) {
            *error = std::string(rapidjson::GetParseError_En(doc.GetParseError())) + " at offset " +
                     std::to_string(doc.GetErrorOffset());
        }
        return nullptr;
    }
    if (!doc.IsObject()) {
        if (error) *error = "not a JSON object";
        return nullptr;
    }
    // Fields the save lacks keep the values they have from create(), since initWithJson assigns
    // those it finds.
    GameData* data = create();
    data->initWithJson(&doc);
    return data;
}

// Works in three steps: load the tables, take the members in whatever order the file has them,
// then repair what depends on several of them. Returns false for a null root alone; bad members
// are reported and do not fail the load.
bool GameData::initWithJson(const JsonValue* root) {
    if (!root) return false;
    CollectsInfoArr_ = loadArrayFromPlist("CollectsInfo.plist");
    // The level curve needs the tables even when the save has no cities.
    std::shared_ptr<const eng::Value> themeInfo = loadArrayFromPlist("ThemeInfo.plist");
    fillAllThemeInfoWithArr(*themeInfo);
    ThemesArr_.clear();
    PowerUpDict_ = eng::Value::Dictionary{};
    MyAchieve_.reset();
    deliveredPurchases_.clear();

    bool levelRead = false;
    if (root->IsObject()) {
        for (const auto& m : root->GetObject()) {
            // A null member counts as absent, with no report.
            if (m.value.IsNull()) continue;
            std::string_view name(m.name.GetString(), m.name.GetStringLength());
            if (name == SaveKeys::kExperiences) {
                if (readInt(m.value, SaveKeys::kExperiences, Experiences_)) {
                    clampRead(Experiences_, 0, std::numeric_limits<int>::max(), SaveKeys::kExperiences);
                }
            } else if (name == SaveKeys::kCurLevel) {
                // The level counts as read when nothing was reported in between. A wrong kind and
                // a clamped value both add a report, and so leave levelRead false.
                const int marks = SaveReadLog::count();
                if (readInt(m.value, SaveKeys::kCurLevel, CurLevel_)) {
                    clampRead(CurLevel_, 1, kMaxLevel, SaveKeys::kCurLevel);
                }
                levelRead = SaveReadLog::count() == marks;
            } else if (name == SaveKeys::kAvatarIndex) {
                if (readInt(m.value, SaveKeys::kAvatarIndex, AvatarIndex_)) {
                    clampRead(AvatarIndex_, 1, kAvatarCount, SaveKeys::kAvatarIndex);
                }
            } else if (name == SaveKeys::kDaubRemindExpire) {
                if (readInt(m.value, SaveKeys::kDaubRemindExpire, daubRemindExpire_)) {
                    clampRead(daubRemindExpire_, 0, std::numeric_limits<int>::max(), SaveKeys::kDaubRemindExpire);
                }
            } else if (name == SaveKeys::kDeliveredPurchases) {
                readDeliveredPurchases(m.value);
            } else if (name == SaveKeys::kUserName) {
                if (m.value.IsString()) {
                    UserName_.assign(m.value.GetString(), m.value.GetStringLength());
                } else {
                    notOfKind(SaveKeys::kUserName, "a string");
                }
            } else if (name == SaveKeys::kThemesArr) {
                if (m.value.IsObject()) {
                    readThemes(m.value, *themeInfo);
                } else {
                    notOfKind(SaveKeys::kThemesArr, "an object");
                }
            } else if (name == SaveKeys::kPowerUps) {
                if (!m.value.IsObject()) {
                    notOfKind(SaveKeys::kPowerUps, "an object");
                    continue;
                }
                // Starts afresh, so the stock comes from the save alone and a repeated member
                // replaces the earlier one.
                PowerUpDict_ = eng::Value::Dictionary{};
                for (const auto& pu : m.value.GetObject()) {
                    std::string key(pu.name.GetString(), pu.name.GetStringLength());
                    if (pu.value.IsInt() && pu.value.GetInt() < 0) {
                        SaveReadLog::skipped("GameData: power-up \"%s\" is %d; using 0", key.c_str(),
                                             pu.value.GetInt());
                        // The key is kept with 0 instead of being dropped, so it is written out
                        // again at the next save.
                        PowerUpDict_.set(key, 0);
                    } else if (pu.value.IsInt()) {
                        PowerUpDict_.set(key, pu.value.GetInt());
                    } else {
                        SaveReadLog::skipped("GameData: power-up \"%s\" is not an integer; skipped", key.c_str());
                    }
                }
            } else if (name == SaveKeys::kMyAchieve) {
                if (!m.value.IsObject()) {
                    notOfKind(SaveKeys::kMyAchieve, "an object");
                    continue;
                }
                // The order counts: the nodes read from the save carry progress but no content, so
                // the sorted content is stored first and then handed to them. That last call also
                // adds nodes for achievements the save does not know.
                MyAchieve_ = AchieveSystem::createWithJson(&m.value);
                MyAchieve_->setAchieveInfoDict(sortTheDict(loadAchievementsFromPlist()));
                MyAchieve_->setupMyAchieveNodesByInfo(MyAchieve_->getMyAchieveDict(), MyAchieve_->getAchieveInfoDict());
            }
        }
    }

    // Done after the loop because the experience may follow the level in the file. It can only
    // raise the level: if the save says 0, clamped to 1, and the experience reaches level 7, the
    // record gets 7.
    if (!levelRead) {
        // A guessed level below what the experience earned would pay those level-ups again.
        if (const int earned = levelReachedWith(Experiences_); earned > CurLevel_) {
            eng::log("GameData: the level is taken from the experience: level %d", earned);
            CurLevel_ = earned;
        }
    }
    fillMissingThemes(*themeInfo);
    // Covers a member that is absent, null or not an object.
    if (!MyAchieve_) {
        eng::log("GameData: the save has no achievements; they start at 0");
        MyAchieve_ = AchieveSystem::create(sortTheDict(loadAchievementsFromPlist()));
    }
    return true;
}

// Cities are told apart by position, not by member name. An entry that is skipped uses up no
// place, so the next good one takes it.
void GameData::readThemes(const JsonValue& themes, const eng::Value& themeInfo) {
    for (const auto& m : themes.GetObject()) {
        if (ThemesArr_.size() >= static_cast<size_t>(kThemeCount)) {
            SaveReadLog::skipped("GameData: the save holds more than %d cities; the rest are ignored", kThemeCount);
            break;
        }
        if (m.value.IsNull()) continue;
        if (!m.value.IsObject()) {
            SaveReadLog::skipped("GameData: city %zu of the save is not an object; skipped", ThemesArr_.size() + 1);
            continue;
        }
        const size_t i = ThemesArr_.size();
        // The content is chosen by the place in the list, whatever index the save gives.
        GameTheme* theme = GameTheme::createWithJsonAndDicts(&m.value, themeEntry(themeInfo, i), CollectsInfoArr_);
        if (!theme) continue;
        const int place = static_cast<int>(i) + 1;
        if (theme->ThemeIndex_ != place) {
            // Pictures, content and base cash all follow the index: it must be the place.
            SaveReadLog::skipped("GameData: city %d of the save says it is city %d; kept as city %d", place,
                                 theme->ThemeIndex_, place);
            // Set before the refill, so that the content is filled in under the corrected index.
            theme->ThemeIndex_ = place;
            theme->fillThemeWithDict(themeEntry(themeInfo, i));
        }
        ThemesArr_.emplace_back(theme);
    }
}

// Appends at the end, so cities already read keep their places. The size grows with each pass and
// names the next place: with 3 cities present, the first one added is city 4.
void GameData::fillMissingThemes(const eng::Value& themeInfo) {
    while (ThemesArr_.size() < static_cast<size_t>(kThemeCount)) {
        const size_t i = ThemesArr_.size();
        ThemesArr_.emplace_back(GameTheme::create(static_cast<int>(i) + 1, themeEntry(themeInfo, i), CollectsInfoArr_));
    }
    // The first city is open from the start; a save that lost it must not lock every city.
    ThemesArr_.front()->unLockTheme();
}

// ---- saving ---------------------------------------------------------------------------

void GameData::encodeWithJson(JsonValue& node, JsonAllocator& allocator) {
    node.AddMember(SaveKeys::kExperiences, Experiences_, allocator);
    node.AddMember(SaveKeys::kCurLevel, CurLevel_, allocator);
    node.AddMember(SaveKeys::kAvatarIndex, AvatarIndex_, allocator);
    // Built with its length, so that the whole name is copied into the allocator, even past a zero
    // byte.
    node.AddMember(SaveKeys::kUserName,
                   JsonValue(UserName_.c_str(), static_cast<rapidjson::SizeType>(UserName_.size()), allocator),
                   allocator);
    node.AddMember(SaveKeys::kDaubRemindExpire, daubRemindExpire_, allocator);

    // Absent while empty, so that a record without store purchases reads as it always did.
    if (!deliveredPurchases_.empty()) {
        JsonValue ids(rapidjson::kArrayType);
        for (const std::string& id : deliveredPurchases_) {
            ids.PushBack(JsonValue(id.c_str(), static_cast<rapidjson::SizeType>(id.size()), allocator), allocator);
        }
        // AddMember moves the value: ids is null afterwards and must not be filled further.
        node.AddMember(SaveKeys::kDeliveredPurchases, ids, allocator);
    }

    JsonValue themes(rapidjson::kObjectType);
    for (const auto& theme : ThemesArr_) {
        JsonValue city(rapidjson::kObjectType);
        theme->encodeWithJson(city, allocator);
        // The name is the same for each city, so the order of ThemesArr_ is what readThemes uses
        // to tell them apart. Writing them in another order would swap cities at the next load.
        themes.AddMember(JsonValue(rapidjson::StringRef("")), city, allocator);
    }
    node.AddMember(SaveKeys::kThemesArr, themes, allocator);

    JsonValue achieve(rapidjson::kObjectType);
    if (MyAchieve_) MyAchieve_->encodeWithJson(achieve, allocator);
    node.AddMember(SaveKeys::kMyAchieve, achieve, allocator);

    JsonValue powerUps(rapidjson::kObjectType);
    for (const auto& [key, count] : PowerUpDict_) {
        powerUps.AddMember(JsonValue(key.c_str(), static_cast<rapidjson::SizeType>(key.size()), allocator),
                           JsonValue(count.asInt(0)), allocator);
    }
    node.AddMember(SaveKeys::kPowerUps, powerUps, allocator);
}

std::string GameData::encodeToJsonText() {
    // The document owns the allocator behind the values added to it, so it has to live until the
    // writer has run.
    rapidjson::Document doc(rapidjson::kObjectType);
    encodeWithJson(doc, doc.GetAllocator());
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    doc.Accept(writer);
    std::string text(buffer.GetString(), buffer.GetSize());
    text += '\n';
    return text;
}

// ---- cities ---------------------------------------------------------------------------

GameTheme* GameData::getThemeByIndex(int index) const {
    // City numbers start at 1; 0, negative numbers and those past the end give nullptr. The lower
    // bound is tested before the cast, which would turn a negative number into a huge one.
    if (index < 1 || static_cast<size_t>(index) > ThemesArr_.size()) return nullptr;
    return ThemesArr_[static_cast<size_t>(index - 1)].get();
}

int GameData::getTotalStarCount() const {
    int stars = 0;
    for (const auto& theme : ThemesArr_) stars += theme->getStarCount();
    return stars;
}

void GameData::haveANewStar() {
    // Here i is the number of the earlier city and also the position of the next: with i = 1, a
    // star in ThemesArr_[0] opens ThemesArr_[1], which is city 2. Each call goes through the whole
    // list, so no record is needed of which city earned the star.
    for (int i = 1; i <= kThemeCount - 1 && static_cast<size_t>(i) < ThemesArr_.size(); ++i) {
        int stars = ThemesArr_[static_cast<size_t>(i - 1)]->getStarCount();
        if (stars >= 1) {
            ThemesArr_[static_cast<size_t>(i)]->unLockTheme();
            eng::logDebug("i = %d nulocktheme %d", i, stars);
        }
    }
}

// ---- power-ups ------------------------------------------------------------------------

int GameData::getTotalPUCount() const {
    int64_t total = 0;
    for (const auto& entry : PowerUpDict_) total += entry.second.asInt(0);
    return clampToInt(total);
}

int GameData::getPUCountByKey(const std::string& key) const {
    const eng::Value* v = PowerUpDict_.find(key);
    return v ? v->asInt(0) : 0;
}

void GameData::addAPUByKey(const std::string& key) {
    // Widened before adding 1, so a full count stays at the int maximum.
    PowerUpDict_.set(key, clampToInt(static_cast<int64_t>(getPUCountByKey(key)) + 1));
}

// Weighted draw of a slot for a zero-based box. With weights 2, 0 and 3 the total is 5: draws 0
// and 1 give slot 0, draws 2 to 4 give slot 2, and the slot of weight 0 cannot come up. An unknown
// box gives slot 0.
int GameData::getPUIndexByIdx(int box) {
    if (box < 0 || box >= kPowerUpBoxCount) return 0;
    const auto weight = [box](int k) {
        return static_cast<uint32_t>(PowerUpConfig[k].boxWeights[static_cast<size_t>(box)]);
    };
    uint32_t total = 0;
    for (int k = 0; k < kPowerUpSlots; ++k) total += weight(k);
    // Guards the remainder below against a division by zero.
    if (total == 0) return 0;
    const uint32_t t = eng::random32() % total;
    uint32_t running = 0;
    for (int k = 0; k < kPowerUpSlots; ++k) {
        running += weight(k);
        // Strictly greater: with >=, a draw of 0 would pick a first slot of weight 0.
        if (running > t) return k;
    }
    return 0;
}

// Returns how often each slot was drawn, for this purchase alone. The daub alert and unknown
// products return zeros.
GameData::PowerUpCounts GameData::buyPU(int productId) {
    PowerUpCounts counts{};
    if (productId == kDaubAlertProduct) {
        addDaubRemindExpire(kDaubAlertSeconds);
    } else if (productId >= 1 && productId <= kPowerUpBoxCount) {
        // Product numbers start at 1 and boxes at 0: product 3 makes 25 draws from box 2.
        for (int n = 0; n < kBoxPowerUpCount[productId]; ++n) {
            int index = getPUIndexByIdx(productId - 1);
            ++counts[static_cast<size_t>(index)];
            // Slot 0 is counted in the result but adds nothing to the stock.
            if (index >= 1) addAPUByKey(PowerUpConfig[index].key);
        }
    }
    return counts;
}

int GameData::addDaubRemindExpire(int seconds) {
    const int64_t now = Utils::getCurrentTime();
    // Extends from the later of now and the current end, so remaining time is kept and lapsed time
    // is not charged. At time 1000, adding 14400 to an end of 5000 gives 19400; to an end of 400
    // it gives 15400.
    const int64_t from = std::max<int64_t>(now, daubRemindExpire_);
    daubRemindExpire_ = clampToInt(from + seconds);
    return daubRemindExpire_;
}

bool GameData::hasDeliveredPurchase(const std::string& purchaseId) const {
    return std::find(deliveredPurchases_.begin(), deliveredPurchases_.end(), purchaseId) != deliveredPurchases_.end();
}

void GameData::addDeliveredPurchase(const std::string& purchaseId) {
    // Ids stay unique and in order of arrival; an empty id is ignored.
    if (!purchaseId.empty() && !hasDeliveredPurchase(purchaseId)) deliveredPurchases_.push_back(purchaseId);
}

void GameData::removeDeliveredPurchase(const std::string& purchaseId) {
    // An id that is not in the list changes nothing.
    deliveredPurchases_.erase(std::remove(deliveredPurchases_.begin(), deliveredPurchases_.end(), purchaseId),
                              deliveredPurchases_.end());
}

void GameData::readDeliveredPurchases(const JsonValue& list) {
    // Cleared before the kind is checked, so a member that is not a list leaves no ids.
    deliveredPurchases_.clear();
    if (!list.IsArray()) {
        notOfKind(SaveKeys::kDeliveredPurchases, "a list");
        return;
    }
    for (const auto& id : list.GetArray()) {
        if (id.IsString() && id.GetStringLength() > 0) {
            // Goes through addDeliveredPurchase, so an id repeated in the save is kept once,
            // without a report.
            addDeliveredPurchase(std::string(id.GetString(), id.GetStringLength()));
        } else {
            SaveReadLog::skipped("GameData: a delivered purchase that is not a purchase id; skipped");
        }
    }
}

// ---- experience and levels --------------------------------------------------------------

void GameData::addExp(int n) {
    // Zero and negative amounts are ignored. The level does not follow by itself: callers ask
    // checkForLevelUp and then call levelUp.
    if (n > 0) Experiences_ = clampToInt(static_cast<int64_t>(Experiences_) + n);
}

// Finds the zero-based city whose unlock level was passed last. With 5 and 12 as the second and
// third unlock levels, level 4 is in band 0, levels 5 to 11 in band 1, and 12 starts band 2. The
// first city's own unlock level is not consulted.
int GameData::levelBand(int level) const {
    if (level < 1 || level < unlockLevels_[1]) return 0;
    for (int k = 1; k <= kThemeCount - 2; ++k) {
        if (level >= unlockLevels_[static_cast<size_t>(k)] && level < unlockLevels_[static_cast<size_t>(k + 1)]) {
            return k;
        }
    }
    if (level >= unlockLevels_[kThemeCount - 1]) return kThemeCount - 1;
    // Reached only when the unlock levels in the table do not rise from city to city.
    return 0;
}

int GameData::getFactorByLevel(int level) const { return baseExps_[static_cast<size_t>(levelBand(level))]; }

// Experience to get from this level to the next: level to the power 0.889 times the band's factor,
// rounded up, times ten. With factor 5, level 1 needs 50; level 2 gives about 9.26, rounded up to
// 10, so 100.
int GameData::getNeededExpInLevel(int level) const {
    if (level < 1) return 0;  // no curve below level 1 (and no power of a negative number)
    const double x = std::pow(static_cast<double>(level), 0.889) * 10.0 * getFactorByLevel(level) / 10.0;
    // Ten times t must stay an int.
    constexpr double kLimit = std::numeric_limits<int>::max() / 10 - 1;
    // Written as a negated "less than" so that a NaN is caught too.
    if (!(x < kLimit)) return static_cast<int>(kLimit) * 10;
    if (x < 0) return 0;
    // The cast cuts off the fraction: 9.26 becomes 9 and is raised to 10 below, while 5.0000000001
    // equals 5 in single precision and stays 5.
    int t = static_cast<int>(x);
    // The curve rounds up, but only past what single precision can tell from t.
    if (static_cast<float>(x) > static_cast<float>(t)) ++t;
    return 10 * t;
}

int GameData::getNeededExpForLevel(int level) const {
    // The total from the very start, summed over the levels before this one: with steps of 50 and
    // 100, level 3 needs 150 and level 1 needs 0.
    int64_t total = 0;
    for (int i = 1; i < level; ++i) total += getNeededExpInLevel(i);
    return clampToInt(total);
}

// The inverse of getNeededExpForLevel: with steps of 50 and 100, 49 gives level 1, 50 to 149 give
// level 2, and 150 gives level 3 if the next step is not yet covered.
int GameData::levelReachedWith(int experiences) const {
    int level = 1;
    int64_t needed = 0;
    while (level < kMaxLevel) {
        const int step = getNeededExpInLevel(level);
        needed += step;
        // Without the level curve no level is earned.
        if (step <= 0 || experiences < needed) break;
        ++level;
    }
    return level;
}

bool GameData::checkForLevelUp() const {
    // At the top level there is nothing left to reach.
    if (CurLevel_ > kMaxLevel - 1) return false;
    int64_t needed = 0;
    // Sums from level 1 because Experiences_ is a lifetime total that levelUp does not reduce. The
    // sum stays in 64 bits: clamped to int, a need beyond that range would look met once the
    // experience stands at its maximum.
    for (int i = 1; i <= CurLevel_; ++i) needed += getNeededExpInLevel(i);
    return Experiences_ >= needed;
}

// One level per call. After a large addExp checkForLevelUp can hold again at the new level, so a
// caller that wants every level repeats the pair.
void GameData::levelUp() {
    // 300 is the top level: a caller that skipped checkForLevelUp must not pass it.
    if (CurLevel_ < kMaxLevel) ++CurLevel_;
}

int GameData::getDailyLevelCashBonus(int level) {
    if (level > kMaxLevel || level < 0) return 0;
    // Level 0 is paid like level 1.
    const int l = std::max(level, 1);
    // Rounds up to the end of the block of ten, so the bonus changes every ten levels: 1 to 10
    // give 10, and 13 gives 13 - 2 + 9 = 20.
    const int n = l - ((l - 1) % 10) + 9;
    return Utils::computeBonus(n, Utils::CASH_BONUS_FACTOR);
}
