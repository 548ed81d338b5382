#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A completed store purchase that the game has not yet confirmed as delivered.
struct StorePurchase {
    std::string purchaseId;
    std::string productId;
};

// The virtual-currency inventory of the platform's store service: balances by currency item
// id, 64-bit, never below zero, the purchases completed but not yet delivered, and the
// one-time gifts already paid. The game reaches it only through IosUtility. On the desktop
// it is a file in the data folder; a phone's store service can take its place.
class StoreInventory {
public:
    static constexpr const char* kCoinsId = "currency_coins";
    static constexpr const char* kCashesId = "currency_cashes";

    virtual ~StoreInventory() = default;

    // 0 for an item the inventory has never held.
    virtual int64_t getBalance(const std::string& itemId) = 0;
    // Adds a positive amount (saturating); false, and no change, when amount is 0 or less or
    // the new balance could not be stored.
    virtual bool give(const std::string& itemId, int64_t amount) = 0;
    // Removes a positive amount; false, and no change, when it is 0 or less, the balance is
    // below it, or the new balance could not be stored.
    virtual bool take(const std::string& itemId, int64_t amount) = 0;

    // Records a completed purchase as pending and credits `amount` of `currencyId` with it
    // (nothing when amount is 0), in one write, so a pack is never credited without its
    // record nor recorded without its credit. Answers the purchase's new id, unique in this
    // inventory; "" and no change when it could not be stored.
    virtual std::string recordPurchase(const std::string& productId, const std::string& currencyId, int64_t amount) = 0;
    // The pending purchases, oldest first.
    virtual std::vector<StorePurchase> getPendingPurchases() = 0;
    // The game has kept the purchase's goods: it is no longer pending. False when that could
    // not be stored (it stays pending) or the id is not pending.
    virtual bool finishPurchase(const std::string& purchaseId) = 0;

    // One-time gifts such as the first-start grant: credits every amount and records `name`
    // as granted in one write, so a gift is paid exactly when it is recorded and a start
    // after a failed write pays it again. False, and no change, when `name` was granted
    // before or the write failed. An empty list only records the name.
    using Amounts = std::vector<std::pair<std::string, int64_t>>;
    virtual bool grantOnce(const std::string& name, const Amounts& amounts) = 0;
    virtual bool isGranted(const std::string& name) = 0;
    // The inventory has held the item, at any balance: a player who spent everything still
    // holds it at 0.
    virtual bool hasHeld(const std::string& itemId) = 0;

    // The inventory in use: the desktop one, made on first use, unless one was installed.
    static StoreInventory& getInstance();
    static void setInstance(std::unique_ptr<StoreInventory> inventory);
    // Drops the instance so that the next use reads the file again, as a restart would.
    static void resetForTests();
};
