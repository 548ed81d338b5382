/*
 * Turns key and controller presses into game actions with one switch per device. actionFor picks
 * the switch by event type and then filters repeats, so an unlisted key and an unwanted repeat
 * both come out as None. The help text is written out by hand and not derived from the switches,
 * so a changed binding has to be changed in both places.
 */
#include "ui/InputActionMap.h"

#include "engine/input/InputEvent.h"

namespace {

using eng::KeyCode;
using eng::PadButton;

InputAction keyAction(KeyCode key, bool shift) {
    switch (key) {
        case KeyCode::Up: return InputAction::Up;
        case KeyCode::Down: return InputAction::Down;
        case KeyCode::Left: return InputAction::Left;
        case KeyCode::Right: return InputAction::Right;
        case KeyCode::Space:
        case KeyCode::Enter: return InputAction::Confirm;
        case KeyCode::Escape: return InputAction::Cancel;
        case KeyCode::B: return InputAction::Claim;
        // Shift matters to Tab alone; the other keys give the same action with or without it.
        case KeyCode::Tab: return shift ? InputAction::PreviousCard : InputAction::NextCard;
        case KeyCode::M: return InputAction::Board;
        case KeyCode::U: return InputAction::PowerUp;
        case KeyCode::P: return InputAction::Pause;
        case KeyCode::F1: return InputAction::Help;
        case KeyCode::Num1: return InputAction::BuyOne;
        case KeyCode::Num2: return InputAction::BuyTwo;
        case KeyCode::Num3: return InputAction::BuyThree;
        case KeyCode::Num4: return InputAction::BuyFour;
        case KeyCode::Plus: return InputAction::FactorUp;
        case KeyCode::Minus: return InputAction::FactorDown;
        default: return InputAction::None;
    }
}

InputAction padAction(PadButton button) {
    switch (button) {
        case PadButton::DPadUp: return InputAction::Up;
        case PadButton::DPadDown: return InputAction::Down;
        case PadButton::DPadLeft: return InputAction::Left;
        case PadButton::DPadRight: return InputAction::Right;
        case PadButton::A: return InputAction::Confirm;
        // B on the controller cancels, while the letter B on the keyboard claims a bingo; the two
        // switches must not be merged by name.
        case PadButton::B: return InputAction::Cancel;
        case PadButton::X: return InputAction::Claim;
        case PadButton::Y: return InputAction::PowerUp;
        case PadButton::RightShoulder: return InputAction::NextCard;
        case PadButton::LeftShoulder: return InputAction::PreviousCard;
        case PadButton::Back: return InputAction::Board;
        case PadButton::Start: return InputAction::Pause;
        case PadButton::Guide: return InputAction::Help;
        default: return InputAction::None;
    }
}

}  // namespace

// The type decides which fields count: key and shift for a key press, button for a controller
// press. A release matches neither and stays None. A held Left keeps giving Left on each repeat,
// while a held Tab gives NextCard once and then None.
InputAction InputActionMap::actionFor(const eng::InputEvent& e) {
    InputAction action = InputAction::None;
    if (e.type == eng::InputEvent::Type::KeyPressed) action = keyAction(e.key, e.shift);
    if (e.type == eng::InputEvent::Type::PadPressed) action = padAction(e.button);
    // A held B must not claim again and again, nor a held P pause and resume.
    if (e.repeat && !isDirection(action) && action != InputAction::FactorUp && action != InputAction::FactorDown)
        return InputAction::None;
    return action;
}

// Zero doubles as the test for "not a buy action", so one call can both recognise the action and
// give the count.
int InputActionMap::cardsToBuy(InputAction action) {
    switch (action) {
        case InputAction::BuyOne: return 1;
        case InputAction::BuyTwo: return 2;
        case InputAction::BuyThree: return 3;
        case InputAction::BuyFour: return 4;
        default: return 0;
    }
}

// The repeat filter in actionFor relies on this: an action added here also starts to repeat while
// its key is held.
bool InputActionMap::isDirection(InputAction action) {
    return action == InputAction::Up || action == InputAction::Down || action == InputAction::Left ||
           action == InputAction::Right;
}

const std::vector<InputActionMap::HelpLine>& InputActionMap::helpLines() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A row may cover several bindings, as the one for buying does with four number keys.
    static const std::vector<HelpLine> lines = {
        {"Move the ring", "Arrows", "D-pad, stick"},
        {"Daub, open a city", "Space, Enter", "A"},
        {"Bingo!", "B", "X"},
        {"Next card", "Tab", "RB (LB back)"},
        {"Called numbers", "M", "Back"},
        {"Use the power-up", "U", "Y"},
        {"Pause", "P", "Start"},
        {"Buy 1 to 4 cards", "1 2 3 4", "Left, Right, A"},
        {"Bet factor", "+  -", "Up, Down"},
        {"Dialog: OK, close", "Enter, Esc", "A, B"},
        {"These keys", "F1", "Guide"},
    };
    return lines;
}
