/*
 * Puts a picture at z 0 and the text at z 1, both at the centre of the visible area, and starts
 * the closing countdown when the node enters the scene, not when it is created.
 */
#include "ui/SimpleAlert.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "ui/CustomLabel.h"
#include "ui/DialogChrome.h"

SimpleAlert* SimpleAlert::create(const std::string& text) {
    auto* a = new (std::nothrow) SimpleAlert();
    return eng::finishCreate(a, a && a->init(text));
}

bool SimpleAlert::init(const std::string& text) {
    if (!DialogLayer::init()) return false;
    setDialogType(0);
    eng::Director* d = eng::Director::getInstance();
    eng::Size visible = d->getVisibleSize();
    eng::Vec2 centre = d->getVisibleOrigin() + eng::Vec2(visible.width / 2, visible.height / 2);
    eng::Sprite* bg = DialogChrome::addPicture(this, "WaitingLayer_Bk.png", centre, 0);
    // Only the width is stretched: a 320-point picture on a 480-point view gets scale 1.5. The
    // width test avoids dividing by zero.
    if (bg && bg->getContentSize().width > 0) bg->setScaleX(visible.width / bg->getContentSize().width);
    text_ = DialogChrome::addLabel(this, text, 18, CustomLabel::AardvarkBold, centre, 1);
    return text_ != nullptr;
}

void SimpleAlert::onEnter() {
    DialogLayer::onEnter();
    // The delay is fixed here, so a later setShowTime() does not move this countdown.
    runAction(eng::Sequence::create(eng::DelayTime::create(static_cast<float>(showTime_)),
                                    eng::CallFunc::create([this] { closeLayer(); })));
}
