#pragma once
#include "round/PowerUpConfig.h"

// The power-up store's row of icons: nine catalogue rows in the order the row shows them.
// A bought power-up flies to its slot here.
class PowerUpStoreIcons {
public:
    static constexpr int kCount = 9;
    static const PowerUpInfo& at(int slot);
    // The slot of a power-up index, or 0 when the row does not show it.
    static int slotOf(int powerUpIndex);
};
