/*
 * Keeps balances, pending purchases and granted names in plain containers that go with the object.
 * Credits pass through give, also those of recordPurchase and grantOnce, and take lowers a balance
 * only when it covers the amount, so none falls below 0. An entry in balances_ also marks an item
 * as once held, so getBalance and take look it up with find, which adds no entry.
 */
#include "platform/MemoryStoreInventory.h"

#include <limits>

int64_t MemoryStoreInventory::getBalance(const std::string& itemId) {
    auto it = balances_.find(itemId);
    return it == balances_.end() ? 0 : it->second;
}

bool MemoryStoreInventory::give(const std::string& itemId, int64_t amount) {
    if (amount <= 0) return false;
    int64_t& v = balances_[itemId];
    // The room left is compared before adding, because signed overflow is undefined: 5 below the
    // maximum, giving 10 stops at the maximum.
    v = v > std::numeric_limits<int64_t>::max() - amount ? std::numeric_limits<int64_t>::max() : v + amount;
    return true;
}

bool MemoryStoreInventory::take(const std::string& itemId, int64_t amount) {
    if (amount <= 0) return false;
    auto it = balances_.find(itemId);
    if (it == balances_.end() || it->second < amount) return false;
    it->second -= amount;
    return true;
}

std::string MemoryStoreInventory::recordPurchase(const std::string& productId, const std::string& currencyId,
                                                 int64_t amount) {
    if (amount < 0 || (amount > 0 && currencyId.empty())) return {};
    if (amount > 0) give(currencyId, amount);
    std::string id = "memory-" + std::to_string(++purchaseCount_);
    pending_.push_back({id, productId});
    return id;
}

bool MemoryStoreInventory::finishPurchase(const std::string& purchaseId) {
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if (it->purchaseId == purchaseId) {
            pending_.erase(it);
            return true;
        }
    }
    return false;
}

bool MemoryStoreInventory::grantOnce(const std::string& name, const Amounts& amounts) {
    if (!granted_.insert(name).second) return false;
    for (const auto& [itemId, amount] : amounts) {
        if (amount > 0) give(itemId, amount);
    }
    return true;
}
