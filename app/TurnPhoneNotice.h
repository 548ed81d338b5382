#pragma once
#include "engine/core/Layer.h"

// The notice over a game shown in a portrait window: the screens are made for landscape,
// so the player is asked to turn the phone. It covers the whole design area and takes
// every touch and key while it is up, so nothing behind it is pressed by accident.
class TurnPhoneNotice : public eng::Layer {
public:
    static constexpr int kTag = 0x7e27;
    static constexpr const char* kTitle = "Turn your phone";
    static constexpr const char* kText = "Pelora Bingo plays in landscape";
    static TurnPhoneNotice* create();
    bool init() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    // Keys and pads too: a pause key would let the round go on behind the notice.
    bool onInputEvent(const eng::InputEvent& event) override;
};
