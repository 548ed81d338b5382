#pragma once
#include "engine/core/Geometry.h"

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
    // A turn of the mouse wheel with the pointer at `location` (design points); `notches`
    // x to the right, y away from the user. Answer true to take it: the dispatcher offers
    // it in serving order until a handler takes it.
    virtual bool onMouseWheel(Vec2 location, Vec2 notches) { return false; }
};

}  // namespace eng
