#pragma once
#include <functional>

#include "engine/core/Node.h"
#include "engine/core/Selectors.h"

namespace eng {

// A button of a Menu. It calls a member function of its target (not retained: the target is
// normally the screen that owns the menu) or a callable, passing itself, when activated.
// Anchor (0.5, 0.5); opacity and colour cascade to its images.
class MenuItem : public Node {
public:
    ENG_CREATE_FUNC(MenuItem)
    static MenuItem* create(Ref* target, SEL_MenuHandler selector);
    static MenuItem* create(std::function<void(Ref*)> callback);
    bool init() override;
    bool initWithTarget(Ref* target, SEL_MenuHandler selector);
    bool initWithCallback(std::function<void(Ref*)> callback);

    // Runs the handler; a disabled item does nothing.
    virtual void activate();
    // The finger came onto the item (selected) or left it (unselected).
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    // The area that takes touches, in the parent's space: the content rectangle about the
    // anchor at the position. The item's own scale and rotation are left out, so a press
    // animation that shrinks the item does not move the edges under the finger.
    virtual Rect rect() const;
    // Widens the touch area past the content's edges by the given points on each side, so a
    // finger just beside a small button still presses it.
    void setTouchReach(float left, float right, float bottom, float top);

    void setTarget(Ref* target, SEL_MenuHandler selector);
    void setCallback(std::function<void(Ref*)> callback);

protected:
    float reachLeft_ = 0, reachRight_ = 0, reachBottom_ = 0, reachTop_ = 0;
    Ref* target_ = nullptr;
    SEL_MenuHandler selector_ = nullptr;
    std::function<void(Ref*)> callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace eng
