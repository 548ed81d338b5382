#pragma once

// The game's one façade over the platform's store service. The coin and cash balances live
// in the store service's inventory ("currency_coins", "currency_cashes"); the game sees them
// as ints that never go below 0. Purchases come with the shop.
class IosUtility {
public:
    static int getTotalCoins();
    static int getTotalCashs();
    // False, and no change, when n is 0 or less or the inventory could not store the change.
    static bool addCoin(int n);
    static bool addCash(int n);
    // False, and no change, when n is 0 or less, the balance is below n, or the inventory
    // could not store the change.
    static bool consumeCoin(int n);
    static bool consumeCash(int n);

    // The first-start grant: adds cash, then coins, unless the game was launched before (the
    // settings' word, which the caller passes) or the inventory already holds cash (a
    // reinstall keeps its balances).
    static void setUpDefaultUserInfo(int coins, int cash, bool launchedBefore);
    // The player has been here before: launched before, or cash in the inventory.
    static bool isKeyChainExist(bool launchedBefore);
    // Nothing to set up on this platform; called once at launch.
    static void initStoreForAndroid() {}
};
