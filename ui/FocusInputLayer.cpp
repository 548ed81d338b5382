#include "ui/FocusInputLayer.h"

#include <climits>

#include "ui/FocusRing.h"

bool FocusInputLayer::initWithRing(eng::Size ringSize) {
    if (!eng::Layer::init()) return false;
    ring_ = FocusRing::create(ringSize);
    if (!ring_) return false;
    setInputEnabled(true);
    // Before every other handler, and without taking the touch.
    setTouchPriority(INT_MIN);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

// A hidden ring is off the tree, so the scene's cleanup never reaches its breathing action,
// and the action would keep the ring alive and walked every frame for the rest of the run.
FocusInputLayer::~FocusInputLayer() {
    if (ring_) ring_->stopAllActions();
}

bool FocusInputLayer::onTouchBegan(eng::Touch*) {
    hideRing();
    return false;
}

void FocusInputLayer::showRing() {
    shown_ = true;
    placeRing();
}

void FocusInputLayer::hideRing() {
    shown_ = false;
    // ring_ still owns the ring, and without cleanup its breathing action survives for the next
    // showing.
    if (ring_) ring_->removeFromParentAndCleanup(false);
}
