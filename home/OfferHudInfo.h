#pragma once
#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"
#include "home/OfferHudInfoDelegate.h"
#include "ui/Click.h"
#include "ui/ClickDelegate.h"

// The badge on the HUD box of the current timed offer: the offer picture and the time left.
// When its clock has run out it asks its owner to place it for the next offer.
class OfferHudInfo : public eng::Layer, public ClickDelegate {
public:
    static OfferHudInfo* create(OfferHudInfoDelegate* delegate);
    virtual bool initWithDelegate(OfferHudInfoDelegate* delegate);

    // Counts down towards the offer's end time (seconds since 1970) on the wall clock.
    void startOffer(long endTime);

    void clickUpdate(Click* click) override {}
    void updateHourBonusState(Click* click) override;

    virtual Click* getBonusClick() const { return bonusClick_.get(); }
    virtual void setBonusClick(Click* c) { bonusClick_ = c; }
    // Not owned; the HUD that made the badge outlives it.
    OfferHudInfoDelegate* delegate = nullptr;

protected:
    OfferHudInfo() = default;

private:
    eng::RefPtr<Click> bonusClick_;
};
