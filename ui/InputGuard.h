#pragma once
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"

namespace eng {
class MenuItem;
}  // namespace eng

// Holds the input of the screen it stands on for its first moments, so a tap or a key meant
// for the screen before it does not press a button the player has not seen yet. While it
// holds, the screen's buttons are dimmed to show they took nothing; a held key's repeats
// never reach the screen, then or later.
class InputGuard : public eng::Layer {
public:
    static constexpr float kHoldSeconds = 0.5f;

    // Puts a guard over `screen` (as its topmost child) that holds for `seconds`.
    static InputGuard* attachTo(eng::Node* screen, float seconds = kHoldSeconds);
    bool initWithSeconds(float seconds);

    bool isHolding() const { return holding_; }
    void onEnter() override;
    bool onTouchBegan(eng::Touch* touch) override;
    bool onInputEvent(const eng::InputEvent& event) override;

    static constexpr eng::Color3B kDimmed{140, 140, 140};

private:
    struct Dimmed {
        eng::RefPtr<eng::MenuItem> item;
        eng::Color3B color;
        bool cascade;
    };
    void dimNewButtons(float);
    void release(float);

    float seconds_ = kHoldSeconds;
    bool holding_ = true;
    std::vector<Dimmed> dimmed_;
};
