#include "ui/DialogLayer.h"

#include <algorithm>

#include "engine/actions/CallFunc.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

DialogLayer::DialogLayer() = default;

DialogLayer::~DialogLayer() { setDelegate(nullptr); }

bool DialogLayer::init() {
    if (!LayerColor::initWithColor({0, 0, 0, 0})) return false;
    // Pop-ins grow from the middle of the screen, not from its corner.
    setAnchorPoint({0.5f, 0.5f});
    setDialogType(0);
    setTouchEnabled(true);
    return true;
}

void DialogLayer::onEnter() {
    LayerColor::onEnter();
    closing_ = false;
    if (getDialogType() != 0) {
        setScale(0.5f);
        runAction(eng::Sequence::create(eng::ScaleTo::create(0.15f, 1.1f), eng::ScaleTo::create(0.05f, 1.0f)));
    }
}

void DialogLayer::onExit() { LayerColor::onExit(); }

bool DialogLayer::onTouchBegan(eng::Touch*) { return true; }

bool DialogLayer::onMouseWheel(eng::Vec2, eng::Vec2) { return true; }

void DialogLayer::showTheDialog() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return;
    scene->addChild(this);
}

void DialogLayer::closeLayer() {
    if (closing_) return;
    closing_ = true;
    if (getDialogType() != 0 && isRunning()) {
        runAction(eng::Sequence::create(eng::CallFunc::create(this, callfunc_selector(DialogLayer::startRemove)),
                                        eng::ScaleTo::create(0.05f, 1.1f), eng::ScaleTo::create(0.15f, 0.5f),
                                        eng::CallFunc::create(this, callfunc_selector(DialogLayer::removeDialog))));
        return;
    }
    if (getDialogType() != 0) {
        // Off screen there is nothing to animate, and a paused animation would never end.
        removeDialog();
        return;
    }
    // The release pool keeps the dialog alive until the end of the frame, whatever the
    // listener does with it.
    notifyClosed();
    removeFromParentAndCleanup(true);
}

void DialogLayer::startRemove() {}

void DialogLayer::removeDialog() {
    // The release pool keeps the removed dialog alive while the listener looks at it.
    removeFromParentAndCleanup(true);
    notifyClosed();
}

void DialogLayer::notifyClosed() {
    if (delegate_) delegate_->dialogLayerClosed(this);
}

void DialogLayer::setDelegate(DialogLayerDelegate* delegate) {
    if (delegate_ == delegate) return;
    if (delegate_) {
        auto& list = delegate_->watchingDialogs_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    delegate_ = delegate;
    if (delegate_) delegate_->watchingDialogs_.push_back(this);
}

void DialogLayer::forgetDelegate(DialogLayerDelegate* delegate) {
    if (delegate_ == delegate) setDelegate(nullptr);
}
