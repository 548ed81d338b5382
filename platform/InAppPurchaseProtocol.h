#pragma once

// The listener a screen hands over when it starts a purchase. The store keeps no hold on
// it: a completed purchase reaches the screen on view through the store's event handler.
class InAppPurchaseProtocol {
public:
    virtual ~InAppPurchaseProtocol() = default;
    virtual void onPurchaseComplete() {}
    virtual void onPurchaseCancle() {}
};
