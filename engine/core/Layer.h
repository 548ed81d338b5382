#pragma once
#include "engine/core/Node.h"
#include "engine/input/KeypadDelegate.h"
#include "engine/input/TouchDelegate.h"

namespace eng {

// A node that can take touches and keys. It registers its touch handler when it enters the
// scene (before its children do) and unregisters when it leaves. Default: priority 0,
// swallowing, touches off.
class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    ENG_CREATE_FUNC(Layer)
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Subclasses override to register with another priority or swallowing rule.
    virtual void registerWithTouchDispatcher();
    void unregisterFromTouchDispatcher();

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool s);
    bool isSwallowsTouches() const { return swallowsTouches_; }
    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

protected:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    bool swallowsTouches_ = true;
    int touchPriority_ = 0;
};

}  // namespace eng
