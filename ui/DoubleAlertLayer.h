#pragma once
#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"
#include "ui/Click.h"
#include "ui/ClickDelegate.h"
#include "ui/DoubleAlertLayerDelegate.h"

// The daub-alert countdown badge shown over the HUD and the round. Hidden until started;
// in its last ten seconds the time pulses on every tick; when the time has run out it
// hides itself and tells its listener to stop the alert actions.
class DoubleAlertLayer : public eng::Layer, public ClickDelegate {
public:
    ENG_CREATE_FUNC(DoubleAlertLayer)
    ~DoubleAlertLayer() override;
    bool init() override;

    void startAlert(float seconds);
    void onPowerUpLayer();

    void clickUpdate(Click* click) override;
    void updateHourBonusState(Click* click) override;

    virtual Click* getBonusClick() const { return bonusClick_.get(); }
    virtual void setBonusClick(Click* c) { bonusClick_ = c; }
    DoubleAlertLayerDelegate* getDelegate() const { return delegate_; }
    // Not owned. The listener's destruction clears it.
    void setDelegate(DoubleAlertLayerDelegate* d);

    static constexpr float kLabelScale = 0.48f;
    static constexpr int kPulseTag = 0xDA;

protected:
    DoubleAlertLayer() = default;

private:
    friend class DoubleAlertLayerDelegate;
    void forgetDelegate(DoubleAlertLayerDelegate* d);

    eng::RefPtr<Click> bonusClick_;
    DoubleAlertLayerDelegate* delegate_ = nullptr;
};
