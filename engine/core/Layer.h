#pragma once
#include "engine/core/Node.h"
#include "engine/input/InputDelegate.h"
#include "engine/input/KeypadDelegate.h"
#include "engine/input/TouchDelegate.h"

namespace eng {

// A node that can take touches and keys. It registers its touch and input handlers when it
// enters the scene (before its children do) and unregisters when it leaves. Default:
// priority 0, swallowing, touches and input off.
class Layer : public Node, public TouchDelegate, public KeypadDelegate, public InputDelegate {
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
    // Keys and controller buttons through onInputEvent.
    virtual void setInputEnabled(bool enabled);
    bool isInputEnabled() const { return inputEnabled_; }
    // Set it before the layer enters the scene.
    void setInputPriority(int priority) { inputPriority_ = priority; }
    int getInputPriority() const { return inputPriority_; }

protected:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    bool inputEnabled_ = false;
    int inputPriority_ = 0;
    bool swallowsTouches_ = true;
    int touchPriority_ = 0;
};

}  // namespace eng
