#pragma once
#include <string>

#include "platform/StoreEventListener.h"

// Where the store's completed purchases go, by the item in their product id, tested in this
// order: an offer ("powerupoffer200", "cashoffer200", "coinoffer200") to the controller that
// credits offers; a power-up box ("powerup5" box 5, any other "powerup" box 4) or the daub
// alert to the player's stock, shown by the power-up store when one is on screen; anything
// else (a coin or cash pack, or an offer wall's "tapjoyfree" award, which the store credited
// itself) refreshes the shop on screen, or else the HUD.
class StoreEventHandler : public StoreEventListener {
public:
    static StoreEventHandler& get();
    // Listens to the store from now on (at launch): whatever it still holds is delivered
    // now, and the record forgets the purchases the store no longer holds.
    static void install();
    // The game is closing: purchases completed from now on wait for the next start.
    static void uninstall();

    bool onMarketPurchase(const std::string& productId, const std::string& purchaseId) override;

private:
    StoreEventHandler() = default;
    // The offers' part while no controller credits them: the store has credited the
    // currency; the rest waits with the store.
    static bool offerWithoutController(const std::string& productId);
};
