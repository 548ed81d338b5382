#pragma once
#include <string>

#include "ui/AlertLayer.h"

class DialogLayer;

// How the shop's screens put a dialog in front of the player: on the running scene, above
// everything already there, so that a notice opened from a dialog is never drawn beneath
// the dialog it answers (touches go to the newest dialog whatever its z-order).
class ShopNotice {
public:
    // False, and nothing shown, without a running scene.
    static bool showOnTop(DialogLayer* dialog);
    static void alert(kAlertType type);
    // A one-button notice with the text.
    static void prompt(const std::string& text);
};
