#pragma once
#include "ui/DialogLayer.h"

// The list of the keys and controller buttons, opened with F1 (a controller's Guide) over
// everything on the scene: what each does, the keys, the buttons, one line each as the game
// reads them. Escape, Enter and F1 again close it; P closes it and goes on to the screen.
class KeyHelpLayer : public DialogLayer {
public:
    ENG_CREATE_FUNC(KeyHelpLayer)
    bool init() override;
    bool onInputEvent(const eng::InputEvent& event) override;

    // The open one on the running scene, if any.
    static KeyHelpLayer* findOnScene();

protected:
    KeyHelpLayer() = default;
};
