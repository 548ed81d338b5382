#pragma once
#include <vector>

#include "ui/InputAction.h"

namespace eng {
struct InputEvent;
}

// The keys and controller buttons of the game and the actions they ask for, in one table:
// the screens read actions from it and the key help prints it.
class InputActionMap {
public:
    // The action of a key or button press; None for releases, for keys and buttons without
    // one, and for a held key repeating unless its action moves something along (the focus,
    // the factor).
    static InputAction actionFor(const eng::InputEvent& event);
    // 1 to 4 for the purchase panel's buy actions, else 0.
    static int cardsToBuy(InputAction action);
    static bool isDirection(InputAction action);

    // One line of the key help: what it does, the keys, the controller's buttons.
    struct HelpLine {
        const char* what;
        const char* keys;
        const char* pad;
    };
    static const std::vector<HelpLine>& helpLines();
};
