#pragma once
#include <functional>
#include <string>

namespace eng {

class Renderer;

// What the program's main drives: a window (SdlApplication) or a headless run
// (HeadlessApplication). open() prepares the display and hands the director its renderer
// and frame size; run() drives Director::step until the run ends.
class Application {
public:
    virtual ~Application() = default;

    // Answers false with one line for the user in *error.
    virtual bool open(std::string* error) = 0;
    // Answers the process exit code.
    virtual int run() = 0;
    virtual Renderer* getRenderer() const = 0;

    // Called when the user closes the window (or a headless run ends): save here.
    void setQuitCallback(std::function<void()> f) { onQuit_ = std::move(f); }
    // The window was minimised / restored.
    void setBackgroundCallback(std::function<void()> f) { onBackground_ = std::move(f); }
    void setForegroundCallback(std::function<void()> f) { onForeground_ = std::move(f); }
    // The drawing device was reset; textures are already reloaded when this runs.
    void setRenderResetCallback(std::function<void()> f) { onRenderReset_ = std::move(f); }

protected:
    void notify(const std::function<void()>& f) {
        if (f) f();
    }
    // Backends call this after each frame they show. The first time, when the program was
    // started with ENGINE_FIRST_FRAME_FD naming the write end of a pipe, one byte goes down
    // it: a start-up benchmark times exec to first frame from outside the process. In a
    // browser the page is told (Module.peloraFirstFrameAt, Module.onFirstFrame).
    void frameShown();
    std::function<void()> onQuit_, onBackground_, onForeground_, onRenderReset_;

private:
    bool firstFrameShown_ = false;
};

}  // namespace eng
