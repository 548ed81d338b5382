#pragma once
#include <string>

namespace eng {

// The keyboard's keys by the engine's own names; a backend maps its platform's codes to
// these (a key it does not know is Unknown and is not sent).
enum class KeyCode {
    Unknown,
    Escape,
    Enter,
    Space,
    Tab,
    Backspace,
    Left,
    Right,
    Up,
    Down,
    Plus,   // also "=" and the keypad's plus: "+" shares the "=" key on many layouts
    Minus,  // also the keypad's minus
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,  // the top row and the keypad
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Back,  // a platform's back key (Android's)
    Menu,
};

// The buttons of a game controller, named by their place on an Xbox-style pad.
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
};

// Names that stay the same whatever the order above ("Left", "F1", "Num3"; "A", "DPadUp"):
// what recordings store. Answer false (or "?") for what has no name.
const char* keyName(KeyCode key);
bool keyFromName(const std::string& name, KeyCode& out);
const char* padButtonName(PadButton button);
bool padButtonFromName(const std::string& name, PadButton& out);

// One key, controller or window-focus event. Presses and releases go to the input handlers
// in serving order until one takes them; the other kinds are told to every handler.
struct InputEvent {
    enum class Type {
        KeyPressed,
        KeyReleased,
        PadPressed,
        PadReleased,
        PadAdded,
        PadRemoved,
        FocusLost,
        FocusGained,
    };
    Type type = Type::KeyPressed;
    KeyCode key = KeyCode::Unknown;
    PadButton button = PadButton::A;
    // The controller of a pad event (an id that stays the same while it is plugged in).
    int pad = -1;
    // A held key repeating.
    bool repeat = false;
    bool shift = false;

    static InputEvent keyPressed(KeyCode k, bool repeat = false, bool shift = false) {
        InputEvent e;
        e.key = k;
        e.repeat = repeat;
        e.shift = shift;
        return e;
    }
    static InputEvent keyReleased(KeyCode k) {
        InputEvent e;
        e.type = Type::KeyReleased;
        e.key = k;
        return e;
    }
    static InputEvent padPressed(int pad, PadButton b) {
        InputEvent e;
        e.type = Type::PadPressed;
        e.pad = pad;
        e.button = b;
        return e;
    }
    static InputEvent padReleased(int pad, PadButton b) {
        InputEvent e = padPressed(pad, b);
        e.type = Type::PadReleased;
        return e;
    }
    static InputEvent padAdded(int pad) {
        InputEvent e;
        e.type = Type::PadAdded;
        e.pad = pad;
        return e;
    }
    static InputEvent padRemoved(int pad) {
        InputEvent e = padAdded(pad);
        e.type = Type::PadRemoved;
        return e;
    }
    static InputEvent focus(bool gained) {
        InputEvent e;
        e.type = gained ? Type::FocusGained : Type::FocusLost;
        return e;
    }

    bool isPress() const { return type == Type::KeyPressed || type == Type::PadPressed; }
    bool isFromPad() const { return type == Type::PadPressed || type == Type::PadReleased; }
    // Told to every handler rather than offered until one takes it.
    bool isBroadcast() const {
        return type == Type::PadAdded || type == Type::PadRemoved || type == Type::FocusLost ||
               type == Type::FocusGained;
    }
};

}  // namespace eng
