/*
 * Keeps the one confirmer in a function-local static. Installing another destroys the former one
 * and joins the reset registry with a callback that empties the slot.
 */
#include "platform/PurchaseConfirmer.h"

#include "engine/core/ResetRegistry.h"

namespace {
std::unique_ptr<PurchaseConfirmer>& slot() {
    static std::unique_ptr<PurchaseConfirmer> instance;
    return instance;
}
}  // namespace

PurchaseConfirmer* PurchaseConfirmer::get() { return slot().get(); }

void PurchaseConfirmer::install(std::unique_ptr<PurchaseConfirmer> confirmer) {
    slot() = std::move(confirmer);
    eng::ResetRegistry::join("PurchaseConfirmer", [] { slot().reset(); });
}
