/*
 * Puts the offer picture next to a Click countdown and hands the clock's callback on to the
 * delegate. initWithDelegate must have succeeded before startOffer, which uses the clock without a
 * check.
 */
#include "home/OfferHudInfo.h"

#include "engine/render/Sprite.h"
#include "engine/text/LabelBMFont.h"

OfferHudInfo* OfferHudInfo::create(OfferHudInfoDelegate* delegate) {
    auto* o = new (std::nothrow) OfferHudInfo();
    return eng::finishCreate(o, o && o->initWithDelegate(delegate));
}

bool OfferHudInfo::initWithDelegate(OfferHudInfoDelegate* d) {
    if (!Layer::init()) return false;
    delegate = d;
    if (eng::Sprite* picture = eng::Sprite::createWithName("offer.png")) {
        picture->setPosition(-30, 0);
        addChild(picture);
    }
    eng::LabelBMFont* label = eng::LabelBMFont::create("00:00:00", "fonts/AardvarkBold.fnt");
    // A missing label or clock makes the whole badge fail, while a missing picture only leaves the
    // clock standing alone.
    if (!label) return false;
    label->setScale(0.48f);
    Click* click = Click::makeWithStyle(kClickStyleNormal, label, nullptr);
    if (!click) return false;
    click->alwaysShowHours = true;
    click->delegate = this;
    click->setPosition(16, 0);
    addChild(click);
    setBonusClick(click);
    return true;
}

void OfferHudInfo::startOffer(long endTime) { bonusClick_->setEndTimeAndStart(endTime); }

void OfferHudInfo::updateHourBonusState(Click*) {
    if (delegate) delegate->updateOfferInfo();
}
