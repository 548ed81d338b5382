/*
 * Shows the numbers 1 to 75 in five columns of fifteen and marks those called. init lays the
 * background at depth -1 and the labels at depth 1, and getANewNum adds a disc at depth 0 between
 * them. Both take positions from cellCentre, so disc and label share a centre. allNumsArr_ holds
 * number n at index n - 1.
 */
#include "play/AppearedNumsLayer.h"

#include <cstdio>

#include "engine/render/Sprite.h"
#include "engine/text/LabelTTF.h"
#include "ui/TextPlate.h"

namespace {

const char* const kDiscs[] = {"AppearedNum_B.png", "AppearedNum_I.png", "AppearedNum_N.png", "AppearedNum_G.png",
                              "AppearedNum_O.png"};

}  // namespace

// A missing background is tolerated, but a label that cannot be made fails the whole layer.
bool AppearedNumsLayer::init() {
    if (!Layer::init()) return false;
    allNumsArr_.clear();
    setPassedNum(0);
    if (eng::Sprite* back = eng::Sprite::createWithName("AppearedNum_Bk.png")) {
        back->setAnchorPoint({0.5f, 0.5f});
        back->setPosition(0, 0);
        addChild(back, -1);
    }
    allNumsArr_.reserve(75);
    for (int n = 1; n <= 75; ++n) {
        char text[8];
        std::snprintf(text, sizeof text, "%d", n);
        eng::LabelTTF* label =
            eng::LabelTTF::create(text, "Arial", 5, {15, 15}, eng::TextHAlignment::Center, eng::TextVAlignment::Center);
        if (!label) return false;
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(cellCentre(n));
        addChild(label, 1);
        // Under the discs, so a called number's disc is not darkened by its neighbours'.
        TextPlate::beside(label, 0);
        allNumsArr_.push_back(label);
    }
    return true;
}

// For n = 32, column is 31 / 15 = 2 and row is 32 - 30 - 1 = 1: third column, second from the top.
eng::Vec2 AppearedNumsLayer::cellCentre(int n) const {
    const int column = (n - 1) / 15;
    const int row = n - 15 * column - 1;
    return {firstX_ + columnStep_ * static_cast<float>(column), firstY_ - rowStep_ * static_cast<float>(row)};
}

// Numbers outside 1 to 75 are ignored and not counted. A repeated number counts again and adds
// another disc, so call this once per number.
void AppearedNumsLayer::getANewNum(int n) {
    if (n < 1 || n > 75) return;
    setPassedNum(getPassedNum() + 1);
    if (eng::Sprite* disc = eng::Sprite::createWithName(kDiscs[(n - 1) / 15])) {
        disc->setAnchorPoint({0.5f, 0.5f});
        disc->setPosition(cellCentre(n));
        addChild(disc, 0);
    }
    if (static_cast<size_t>(n - 1) < allNumsArr_.size()) allNumsArr_[static_cast<size_t>(n - 1)]->setColor({0, 0, 0});
}

void AppearedNumsLayer::show() { setVisible(true); }

void AppearedNumsLayer::hidden() { setVisible(false); }

void AppearedNumsLayer::setLayerVisible(bool visible) { setVisible(visible); }
