#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/AchieveNode.h"
#include "engine/core/RefPtr.h"

// Achievement key to node, in insertion order: the order the achievements are listed and
// written in. Keys are unique.
class AchieveNodeDict {
public:
    using Entry = std::pair<std::string, eng::RefPtr<AchieveNode>>;
    using const_iterator = std::vector<Entry>::const_iterator;

    AchieveNode* find(std::string_view key) const {
        for (const Entry& e : entries_) {
            if (e.first == key) return e.second.get();
        }
        return nullptr;
    }
    // Replaces the node under key, or appends the key.
    void set(const std::string& key, AchieveNode* node) {
        for (Entry& e : entries_) {
            if (e.first == key) {
                e.second = node;
                return;
            }
        }
        entries_.emplace_back(key, node);
    }
    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        out.reserve(entries_.size());
        for (const Entry& e : entries_) out.push_back(e.first);
        return out;
    }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    const Entry& at(size_t i) const { return entries_[i]; }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};
