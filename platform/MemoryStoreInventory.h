#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "platform/StoreInventory.h"

// Balances that live only in memory: for the round simulator, which pays hundreds of times
// a round and must never touch the player's inventory file, and for tests.
class MemoryStoreInventory : public StoreInventory {
public:
    int64_t getBalance(const std::string& itemId) override;
    bool give(const std::string& itemId, int64_t amount) override;
    bool take(const std::string& itemId, int64_t amount) override;

private:
    std::map<std::string, int64_t> balances_;
};
