/*
 * Ties a node to the director's touch, input and keypad dispatchers for as long as it is on stage.
 * The setters record what is wanted in flags and values; onEnter() registers whatever is enabled
 * and onExit() takes it out again. While the layer is running, a setter also passes its change to
 * the dispatcher at once.
 */
#include "engine/core/Layer.h"

#include "engine/core/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"

namespace eng {

bool Layer::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0, 0});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, touchPriority_, swallowsTouches_, this);
}

void Layer::unregisterFromTouchDispatcher() { Director::getInstance()->getTouchDispatcher()->removeDelegate(this); }

// Touch and input join before Node::onEnter() and the keypad after it, so a delegate that
// registers during that call comes later than this layer in the first two and earlier in the
// keypad.
void Layer::onEnter() {
    if (touchEnabled_) registerWithTouchDispatcher();
    if (inputEnabled_) Director::getInstance()->getInputDispatcher()->addDelegate(this, inputPriority_, this);
    Node::onEnter();
    if (keypadEnabled_) Director::getInstance()->getKeypadDispatcher()->addDelegate(this);
}

// The enabled flags stay as they are, so a layer that enters again is registered again with the
// same settings.
void Layer::onExit() {
    if (touchEnabled_) unregisterFromTouchDispatcher();
    if (keypadEnabled_) Director::getInstance()->getKeypadDispatcher()->removeDelegate(this);
    if (inputEnabled_) Director::getInstance()->getInputDispatcher()->removeDelegate(this);
    Node::onExit();
}

void Layer::setTouchEnabled(bool enabled) {
    // Setting the same value twice must not register the layer a second time.
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (running_) {
        if (enabled) {
            registerWithTouchDispatcher();
        } else {
            unregisterFromTouchDispatcher();
        }
    }
}

void Layer::setTouchPriority(int priority) {
    touchPriority_ = priority;
    // Off stage or with touch disabled the number is just stored; the next registration passes it
    // on.
    if (running_ && touchEnabled_) Director::getInstance()->getTouchDispatcher()->setPriority(priority, this);
}

void Layer::setSwallowsTouches(bool s) {
    swallowsTouches_ = s;
    if (running_ && touchEnabled_) Director::getInstance()->getTouchDispatcher()->setSwallowsTouches(s, this);
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    if (running_) {
        auto* kd = Director::getInstance()->getKeypadDispatcher();
        if (enabled) {
            kd->addDelegate(this);
        } else {
            kd->removeDelegate(this);
        }
    }
}

void Layer::setInputEnabled(bool enabled) {
    if (inputEnabled_ == enabled) return;
    inputEnabled_ = enabled;
    // Not on stage yet, so onEnter() will read the flag and register.
    if (!running_) return;
    auto* input = Director::getInstance()->getInputDispatcher();
    if (enabled) {
        input->addDelegate(this, inputPriority_, this);
    } else {
        input->removeDelegate(this);
    }
}

}  // namespace eng
