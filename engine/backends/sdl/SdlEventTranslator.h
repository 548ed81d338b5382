#pragma once
#include <cstdint>
#include <functional>
#include <vector>

union SDL_Event;

namespace eng {

// Turns SDL events into engine input, all of it through the InputFeed (so that a run can
// be recorded and replayed): the mouse is finger 0 and its wheel goes to what is under the
// pointer, SDL fingers are touches 1 and up, Escape (and the Android back key) is the back
// key, typed text and the input method's composition go to TextInput, and going to and
// from the background and the focus go to the feed's handlers. Points go from window
// coordinates through the director's no-border fit; a window that is hidden (a browser tab
// left for another) goes to the background like a minimised one. The window's own events
// come out through the callbacks. Kept apart from the window so that tests can feed it
// events.
class SdlEventTranslator {
public:
    std::function<void()> onQuit;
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

private:
    int touchIdForFinger(int64_t finger, bool create);
    void releaseFinger(int64_t finger);

    float toPixelX_ = 1, toPixelY_ = 1;
    int windowW_ = 1136, windowH_ = 640;
    bool mouseDown_ = false;
    bool minimized_ = false;
    std::vector<int64_t> fingers_;  // index + 1 is the touch id
};

}  // namespace eng
