#pragma once
#include <vector>

class GenPowerUpLayer;

// The owner of the power-up meter (the round layer): it applies a power-up the player uses
// and hears when a purchase may have changed the player's data. The meter does not own its
// listener; a listener destroyed while meters still point at it unhooks itself from them.
class GenPowerUpDelegate {
public:
    virtual ~GenPowerUpDelegate();
    // The player pressed USE: apply the meter's getCurPUIndex(), already spent from stock.
    virtual void usePowerUp(GenPowerUpLayer* meter) = 0;
    // A purchase went through the meter's shop; the daub-alert period may have grown.
    virtual void addDoubleAlertTime(GenPowerUpLayer* meter) = 0;

protected:
    GenPowerUpDelegate() = default;
    // A copied listener is a new listener: no meter points at it yet.
    GenPowerUpDelegate(const GenPowerUpDelegate&) {}
    GenPowerUpDelegate& operator=(const GenPowerUpDelegate&) { return *this; }

private:
    friend class GenPowerUpLayer;
    // Meters whose delegate is this listener; kept by GenPowerUpLayer::setDelegate.
    std::vector<GenPowerUpLayer*> watchingMeters_;
};
