#pragma once
#include <memory>
#include <string>

#include "engine/backends/Application.h"
#include "engine/backends/sdl/SdlEventTranslator.h"

struct SDL_Window;
struct SDL_Renderer;

namespace eng {

// The program in a resizable desktop window. The window opens at the design size times the
// content scale (568 x 320 points -> 1136 x 640 pixels); resizing refits the design area
// with the director's no-border fit. Frames are paced at the director's animation interval
// in real time.
class SdlApplication : public Application {
public:
    // The program names its window; the engine has no name of its own to give it.
    struct Config {
        std::string title;
        // A picture for the window's icon, found like any content name; none when empty.
        std::string icon;
        int widthPixels = 1136;
        int heightPixels = 640;
    };
    SdlApplication();
    explicit SdlApplication(Config config);
    ~SdlApplication() override;

    // Fails with "cannot open a window (...); run with --headless" when there is no display.
    bool open(std::string* error) override;
    int run() override;
    Renderer* getRenderer() const override { return renderer_.get(); }

    void toggleFullscreen();
    // The window itself, for the program's own calls and for tests; none before open().
    SDL_Window* getWindow() const { return window_; }
    // Ends run() after the current frame.
    void quit() { quit_ = true; }

private:
    void refreshFrameSize();
    void setIcon(const std::string& name);

    Config config_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* device_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    SdlEventTranslator events_;
    bool quit_ = false;
    bool sdlStarted_ = false;
};

}  // namespace eng
