#pragma once
#include <string>

#include "ui/AlertLayer.h"

// The shop's notices, put in front through the dialogs' one door.
class ShopNotice {
public:
    static void alert(kAlertType type);
    // A one-button notice with the text.
    static void prompt(const std::string& text);
};
