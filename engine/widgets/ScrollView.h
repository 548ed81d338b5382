#pragma once
#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"
#include "engine/widgets/ScrollViewDelegate.h"

namespace eng {

class Renderer;

// A window (the view, `getViewSize()`) onto a larger content node (the container) that the
// finger drags. The content offset is the container's position: (0, 0) shows the content's
// bottom-left corner at the view's bottom-left; the allowed offsets run from
// getMinContainerOffset() to getMaxContainerOffset(). After a drag the content glides on and
// slows down; with bounce on it may be pulled past its ends and springs back.
// Drawing is clipped to the view's rectangle in window space, computed from the full world
// transform so that it stays right while an ancestor is scaled.
// Touch: a targeted handler (priority 0 and swallowing unless changed), on by default.
// setContentSize() sizes the content; the node's own content size stays the view size.
class ScrollView : public Layer {
public:
    enum class Direction { None, Horizontal, Vertical, Both };

    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool init() override;
    virtual bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

    // --- content ---
    void setContentSize(const Size& size) override;
    Size getContainerSize() const;
    Node* getContainer() const { return container_.get(); }
    // Replaces the content node (the old one is removed); offset (0, 0).
    void setContainer(Node* container);
    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }

    // --- offset ---
    // Without animation the offset applies at once (clamped unless bouncing is on) and the
    // delegate hears scrollViewDidScroll. With animation the content slides there in a short
    // time, telling the delegate on every frame.
    virtual void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 getContentOffset() const;
    // Slides the content to `offset` over `seconds`, telling the delegate on every frame.
    virtual void setContentOffsetInDuration(Vec2 offset, float seconds);
    Vec2 getMinContainerOffset() const;
    Vec2 getMaxContainerOffset() const;
    bool isAnimatingOffset() const;

    // --- zoom (container scale) ---
    void setZoomScale(float scale);
    float getZoomScale() const;
    void setMinScale(float s) { minScale_ = s; }
    void setMaxScale(float s) { maxScale_ = s; }

    // --- behaviour ---
    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    void setBounceable(bool b) { bounceable_ = b; }
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool c) { clipping_ = c; }
    bool isClippingToBounds() const { return clipping_; }
    void setDelegate(ScrollViewDelegate* d) { delegate_ = d; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }
    bool isDecelerating() const { return decelerating_; }
    // Stops the glide after a drag where it is.
    void stopDeceleration();
    // Brings an offset beyond the ends back inside, animated or at once.
    void relocateContainer(bool animated);

    // The view's rectangle in world space (design points).
    Rect getViewRect() const;
    // The clip rectangle in window pixels for a view drawn through `world` (the view's
    // node-to-pixel transform). Subclasses may change how the clip follows their ancestors.
    virtual Rect computeClipRect(const AffineTransform& world) const;

    // --- touches (public so that subclasses can call each stage on its own) ---
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void setTouchEnabled(bool enabled) override;
    // Over the view, one notch moves the content kWheelStep points along the view's
    // direction (a vertical wheel scrolls a horizontal view too), never past its ends.
    // Taken even when nothing moves, so content beneath does not scroll instead.
    bool onMouseWheel(Vec2 location, Vec2 notches) override;

    void visit(Renderer& renderer, const AffineTransform& parent) override;
    void onExit() override;

    // Deceleration tuning: per-frame (1/60 s) keep factor and the speed, in points per frame,
    // below which the glide stops.
    static constexpr float kDecelerationFactor = 0.95f;
    static constexpr float kStopSpeed = 1.0f;
    // A finger must travel this far (points) before a touch counts as a drag.
    static constexpr float kDragThreshold = 4.0f;
    static constexpr float kBounceDuration = 0.15f;
    static constexpr float kWheelStep = 40.0f;

protected:
    ScrollView();
    // Every change of the offset lands here; the default tells the delegate.
    virtual void onScroll();
    void decelerate(float dt);
    Vec2 clampOffset(Vec2 offset) const;
    // The view and all its ancestors are visible and the point lies in the view.
    bool isShownAt(Vec2 location) const;
    // Moves the container without telling anyone.
    void placeContainer(Vec2 offset);

    RefPtr<Node> container_;
    Size viewSize_;
    Direction direction_ = Direction::Both;
    bool bounceable_ = true;
    bool clipping_ = true;
    ScrollViewDelegate* delegate_ = nullptr;

    bool dragging_ = false;
    bool touchMoved_ = false;
    bool decelerating_ = false;
    Touch* touch_ = nullptr;
    Vec2 touchStart_;      // node space
    Vec2 touchPoint_;      // node space
    Vec2 scrollDistance_;  // points per frame
    float minScale_ = 0.5f, maxScale_ = 2.0f;
};

}  // namespace eng
