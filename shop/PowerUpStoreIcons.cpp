/*
 * Translates between icon slots and catalogue rows through one order table built at compile time.
 */
#include "shop/PowerUpStoreIcons.h"

namespace {
constexpr auto kOrder = powerUpsInOrder<PowerUpStoreIcons::kCount>(&PowerUpInfo::storeOrder);
}  // namespace

const PowerUpInfo& PowerUpStoreIcons::at(int slot) {
    // An out-of-range slot becomes slot 0, so kOrder is not read past its ends.
    if (slot < 0 || slot >= kCount) slot = 0;
    return PowerUpConfig[kOrder[static_cast<size_t>(slot)]];
}

int PowerUpStoreIcons::slotOf(int powerUpIndex) {
    for (int s = 0; s < kCount; ++s) {
        if (kOrder[static_cast<size_t>(s)] == powerUpIndex) return s;
    }
    return 0;
}
