#pragma once
#include <string>

#include "data/AchieveNodeDict.h"
#include "data/JSONCoding.h"
#include "engine/core/Ref.h"
#include "engine/io/Value.h"

// The player's achievements: one node per achievement key, and the content dictionary
// ordered for display. Reported values change memory only; the caller saves.
class AchieveSystem : public eng::Ref, public JSONCoding {
public:
    // A first start: a node with zeros for every achievement of the info dictionary.
    static AchieveSystem* create(const eng::Value& infoDict);
    // Nodes read from the save file's "myAchieve" object; they get their content afterwards
    // through setupMyAchieveNodesByInfo.
    static AchieveSystem* createWithJson(const JsonValue* node);

    bool initWithAcInfoDict(const eng::Value& infoDict);
    // A new node with zeros for each key of the info dictionary, in its order.
    void initMyAchievesByInfo(const eng::Value& infoDict);
    // Gives each node the content of its key. A key of the content that has no node (an
    // achievement newer than the save) gets a new node with zeros.
    void setupMyAchieveNodesByInfo(AchieveNodeDict& nodes, const eng::Value& infoDict);

    virtual AchieveNodeDict& getMyAchieveDict() { return MyAchieveDict_; }
    virtual const AchieveNodeDict& getMyAchieveDict() const { return MyAchieveDict_; }
    virtual void setMyAchieveDict(const AchieveNodeDict& dict) { MyAchieveDict_ = dict; }
    virtual const eng::Value& getAchieveInfoDict() const { return AchieveInfoDict_; }
    virtual void setAchieveInfoDict(const eng::Value& dict) { AchieveInfoDict_ = dict; }

    bool initWithJson(const JsonValue* node) override;
    void encodeWithJson(JsonValue& node, JsonAllocator& allocator) override;

    // Reports a statistic value to the achievement under key; false when there is none.
    bool getAValue(int value, const std::string& key);
    // How many achievements have a level to claim.
    int checkAll4NewAchieve() const;

protected:
    AchieveSystem() = default;

private:
    AchieveNodeDict MyAchieveDict_;
    eng::Value AchieveInfoDict_;
};
