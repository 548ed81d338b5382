#pragma once
#include <string>

// The game's side of the store service: hears every completed purchase, once it is recorded
// in the inventory. A purchase stays pending with the store until the listener answers that
// its goods are delivered and kept; a pending purchase is delivered again when the listener
// is next set (the next start), so the listener must recognise a purchase id it has already
// paid.
class StoreEventListener {
public:
    virtual ~StoreEventListener() = default;
    // productId is the full product id. True: delivered and kept, the store may forget it.
    virtual bool onMarketPurchase(const std::string& productId, const std::string& purchaseId) = 0;
};
