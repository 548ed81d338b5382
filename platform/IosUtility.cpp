/*
 * Turns the game's purchase and balance calls into calls on the store service and its inventory. A
 * purchase builds an item name, puts the product prefix before it and hands it to StoreService.
 * Balance reads and changes go to StoreInventory through three helpers that bridge its 64-bit
 * amounts and the game's int. No balance is kept here, so each read asks the inventory again.
 */
#include "platform/IosUtility.h"

#include <limits>

#include "platform/StoreInventory.h"
#include "platform/StoreService.h"

namespace {
// A bare cast could turn a large balance negative. A balance of 3000000000 is answered as
// 2147483647, while the inventory keeps the full amount.
int balanceOf(const char* itemId) {
    int64_t v = StoreInventory::getInstance().getBalance(itemId);
    if (v < 0) return 0;
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

bool add(const char* itemId, int n) {
    if (n <= 0) return false;
    return StoreInventory::getInstance().give(itemId, n);
}

bool consume(const char* itemId, int n) {
    if (n <= 0) return false;
    StoreInventory& inventory = StoreInventory::getInstance();
    if (inventory.getBalance(itemId) < n) return false;
    return inventory.take(itemId, n);
}
}  // namespace

std::string IosUtility::productIdFor(const std::string& itemName) { return kProductPrefix + itemName; }

void IosUtility::buyCoin(int index, InAppPurchaseProtocol*) { buyItem("coins" + std::to_string(index + 1)); }

void IosUtility::buyCash(int index, InAppPurchaseProtocol*) { buyItem("cash" + std::to_string(index + 1)); }

void IosUtility::buyPowerup(int productId, InAppPurchaseProtocol*) {
    buyItem(productId == 6 ? std::string("daubalert") : "powerup" + std::to_string(productId));
}

void IosUtility::buyItem(const std::string& name) { StoreService::getInstance().buyMarketItem(productIdFor(name)); }

int IosUtility::getTotalCoins() { return balanceOf(StoreInventory::kCoinsId); }

int IosUtility::getTotalCashs() { return balanceOf(StoreInventory::kCashesId); }

bool IosUtility::addCoin(int n) { return add(StoreInventory::kCoinsId, n); }

bool IosUtility::addCash(int n) { return add(StoreInventory::kCashesId, n); }

bool IosUtility::consumeCoin(int n) { return consume(StoreInventory::kCoinsId, n); }

bool IosUtility::consumeCash(int n) { return consume(StoreInventory::kCashesId, n); }

bool IosUtility::setUpDefaultUserInfo(int coins, int cash) {
    StoreInventory& inventory = StoreInventory::getInstance();
    // grantOnce answers false for a name already granted, so without this test a later start would
    // look like a failed write.
    if (inventory.isGranted(kFirstStartGrant)) return true;
    // Asks hasHeld rather than the balance, so a player who spent down to 0 is not paid again.
    if (inventory.hasHeld(StoreInventory::kCashesId) || inventory.hasHeld(StoreInventory::kCoinsId)) {
        return inventory.grantOnce(kFirstStartGrant, {});
    }
    return inventory.grantOnce(kFirstStartGrant,
                               {{StoreInventory::kCashesId, cash}, {StoreInventory::kCoinsId, coins}});
}

bool IosUtility::isKeyChainExist(bool launchedBefore) {
    return launchedBefore || StoreInventory::getInstance().getBalance(StoreInventory::kCashesId) != 0;
}
