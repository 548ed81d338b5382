#pragma once
#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"
#include "ui/InputAction.h"

class FocusRing;
class ScaleSpriteMenuItem;
class UIHomeLayer;

// The map's keys and controller buttons: the arrows (the d-pad) move a focus ring from city
// to city in the order of the tour, the map sliding along to show the city with the ring,
// and Enter (A) presses that city's button as a touch would: an open city opens its dialog,
// a locked one says how to open it. The first key or button shows the ring, on the newest
// open city, and does nothing else; the next touch hides it. A child of the home layer.
class HomeInputLayer : public eng::Layer {
public:
    static HomeInputLayer* create(UIHomeLayer* home);
    virtual bool initWithHome(UIHomeLayer* home);
    using eng::Layer::init;

    bool onInputEvent(const eng::InputEvent& event) override;
    bool onTouchBegan(eng::Touch* touch) override;
    bool perform(InputAction action);

    bool isRingShown() const { return shown_; }
    FocusRing* getRing() const { return ring_.get(); }
    // The city (1 to the last) with the focus.
    int getFocusCity() const { return city_; }
    ScaleSpriteMenuItem* getFocusButton() const;

    static constexpr float kScrollSeconds = 0.3f;

protected:
    HomeInputLayer() = default;

private:
    void showRing();
    void hideRing();
    void placeRing();
    void bringIntoView();

    UIHomeLayer* home_ = nullptr;  // the parent
    eng::RefPtr<FocusRing> ring_;
    bool shown_ = false;
    int city_ = 1;
};
