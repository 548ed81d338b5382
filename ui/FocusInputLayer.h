#pragma once
#include "engine/core/Geometry.h"
#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"

class FocusRing;

// What a screen's keys and controller buttons share: a layer that sees every touch first
// without taking it, and the focus ring it shows. Any touch hides the ring (a finger or the
// mouse is playing now); the touch goes on to the screen.
class FocusInputLayer : public eng::Layer {
public:
    bool onTouchBegan(eng::Touch* touch) override;

    bool isRingShown() const { return shown_; }
    FocusRing* getRing() const { return ring_.get(); }
    // The ring goes (a touch, or the screen has no use for it now).
    void hideRing();

protected:
    FocusInputLayer() = default;
    ~FocusInputLayer() override;
    // Makes the ring with its first size and listens before every other handler.
    bool initWithRing(eng::Size ringSize);
    // Shows the ring where placeRing puts it.
    void showRing();
    virtual void placeRing() = 0;

    eng::RefPtr<FocusRing> ring_;
    bool shown_ = false;
};
