#pragma once

namespace eng {

class Touch;

// A targeted touch handler. Only the handler that answered true to began receives that
// touch's moves, end and cancel.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    virtual bool onTouchBegan(Touch* touch) { return false; }
    virtual void onTouchMoved(Touch* touch) {}
    virtual void onTouchEnded(Touch* touch) {}
    virtual void onTouchCancelled(Touch* touch) {}
};

}  // namespace eng
