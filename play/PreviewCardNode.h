#pragma once
#include <array>

#include "engine/core/Node.h"

class Card;
namespace eng {
class Sprite;
}

// A miniature of one of the player's cards for the preview panel: a dot on every daubed
// cell, a blinking dot where the daub alert points out a cell, and a mask once the card
// has a good bingo. Its card view keeps it up to date. The node's origin is the middle of
// the card picture.
class PreviewCardNode : public eng::Node {
public:
    ENG_CREATE_FUNC(PreviewCardNode)
    // The card picture with the free centre daubed; always succeeds.
    bool init() override;

    // Shows (daubed) or removes the daub dot of cell (row, column); a new dot replaces the
    // cell's blinking alert dot.
    virtual void cardChanged(int row, int column, bool daubed);
    // Starts (on) or stops the blinking alert dot of cell (row, column).
    virtual void cardAlert(int row, int column, bool on);
    // Lays the bingo mask over the miniature for the rest of the round.
    virtual void goodBingo();
    // Dots for every cell the card model has daubed (a flag of exactly 1).
    void showCard(const Card* card);

    eng::Vec2 cellPosition(int row, int column) const;
    eng::Sprite* getDaubDot(int row, int column) const;
    eng::Sprite* getAlertDot(int row, int column) const;
    int countDaubDots() const;
    int countAlertDots() const;
    bool hasBingoMask() const { return mask_ != nullptr; }

    static constexpr int kMaskZOrder = 10;
    static constexpr int kBlinkActionTag = 0x50434e;

protected:
    PreviewCardNode() = default;

private:
    static bool inGrid(int row, int column) { return row >= 0 && row < 5 && column >= 0 && column < 5; }

    // Children of the node (or none), so kept alive by it.
    std::array<eng::Sprite*, 25> daubDots_{};
    std::array<eng::Sprite*, 25> alertDots_{};
    eng::Sprite* mask_ = nullptr;
    float step_ = 5.25f;
    float firstX_ = -10.25f;
    float firstY_ = 10.75f;
};
