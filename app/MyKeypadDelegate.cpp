/*
 * Sends the back key to the shell and acts on two actions, a pad's Cancel and Help; for other
 * input onInputEvent() returns false.
 */
#include "app/MyKeypadDelegate.h"

#include "engine/core/Create.h"
#include "engine/core/Director.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeypadDispatcher.h"
#include "platform/ShellCommands.h"
#include "ui/InputActionMap.h"
#include "ui/KeyHelpLayer.h"

MyKeypadDelegate* MyKeypadDelegate::create() {
    auto* d = new (std::nothrow) MyKeypadDelegate();
    return eng::finishCreate(d, d != nullptr);
}

void MyKeypadDelegate::keyBackClicked() { ShellCommands::send("keybackclicked"); }

bool MyKeypadDelegate::onInputEvent(const eng::InputEvent& event) {
    const InputAction action = InputActionMap::actionFor(event);
    // A controller's B that no screen took is its back key, as Escape is the keyboard's.
    if (action == InputAction::Cancel && event.isFromPad()) {
        // Goes through the dispatcher, not straight to keyBackClicked(), so it takes the keypad's
        // own route.
        eng::Director::getInstance()->getKeypadDispatcher()->dispatchBack();
        return true;
    }
    // Also false while a help layer is up, so a second one is not stacked on it.
    if (action != InputAction::Help || KeyHelpLayer::findOnScene()) return false;
    KeyHelpLayer* help = KeyHelpLayer::create();
    if (!help) return false;
    help->showTheDialog();
    return true;
}
