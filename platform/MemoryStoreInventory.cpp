#include "platform/MemoryStoreInventory.h"

#include <limits>

int64_t MemoryStoreInventory::getBalance(const std::string& itemId) {
    auto it = balances_.find(itemId);
    return it == balances_.end() ? 0 : it->second;
}

bool MemoryStoreInventory::give(const std::string& itemId, int64_t amount) {
    if (amount <= 0) return false;
    int64_t& v = balances_[itemId];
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
