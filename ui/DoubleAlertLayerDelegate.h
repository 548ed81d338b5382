#pragma once

// Listener of the daub-alert badge (the HUD and the round).
class DoubleAlertLayerDelegate {
public:
    virtual ~DoubleAlertLayerDelegate() = default;
    virtual void stopAlertActions() = 0;
    virtual void startAlertActions() = 0;
    // Opens the power-up store to buy more alert time.
    virtual void onBuyPowerUpLayer() = 0;
};
