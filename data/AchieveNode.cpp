/*
 * Tracks progress through the levels of one achievement and tells when a level's reward is due.
 * setUpNodeByDict supplies the fixed description, while initWithJson and encodeWithJson carry only
 * the three counters that change. New results enter through getANewValue, isANewAchieve compares
 * them with the current level's entry, and AcLevelUp moves on. The description has to be set
 * before those questions mean anything, and getCurRewards has to be read before AcLevelUp, since
 * it pays for the level CurLevel_ points at.
 */
#include "data/AchieveNode.h"

#include <cstdio>
#include <limits>
#include <new>

#include "data/SaveKeys.h"
#include "data/SaveReadLog.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "ui/Utils.h"

AchieveNode* AchieveNode::create(int value, int level) {
    AchieveNode* n = new (std::nothrow) AchieveNode();
    return eng::finishCreate(n, n && n->init(value, level));
}

bool AchieveNode::init(int value, int level) {
    CurValue_ = value;
    CurLevel_ = level;
    GeneralValue_ = value;
    AcDict_ = eng::Value(eng::Value::Dictionary{});
    return true;
}

int AchieveNode::getAcKindFromDict(const eng::Value& dict) {
    const std::string& kind = dict["Kind"].getString();
    if (kind == "kAchieveGetLower") return kKindLowest;
    if (kind == "kAchieveSum") return kKindSum;
    // A missing or unknown kind counts as highest.
    return kKindHighest;
}

void AchieveNode::setUpNodeByDict(const eng::Value& dict) {
    AcDict_ = dict;
    Kind_ = getAcKindFromDict(dict);
    TotalLevels_ = dict["TotalLevelCount"].asInt(0);
    const eng::Value& bonus = dict["Bonus"];
    const int described = bonus.isArray() ? static_cast<int>(bonus.size()) : 0;
    // Five levels with three entries become three; two levels with three entries stay two.
    if (TotalLevels_ > described || TotalLevels_ < 0) {
        // A level without its "Bonus" entry could never say what it needs or pays.
        eng::log("AchieveNode: \"%s\" has %d levels but %d bonus entries; using %d", dict["Name"].asString().c_str(),
                 TotalLevels_, described, described);
        TotalLevels_ = described;
    }
    Name_ = dict["Name"].asString();
    Explain1_ = dict["ExplainWord1"].asString();
    Explain2_ = dict["ExplainWord2"].asString();
}

// Only a null node fails. Anything but an object leaves the counters as they were, as do unknown,
// null and non-integer members; a negative number becomes 0. A number beyond int, such as
// 3000000000, fails IsInt and is skipped too.
bool AchieveNode::initWithJson(const JsonValue* node) {
    if (!node) return false;
    if (!node->IsObject()) return true;
    for (const auto& m : node->GetObject()) {
        std::string_view name(m.name.GetString(), m.name.GetStringLength());
        int* field = name == SaveKeys::kCurValue       ? &CurValue_
                     : name == SaveKeys::kCurLevel     ? &CurLevel_
                     : name == SaveKeys::kGeneralValue ? &GeneralValue_
                                                       : nullptr;
        if (!field || m.value.IsNull()) continue;
        if (m.value.IsInt() && m.value.GetInt() < 0) {
            SaveReadLog::skipped("AchieveNode: \"%.*s\" is %d; using 0", static_cast<int>(name.size()), name.data(),
                                 m.value.GetInt());
            *field = 0;
        } else if (m.value.IsInt()) {
            *field = m.value.GetInt();
        } else {
            SaveReadLog::skipped("AchieveNode: \"%.*s\" is not an integer; skipped", static_cast<int>(name.size()),
                                 name.data());
        }
    }
    return true;
}

void AchieveNode::encodeWithJson(JsonValue& node, JsonAllocator& allocator) {
    node.AddMember(SaveKeys::kCurLevel, CurLevel_, allocator);
    node.AddMember(SaveKeys::kCurValue, CurValue_, allocator);
    node.AddMember(SaveKeys::kGeneralValue, GeneralValue_, allocator);
}

namespace {
// Adds in 64 bits so the sum cannot wrap: 2147483000 + 1000 gives 2147483647. Only the upper end
// is checked, which is enough because getANewValue passes b >= 1.
int addSaturating(int a, int b) {
    int64_t s = static_cast<int64_t>(a) + b;
    if (s > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(s);
}
}  // namespace

void AchieveNode::getANewValue(int value) {
    switch (Kind_) {
        // The overall value is a lifetime best: a claim restarts CurValue_, never it.
        case kKindLowest:
            // 0 stands for no result yet, so the first value is taken as it is: 45, then 30, then
            // 50 leaves 30.
            if (CurValue_ == 0 || CurValue_ > value) CurValue_ = value;
            if (GeneralValue_ == 0 || GeneralValue_ > value) GeneralValue_ = value;
            break;
        case kKindSum:
            if (value >= 1) {
                CurValue_ = addSaturating(CurValue_, value);
                GeneralValue_ = addSaturating(GeneralValue_, value);
            }
            break;
        default:
            if (CurValue_ < value) CurValue_ = value;
            if (GeneralValue_ < value) GeneralValue_ = value;
            break;
    }
}

const eng::Value* AchieveNode::bonusEntry(int level) const {
    const eng::Value& bonus = AcDict_["Bonus"];
    if (!bonus.isArray() || level < 0 || static_cast<size_t>(level) >= bonus.size()) return nullptr;
    return &bonus.at(static_cast<size_t>(level));
}

int AchieveNode::getNeeded4NextLevel() const {
    // Once all levels are done the last one's need is given: level 3 of 3 reads entry 2. With no
    // levels the index is -1 and the result 0.
    int level = CurLevel_ >= TotalLevels_ ? TotalLevels_ - 1 : CurLevel_;
    const eng::Value* entry = bonusEntry(level);
    return entry ? (*entry)["NeededValue"].asInt(0) : 0;
}

bool AchieveNode::isANewAchieve() const {
    if (CurLevel_ >= TotalLevels_) return false;
    // A missing entry makes the need 0, which a value of 0 would meet, so it is ruled out first.
    if (!bonusEntry(CurLevel_)) return false;
    int needed = getNeeded4NextLevel();
    if (Kind_ == kKindLowest) return CurValue_ > 0 && CurValue_ <= needed;
    return CurValue_ >= needed;
}

bool AchieveNode::AcLevelUp() {
    if (CurLevel_ < TotalLevels_) {
        // The next level starts from nothing, so a sum of 130 against a need of 100 does not carry
        // the 30 over. GeneralValue_ keeps its value.
        CurValue_ = 0;
        ++CurLevel_;
    }
    return isANewAchieve();
}

AchieveRewards AchieveNode::getCurRewards() const {
    AchieveRewards r;
    if (CurLevel_ >= TotalLevels_) return r;
    const eng::Value* entry = bonusEntry(CurLevel_);
    if (!entry) return r;
    r.cash = Utils::computeBonus((*entry)["CashBonus"].asInt(0), Utils::CASH_BONUS_FACTOR);
    r.coins = (*entry)["CoinBonus"].asInt(0);
    r.exp = (*entry)["ExpBonus"].asInt(0);
    return r;
}

std::string AchieveNode::getRewardsString() const {
    AchieveRewards r = getCurRewards();
    char text[101];
    int used = std::snprintf(text, sizeof text, "Rewards:");
    auto append = [&](const char* format, int amount) {
        // snprintf returns the length it wanted, so used can pass the buffer's size after a cut;
        // this test then stops further writes. Cash 50, coins 0 and exp 10 give "Rewards: 50 Cashs
        // 10 Exps".
        if (amount <= 0 || used < 0 || static_cast<size_t>(used) >= sizeof text) return;
        int n = std::snprintf(text + used, sizeof text - static_cast<size_t>(used), format, amount);
        if (n > 0) used += n;
    };
    append(" %d Cashs", r.cash);
    append(" %d Coins", r.coins);
    append(" %d Exps", r.exp);
    return text;
}
