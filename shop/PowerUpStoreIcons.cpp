#include "shop/PowerUpStoreIcons.h"

namespace {
// Xp, Gather, Single daub, Double daubs, Double winnings, Super charger, Instant win,
// Triple daubs, Wild: coins and cash never come from a box.
constexpr int kOrder[PowerUpStoreIcons::kCount] = {1, 3, 5, 6, 10, 11, 9, 7, 8};
}  // namespace

const PowerUpInfo& PowerUpStoreIcons::at(int slot) {
    if (slot < 0 || slot >= kCount) slot = 0;
    return PowerUpConfig[kOrder[slot]];
}

int PowerUpStoreIcons::slotOf(int powerUpIndex) {
    for (int s = 0; s < kCount; ++s) {
        if (kOrder[s] == powerUpIndex) return s;
    }
    return 0;
}
