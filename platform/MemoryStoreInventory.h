#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/StoreInventory.h"

// Balances that live only in memory: for the round simulator, which pays hundreds of times
// a round and must never touch the player's inventory file, and for tests.
class MemoryStoreInventory : public StoreInventory {
public:
    int64_t getBalance(const std::string& itemId) override;
    bool give(const std::string& itemId, int64_t amount) override;
    bool take(const std::string& itemId, int64_t amount) override;
    std::string recordPurchase(const std::string& productId, const std::string& currencyId,
                               int64_t amount) override;
    std::vector<StorePurchase> getPendingPurchases() override { return pending_; }
    bool finishPurchase(const std::string& purchaseId) override;

private:
    std::map<std::string, int64_t> balances_;
    std::vector<StorePurchase> pending_;
    int64_t purchaseCount_ = 0;
};
