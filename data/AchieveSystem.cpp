/*
 * Builds the achievement nodes by one of two routes and hands reported values on to them. A first
 * start makes a zeroed node with content for each key of the info dictionary. A load takes the
 * nodes from the save, and setupMyAchieveNodesByInfo must run afterwards to give them their
 * content. From then on getAValue, checkAll4NewAchieve and encodeWithJson all work on the same
 * MyAchieveDict_.
 */
#include "data/AchieveSystem.h"

#include <new>

#include "data/SaveReadLog.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"

AchieveSystem* AchieveSystem::create(const eng::Value& infoDict) {
    AchieveSystem* s = new (std::nothrow) AchieveSystem();
    return eng::finishCreate(s, s && s->initWithAcInfoDict(infoDict));
}

AchieveSystem* AchieveSystem::createWithJson(const JsonValue* node) {
    AchieveSystem* s = new (std::nothrow) AchieveSystem();
    return eng::finishCreate(s, s && s->initWithJson(node));
}

bool AchieveSystem::initWithAcInfoDict(const eng::Value& infoDict) {
    AchieveInfoDict_ = infoDict;
    MyAchieveDict_.clear();
    initMyAchievesByInfo(infoDict);
    return true;
}

void AchieveSystem::initMyAchievesByInfo(const eng::Value& infoDict) {
    for (const auto& [key, content] : infoDict.getDictionary()) {
        AchieveNode* node = AchieveNode::create(0, 0);
        node->setUpNodeByDict(content);
        MyAchieveDict_.set(key, node);
    }
}

void AchieveSystem::setupMyAchieveNodesByInfo(AchieveNodeDict& nodes, const eng::Value& infoDict) {
    for (const auto& [key, content] : infoDict.getDictionary()) {
        // Only keys of the content are visited, so a saved achievement without content keeps its
        // node and is written again with the next save. New keys go to the end, behind those the
        // save already had.
        AchieveNode* node = nodes.find(key);
        if (!node) {
            eng::log("AchieveSystem: achievement \"%s\" is not in the save; it starts at 0", key.c_str());
            node = AchieveNode::create(0, 0);
            nodes.set(key, node);
        }
        node->setUpNodeByDict(content);
    }
}

bool AchieveSystem::initWithJson(const JsonValue* node) {
    if (!node) return false;
    MyAchieveDict_.clear();
    // A value of another kind counts as read, with no nodes; the content can then fill the set
    // with zeros.
    if (!node->IsObject()) return true;
    for (const auto& m : node->GetObject()) {
        if (m.value.IsNull()) continue;
        std::string key(m.name.GetString(), m.name.GetStringLength());
        if (!m.value.IsObject()) {
            SaveReadLog::skipped("AchieveSystem: achievement \"%s\" is not an object; skipped", key.c_str());
            continue;
        }
        AchieveNode* achieve = AchieveNode::create(0, 0);
        achieve->initWithJson(&m.value);
        MyAchieveDict_.set(key, achieve);
    }
    return true;
}

void AchieveSystem::encodeWithJson(JsonValue& node, JsonAllocator& allocator) {
    for (const auto& [key, achieve] : MyAchieveDict_) {
        JsonValue member(rapidjson::kObjectType);
        // A key without a node still gets an empty object, so no key drops out of the save.
        if (achieve) achieve->encodeWithJson(member, allocator);
        node.AddMember(JsonValue(key.c_str(), static_cast<rapidjson::SizeType>(key.size()), allocator), member,
                       allocator);
    }
}

bool AchieveSystem::getAValue(int value, const std::string& key) {
    AchieveNode* node = MyAchieveDict_.find(key);
    if (!node) return false;
    node->getANewValue(value);
    return true;
}

int AchieveSystem::checkAll4NewAchieve() const {
    int count = 0;
    for (const auto& entry : MyAchieveDict_) {
        if (entry.second && entry.second->isANewAchieve()) ++count;
    }
    return count;
}
