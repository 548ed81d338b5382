/*
 * Translates keys and controller buttons to and from their recorded names through two arrays
 * indexed by the enum's value. Reading a name back searches the same array, so both directions
 * agree as long as the arrays follow the order of the enums.
 */
#include "engine/input/InputEvent.h"

#include <cstddef>

namespace eng {
namespace {

// Written in recordings: renaming one makes the recordings that hold it unreadable.
constexpr const char* kKeyNames[] = {
    "Unknown", "Escape", "Enter", "Space", "Tab", "Backspace", "Left", "Right", "Up",   "Down", "Plus",
    "Minus",   "A",      "B",     "C",     "D",   "E",         "F",    "G",     "H",    "I",    "J",
    "K",       "L",      "M",     "N",     "O",   "P",         "Q",    "R",     "S",    "T",    "U",
    "V",       "W",      "X",     "Y",     "Z",   "Num0",      "Num1", "Num2",  "Num3", "Num4", "Num5",
    "Num6",    "Num7",   "Num8",  "Num9",  "F1",  "F2",        "F3",   "F4",    "F5",   "F6",   "F7",
    "F8",      "F9",     "F10",   "F11",   "F12", "Back",      "Menu",
};
// Checks the count alone: two names swapped would still compile, so a key added to the enum needs
// its name at the same position here. It also relies on Menu being the last key.
static_assert(sizeof kKeyNames / sizeof kKeyNames[0] == static_cast<size_t>(KeyCode::Menu) + 1,
              "one name for every key");

constexpr const char* kPadNames[] = {
    "A",
    "B",
    "X",
    "Y",
    "Back",
    "Guide",
    "Start",
    "LeftStick",
    "RightStick",
    "LeftShoulder",
    "RightShoulder",
    "DPadUp",
    "DPadDown",
    "DPadLeft",
    "DPadRight",
};
static_assert(sizeof kPadNames / sizeof kPadNames[0] == static_cast<size_t>(PadButton::DPadRight) + 1,
              "one name for every button");

template <class E, size_t N>
bool fromName(const char* const (&names)[N], const std::string& name, E& out) {
    // The comparison is exact, case included, and out keeps its old value when nothing matches.
    for (size_t i = 0; i < N; ++i) {
        if (name == names[i]) {
            out = static_cast<E>(i);
            return true;
        }
    }
    return false;
}

}  // namespace

const char* keyName(KeyCode key) {
    // A negative value becomes a huge size_t, so the one upper bound below covers both ends.
    const auto i = static_cast<size_t>(key);
    return i < sizeof kKeyNames / sizeof kKeyNames[0] ? kKeyNames[i] : "?";
}

// keyName() gives "Unknown" for an unmapped key, but that name is refused here, so such an event
// cannot be turned back into a key press.
bool keyFromName(const std::string& name, KeyCode& out) { return name != "Unknown" && fromName(kKeyNames, name, out); }

const char* padButtonName(PadButton button) {
    const auto i = static_cast<size_t>(button);
    return i < sizeof kPadNames / sizeof kPadNames[0] ? kPadNames[i] : "?";
}

bool padButtonFromName(const std::string& name, PadButton& out) { return fromName(kPadNames, name, out); }

}  // namespace eng
