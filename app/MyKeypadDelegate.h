#pragma once
#include "engine/core/Ref.h"
#include "engine/input/InputDelegate.h"
#include "engine/input/KeypadDelegate.h"

// Forwards the platform back key to the shell, which decides what it means. It also hears
// the keys no screen took, last of all: F1 (a controller's Guide) opens the key help
// wherever the player is, and a controller's B is the back key.
class MyKeypadDelegate : public eng::Ref, public eng::KeypadDelegate, public eng::InputDelegate {
public:
    static MyKeypadDelegate* create();
    void keyBackClicked() override;
    void keyMenuClicked() override {}
    bool onInputEvent(const eng::InputEvent& event) override;

    // After every screen and dialog.
    static constexpr int kInputPriority = 1000;
};
