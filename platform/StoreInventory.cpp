/*
 * Keeps the one inventory in use in a single slot, filled with the desktop inventory on first use
 * and emptied by a reset.
 */
#include "platform/StoreInventory.h"

#include "engine/core/ResetRegistry.h"
#include "platform/DesktopStoreInventory.h"

namespace {
std::unique_ptr<StoreInventory>& slot() {
    static std::unique_ptr<StoreInventory> instance;
    return instance;
}
}  // namespace

StoreInventory& StoreInventory::getInstance() {
    std::unique_ptr<StoreInventory>& s = slot();
    if (!s) setInstance(std::make_unique<DesktopStoreInventory>());
    return *s;
}

void StoreInventory::setInstance(std::unique_ptr<StoreInventory> inventory) {
    // Destroys the previous inventory, so references taken earlier from getInstance must not be
    // used afterwards.
    slot() = std::move(inventory);
    eng::ResetRegistry::join("StoreInventory", &StoreInventory::resetForTests, eng::ResetRegistry::Kind::Launch);
}

void StoreInventory::resetForTests() { slot().reset(); }
