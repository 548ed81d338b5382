#pragma once

class Click;

// Listener of a countdown clock. Both calls pass the clock, so one listener can tell
// several clocks apart.
class ClickDelegate {
public:
    virtual ~ClickDelegate() = default;
    // After each tick while time remains; getFinishTime() already shows the new value.
    virtual void clickUpdate(Click* click) = 0;
    // Once, when the time has run out. The clock's schedules are already cancelled, so the
    // listener may start it again at once.
    virtual void updateHourBonusState(Click* click) = 0;
};
