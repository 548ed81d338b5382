#pragma once
#include <cstdint>
#include <map>
#include <set>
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
    std::string recordPurchase(const std::string& productId, const std::string& currencyId, int64_t amount) override;
    std::vector<StorePurchase> getPendingPurchases() override { return pending_; }
    bool finishPurchase(const std::string& purchaseId) override;
    bool grantOnce(const std::string& name, const Amounts& amounts) override;
    bool isGranted(const std::string& name) override { return granted_.count(name) != 0; }
    bool hasHeld(const std::string& itemId) override { return balances_.count(itemId) != 0; }

private:
    std::map<std::string, int64_t> balances_;
    std::vector<StorePurchase> pending_;
    int64_t purchaseCount_ = 0;
    std::set<std::string> granted_;
};
