/*
 * Packs each call from the platform into a FeedEvent and sends it through live(), which refuses it
 * during a replay, shows it to the recorder and hands it to dispatch(), the switch that reaches
 * the touch, keypad, text and input dispatchers. Replayed events skip live(): beforeFrame() gives
 * them straight to dispatch(), so they take effect without being recorded again. A change of the
 * drawable's size goes to the recorder alone. The replay list, its position and the replaying flag
 * belong together and are set as one by setReplay() and reset().
 */
#include "engine/input/InputFeed.h"

#include <cstring>

#include "engine/core/Director.h"
#include "engine/core/ResetRegistry.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TextInput.h"
#include "engine/input/TouchDispatcher.h"

namespace eng {
namespace {

using T = FeedEvent::Type;

struct Name {
    T type;
    const char* name;
};
// The names stored in recordings: changing one makes every recording unreadable.
constexpr Name kNames[] = {
    {T::TouchBegan, "touch-began"},
    {T::TouchMoved, "touch-moved"},
    {T::TouchEnded, "touch-ended"},
    {T::TouchCancelled, "touch-cancelled"},
    {T::CancelTouches, "cancel-touches"},
    {T::Wheel, "wheel"},
    {T::Back, "back"},
    {T::Menu, "menu"},
    {T::TextInsert, "text"},
    {T::TextDelete, "delete-backward"},
    {T::TextReturn, "return"},
    {T::TextComposition, "composition"},
    {T::FrameSize, "frame-size"},
    {T::Background, "background"},
    {T::Foreground, "foreground"},
    {T::FocusLost, "focus-lost"},
    {T::FocusGained, "focus-gained"},
    {T::KeyDown, "key-down"},
    {T::KeyUp, "key-up"},
    {T::PadDown, "pad-down"},
    {T::PadUp, "pad-up"},
    {T::PadAdded, "pad-added"},
    {T::PadRemoved, "pad-removed"},
};

// The defaults let each caller give just the fields its kind of event uses; the rest stay zero or
// empty, which also keeps FeedEvent's comparison meaningful.
FeedEvent make(T type, int id = 0, Vec2 point = {}, Vec2 delta = {}, std::string text = {}) {
    FeedEvent e;
    e.type = type;
    e.id = id;
    e.point = point;
    e.delta = delta;
    e.text = std::move(text);
    return e;
}

// Calling an empty std::function throws, and the backend need not install these handlers.
void call(const std::function<void()>& f) {
    if (f) f();
}

}  // namespace

InputFeed& InputFeed::getInstance() {
    static InputFeed instance;
    return instance;
}

InputFeed::InputFeed() {
    // The lambda looks the instance up when the reset runs. Calling getInstance() directly in this
    // constructor would re-enter the initialisation of its static.
    ResetRegistry::join(
        "InputFeed", [] { getInstance().reset(); }, ResetRegistry::Kind::Run);
}

void InputFeed::reset() {
    recorder_ = {};
    // The list and the position go back together, since replayEventsLeft() subtracts one from the
    // other without a sign.
    replay_.clear();
    replayNext_ = 0;
    replaying_ = false;
    hand_ = {};
    frameListener_ = {};
    onFrameSize = {};
    onBackground = onForeground = onFocusLost = onFocusGained = {};
}

const char* InputFeed::typeName(T type) {
    for (const Name& n : kNames)
        if (n.type == type) return n.name;
    // No entry of the table is called "?", so typeFromName() refuses it on the way back.
    return "?";
}

bool InputFeed::typeFromName(const std::string& name, T& out) {
    for (const Name& n : kNames) {
        if (name == n.name) {
            out = n.type;
            return true;
        }
    }
    return false;
}

void InputFeed::touchBegan(int id, Vec2 p) { live(make(T::TouchBegan, id, p)); }
void InputFeed::touchMoved(int id, Vec2 p) { live(make(T::TouchMoved, id, p)); }
void InputFeed::touchEnded(int id, Vec2 p) { live(make(T::TouchEnded, id, p)); }
void InputFeed::touchCancelled(int id, Vec2 p) { live(make(T::TouchCancelled, id, p)); }
void InputFeed::cancelTouches() { live(make(T::CancelTouches)); }
// Unlike the touch calls above, the answer is passed on: false when no handler took the turn or a
// replay is playing.
bool InputFeed::wheel(Vec2 p, Vec2 notches) { return live(make(T::Wheel, 0, p, notches)); }
void InputFeed::back() { live(make(T::Back)); }
void InputFeed::menu() { live(make(T::Menu)); }
void InputFeed::insertText(const std::string& s) { live(make(T::TextInsert, 0, {}, {}, s)); }
void InputFeed::deleteBackward() { live(make(T::TextDelete)); }
void InputFeed::keyboardReturn() { live(make(T::TextReturn)); }
void InputFeed::setComposition(const std::string& s) { live(make(T::TextComposition, 0, {}, {}, s)); }
void InputFeed::background() { live(make(T::Background)); }
void InputFeed::foreground() { live(make(T::Foreground)); }
void InputFeed::focusLost() { live(make(T::FocusLost)); }
void InputFeed::focusGained() { live(make(T::FocusGained)); }

bool InputFeed::input(const InputEvent& e) {
    // Focus changes become the same feed events that focusLost() and focusGained() make, so
    // dispatch() also cancels touches and calls the backend's handlers. The answer is true
    // whatever live() returns.
    if (e.type == InputEvent::Type::FocusLost || e.type == InputEvent::Type::FocusGained) {
        live(make(e.type == InputEvent::Type::FocusLost ? T::FocusLost : T::FocusGained));
        return true;
    }
    return live(toFeedEvent(e));
}

FeedEvent InputFeed::toFeedEvent(const InputEvent& e) {
    using I = InputEvent::Type;
    switch (e.type) {
        case I::KeyPressed:
        case I::KeyReleased:
            // The two flags share the id as bits: a repeating Plus with shift held gives id 1 | 2
            // = 3 and the text "Plus". toInputEvent() takes them apart with the same masks.
            return make(e.type == I::KeyPressed ? T::KeyDown : T::KeyUp,
                        (e.repeat ? FeedEvent::kRepeat : 0) | (e.shift ? FeedEvent::kShift : 0), {}, {},
                        keyName(e.key));
        case I::PadPressed:
        case I::PadReleased:
            return make(e.type == I::PadPressed ? T::PadDown : T::PadUp, e.pad, {}, {}, padButtonName(e.button));
        case I::PadAdded: return make(T::PadAdded, e.pad);
        case I::PadRemoved: return make(T::PadRemoved, e.pad);
        case I::FocusLost: return make(T::FocusLost);
        case I::FocusGained: return make(T::FocusGained);
    }
    // Reached just for a value outside the enum, as each named type returns above.
    return make(T::FocusGained);
}

bool InputFeed::toInputEvent(const FeedEvent& e, InputEvent& out) {
    // Built in a local and copied at the end, so out is untouched when the event is of another
    // kind or its name is not known.
    InputEvent made;
    switch (e.type) {
        case T::KeyDown:
        case T::KeyUp:
            if (!keyFromName(e.text, made.key)) return false;
            made.type = e.type == T::KeyDown ? InputEvent::Type::KeyPressed : InputEvent::Type::KeyReleased;
            made.repeat = (e.id & FeedEvent::kRepeat) != 0;
            made.shift = (e.id & FeedEvent::kShift) != 0;
            break;
        case T::PadDown:
        case T::PadUp:
            if (!padButtonFromName(e.text, made.button)) return false;
            made.type = e.type == T::PadDown ? InputEvent::Type::PadPressed : InputEvent::Type::PadReleased;
            made.pad = e.id;
            break;
        case T::PadAdded: made = InputEvent::padAdded(e.id); break;
        case T::PadRemoved: made = InputEvent::padRemoved(e.id); break;
        default: return false;
    }
    out = made;
    return true;
}

// Goes round live(), because dispatch() would set the size a second time. During a replay nothing
// is recorded.
void InputFeed::frameSizeChanged(float w, float h) {
    // The director has it already; a recording keeps it so that a replay's layout follows.
    if (recorder_ && !replaying_) recorder_(Director::getInstance()->getTotalFrames(), make(T::FrameSize, 0, {w, h}));
}

bool InputFeed::deliver(const FeedEvent& e) { return live(e); }

bool InputFeed::live(const FeedEvent& e) {
    // A replay is the only source of input while it plays.
    if (replaying_) return false;
    // The recorder hears the event before its handlers run. Input that a handler sends through the
    // feed in turn is therefore recorded after the event that caused it, the order a replay needs.
    if (recorder_) recorder_(Director::getInstance()->getTotalFrames(), e);
    return dispatch(e);
}

void InputFeed::setReplay(std::vector<std::pair<uint64_t, FeedEvent>> events) {
    replay_ = std::move(events);
    replayNext_ = 0;
    // Stays true after the last event has been played, and for an empty list too: the platform's
    // input remains shut out until reset().
    replaying_ = true;
}

void InputFeed::beforeFrame(uint64_t frame) {
    // Comparing with <= also delivers events whose frame number was passed over. With events at 3,
    // 3 and 5, beforeFrame(3) plays two and beforeFrame(6) the third. The conditions are read
    // afresh each round, since a handler may reset the feed or set another replay.
    while (replaying_ && replayNext_ < replay_.size() && replay_[replayNext_].first <= frame) {
        // Copied: a handler may start another replay.
        FeedEvent e = replay_[replayNext_++].second;
        dispatch(e);
    }
    // The hand rests during a replay: what it sent was recorded with the rest, and live() would
    // refuse it now.
    if (hand_ && !replaying_) hand_(frame);
    if (frameListener_) frameListener_(frame);
}

// Answers what the handlers said for the wheel and for keys and pads; the other kinds have no
// answer to give and count as taken.
bool InputFeed::dispatch(const FeedEvent& e) {
    Director* d = Director::getInstance();
    TouchDispatcher& touches = *d->getTouchDispatcher();
    switch (e.type) {
        case T::TouchBegan: touches.touchBegan(e.id, e.point); break;
        case T::TouchMoved: touches.touchMoved(e.id, e.point); break;
        case T::TouchEnded: touches.touchEnded(e.id, e.point); break;
        case T::TouchCancelled: touches.touchCancelled(e.id, e.point); break;
        case T::CancelTouches: touches.cancelAll(); break;
        case T::Wheel: return touches.mouseWheel(e.point, e.delta);
        case T::Back: d->getKeypadDispatcher()->dispatchBack(); break;
        case T::Menu: d->getKeypadDispatcher()->dispatchMenu(); break;
        case T::TextInsert: TextInput::getInstance().insertText(e.text); break;
        case T::TextDelete: TextInput::getInstance().deleteBackward(); break;
        case T::TextReturn: TextInput::getInstance().keyboardReturn(); break;
        case T::TextComposition: TextInput::getInstance().setComposition(e.text); break;
        // Comes from a replay or from deliver(), where the director does not have the size yet. An
        // installed handler replaces the director's default and so has to set the size itself.
        case T::FrameSize:
            if (onFrameSize) {
                onFrameSize(e.point.x, e.point.y);
            } else {
                d->setFrameSize(e.point.x, e.point.y);
            }
            break;
        case T::Background: call(onBackground); break;
        case T::Foreground: call(onForeground); break;
        case T::FocusLost:
            // Whatever was held down is let go when the window loses the pointer.
            touches.cancelAll();
            call(onFocusLost);
            d->getInputDispatcher()->dispatch(InputEvent::focus(false));
            break;
        case T::FocusGained:
            call(onFocusGained);
            d->getInputDispatcher()->dispatch(InputEvent::focus(true));
            break;
        case T::KeyDown:
        case T::KeyUp:
        case T::PadDown:
        case T::PadUp:
        case T::PadAdded:
        case T::PadRemoved: {
            InputEvent input;
            // An event whose name cannot be read is dropped here and answers false, as if no
            // handler took it.
            return toInputEvent(e, input) && d->getInputDispatcher()->dispatch(input);
        }
    }
    return true;
}

}  // namespace eng
