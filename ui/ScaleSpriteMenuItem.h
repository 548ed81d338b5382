#pragma once
#include <functional>
#include <string>

#include "engine/input/MenuItemSprite.h"

// The standard button: a sprite button that shrinks a little and clicks when pressed and
// grows back when released. Presses that come faster than the animation always start from
// the scale the button had at rest, so it never shrinks step by step.
class ScaleSpriteMenuItem : public eng::MenuItemSprite {
public:
    // The selected and disabled images, when they are sprites, are greyed with
    // (180, 180, 180) so the same picture can serve all three states.
    static ScaleSpriteMenuItem* create(eng::Node* normal, eng::Node* selected, eng::Node* disabled, eng::Ref* target,
                                       eng::SEL_MenuHandler selector);
    // No greying; onPress and onRelease (either may be null) are called on target with the
    // item when it is pressed and released.
    static ScaleSpriteMenuItem* create(eng::Node* normal, eng::Node* selected, eng::Node* disabled, eng::Ref* target,
                                       eng::SEL_MenuHandler selector, eng::SEL_MenuHandler onPress,
                                       eng::SEL_MenuHandler onRelease);

    // The usual button of a screen: one picture for all three states (greyed when pressed
    // and disabled) calling `action`; null when the picture is missing.
    static ScaleSpriteMenuItem* createWithPicture(const std::string& picture, std::function<void(eng::Ref*)> action);

    void selected() override;
    void unselected() override;

    // The tag of the press and release scale actions.
    static constexpr int kPressActionTag = 0x53534d49;
    static constexpr float kPressedScale = 0.95f;
    static constexpr float kPressSeconds = 0.1f;

protected:
    ScaleSpriteMenuItem() = default;

private:
    float restScale_ = 1;
    eng::SEL_MenuHandler onPress_ = nullptr;
    eng::SEL_MenuHandler onRelease_ = nullptr;
};
