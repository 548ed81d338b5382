/*
 * Answers the shop's questions about the timed offer by forwarding each one to a hook, with a
 * fixed answer while that hook is empty. One instance, made at the first get(), holds the hooks
 * and registers their reset.
 */
#include "shop/OfferService.h"

#include "engine/core/ResetRegistry.h"
#include "ui/Utils.h"

OfferService::OfferService() {
    eng::ResetRegistry::join("OfferService", [] { OfferService::get().reset(); });
}

OfferService& OfferService::get() {
    static OfferService service;
    return service;
}

int OfferService::getCurOfferType() const { return hooks_.curOfferType ? hooks_.curOfferType() : kNoOffer; }

long OfferService::getOfferExpire() const { return hooks_.offerExpire ? hooks_.offerExpire() : 0; }

bool OfferService::canBuyToday(const std::string& item) const {
    const int64_t today = hooks_.curDay ? hooks_.curDay() : Utils::getDays();
    const int64_t bought = hooks_.buyDay ? hooks_.buyDay(item) : 0;
    // Strictly earlier: an item bought on day 20000 is refused on day 20000 and allowed from
    // 20001.
    return bought < today;
}

bool OfferService::onPurchaseComplete(const std::string& productId, const std::string& purchaseId) {
    if (!hooks_.onPurchaseComplete) return false;
    return hooks_.onPurchaseComplete(productId, purchaseId);
}
