/*
 * Calls numbers at random from two pools, the player's corners and all the others.
 * gameNumsWithPlayerCornerNums picks the call positions that draw a corner and splits 1 to 75
 * between the pools; getANum then checks its own position against them to choose a pool. A drawn
 * number leaves its pool, so none is called twice.
 */
#include "round/RandomNum.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "round/ConnerNumWeight.h"

RandomNum* RandomNum::create(int themeIndex) {
    auto* p = new (std::nothrow) RandomNum();
    return eng::finishCreate(p, p && p->init(themeIndex));
}

bool RandomNum::init(int themeIndex) {
    if (themeIndex < 1 || themeIndex > 10) {
        eng::log("RandomNum: theme index %d out of 1..10, using theme 1", themeIndex);
        themeIndex = 1;
    }
    // Theme 1 gives 37.5 - 6.5 = 31.0 and theme 8 gives 37.5 - 5.1 = 32.4.
    weight_ = 37.5 - ConnerNumWeight[themeIndex - 1] / 10.0;
    appearedNums_.reserve(75);
    numsArr_.reserve(75);
    otherNums_.reserve(75);
    cornerNums_.reserve(75);
    for (int i = 1; i <= 75; ++i) numsArr_.push_back(i);
    // Until a schedule is made every number is an ordinary one.
    otherNums_ = numsArr_;
    return true;
}

void RandomNum::gameNumsWithPlayerCornerNums(const std::vector<int>& cornerNums) {
    int k = static_cast<int>(cornerNums.size());
    // From 75 entries on, the windows below cannot give every slot its own call; a player
    // never holds that many corners (four cards give 16).
    constexpr int kMostSlots = 74;
    if (k > kMostSlots) {
        eng::log("RandomNum: %d corner numbers, scheduling %d", k, kMostSlots);
        k = kMostSlots;
    }
    positions_.assign(static_cast<size_t>(k), -1);

    // With 16 corners in theme 1, a is 31, f is 44 and g is 44/75: about 59% of first tries fall
    // in the first 31 calls, which are only 41% of the 75.
    double a = std::min(weight_, 75.0 - k);
    a = std::max(a, static_cast<double>(k));
    const double f = 75.0 - a;
    const double g = f / 75.0;
    for (int j = 0; j < k; ++j) {
        // Repeats until the position is new, since two slots on the same call would draw only one
        // corner.
        for (;;) {
            double u1 = eng::randomFraction();
            double u2 = eng::randomFraction();
            int pos = u1 < g ? static_cast<int>(a * u2) : static_cast<int>(a + f * u2);
            if (std::find(positions_.begin(), positions_.begin() + j, pos) == positions_.begin() + j) {
                positions_[static_cast<size_t>(j)] = pos;
                break;
            }
        }
    }

    otherNums_.clear();
    cornerNums_.clear();
    for (int i = 1; i <= 75; ++i) {
        // A number held in two corners enters the pool once but has two slots, so the slots can
        // outnumber the pool; drawFrom then turns to the other one.
        bool corner = std::find(cornerNums.begin(), cornerNums.end(), i) != cornerNums.end();
        (corner ? cornerNums_ : otherNums_).push_back(i);
    }
}

int RandomNum::drawFrom(std::vector<int>& pool) {
    std::vector<int>* from = &pool;
    // Compares addresses, so the argument has to be one of the two member pools, not a copy.
    if (from->empty()) from = (from == &cornerNums_) ? &otherNums_ : &cornerNums_;
    if (from->empty()) return -1;
    size_t i = eng::random32() % from->size();
    int number = (*from)[i];
    appearedNums_.push_back(number);
    from->erase(from->begin() + static_cast<long>(i));
    return number;
}

int RandomNum::getANum() {
    const int n = static_cast<int>(appearedNums_.size());
    // The count of numbers already called is the 0-based position of this call.
    bool cornerSlot = std::find(positions_.begin(), positions_.end(), n) != positions_.end();
    return drawFrom(cornerSlot ? cornerNums_ : otherNums_);
}
