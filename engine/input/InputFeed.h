#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/input/InputEvent.h"

namespace eng {

// One input event as the platform gave it: a touch or the mouse (finger 0) at a point in
// design space, a wheel turn, the back and menu keys, typed text, a key or a controller's
// button (the key's or button's name in `text`; a key's flags, a controller's id in `id`),
// a controller plugged in or pulled out, or a change of the window (its drawable's size in
// pixels, going to and from the background, focus).
struct FeedEvent {
    enum class Type : uint8_t {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCancelled,
        CancelTouches,
        Wheel,
        Back,
        Menu,
        TextInsert,
        TextDelete,
        TextReturn,
        TextComposition,
        FrameSize,
        Background,
        Foreground,
        FocusLost,
        FocusGained,
        KeyDown,
        KeyUp,
        PadDown,
        PadUp,
        PadAdded,
        PadRemoved,
    };
    // A key's flags in `id`.
    static constexpr int kRepeat = 1;
    static constexpr int kShift = 2;
    Type type = Type::Back;
    int id = 0;  // the touch
    Vec2 point;  // where; for FrameSize the width and height in pixels
    Vec2 delta;  // the wheel's notches
    std::string text;

    bool operator==(const FeedEvent&) const = default;
};

// The one door through which the platform's input enters the game: the window backend
// turns its events into calls here, each goes to its dispatcher at once, and a recorder, if
// one listens, hears it with the number of the frame it came before. A replay puts
// recorded events back through the same door at the start of their frames, and while it
// plays the platform's own input is ignored. Window changes that the feed cannot carry out
// itself (the size of the drawable, the background) go to handlers the backend installs.
class InputFeed {
public:
    static InputFeed& getInstance();

    // --- from the platform ---
    void touchBegan(int id, Vec2 point);
    void touchMoved(int id, Vec2 point);
    void touchEnded(int id, Vec2 point);
    void touchCancelled(int id, Vec2 point);
    void cancelTouches();
    // True when a handler took the turn.
    bool wheel(Vec2 point, Vec2 notches);
    void back();
    void menu();
    void insertText(const std::string& utf8);
    void deleteBackward();
    void keyboardReturn();
    void setComposition(const std::string& utf8);
    // The drawable's new size: the backend has already given it to the director; the
    // feed only lets a recorder hear it (and a replay give it back).
    void frameSizeChanged(float widthPixels, float heightPixels);
    void background();
    void foreground();
    void focusLost();
    void focusGained();
    // A key, a controller's button, a controller coming or going, to the InputDispatcher;
    // true when a handler took it. Focus events go to focusLost() and focusGained().
    bool input(const InputEvent& event);
    // The two forms of a key or controller event; false for a feed event of another kind.
    static FeedEvent toFeedEvent(const InputEvent& event);
    static bool toInputEvent(const FeedEvent& event, InputEvent& out);
    // Any event, as above.
    bool deliver(const FeedEvent& event);

    // --- recording and replaying ---
    using Recorder = std::function<void(uint64_t frame, const FeedEvent& event)>;
    void setRecorder(Recorder recorder) { recorder_ = std::move(recorder); }
    // Plays these events, each before its frame (in order); none set, nothing plays.
    void setReplay(std::vector<std::pair<uint64_t, FeedEvent>> events);
    bool isReplaying() const { return replaying_; }
    // How many of the replay's events are still to come.
    size_t replayEventsLeft() const { return replay_.size() - replayNext_; }

    // The window backend and the headless one call this once per frame, right before the
    // director steps it: the replay's events for that frame go in, the hand acts, then the
    // frame listener hears the frame's number.
    void beforeFrame(uint64_t frame);
    void setFrameListener(std::function<void(uint64_t frame)> listener) { frameListener_ = std::move(listener); }
    // A source of input inside the program (a hand that plays by itself) acts here, between
    // the replay's events and the frame listener, where the platform's events come in: what
    // it sends through the feed is recorded and replays like a player's.
    void setHand(std::function<void(uint64_t frame)> hand) { hand_ = std::move(hand); }

    // What the backend does with a window change: set the director's frame size (the
    // default), go to or come back from the background.
    std::function<void(float, float)> onFrameSize;
    std::function<void()> onBackground;
    std::function<void()> onForeground;
    std::function<void()> onFocusLost;
    std::function<void()> onFocusGained;

    // Stops recording and replaying, and forgets the hand and the handlers.
    void reset();

    static const char* typeName(FeedEvent::Type type);
    // false for a name typeName never gives.
    static bool typeFromName(const std::string& name, FeedEvent::Type& out);

private:
    InputFeed();
    bool live(const FeedEvent& event);
    bool dispatch(const FeedEvent& event);

    Recorder recorder_;
    std::vector<std::pair<uint64_t, FeedEvent>> replay_;
    size_t replayNext_ = 0;
    bool replaying_ = false;
    std::function<void(uint64_t)> hand_;
    std::function<void(uint64_t)> frameListener_;
};

}  // namespace eng
