#pragma once
#include <string>

class InAppPurchaseProtocol;

// The game's one façade over the platform's store service. The coin and cash balances live
// in the store service's inventory ("currency_coins", "currency_cashes"); the game sees them
// as ints that never go below 0. The buy operations start a purchase and return at once;
// what was bought reaches the game through the store's event handler, and a cancelled or
// failed purchase changes nothing. The listener they take is not kept.
class IosUtility {
public:
    static constexpr const char* kProductPrefix = "com.brightrun.pelora.";
    // The full product id of a store item: the prefix, then the item's name.
    static std::string productIdFor(const std::string& itemName);

    // The coin and cash packs, index 0 to 5: "coins1" ... "coins6", "cash1" ... "cash6".
    static void buyCoin(int index, InAppPurchaseProtocol* listener);
    static void buyCash(int index, InAppPurchaseProtocol* listener);
    // "daubalert" for product 6, otherwise "powerup<productId>".
    static void buyPowerup(int productId, InAppPurchaseProtocol* listener);
    // An item by name (the offers).
    static void buyItem(const std::string& name);

    static int getTotalCoins();
    static int getTotalCashs();
    // False, and no change, when n is 0 or less or the inventory could not store the change.
    static bool addCoin(int n);
    static bool addCash(int n);
    // False, and no change, when n is 0 or less, the balance is below n, or the inventory
    // could not store the change.
    static bool consumeCoin(int n);
    static bool consumeCash(int n);

    // The first-start grant: cash and coins, paid in one write that also records the grant
    // in the inventory, so the grant is paid exactly once per inventory: a start after a
    // failed write (a kill, a full disk) pays it again. An inventory that already holds
    // coins or cash (a reinstall, or one from before grants were recorded) is recorded as
    // granted without paying. The settings' "launchedBefore" cannot decide: it is stored at
    // launch, before the grant is written. Answers whether the grant is recorded now.
    static bool setUpDefaultUserInfo(int coins, int cash);
    static constexpr const char* kFirstStartGrant = "firstStart";
    // The player has been here before: launched before, or cash in the inventory.
    static bool isKeyChainExist(bool launchedBefore);
    // Nothing to set up on this platform; called once at launch.
    static void initStoreForAndroid() {}
};
