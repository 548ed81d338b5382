#pragma once
#include <vector>

#include "engine/core/Create.h"
#include "engine/core/Ref.h"

// The round's number caller. It calls each of 1 to 75 once, but schedules the corner
// numbers of the player's cards into the call order so that they tend to come early; how
// early depends on the theme (ConnerNumWeight).
class RandomNum : public eng::Ref {
public:
    // A caller for a round in the theme with this index (1 to 10).
    static RandomNum* create(int themeIndex);
    bool init(int themeIndex);

    // Prepares the schedule and the two pools from the corner numbers of all the player's
    // cards (four per card, duplicates kept). Once per round, before the first call.
    void gameNumsWithPlayerCornerNums(const std::vector<int>& cornerNums);

    // The next number to call, recorded as appeared; -1 once all 75 have been called.
    int getANum();

    // The numbers called so far, in call order; the card views share this array.
    const std::vector<int>& getAppearedNums() const { return appearedNums_; }
    const std::vector<int>& getNumsArr() const { return numsArr_; }
    const std::vector<int>& getOthetNumsArr() const { return otherNums_; }
    const std::vector<int>& getCornerNumsArr() const { return cornerNums_; }
    // The call positions (0-based) at which a corner number is drawn.
    const std::vector<int>& getPositions() const { return positions_; }
    // Size of the early window of call positions before the schedule caps it.
    double getWeight() const { return weight_; }

private:
    RandomNum() = default;
    // Draws from `pool`, or from the other of the two pools when it is empty; -1 when both are.
    int drawFrom(std::vector<int>& pool);

    std::vector<int> appearedNums_;
    std::vector<int> numsArr_;
    std::vector<int> otherNums_;
    std::vector<int> cornerNums_;
    std::vector<int> positions_;
    double weight_ = 0;
};
