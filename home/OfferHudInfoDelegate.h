#pragma once

// Told by the offer badge when its offer has run out, so the owner can show the next one.
class OfferHudInfoDelegate {
public:
    virtual ~OfferHudInfoDelegate() = default;
    virtual void updateOfferInfo() = 0;
};
