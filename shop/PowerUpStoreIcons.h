#pragma once
#include "data/PowerUpConfig.h"

// The power-up store's row of icons: the catalogue rows a box can give, in the order of
// their store slots.
// A bought power-up flies to its slot here.
class PowerUpStoreIcons {
public:
    static constexpr int kCount = kPowerUpStoreCount;
    static const PowerUpInfo& at(int slot);
    // The slot of a power-up index, or 0 when the row does not show it.
    static int slotOf(int powerUpIndex);
};
