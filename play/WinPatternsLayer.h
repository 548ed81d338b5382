#pragma once
#include "engine/core/Layer.h"
#include "play/WinPatternNode.h"

// The purchase phase's panel of how a bingo is won: three large grids near the right edge
// cycling once a second through the columns, the rows, and the diagonals with the corners.
class WinPatternsLayer : public eng::Layer {
public:
    ENG_CREATE_FUNC(WinPatternsLayer)
    // Builds the panel; it cycles from the start (while it is in a running scene).
    bool init() override;

    // Starts or re-times the one-second cycle; stopTimer freezes the patterns shown.
    virtual void startTimer();
    virtual void stopTimer();
    void update(float dt) override;

    virtual WinPatternNode* getPatternNode1() const { return patternNode1_; }
    virtual WinPatternNode* getPatternNode2() const { return patternNode2_; }
    virtual WinPatternNode* getPatternNode3() const { return patternNode3_; }

protected:
    WinPatternsLayer() = default;

private:
    // Children of the panel, so kept alive by it.
    WinPatternNode* patternNode1_ = nullptr;
    WinPatternNode* patternNode2_ = nullptr;
    WinPatternNode* patternNode3_ = nullptr;
    int counter1_ = 1;
    int counter2_ = 6;
    int counter3_ = 11;
};
