#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/backends/Application.h"
#include "engine/backends/WindowPlacement.h"
#include "engine/backends/sdl/SdlEventTranslator.h"

struct SDL_Window;
struct SDL_Renderer;

namespace eng {

// The program in a resizable desktop window. The window opens where the program's remembered
// placement puts it, else centred at the design size times the content scale (568 x 320
// points -> 1136 x 640), shrunk to fit its display; resizing refits the design area with
// the director's no-border fit, so a window smaller than that still shows everything,
// smaller. On a high-density display it draws at the display's full resolution. Frames are
// paced at the director's animation interval in real time. In a browser the page's canvas
// is the window, sized by the page, and the browser's animation frame paces the frames.
// Game controllers plugged in before or during the run are opened.
class SdlApplication : public Application {
public:
    // The program names its window; the engine has no name of its own to give it.
    struct Config {
        std::string title;
        // A picture for the window's icon, found like any content name; none when empty.
        std::string icon;
        // The default size, in window coordinates.
        int widthPixels = 1136;
        int heightPixels = 640;
        // Where the window stood last time; fitted to the displays there are now.
        WindowPlacement placement;
        // Every frame steps exactly the animation interval instead of the time that passed,
        // so that a run can be replayed frame for frame.
        bool fixedStep = false;
        // The window keeps its size (a replay keeps the size it was recorded at).
        bool fixedSize = false;
    };
    // The smallest window, in window coordinates: a quarter of the default area.
    static constexpr int kMinWidth = 284, kMinHeight = 160;
    SdlApplication();
    explicit SdlApplication(Config config);
    ~SdlApplication() override;

    // Fails with "cannot open a window (...); run with --headless" when there is no display.
    bool open(std::string* error) override;
    // In a browser it hands the frames to the page and does not return.
    int run() override;
    Renderer* getRenderer() const override { return renderer_.get(); }

    void toggleFullscreen();
    // Leaving fullscreen returns to the plain window's size and place from before it.
    void setFullscreen(bool on);
    bool isFullscreen() const;
    // Where the window stands now, to be remembered for the next run: its frame's corner
    // under a window manager, as the window is placed when it opens.
    WindowPlacement getPlacement() const;
    // The window itself, for the program's own calls and for tests; none before open().
    SDL_Window* getWindow() const { return window_; }
    // Ends run() after the current frame.
    void quit() { quit_ = true; }

private:
    void refreshFrameSize();
    // One step of the director, shown; elapsed is the real time since the last one.
    void showFrame(double elapsed);
#ifdef __EMSCRIPTEN__
    void browserFrame();
#endif
    void setIcon(const std::string& name);
    // Keeps the plain window's size and position while it is neither fullscreen nor
    // maximised.
    void notePlainGeometry();
    // The window frame's top-left corner, where SDL_CreateWindow puts it.
    void framePosition(int* x, int* y) const;

    Config config_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* device_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    SdlEventTranslator events_;
    WindowPlacement plain_;
    bool quit_ = false;
    // Covering the display by itself, where no window manager gives fullscreen.
    bool fullscreenByHand_ = false;
    bool fullscreenAtStart_ = false;
    uint64_t lastFrame_ = 0;  // SDL performance counter at the last step
    bool sdlStarted_ = false;
    bool padsStarted_ = false;
};

}  // namespace eng
