#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/input/InputEvent.h"

union SDL_Event;
struct _SDL_GameController;

namespace eng {

// Turns SDL events into engine input, all of it through the InputFeed (so that a run can
// be recorded and replayed): the mouse is finger 0 and its wheel goes to what is under the
// pointer, SDL fingers are touches 1 and up, keys and game controllers go to the input
// handlers (where an Escape nobody takes is the back key), typed text and the input
// method's composition go to TextInput (while text is typed only Escape goes on as a key),
// and going to and from the background and the focus go to the feed's handlers.
// Controllers are opened when SDL reports them (at start and whenever one is plugged in)
// through its game-controller API, so every pad has the same buttons; the left stick
// pushed far enough is the d-pad. Points go from window coordinates through the director's
// no-border fit; a window that is hidden (a browser tab left for another) goes to the
// background like a minimised one. The window's own events come out through the
// callbacks. Kept apart from the window so that tests can feed it events.
class SdlEventTranslator {
public:
    SdlEventTranslator() = default;
    ~SdlEventTranslator();
    SdlEventTranslator(const SdlEventTranslator&) = delete;
    SdlEventTranslator& operator=(const SdlEventTranslator&) = delete;

    std::function<void()> onQuit;
    // Ctrl+Q, the desktop's quit key: the program quits as when its window is closed.
    std::function<void()> onQuitKey;
    std::function<void()> onToggleFullscreen;
    // The window size changed (in window coordinates).
    std::function<void(int, int)> onResize;
    std::function<void()> onRenderReset;
    // A press of the mouse, a finger or a key, before it is handled: browsers allow sound
    // only after one.
    std::function<void()> onGesture;

    // Window size in SDL's event coordinates and the drawable size in pixels (they differ
    // on high-density screens).
    void setWindowSize(int windowW, int windowH, int pixelW, int pixelH);

    void handle(const SDL_Event& event);
    // Closes every controller this translator opened (before SDL's controller support goes).
    void closePads();
    size_t openPadCount() const { return pads_.size(); }

    // The engine's name of an SDL key code; Unknown for keys the engine does not name.
    static KeyCode keyCodeFor(int sdlKey);
    // The engine's name of an SDL game-controller button; false for one it does not name.
    static bool padButtonFor(int sdlButton, PadButton* out);

    // How far the stick must go to press a direction, and how far back to let it go.
    static constexpr int kStickPress = 16000;
    static constexpr int kStickRelease = 8000;

private:
    struct Pad {
        int id;
        _SDL_GameController* controller;
        int stickX = 0;  // -1, 0 or 1: the direction the left stick holds down
        int stickY = 0;
    };
    Pad* padWithId(int id);
    void handleKey(const SDL_Event& e);
    void padAdded(int deviceIndex);
    void padRemoved(int id);
    void stickMoved(Pad& pad, bool horizontal, int value);

    int touchIdForFinger(int64_t finger, bool create);
    void releaseFinger(int64_t finger);

    float toPixelX_ = 1, toPixelY_ = 1;
    int windowW_ = 1136, windowH_ = 640;
    bool mouseDown_ = false;
    bool minimized_ = false;
    std::vector<int64_t> fingers_;  // index + 1 is the touch id
    std::vector<Pad> pads_;
};

}  // namespace eng
