#pragma once
#include <vector>

class DoubleAlertLayer;

// Listener of the daub-alert badge (the HUD and the round). The badge does not own its
// listener; a listener destroyed while badges still point at it unhooks itself from them,
// so a badge that outlives its listener runs out without calling anyone.
class DoubleAlertLayerDelegate {
public:
    virtual ~DoubleAlertLayerDelegate();
    virtual void stopAlertActions() = 0;
    virtual void startAlertActions() = 0;
    // Opens the power-up store to buy more alert time.
    virtual void onBuyPowerUpLayer() = 0;

protected:
    DoubleAlertLayerDelegate() = default;
    // A copied listener is a new listener: no badge points at it yet.
    DoubleAlertLayerDelegate(const DoubleAlertLayerDelegate&) {}
    DoubleAlertLayerDelegate& operator=(const DoubleAlertLayerDelegate&) { return *this; }

private:
    friend class DoubleAlertLayer;
    // Badges whose delegate is this listener; kept by DoubleAlertLayer::setDelegate.
    std::vector<DoubleAlertLayer*> watchingAlerts_;
};
