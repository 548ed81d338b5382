/*
 * Fills the base billboard for one of two offers. initWithType stores the offer type before it
 * calls changeItem, because the pictures and texts, and later the product bought, are chosen by
 * it. Any type but the cash offer counts as coins.
 */
#include "shop/ShopOfferBillBoard.h"

#include "engine/render/Sprite.h"
#include "platform/IosUtility.h"
#include "shop/OfferService.h"
#include "shop/ShopNotice.h"
#include "ui/DialogChrome.h"
#include "ui/UiServices.h"

ShopOfferBillBoard* ShopOfferBillBoard::create(int offerType) {
    auto* b = new (std::nothrow) ShopOfferBillBoard();
    return eng::finishCreate(b, b && b->initWithType(offerType));
}

bool ShopOfferBillBoard::initWithType(int offerType) {
    if (!OfferBillBoard::init()) return false;
    if (eng::Sprite* backing = eng::Sprite::createWithName("wite.png")) {
        // Anchored a fifth of the way in on the right edge, the backing reaches past the billboard
        // by four fifths of its width.
        backing->setAnchorPoint({0.2f, 0.5f});
        backing->setPosition(size_.width, size_.height / 2);
        addChild(backing, -1);
    }
    offerType_ = offerType;
    changeItem();
    return true;
}

void ShopOfferBillBoard::changeItem() {
    const float w = size_.width, h = size_.height;
    DialogChrome::addPicture(this, "dp.png", {0.3f * w, 0.4f * (h + 10)}, 0);
    addText("+4H", {0.5f * w, 0.4f * h});
    const bool cash = offerType_ == OfferService::kCashOffer;
    if (eng::Sprite* pack = DialogChrome::addPicture(this, cash ? "UIShop_Cash_1.png" : "UIShop_Coin_1.png",
                                                     {0.3f * w, 0.65f * (h + 10)}, 0)) {
        pack->setScale(0.6f);
    }
    // Fixed texts, equal to twice the shop's first packs of 20 and 2200; they do not follow that
    // table.
    addText(cash ? "+40" : "+4400", {0.5f * w, 0.65f * (h + 10)});
}

void ShopOfferBillBoard::onTouchBuyButton(eng::Ref*) {
    if (isOwnerClosing()) return;
    UiServices::get().playGameEffcet("click.wav");
    const char* item = offerType_ == OfferService::kCashOffer ? "cashoffer200" : "coinoffer200";
    // Asked first, so a second try on the same day starts no purchase.
    if (OfferService::get().canBuyToday(item)) {
        IosUtility::buyItem(item);
    } else {
        ShopNotice::prompt(kOnceADayText);
    }
}
