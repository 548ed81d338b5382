#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/backends/Application.h"
#include "engine/core/Geometry.h"
#include "engine/input/InputEvent.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace eng {

// The game without a window: SDL's software renderer draws into an RGBA surface of the
// frame size, and a simulated clock steps the director at 1/60 s, so a run is the same
// every time and nothing waits for real time. Nobody sees the frames of run(), so it draws
// only its first frame (a start-up is timed to it) and its last (a screenshot shows it); a
// frame stepped by hand is drawn as it is stepped.
class HeadlessApplication : public Application {
public:
    struct Config {
        int widthPixels = 1136;
        int heightPixels = 640;
        // run() steps this many simulated seconds (at least one frame).
        double seconds = 0;
    };
    HeadlessApplication();
    explicit HeadlessApplication(Config config);
    ~HeadlessApplication() override;

    bool open(std::string* error) override;
    // Steps the configured seconds, or until the director is asked to end; then the quit
    // callback runs.
    int run() override;
    Renderer* getRenderer() const override { return renderer_.get(); }

    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    // One frame of 1/60 s.
    void stepFrame();
    // Whole frames covering `seconds` (rounded to the nearest frame).
    void runFor(double seconds);

    // Synthetic input, served at once as a window's events are served before its next
    // frame: keys, and game controllers plugged in, pressed and pulled out. Each answers
    // whether a handler took it. A button of a controller that is not plugged in is ignored.
    bool keyDown(KeyCode key, bool repeat = false, bool shift = false);
    bool keyUp(KeyCode key);
    // Down and up.
    bool pressKey(KeyCode key, bool shift = false);
    void plugPad(int pad);
    void unplugPad(int pad);
    bool padButtonDown(int pad, PadButton button);
    bool padButtonUp(int pad, PadButton button);
    bool pressPadButton(int pad, PadButton button);
    // The window gaining or losing the keyboard focus.
    void setFocus(bool gained);

    // The last drawn frame as a PNG; false with a log line on failure.
    bool saveScreenshot(const std::string& path) const;
    // A pixel of the last frame, window pixels (y down); transparent black outside.
    Color4B pixelAt(int x, int y) const;
    SDL_Surface* getSurface() const;
    int getWidth() const { return config_.widthPixels; }
    int getHeight() const { return config_.heightPixels; }

private:
    // The picture of the last frame stepped.
    void drawIfStale() const;

    Config config_;
    bool firstFrameDrawn_ = false;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* device_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace eng
