#pragma once
#include <functional>

#include "engine/core/Layer.h"
#include "engine/core/Selectors.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace eng {

// An on/off switch: a thumb slides over the "on" picture (showing to its left) and the "off"
// picture (to its right), cut to the mask's rectangle, each with its label. A tap toggles
// it; a drag moves the thumb and it settles on the nearer side. Listeners hear every change
// of the value (not a tap that ends where it began). Touch: a targeted handler at the
// priority the owner sets (0 by default), swallowing the touches it takes.
class ControlSwitch : public Layer {
public:
    // `onLabel` and `offLabel` may be null. Anchor (0.5, 0.5); content size the mask's.
    static ControlSwitch* create(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb, Node* onLabel, Node* offLabel);
    virtual bool initWithSprites(Sprite* mask, Sprite* on, Sprite* off, Sprite* thumb, Node* onLabel, Node* offLabel);

    bool isOn() const { return on_; }
    void setOn(bool on) { setOn(on, false); }
    // Moves the thumb (sliding for 0.2 s when animated) and tells the listeners if the value
    // changed.
    void setOn(bool on, bool animated);
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }

    // Called with the switch whenever its value changes.
    void setValueChangedHandler(Ref* target, SEL_MenuHandler selector) {
        target_ = target;
        selector_ = selector;
    }
    void setValueChangedCallback(std::function<void(ControlSwitch*)> cb) { callback_ = std::move(cb); }

    // Thumb centre, 0 (off, left) .. 1 (on, right).
    float getThumbPosition() const { return position_; }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void visit(Renderer& renderer, const AffineTransform& parent) override;

protected:
    ControlSwitch() = default;
    void layoutParts();
    void slide(float dt);
    bool hit(const Touch* touch) const;
    void notify();

    RefPtr<Sprite> mask_, onSprite_, offSprite_, thumb_;
    RefPtr<Node> onLabel_, offLabel_;
    bool on_ = true;
    bool enabled_ = true;
    float position_ = 1;
    float slideFrom_ = 1, slideTo_ = 1, slideTime_ = 0;
    bool moved_ = false;
    float touchStartX_ = 0, positionAtTouch_ = 0;
    Ref* target_ = nullptr;
    SEL_MenuHandler selector_ = nullptr;
    std::function<void(ControlSwitch*)> callback_;
};

}  // namespace eng
