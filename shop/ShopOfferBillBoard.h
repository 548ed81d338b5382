#pragma once
#include "shop/OfferBillBoard.h"

// The shop's billboard for the coin offer (type 1) or the cash offer (type 2): four hours of
// daub alert and a pack of the tab's currency, bought once a day.
class ShopOfferBillBoard : public OfferBillBoard {
public:
    static ShopOfferBillBoard* create(int offerType);
    virtual bool initWithType(int offerType);

    void changeItem() override;
    void onTouchBuyButton(eng::Ref* item) override;

    static constexpr const char* kOnceADayText = "You can only buy this item once a day!";

protected:
    ShopOfferBillBoard() : OfferBillBoard("UIShop_BuyBk.png", {130, 137}, {132, 150}) {}
};
