#pragma once
#include <string>

#include "data/JSONCoding.h"
#include "engine/core/Ref.h"
#include "engine/io/Value.h"

// What claiming the next level of an achievement pays.
struct AchieveRewards {
    int cash = 0;
    int coins = 0;
    int exp = 0;
};

// One achievement: how reported values fold in (its kind), the levels claimed so far and
// the value counted towards the next one. The content comes from "GameAchievements.plist",
// the progress from the save file.
class AchieveNode : public eng::Ref, public JSONCoding {
public:
    // Keeps the highest value, the lowest positive value, or the sum of positive values.
    static constexpr int kKindHighest = 0;
    static constexpr int kKindLowest = 1;
    static constexpr int kKindSum = 2;

    // A node with the given value and level and no content yet.
    static AchieveNode* create(int value, int level);
    bool init(int value, int level);

    // Takes kind, level count and texts from the achievement's content dictionary.
    void setUpNodeByDict(const eng::Value& dict);
    // "kAchieveGetLower" is 1, "kAchieveSum" 2, anything else 0.
    static int getAcKindFromDict(const eng::Value& dict);

    virtual int getKind() const { return Kind_; }
    virtual int getCurValue() const { return CurValue_; }
    virtual void setCurValue(int v) { CurValue_ = v; }
    virtual int getCurLevel() const { return CurLevel_; }
    virtual void setCurLevel(int v) { CurLevel_ = v; }
    virtual int getTotalLevels() const { return TotalLevels_; }
    virtual void setTotalLevels(int v) { TotalLevels_ = v; }
    virtual int getGeneralValue() const { return GeneralValue_; }
    virtual void setGeneralValue(int v) { GeneralValue_ = v; }
    virtual const eng::Value& getAcDict() const { return AcDict_; }
    virtual void setAcDict(const eng::Value& dict) { AcDict_ = dict; }
    virtual const std::string& getName() const { return Name_; }
    virtual void setName(const std::string& s) { Name_ = s; }
    virtual const std::string& getExplain1() const { return Explain1_; }
    virtual void setExplain1(const std::string& s) { Explain1_ = s; }
    virtual const std::string& getExplain2() const { return Explain2_; }
    virtual void setExplain2(const std::string& s) { Explain2_ = s; }

    bool initWithJson(const JsonValue* node) override;
    void encodeWithJson(JsonValue& node, JsonAllocator& allocator) override;

    // Folds a reported statistic value in, by kind.
    void getANewValue(int value);
    // A level has been reached and not yet claimed.
    bool isANewAchieve() const;
    // The claim, after the caller has paid getCurRewards(): next level, value from 0.
    // Answers whether the next level is claimable at once.
    bool AcLevelUp();
    // The needed value of the next level, or of the last one when all are claimed.
    int getNeeded4NextLevel() const;
    bool check4FullLevel() const { return CurLevel_ >= TotalLevels_; }
    // The next claim's pay; all zero when every level is claimed.
    AchieveRewards getCurRewards() const;
    // "Rewards:" and the non-zero parts of getCurRewards(), e.g. "Rewards: 500 Coins 20 Exps".
    std::string getRewardsString() const;

protected:
    AchieveNode() = default;

private:
    // Entry level of "Bonus", or nullptr when the content has no such level.
    const eng::Value* bonusEntry(int level) const;

    int Kind_ = kKindHighest;
    int CurValue_ = 0;
    int CurLevel_ = 0;
    int TotalLevels_ = 0;
    int GeneralValue_ = 0;
    eng::Value AcDict_;
    std::string Name_;
    std::string Explain1_;
    std::string Explain2_;
};
