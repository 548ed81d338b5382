#include "ui/DialogMenu.h"

#include "app/GameApp.h"

bool DialogMenu::init() {
    handlerPriority_ = GameApp::sharedGameApp()->getHanlderPriority();
    return Menu::init();
}
