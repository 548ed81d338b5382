/*
 * Moves a container node behind a clipped window in answer to touches, the wheel and animations.
 * The container's position is the only record of the offset, and placeContainer() writes it
 * silently. Callers then use onScroll() to inform the delegate and subclasses. A drag goes through
 * setContentOffset() and leaves its last step in scrollDistance_, which decelerate() uses as the
 * starting speed once the finger lifts. When the glide ends, relocateContainer() slides an offset
 * that lies past an end back inside.
 */
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {

// Marks the slide on the container, so that a new slide can replace it and isAnimatingOffset() can
// find it.
constexpr int kOffsetActionTag = 0x5C011;
constexpr const char* kDecelerateKey = "ScrollView.decelerate";

// Slides a scroll view's content to an offset, reporting every step as a scroll.
class ScrollOffsetTo : public ActionInterval {
public:
    static ScrollOffsetTo* create(ScrollView* view, float seconds, Vec2 to) {
        auto* a = new ScrollOffsetTo();
        a->view_ = view;
        a->to_ = to;
        a->initWithDuration(seconds);
        a->autorelease();
        return a;
    }
    // The starting offset is read when the action starts, not when it is created, so the slide
    // begins from wherever the content is by then.
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        from_ = view_->getContentOffset();
    }
    // Goes through setContentOffset() so that each step is clamped when bouncing is off and is
    // reported through onScroll().
    void update(float t) override { view_->setContentOffset(from_ + (to_ - from_) * t, false); }
    ScrollOffsetTo* clone() const override { return create(view_, duration_, to_); }

private:
    ScrollView* view_ = nullptr;  // the container's owner outlives the container's actions
    Vec2 from_, to_;
};

}  // namespace

ScrollView::ScrollView() = default;

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* v = new ScrollView();
    return finishCreate(v, v->initWithViewSize(viewSize, container));
}

bool ScrollView::init() { return initWithViewSize({200, 200}, nullptr); }

// The view size is set before the container exists. A null container is replaced by an empty node,
// so a successful init leaves container_ set.
bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    setViewSize(viewSize);
    if (!container) {
        container = Node::create();
        if (!container) return false;
    }
    setContainer(container);
    Layer::setTouchEnabled(true);
    return true;
}

// With its anchor at (0, 0) and not ignored, the container's position is its bottom-left corner,
// which is what the offset calculations assume. Placing it does not call onScroll(), so the
// delegate is not told.
void ScrollView::setContainer(Node* container) {
    if (!container || container == container_.get()) return;
    if (container_) removeChild(container_.get(), true);
    container_ = container;
    container->ignoreAnchorPointForPosition(false);
    container->setAnchorPoint({0, 0});
    addChild(container);
    placeContainer({0, 0});
}

// Names Node::setContentSize() explicitly because this class's own override would resize the
// container instead.
void ScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
    Node::setContentSize(size);
}

void ScrollView::setContentSize(const Size& size) {
    if (container_) {
        container_->setContentSize(size);
    } else {
        Node::setContentSize(size);
    }
}

Size ScrollView::getContainerSize() const { return container_ ? container_->getContentSize() : Size(); }

Vec2 ScrollView::getContentOffset() const { return container_ ? container_->getPosition() : Vec2(); }

// The upper limit is 0 unless the content is lower than the view. Content 100 high in a view of
// 200 has a minimum and maximum y of 100, which pins it to the top.
Vec2 ScrollView::getMaxContainerOffset() const {
    Vec2 mn = getMinContainerOffset();
    // Content lower than the view rests against the view's top.
    return {0, std::max(0.0f, mn.y)};
}

// Uses the scaled container size. A view of 200 x 200 over content of 300 x 500 at scale 1 gives
// (-100, -300); at scale 2 it gives (-400, -800).
Vec2 ScrollView::getMinContainerOffset() const {
    Size c = getContainerSize();
    float sx = container_ ? container_->getScaleX() : 1, sy = container_ ? container_->getScaleY() : 1;
    Vec2 mn(viewSize_.width - c.width * sx, viewSize_.height - c.height * sy);
    // Content narrower than the view rests against its left side.
    if (mn.x > 0) mn.x = 0;
    return mn;
}

// Relies on the minimum not exceeding the maximum on either axis, which the two functions above
// ensure.
Vec2 ScrollView::clampOffset(Vec2 o) const {
    Vec2 mn = getMinContainerOffset(), mx = getMaxContainerOffset();
    return {std::max(mn.x, std::min(mx.x, o.x)), std::max(mn.y, std::min(mx.y, o.y))};
}

void ScrollView::placeContainer(Vec2 offset) {
    if (container_) container_->setPosition(offset);
}

void ScrollView::onScroll() {
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

// An animated target is not clamped here. With bouncing off, the steps of the slide are clamped
// one by one as they come back through this method.
void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    if (!bounceable_) offset = clampOffset(offset);
    placeContainer(offset);
    onScroll();
}

// The earlier slide is stopped first, or two actions would set the position by turns.
void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    if (!container_) return;
    container_->stopActionByTag(kOffsetActionTag);
    Action* a = ScrollOffsetTo::create(this, seconds, offset);
    a->setTag(kOffsetActionTag);
    container_->runAction(a);
}

bool ScrollView::isAnimatingOffset() const {
    return container_ && container_->getActionByTag(kOffsetActionTag) != nullptr;
}

void ScrollView::setZoomScale(float scale) {
    if (!container_) return;
    scale = std::max(minScale_, std::min(maxScale_, scale));
    // Nothing is reported when the scale is unchanged.
    if (scale == container_->getScaleX() && scale == container_->getScaleY()) return;
    // Zoom about the view's centre: the content point there stays there.
    Vec2 centre(viewSize_.width / 2, viewSize_.height / 2);
    // Remembers which content point lies under the centre, then measures where the new scale has
    // put it and shifts the container by the difference. In a view 200 wide at offset 0, going
    // from scale 1 to 2 moves content x 100 from 100 to 200, so the offset becomes -100.
    Vec2 before = container_->convertToNodeSpace(convertToWorldSpace(centre));
    container_->setScale(scale);
    Vec2 after = convertToNodeSpace(container_->convertToWorldSpace(before));
    placeContainer(getContentOffset() + (centre - after));
    if (delegate_) delegate_->scrollViewDidZoom(this);
    onScroll();
}

float ScrollView::getZoomScale() const { return container_ ? container_->getScaleX() : 1; }

// The flag and the scheduled callback are set and cleared together, so calling this without a
// glide does nothing.
void ScrollView::stopDeceleration() {
    if (!decelerating_) return;
    decelerating_ = false;
    unschedule(kDecelerateKey);
}

// Does nothing, and reports nothing, when the offset is already within its limits.
void ScrollView::relocateContainer(bool animated) {
    Vec2 now = getContentOffset();
    Vec2 inside = clampOffset(now);
    if (inside != now) setContentOffset(inside, animated);
}

// Runs on each scheduler tick after a drag until the content is slow or far past an end.
void ScrollView::decelerate(float dt) {
    if (dragging_) {
        stopDeceleration();
        return;
    }
    // Time is counted in sixtieths of a second so that the glide does not depend on the frame
    // rate. With dt = 1/30 and a speed of 10, the content moves 20 and the speed falls to 10 *
    // 0.95 * 0.95 = 9.025.
    float frames = dt * 60.0f;
    Vec2 pos = getContentOffset() + scrollDistance_ * frames;
    if (!bounceable_) pos = clampOffset(pos);
    placeContainer(pos);
    onScroll();
    scrollDistance_ = scrollDistance_ * std::pow(kDecelerationFactor, frames);

    // Past an end by more than a fifth of the view, or slow enough: stop and settle.
    Vec2 mn = getMinContainerOffset(), mx = getMaxContainerOffset();
    float insetX = viewSize_.width * 0.2f, insetY = viewSize_.height * 0.2f;
    // Both axes must be slow. A speed of 10 takes about 45 steps of 1/60 s to drop to the limit of
    // 1.
    bool slow = std::fabs(scrollDistance_.x) <= kStopSpeed && std::fabs(scrollDistance_.y) <= kStopSpeed;
    bool far = pos.x > mx.x + insetX || pos.x < mn.x - insetX || pos.y > mx.y + insetY || pos.y < mn.y - insetY;
    // The glide must stop before the content settles, or the next tick would push against the
    // slide back.
    if (slow || far) {
        stopDeceleration();
        relocateContainer(true);
    }
}

Rect ScrollView::getViewRect() const {
    return applyTransform(Rect(0, 0, viewSize_.width, viewSize_.height), nodeToWorldTransform());
}

Rect ScrollView::computeClipRect(const AffineTransform& world) const {
    return applyTransform(Rect(0, 0, viewSize_.width, viewSize_.height), world);
}

// The clip uses this node's full transform, while Layer::visit() is given the parent's. Each push
// needs its pop, or the clip would stay in force for whatever is drawn next.
void ScrollView::visit(Renderer& renderer, const AffineTransform& parent) {
    if (!visible_) return;
    if (!clipping_) {
        Layer::visit(renderer, parent);
        return;
    }
    AffineTransform world = parent * nodeToParentTransform();
    renderer.pushClipRect(computeClipRect(world));
    Layer::visit(renderer, parent);
    renderer.popClipRect();
}

// A node's own flag says nothing about its ancestors, so the parents are walked as well.
bool ScrollView::isShownAt(Vec2 location) const {
    if (!isVisible()) return false;
    for (Node* p = parent_; p; p = p->getParent()) {
        if (!p->isVisible()) return false;
    }
    return getViewRect().containsPoint(location);
}

// One finger at a time: a second touch is refused while touch_ is set. Claiming a touch also halts
// a running glide, so the content can be caught.
bool ScrollView::onTouchBegan(Touch* touch) {
    if (touch_ || !isShownAt(touch->getLocation())) return false;
    touch_ = touch;
    touchStart_ = touchPoint_ = convertTouchToNodeSpace(touch);
    touchMoved_ = false;
    dragging_ = false;
    scrollDistance_ = {};
    stopDeceleration();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!isVisible() || touch != touch_) return;
    Vec2 now = convertTouchToNodeSpace(touch);
    if (!touchMoved_) {
        Vec2 d = now - touchStart_;
        // Either axis can start the drag: (3, 3) is still a tap, (4, 0) is not. touchPoint_ is
        // untouched until then, so the first accepted move includes the travel held back here.
        if (std::fabs(d.x) < kDragThreshold && std::fabs(d.y) < kDragThreshold) return;
    }
    Vec2 move = now - touchPoint_;
    touchPoint_ = now;
    touchMoved_ = true;
    dragging_ = true;
    // Movement across the scroll direction is dropped, but the touch still counts as moved, so it
    // does not end as a tap.
    switch (direction_) {
        case Direction::Vertical: move.x = 0; break;
        case Direction::Horizontal: move.y = 0; break;
        case Direction::None: move = {}; break;
        case Direction::Both: break;
    }
    // Movement happens in the view's space; the container sits in it unscaled by us.
    scrollDistance_ = move;
    setContentOffset(getContentOffset() + move, false);
}

// A drag hands over to the glide, which settles the content itself when it stops. A tap has no
// glide, so an offset left past an end, perhaps by a glide this touch caught, is corrected at
// once.
void ScrollView::onTouchEnded(Touch* touch) {
    if (touch != touch_) return;
    touch_ = nullptr;
    if (isVisible() && touchMoved_) {
        decelerating_ = true;
        schedule([this](float dt) { decelerate(dt); }, kDecelerateKey);
    } else {
        relocateContainer(true);
    }
    // Must be cleared before the first tick, because decelerate() gives up while dragging_ is set.
    dragging_ = false;
    touchMoved_ = false;
}

// A cancelled drag does not glide; the content only returns within its limits.
void ScrollView::onTouchCancelled(Touch* touch) {
    if (touch != touch_) return;
    touch_ = nullptr;
    dragging_ = false;
    touchMoved_ = false;
    relocateContainer(true);
}

// The result tells whether the wheel was taken, not whether the content moved. The target is
// clamped even when bouncing is on.
bool ScrollView::onMouseWheel(Vec2 location, Vec2 notches) {
    if (!isShownAt(location)) return false;
    // A finger dragging the content keeps it.
    if (touch_) return true;
    Vec2 move;
    switch (direction_) {
        // Both wheel axes drive a horizontal view: notches of (0, -1) move the content by -40, and
        // (1, 0) does the same.
        case Direction::Horizontal: move.x = (notches.y - notches.x) * kWheelStep; break;
        case Direction::Vertical: move.y = -notches.y * kWheelStep; break;
        case Direction::Both: move = Vec2(-notches.x, -notches.y) * kWheelStep; break;
        case Direction::None: return true;
    }
    stopDeceleration();
    Vec2 now = getContentOffset();
    Vec2 target = clampOffset(now + move);
    if (target != now) setContentOffset(target, false);
    return true;
}

// Forgetting the touch makes later events for it fail the comparison with touch_, so they are
// ignored.
void ScrollView::setTouchEnabled(bool enabled) {
    Layer::setTouchEnabled(enabled);
    if (!enabled) {
        touch_ = nullptr;
        dragging_ = false;
        touchMoved_ = false;
    }
}

// The glide is unscheduled and the touch dropped before leaving, so neither carries over if the
// view enters again.
void ScrollView::onExit() {
    stopDeceleration();
    touch_ = nullptr;
    dragging_ = false;
    touchMoved_ = false;
    Layer::onExit();
}

}  // namespace eng
