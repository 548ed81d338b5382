#pragma once
#include <string>

class BuyPowerUpAction;

// Listener of the delivery animation (the power-up store).
class BuyPowerUpDelegate {
public:
    virtual ~BuyPowerUpDelegate() = default;
    // A flyer has landed; name is its power-up's key.
    virtual void onePowerUpAdded(const std::string& name) = 0;
    // Every flyer has landed; the listener closes the animation.
    virtual void actionEnded(BuyPowerUpAction* action) = 0;
};
