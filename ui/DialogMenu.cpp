/*
 * Stores the current handler priority, then runs the ordinary menu setup.
 */
#include "ui/DialogMenu.h"

#include "ui/UiServices.h"

bool DialogMenu::init() {
    handlerPriority_ = UiServices::get().getHanlderPriority();
    return Menu::init();
}
