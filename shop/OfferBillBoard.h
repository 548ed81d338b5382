#pragma once
#include <string>

#include "engine/core/Create.h"
#include "engine/core/Geometry.h"
#include "engine/core/Layer.h"

namespace eng {
class Node;
class MenuItem;
class Ref;
class Sprite;
}  // namespace eng
class Click;
class CustomLabel;
class ScaleSpriteMenuItem;

// The base of the timed-offer billboards at the left of a store's row: a button showing the
// background picture with a price on it, and the "200offer.png" badge at its corner.
// Subclasses lay out what the offer brings (changeItem) and buy it (onTouchBuyButton).
// Positioned by its lower-left corner.
class OfferBillBoard : public eng::Layer {
public:
    bool init() override;

    virtual void onTouchBuyButton(eng::Ref* item);
    virtual void changeItem();

    int getOfferType() const { return offerType_; }
    CustomLabel* getPriceLabel() const { return priceLabel_; }
    eng::MenuItem* getBuyItem() const { return buyItem_; }

    // The "offer ends in" badge with its clock, shared by the shop and the power-up store:
    // "offerendsin.png" by its top-left corner at `corner` (fractions of the background;
    // the power-up store's is (-0.04, 1.02)), and on it the clock counting to the offer's
    // end. The badge is a child of background.
    static eng::Sprite* addOfferBadge(eng::Node* background, eng::Vec2 corner, Click*& clock);

protected:
    OfferBillBoard(std::string background, eng::Size size, eng::Vec2 badgePosition)
        : background_(std::move(background)), size_(size), badgePosition_(badgePosition) {}
    // The dialog holding the billboard is closing: its buy button no longer buys.
    bool isOwnerClosing() const;
    // A label of the billboards' style, anchored at its left middle, on the billboard.
    CustomLabel* addText(const std::string& text, eng::Vec2 position);

    std::string background_;
    eng::Size size_;
    eng::Vec2 badgePosition_;
    CustomLabel* priceLabel_ = nullptr;
    eng::MenuItem* buyItem_ = nullptr;
    int offerType_ = 0;
};
