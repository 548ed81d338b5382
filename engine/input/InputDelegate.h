#pragma once

namespace eng {

struct InputEvent;

// A handler of keys, controller buttons and window focus. Answer true to take a press or
// release: the dispatcher offers it to nobody after. Broadcast events (controllers coming
// and going, focus) reach every handler whatever it answers.
class InputDelegate {
public:
    virtual ~InputDelegate() = default;
    virtual bool onInputEvent(const InputEvent& event) { return false; }
};

}  // namespace eng
