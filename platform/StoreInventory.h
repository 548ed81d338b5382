#pragma once
#include <cstdint>
#include <memory>
#include <string>

// The virtual-currency inventory of the platform's store service: balances by currency item
// id, 64-bit, never below zero. The game reaches it only through IosUtility. On the desktop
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

    // The inventory in use: the desktop one, made on first use, unless one was installed.
    static StoreInventory& getInstance();
    static void setInstance(std::unique_ptr<StoreInventory> inventory);
    // Drops the instance so that the next use reads the file again, as a restart would.
    static void resetForTests();
};
