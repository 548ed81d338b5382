#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Geometry.h"

namespace eng {

class ActionManager;
class InputDispatcher;
class KeypadDispatcher;
class Node;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

enum class ResolutionPolicy { NoBorder, ShowAll, ExactFit };

// Owns the frame clock and the running scene. One frame (step): per-frame updates, interval
// schedules, actions, a pending scene switch, drawing, then the release pool is drained.
// Backends feed events and call step(dt); tests call step(dt) with simulated time.
class Director {
public:
    static Director* getInstance();

    // --- scenes ---
    // The first scene enters at once.
    void runWithScene(Scene* scene);
    // Takes effect in the next frame, after updates and actions and before drawing.
    void replaceScene(Scene* scene);
    // A cross-fade of `seconds` into `scene`.
    void replaceSceneWithCrossFade(Scene* scene, float seconds);
    Scene* getRunningScene() const { return running_; }
    Scene* getNextScene() const { return next_; }

    // --- time ---
    void step(float dt);
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // The window loop draws no frames while the animation is stopped (in the background).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    double getTotalTime() const { return totalTime_; }
    uint64_t getTotalFrames() const { return totalFrames_; }

    // --- the platform shell's share of the frame ---
    // Runs `task` at the start of the next frame, before the per-frame updates, whether or
    // not the director is paused: how the shell hands its notices to the game's loop (a
    // phone's shell queues them onto the game's thread the same way). Tasks posted while
    // the queue runs wait for the frame after.
    void postShellTask(std::function<void()> task);
    size_t pendingShellTasks() const { return shellTasks_.size(); }
    // A full-window presentation of the shell's own (a house video) over the game. It is
    // drawn above the running scene and gets update(dt) every frame, paused or not, since
    // the shell's overlays keep running while the game is frozen behind them; its actions
    // and schedules still follow the director. Retained; it enters at once and takes
    // touches as a layer in the scene would; nullptr (or another overlay) makes it leave.
    void setShellOverlay(Node* overlay);
    Node* getShellOverlay() const { return shellOverlay_; }

    // --- view ---
    void setFrameSize(float widthPixels, float heightPixels);
    Size getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    // The design size in points.
    Size getWinSize() const { return designSize_; }
    Size getWinSizeInPixels() const { return frameSize_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getViewScaleX() const { return scaleX_; }
    float getViewScaleY() const { return scaleY_; }
    void setContentScaleFactor(float f) { contentScale_ = f; }
    float getContentScaleFactor() const { return contentScale_; }
    // Window pixels (y down) to design points (y up), and back.
    Vec2 convertToGL(const Vec2& windowPixel) const;
    Vec2 convertToUI(const Vec2& designPoint) const;
    // Where the design area lands in the window, in window pixels (y down). With the
    // show-all fit in a window of another shape it leaves bars, which are filled with the
    // bar colour and drawn over by nothing of the scene.
    Rect getViewportInPixels() const;
    bool hasBars() const;
    void setBarColor(Color4B c) { barColor_ = c; }
    Color4B getBarColor() const { return barColor_; }
    // Maps design points to window pixels; the root of every drawing.
    AffineTransform getRootTransform() const;

    // --- services ---
    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_.get(); }
    KeypadDispatcher* getKeypadDispatcher() const { return keypadDispatcher_.get(); }
    // Keys and game controllers.
    InputDispatcher* getInputDispatcher() const { return inputDispatcher_.get(); }
    void setRenderer(Renderer* r) { renderer_ = r; }
    Renderer* getRenderer() const { return renderer_; }
    // Draws the running scene now (step does it every frame unless drawing is off).
    void drawScene();
    // Off, step advances the clock and everything it drives but draws nothing, so long
    // headless runs (whole rounds played through, soak tests) cost little; textures are
    // still made on the renderer. On by default and after reset().
    void setDrawingEnabled(bool on) { drawingEnabled_ = on; }
    bool isDrawingEnabled() const { return drawingEnabled_; }

    // When step draws. Every frame is what tests and benchmarks time. A window draws only
    // a frame that differs from the last one drawn, so an idle screen costs next to
    // nothing; a headless run draws only when its picture is asked for (drawIfChanged).
    // The clock, the schedules and the actions run the same under every policy. Set by the
    // backend that presents, which puts EveryFrame back when it goes.
    enum class DrawPolicy { EveryFrame, WhenChanged, OnDemand };
    void setDrawPolicy(DrawPolicy p) { drawPolicy_ = p; }
    DrawPolicy getDrawPolicy() const { return drawPolicy_; }
    // Draws the running scene if what it would draw differs from the last frame drawn (or a
    // redraw was asked for); true when it drew.
    bool drawIfChanged();
    // The next frame is drawn even if it looks unchanged: what was presented is gone (the
    // window was exposed, the device reset).
    void requestRedraw() { redrawRequested_ = true; }
    // Whether the last step drew a frame, that is whether there is a new frame to present.
    bool wasFrameDrawn() const { return frameDrawn_; }
    // Frames really drawn since the last reset, comparisons aside.
    uint64_t getDrawnFrames() const { return drawnFrames_; }

    // Asks the program to quit; the window loop checks it after every frame.
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }

    // Exits and frees the running scene, drops every schedule, action and handler, drains the
    // release pool and restores the defaults. Tests call it between cases.
    void reset();

private:
    Director();
    void setNextScene();
    void drawSceneContent();
    void updateViewport();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<KeypadDispatcher> keypadDispatcher_;
    std::unique_ptr<InputDispatcher> inputDispatcher_;
    Renderer* renderer_ = nullptr;
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    Node* shellOverlay_ = nullptr;
    std::vector<std::function<void()>> shellTasks_;

    Size frameSize_{1136, 640};
    Size designSize_{568, 320};
    ResolutionPolicy policy_ = ResolutionPolicy::NoBorder;
    float scaleX_ = 2, scaleY_ = 2;
    Vec2 viewOffset_;
    Color4B barColor_{0, 0, 0, 255};
    float contentScale_ = 2;
    double animationInterval_ = 1.0 / 60;
    double totalTime_ = 0;
    uint64_t totalFrames_ = 0;
    uint64_t drawnFrames_ = 0;
    bool paused_ = false;
    bool animating_ = true;
    bool drawingEnabled_ = true;
    DrawPolicy drawPolicy_ = DrawPolicy::EveryFrame;
    bool redrawRequested_ = true;
    bool frameDrawn_ = false;
    uint64_t drawnFingerprint_ = 0;
    bool endRequested_ = false;
};

}  // namespace eng
