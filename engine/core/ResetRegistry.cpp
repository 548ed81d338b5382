#include "engine/core/ResetRegistry.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/ReleasePool.h"

namespace eng {

namespace {

struct Entry {
    std::string name;
    ResetRegistry::Reset reset;
    ResetRegistry::Kind kind;
    uint64_t joinedAt;
};

struct Registry {
    std::mutex mutex;
    std::vector<Entry> entries;  // oldest first
    uint64_t joins = 0;
};

// Function-local, so singletons made during static initialisation can join.
Registry& registry() {
    static Registry* r = new Registry();  // lives for the whole run, past every singleton
    return *r;
}

// The entries of these kinds joined at or after `since`, oldest first, and the
// count to start from next time.
using Kinds = std::initializer_list<ResetRegistry::Kind>;

std::vector<Entry> joinedSince(uint64_t since, Kinds kinds, uint64_t* now) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    std::vector<Entry> out;
    for (const Entry& e : r.entries)
        if (e.joinedAt >= since && std::find(kinds.begin(), kinds.end(), e.kind) != kinds.end()) out.push_back(e);
    *now = r.joins;
    return out;
}

// A reset that makes a singleton again (a scene's exit reaching for the record) leaves it
// for the next pass; a few passes settle any real chain.
constexpr int kMaxPasses = 4;

void resetJoined(Kinds kinds) {
    ReleasePool::getInstance().drain();
    uint64_t since = 0;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        uint64_t next = 0;
        std::vector<Entry> entries = joinedSince(since, kinds, &next);
        if (entries.empty()) return;
        // Outside the lock: a reset may make or join another singleton.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) it->reset();
        ReleasePool::getInstance().drain();
        since = next;
    }
    uint64_t next = 0;
    std::string names;
    for (const Entry& e : joinedSince(since, kinds, &next)) names += (names.empty() ? "" : ", ") + e.name;
    if (!names.empty()) log("ResetRegistry: still being made after %d passes: %s", kMaxPasses, names.c_str());
}

}  // namespace

void ResetRegistry::join(std::string_view name, Reset reset, Kind kind) {
    if (!reset) return;
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = std::find_if(r.entries.begin(), r.entries.end(), [&](const Entry& e) { return e.name == name; });
    if (it != r.entries.end()) r.entries.erase(it);
    r.entries.push_back({std::string(name), reset, kind, r.joins++});
}

void ResetRegistry::resetAll() { resetJoined({Kind::Run, Kind::Launch}); }

void ResetRegistry::resetLaunch() { resetJoined({Kind::Launch}); }

void ResetRegistry::resetEverything() {
    // The program goes while the test's folder and clock are still there: a singleton may
    // save on its way out.
    resetAll();
    resetJoined({Kind::World});
    resetLaunch();
}

std::vector<std::string> ResetRegistry::names() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    std::vector<std::string> out;
    out.reserve(r.entries.size());
    for (const Entry& e : r.entries) out.push_back(e.name);
    return out;
}

}  // namespace eng
