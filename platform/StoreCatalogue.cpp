/*
 * Builds the list of items for sale once and finds items in it by short name or full product id.
 * The names must match those IosUtility's buy operations put together, or find answers nullptr for
 * them. An item's currency and amount travel with it, and an amount of 0 marks one that credits no
 * currency.
 */
#include "platform/StoreCatalogue.h"

#include <cstdio>

#include "platform/IosUtility.h"
#include "platform/StoreInventory.h"

namespace {

std::vector<StoreItem> makeItems() {
    // The packs' amounts are the ones the shop shows.
    const double prices[6] = {1.99, 4.99, 9.99, 19.99, 49.99, 99.99};
    const int coins[6] = {2200, 6000, 13000, 30000, 90000, 200000};
    const int cash[6] = {20, 55, 120, 260, 700, 1500};
    std::vector<StoreItem> items;
    // Coin and cash packs share the price list by position: i = 2 gives "coins3" with 13000 coins
    // here and "cash3" with 120 cash below, both at 9.99.
    for (int i = 0; i < 6; ++i) {
        items.push_back({"coins" + std::to_string(i + 1), std::to_string(coins[i]) + " coins", prices[i],
                         StoreInventory::kCoinsId, coins[i]});
    }
    for (int i = 0; i < 6; ++i) {
        items.push_back({"cash" + std::to_string(i + 1), std::to_string(cash[i]) + " cash", prices[i],
                         StoreInventory::kCashesId, cash[i]});
    }
    items.push_back(
        {"coinoffer200", "Coin offer: 4400 coins and 4 hours of daub alert", 1.99, StoreInventory::kCoinsId, 4400});
    items.push_back(
        {"cashoffer200", "Cash offer: 40 cash and 4 hours of daub alert", 1.99, StoreInventory::kCashesId, 40});
    items.push_back({"powerupoffer200", "Power-up offer: 10 power-ups and 8 hours of daub alert", 4.99, "", 0});
    items.push_back({"powerup4", "Power-up box of 5", 4.99, "", 0});
    items.push_back({"powerup5", "Power-up box of 20", 14.99, "", 0});
    items.push_back({"daubalert", "Daub alert for 4 hours", 0.99, "", 0});
    return items;
}

}  // namespace

// The list never changes once built, so pointers from find stay valid until the program ends.
const std::vector<StoreItem>& StoreCatalogue::items() {
    static const std::vector<StoreItem> all = makeItems();
    return all;
}

const StoreItem* StoreCatalogue::find(const std::string& nameOrProductId) {
    std::string name = nameOrProductId;
    const std::string prefix = IosUtility::kProductPrefix;
    // "com.brightrun.pelora.cash2" becomes "cash2". A name shorter than the prefix simply does not
    // match and is looked up as it stands.
    if (name.compare(0, prefix.size(), prefix) == 0) name.erase(0, prefix.size());
    for (const StoreItem& item : items()) {
        if (item.name == name) return &item;
    }
    return nullptr;
}

std::string StoreCatalogue::priceText(const StoreItem& item) {
    char text[32];
    std::snprintf(text, sizeof text, "USD %.2f", item.priceUsd);
    return text;
}
