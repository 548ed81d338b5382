/*
 * Holds the store service in use in a single slot, filled on demand. Replacing or resetting it
 * destroys the old service, so callers should fetch it anew instead of keeping the reference.
 */
#include "platform/StoreService.h"

#include "engine/core/ResetRegistry.h"
#include "platform/DesktopStore.h"

namespace {
std::unique_ptr<StoreService>& slot() {
    static std::unique_ptr<StoreService> instance;
    return instance;
}
}  // namespace

StoreService& StoreService::getInstance() {
    std::unique_ptr<StoreService>& s = slot();
    // Going through setInstance also joins the reset registry for the default service.
    if (!s) setInstance(std::make_unique<DesktopStore>());
    return *s;
}

void StoreService::setInstance(std::unique_ptr<StoreService> service) {
    slot() = std::move(service);
    eng::ResetRegistry::join("StoreService", &StoreService::resetForTests, eng::ResetRegistry::Kind::Launch);
}

void StoreService::resetForTests() { slot().reset(); }
