#pragma once
#include "shop/OfferBillBoard.h"

// The power-up store's billboard for the power-up offer: eight hours of daub alert and ten
// power-ups (two boxes of five), bought once a day.
class PowerupOfferBillBoard : public OfferBillBoard {
public:
    ENG_CREATE_FUNC(PowerupOfferBillBoard)
    bool init() override;

    void changeItem() override;
    void onTouchBuyButton(eng::Ref* item) override;

    static constexpr const char* kOnceADayText = "This item can not be bought more than once in one day.";

protected:
    PowerupOfferBillBoard() : OfferBillBoard("powerupStoreItemBkUSD.png", {120, 137}, {118, 137}) {}
};
