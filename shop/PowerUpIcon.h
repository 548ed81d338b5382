#pragma once
#include "engine/widgets/TableViewCell.h"

namespace eng {
class Sprite;
}
class CustomLabel;

// One icon of the power-up store's row: the power-up's tier backing, its picture, and a
// badge with the number the player owns (the label tagged slot + 100).
class PowerUpIcon : public eng::TableViewCell {
public:
    ENG_CREATE_FUNC(PowerUpIcon)
    bool init() override { return TableViewCell::init(); }
    // Shows the power-up of this slot of the row; a reused cell is refilled.
    virtual bool init(int slot);

    static constexpr float kSize = 80;
    static constexpr int kCountTagBase = 100;

    int getSlot() const { return slot_; }
    eng::Sprite* getBacking() const { return backing_; }
    CustomLabel* getCountLabel() const { return count_; }
    // Writes the number owned.
    void showCount(int count);

protected:
    PowerUpIcon() = default;

private:
    int slot_ = -1;
    eng::Sprite* backing_ = nullptr;
    CustomLabel* count_ = nullptr;
};
