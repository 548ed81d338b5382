/*
 * Draws a miniature 5 x 5 card with at most one daub dot and one blinking alert dot per cell. Two
 * arrays of sprite pointers hold the state, where null means no dot, so repeating a request
 * changes nothing. showCard() feeds each cell through cardChanged(), which also clears a cell's
 * alert when it places a daub.
 */
#include "play/PreviewCardNode.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/render/Sprite.h"
#include "round/Card.h"

namespace {

// The desktop build is never a tablet; the tablet grid is kept beside the phone one.
constexpr bool kTablet = false;

// Row-major index: row 3, column 2 gives 17. Nothing is checked here, so callers test inGrid()
// first.
size_t slot(int row, int column) { return static_cast<size_t>(row * 5 + column); }

}  // namespace

bool PreviewCardNode::init() {
    if (!Node::init()) return false;
    if (eng::Sprite* card = eng::Sprite::createWithName("PreviewCard_Card.png")) {
        card->setAnchorPoint({0.5f, 0.5f});
        card->setPosition(0, 0);
        addChild(card);
    }
    step_ = kTablet ? 5.45f : 5.25f;
    firstX_ = kTablet ? -10.65f : -10.25f;
    firstY_ = kTablet ? 11.2f : 10.75f;
    // The centre starts daubed, but a later showCard() removes this dot if the card's flag there
    // is not 1.
    cardChanged(2, 2, true);
    return true;
}

// Rows count downwards while y grows upwards, so the row is subtracted. With the phone grid, row
// 0, column 4 lands at (10.75, 10.75) and row 4, column 0 at (-10.25, -10.25).
eng::Vec2 PreviewCardNode::cellPosition(int row, int column) const {
    return {firstX_ + step_ * static_cast<float>(column), firstY_ - step_ * static_cast<float>(row)};
}

eng::Sprite* PreviewCardNode::getDaubDot(int row, int column) const {
    return inGrid(row, column) ? daubDots_[slot(row, column)] : nullptr;
}

eng::Sprite* PreviewCardNode::getAlertDot(int row, int column) const {
    return inGrid(row, column) ? alertDots_[slot(row, column)] : nullptr;
}

int PreviewCardNode::countDaubDots() const {
    int n = 0;
    for (eng::Sprite* s : daubDots_) n += s ? 1 : 0;
    return n;
}

int PreviewCardNode::countAlertDots() const {
    int n = 0;
    for (eng::Sprite* s : alertDots_) n += s ? 1 : 0;
    return n;
}

void PreviewCardNode::cardChanged(int row, int column, bool daubed) {
    if (!inGrid(row, column)) return;
    // A reference to the array slot, so assigning to dot updates the stored state.
    eng::Sprite*& dot = daubDots_[slot(row, column)];
    if (daubed && !dot) {
        dot = eng::Sprite::createWithName("PreviewCard_Point.png");
        if (dot) {
            dot->setAnchorPoint({0.5f, 0.5f});
            dot->setPosition(cellPosition(row, column));
            addChild(dot);
        }
        cardAlert(row, column, false);
    } else if (!daubed && dot) {
        removeChild(dot, true);
        // Removal can destroy the sprite, so the slot is cleared to keep later calls and the
        // counters off a stale pointer.
        dot = nullptr;
    }
}

void PreviewCardNode::cardAlert(int row, int column, bool on) {
    if (!inGrid(row, column)) return;
    eng::Sprite*& dot = alertDots_[slot(row, column)];
    if (on && !dot) {
        dot = eng::Sprite::createWithName("WinPatternNode_Point.png");
        // The slot stays null when the picture can't be created, so a later call tries again.
        if (!dot) return;
        dot->setAnchorPoint({0.5f, 0.5f});
        dot->setPosition(cellPosition(row, column));
        addChild(dot);
        // A blink every 2 s.
        eng::Action* blink = eng::RepeatForever::create(
            eng::Sequence::create(eng::FadeOut::create(0.5f), eng::FadeIn::create(0.4f), eng::DelayTime::create(1.1f)));
        blink->setTag(kBlinkActionTag);
        dot->runAction(blink);
    } else if (!on && dot) {
        dot->stopActionByTag(kBlinkActionTag);
        removeChild(dot, true);
        dot = nullptr;
    }
}

// The mask is added once and stays; further calls return early.
void PreviewCardNode::goodBingo() {
    if (mask_) return;
    mask_ = eng::Sprite::createWithName("GameInfo_WinPattern_BingoMask.png");
    if (!mask_) return;
    mask_->setAnchorPoint({0.5f, 0.5f});
    mask_->setPosition(0, 0);
    addChild(mask_, kMaskZOrder);
}

// A null card leaves the picture as it was. Only cells whose daub state differs gain or lose a
// sprite, and no alert is ever switched on here.
void PreviewCardNode::showCard(const Card* card) {
    if (!card) return;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) cardChanged(r, c, card->getTagflag(r, c) == 1);
    }
}
