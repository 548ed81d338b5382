/*
 * Runs a sliding switch whose value and thumb position are separate: on_ flips at once, while
 * position_ follows by animation or by the finger. Touches change only position_ until release,
 * when setOn() picks the value, starts the slide and tells the listeners. Whatever changes
 * position_ must call layoutParts(), which places both pictures, the thumb and the labels from it.
 * visit() cuts all of them to the switch's rectangle.
 */
#include "engine/widgets/ControlSwitch.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"

namespace eng {

namespace {
constexpr const char* kSlideKey = "ControlSwitch.slide";
constexpr float kSlideSeconds = 0.2f;
constexpr float kTapDistance = 5;
}  // namespace

ControlSwitch* ControlSwitch::create(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb, Node* onLabel,
                                     Node* offLabel) {
    auto* s = new ControlSwitch();
    return finishCreate(s, s->initWithSprites(mask, on, off, thumb, onLabel, offLabel));
}

bool ControlSwitch::initWithSprites(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb, Node* onLabel,
                                    Node* offLabel) {
    if (!mask || !on || !off || !thumb || !Layer::init()) return false;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    mask_ = mask;
    onSprite_ = on;
    offSprite_ = off;
    thumb_ = thumb;
    onLabel_ = onLabel;
    offLabel_ = offLabel;
    // The mask is not added as a child; it only gives its size. This must come before
    // layoutParts(), which reads contentSize_.
    setContentSize(mask->getContentSize());
    addChild(on, 0);
    addChild(off, 0);
    if (onLabel) addChild(onLabel, 1);
    if (offLabel) addChild(offLabel, 1);
    addChild(thumb, 2);
    for (Node* n : std::initializer_list<Node*>{on, off, thumb, onLabel, offLabel}) {
        if (n) n->setAnchorPoint({0.5f, 0.5f});
    }
    setTouchEnabled(true);
    layoutParts();
    return true;
}

void ControlSwitch::layoutParts() {
    const float w = contentSize_.width, h = contentSize_.height;
    const float tw = thumb_->getContentSize().width;
    // The thumb stays inside the switch at both ends: with w = 100 and tw = 30, x runs from 15 to
    // 85.
    float x = tw / 2 + position_ * (w - tw);  // thumb centre
    thumb_->setPosition(x, h / 2);
    // The "on" picture ends at the thumb's centre, the "off" picture starts there.
    onSprite_->setPosition(x - onSprite_->getContentSize().width / 2, h / 2);
    offSprite_->setPosition(x + offSprite_->getContentSize().width / 2, h / 2);
    // Labels sit in the middle of the uncovered part on their side.
    if (onLabel_) onLabel_->setPosition(x - w / 2, h / 2);
    if (offLabel_) offLabel_->setPosition(x + w / 2, h / 2);
}

// Both kinds of listener are called, the target first. target_ is a raw pointer, so it has to be
// cleared or replaced before that object dies.
void ControlSwitch::notify() {
    RefPtr<Ref> keep(this);  // a listener may remove the switch
    if (target_ && selector_) (target_->*selector_)(this);
    if (callback_) callback_(this);
}

void ControlSwitch::setOn(bool on, bool animated) {
    bool changed = on != on_;
    on_ = on;
    float to = on ? 1.0f : 0.0f;
    if (animated) {
        // Starts from where the thumb is now, so a slide begun after a drag or halfway through
        // another does not jump.
        slideFrom_ = position_;
        slideTo_ = to;
        slideTime_ = 0;
        schedule([this](float dt) { slide(dt); }, kSlideKey);
    } else {
        unschedule(kSlideKey);
        position_ = to;
        layoutParts();
    }
    // Comes last, when the new value and the slide are already set, because a listener may read
    // the switch or call setOn() again.
    if (changed) notify();
}

void ControlSwitch::slide(float dt) {
    slideTime_ += dt;
    float t = std::min(1.0f, slideTime_ / kSlideSeconds);
    // Linear in time: sliding from 1 to 0, 0.05 s gives t = 0.25 and a position of 0.75.
    position_ = slideFrom_ + (slideTo_ - slideFrom_) * t;
    layoutParts();
    if (t >= 1) unschedule(kSlideKey);
}

bool ControlSwitch::hit(const Touch* touch) const {
    Vec2 p = convertTouchToNodeSpace(touch);
    return p.x >= 0 && p.y >= 0 && p.x <= contentSize_.width && p.y <= contentSize_.height;
}

bool ControlSwitch::onTouchBegan(Touch* touch) {
    if (!enabled_ || !isVisible() || !hit(touch)) return false;
    // A switch under a hidden parent takes no touch either.
    for (Node* p = parent_; p; p = p->getParent()) {
        if (!p->isVisible()) return false;
    }
    moved_ = false;
    touchStartX_ = convertTouchToNodeSpace(touch).x;
    positionAtTouch_ = position_;
    // Stops a running slide so that it does not pull against the finger. Release and cancel both
    // start a new one.
    unschedule(kSlideKey);
    return true;
}

void ControlSwitch::onTouchMoved(Touch* touch) {
    float x = convertTouchToNodeSpace(touch).x;
    if (!moved_ && std::fabs(x - touchStartX_) < kTapDistance) return;
    // Stays set until the touch is over, so a drag that returns to its start is not taken for a
    // tap.
    moved_ = true;
    float travel = contentSize_.width - thumb_->getContentSize().width;
    if (travel <= 0) return;
    // Measured from the position at touch-down, so the thumb does not jump to the finger. With a
    // travel of 70, moving 35 to the left from 1 gives 0.5, which still settles as on.
    position_ = std::clamp(positionAtTouch_ + (x - touchStartX_) / travel, 0.0f, 1.0f);
    layoutParts();
}

void ControlSwitch::onTouchEnded(Touch* touch) {
    if (moved_) {
        setOn(position_ >= 0.5f, true);
    } else {
        setOn(!on_, true);
    }
    moved_ = false;
}

void ControlSwitch::onTouchCancelled(Touch* touch) {
    moved_ = false;
    // The value is unchanged here, so no listener is called.
    setOn(on_, true);  // back to the side it was on
}

void ControlSwitch::visit(Renderer& renderer, const AffineTransform& parent) {
    // Returning before the push keeps the clip calls paired.
    if (!visible_) return;
    AffineTransform world = parent * nodeToParentTransform();
    renderer.pushClipRect(applyTransform(Rect(0, 0, contentSize_.width, contentSize_.height), world));
    // Takes the parent's transform, not world, which already includes this node's own and is only
    // for the clip rectangle.
    Layer::visit(renderer, parent);
    renderer.popClipRect();
}

}  // namespace eng
