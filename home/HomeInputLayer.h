#pragma once
#include "ui/FocusInputLayer.h"
#include "ui/InputAction.h"

class FocusRing;
class ScaleSpriteMenuItem;
class UIHomeLayer;

// The map's keys and controller buttons: the arrows (the d-pad) move a focus ring from city
// to city in the order of the tour, the map sliding along to show the city with the ring,
// and Enter (A) presses that city's button as a touch would: an open city opens its dialog,
// a locked one says how to open it. The first key or button shows the ring, on the newest
// open city, and does nothing else; the next touch hides it. A child of the home layer.
class HomeInputLayer : public FocusInputLayer {
public:
    static HomeInputLayer* create(UIHomeLayer* home);
    virtual bool initWithHome(UIHomeLayer* home);
    using eng::Layer::init;

    bool onInputEvent(const eng::InputEvent& event) override;
    bool perform(InputAction action);

    // The city (1 to the last) with the focus.
    int getFocusCity() const { return city_; }
    ScaleSpriteMenuItem* getFocusButton() const;

    static constexpr float kScrollSeconds = 0.3f;

protected:
    HomeInputLayer() = default;

private:
    void placeRing() override;
    void bringIntoView();

    UIHomeLayer* home_ = nullptr;  // the parent
    int city_ = 1;
};
