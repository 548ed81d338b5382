/*
 * Completes the base billboard for the power-up offer and starts its purchase on a touch. The base
 * init must succeed first, since changeItem uses the price label without a check.
 */
#include "shop/PowerupOfferBillBoard.h"

#include "engine/render/Sprite.h"
#include "platform/IosUtility.h"
#include "shop/OfferService.h"
#include "shop/ShopNotice.h"
#include "ui/CustomLabel.h"
#include "ui/DialogChrome.h"
#include "ui/UiServices.h"

bool PowerupOfferBillBoard::init() {
    if (!OfferBillBoard::init()) return false;
    if (eng::Sprite* backing = eng::Sprite::createWithName("black.png")) {
        // A fifth of the backing's width lies behind the billboard, the rest sticks out to the
        // right.
        backing->setAnchorPoint({0.2f, 0.5f});
        backing->setPosition(size_.width, size_.height / 2);
        addChild(backing, -1);
    }
    offerType_ = OfferService::kPowerUpOffer;
    changeItem();
    return true;
}

void PowerupOfferBillBoard::changeItem() {
    const float w = size_.width, h = size_.height;
    DialogChrome::addPicture(this, "dp.png", {0.3f * w, 0.4f * (h + 10)}, 0);
    priceLabel_->setString("4.99");
    priceLabel_->setPosition(0.4f * w, 20);
    addText("+8H", {0.5f * w, 0.4f * h});
    // With the 120 x 137 size the box centre is at 0.3 * 120 = 36 and 0.6 * 147 = 88.2.
    if (eng::Sprite* box = DialogChrome::addPicture(this, "powerupStoreItem3.png", {0.3f * w, 0.6f * (h + 10)}, 0)) {
        box->setScale(0.4f);
    }
    addText("+10", {0.5f * w, 0.6f * (h + 10)});
}

void PowerupOfferBillBoard::onTouchBuyButton(eng::Ref*) {
    if (isOwnerClosing()) return;
    UiServices::get().playGameEffcet("click.wav");
    // Asked at the touch, so a billboard left open past midnight follows the new day.
    if (OfferService::get().canBuyToday("powerupoffer200")) {
        IosUtility::buyItem("powerupoffer200");
    } else {
        ShopNotice::prompt(kOnceADayText);
    }
}
