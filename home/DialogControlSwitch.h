#pragma once
#include "engine/widgets/ControlSwitch.h"

// The on/off switch used inside dialogs: a targeted touch handler at priority 0 that
// swallows the touches it takes, so it is served before the dialog that holds it (it
// registers after its dialog) and nothing beneath sees the touch.
class DialogControlSwitch : public eng::ControlSwitch {
public:
    // The labels are the outline-font texts shown on the "on" and "off" sides; either may
    // be null. nullptr when a picture is missing.
    static DialogControlSwitch* create(eng::Sprite* mask, eng::Sprite* on, eng::Sprite* off, eng::Sprite* thumb,
                                       eng::Node* onLabel, eng::Node* offLabel);

protected:
    DialogControlSwitch() = default;

private:
    // The dialog handler counter when the switch was made; nothing reads it.
    int handlerPriority_ = 1;
};
