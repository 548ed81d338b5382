/*
 * Builds the common part of an offer billboard: init makes a menu item from the background
 * picture, hangs the price label on it and lays the badge over a corner. PowerupOfferBillBoard
 * runs this init before its own changeItem, which writes to the price label made here. A touch
 * reaches the virtual onTouchBuyButton, empty at this level, so the purchase itself comes from the
 * override.
 */
#include "shop/OfferBillBoard.h"

#include "engine/input/Menu.h"
#include "engine/input/MenuItemSprite.h"
#include "engine/render/Sprite.h"
#include "engine/text/LabelBMFont.h"
#include "ui/Click.h"
#include "ui/CustomLabel.h"
#include "ui/DialogChrome.h"
#include "ui/DialogLayer.h"

bool OfferBillBoard::init() {
    if (!Layer::init()) return false;
    setAnchorPoint({0, 0});
    ignoreAnchorPointForPosition(false);
    setContentSize(size_);
    eng::Sprite* normal = eng::Sprite::createWithName(background_);
    if (!normal) return false;
    // The same picture serves all three states, so the button does not change its look when
    // touched.
    auto* item = eng::MenuItemSprite::create(normal, eng::Sprite::createWithName(background_),
                                             eng::Sprite::createWithName(background_));
    if (!item) return false;
    // The lambda keeps a bare this; the item is a descendant of this layer.
    item->setCallback([this](eng::Ref* sender) { onTouchBuyButton(sender); });
    item->setPosition(size_.width / 2, size_.height / 2);
    buyItem_ = item;
    eng::Menu* menu = eng::Menu::createWithItem(item);
    menu->setPosition(0, 0);
    addChild(menu);
    const eng::Size itemSize = item->getContentSize();
    // The label is a child of the item, so its place is in the item's coordinates: an item 140
    // high puts it at 140 * 1.17 / 7 = 23.4.
    priceLabel_ = DialogChrome::addLabel(item, "USD 1.99", 14, CustomLabel::AardvarkBold,
                                         {itemSize.width / 2, itemSize.height * 1.17f / 7}, 0);
    // A missing badge picture only leaves the badge out; a missing background or price label makes
    // init fail.
    if (eng::Sprite* badge = eng::Sprite::createWithName("200offer.png")) {
        badge->setAnchorPoint({1, 1});
        badge->setPosition(badgePosition_);
        // At full size it would cover the top line of what the offer brings.
        badge->setScale(0.8f);
        addChild(badge, 1);
    }
    return priceLabel_ != nullptr;
}

void OfferBillBoard::changeItem() {
    DialogChrome::addPicture(this, "dp.png", {0.3f * size_.width, 0.4f * (size_.height + 10)}, 0);
}

void OfferBillBoard::onTouchBuyButton(eng::Ref*) {}

// Climbs from the parent at each call and lets the nearest DialogLayer answer. A billboard outside
// any dialog counts as not closing.
bool OfferBillBoard::isOwnerClosing() const {
    for (const eng::Node* n = getParent(); n; n = n->getParent()) {
        if (auto* dialog = dynamic_cast<const DialogLayer*>(n)) return dialog->isClosing();
    }
    return false;
}

CustomLabel* OfferBillBoard::addText(const std::string& text, eng::Vec2 position) {
    CustomLabel* label = DialogChrome::addLabel(this, text, 14, CustomLabel::AardvarkBold, position, 0);
    if (label) label->setAnchorPoint({0, 0.5f});
    return label;
}

eng::Sprite* OfferBillBoard::addOfferBadge(eng::Node* background, eng::Vec2 corner, Click*& clock) {
    // Cleared first, so that each early return leaves the caller a null clock; a badge can come
    // back without one.
    clock = nullptr;
    eng::Sprite* badge = eng::Sprite::createWithName("offerendsin.png");
    if (!badge) return nullptr;
    badge->setAnchorPoint({0, 1});
    badge->setPosition(DialogChrome::at(background, corner.x, corner.y));
    background->addChild(badge, 1);
    eng::LabelBMFont* label = eng::LabelBMFont::create("00:00:00", "fonts/AardvarkBold.fnt");
    if (!label) return badge;
    label->setScale(0.48f);
    clock = Click::makeWithStyle(kClickStyleNormal, label, nullptr);
    if (!clock) return badge;
    clock->alwaysShowHours = true;
    clock->setPosition(DialogChrome::at(badge, 0.8f, 0.4f));
    badge->addChild(clock, 2);
    return badge;
}
