/*
 * Drives the program frame by frame and holds the scenes, the view mapping and the dispatchers.
 * Once a scene runs, a replacement waits in next_, and shell tasks wait in their queue, until
 * step() reaches the point where it takes them up. running_, next_ and shellOverlay_ each own one
 * retain, given up through autorelease, so what is replaced during a step lives until the drain
 * that ends it. The scales and the offset are derived from frame size, design size and policy, and
 * both drawing and coordinate conversion read them.
 */
#include "engine/core/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/core/CrossFadeTransition.h"
#include "engine/core/RefPtr.h"
#include "engine/core/ReleasePool.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"

namespace eng {

Director* Director::getInstance() {
    static Director* d = [] {
        auto* made = new Director();  // lives for the whole run
        ResetRegistry::join("Director", [] { getInstance()->reset(); });
        return made;
    }();
    return d;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()),
      keypadDispatcher_(std::make_unique<KeypadDispatcher>()),
      inputDispatcher_(std::make_unique<InputDispatcher>(keypadDispatcher_.get())) {
    updateViewport();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    next_ = scene;
    setNextScene();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!running_) {
        runWithScene(scene);
        return;
    }
    scene->retain();
    // The last request before the switch wins; the one before it just gives back its retain.
    if (next_) next_->autorelease();
    next_ = scene;
}

void Director::replaceSceneWithCrossFade(Scene* scene, float seconds) {
    if (!scene) return;
    if (!running_) {
        runWithScene(scene);
        return;
    }
    // No fade is made when the scene is already on show or fading in, so the request is dropped
    // and the screen stays as it is.
    if (auto* t = CrossFadeTransition::create(seconds, scene)) replaceScene(t);
}

namespace {
CrossFadeTransition* asTransition(Scene* s) {
    return s && s->isTransition() ? dynamic_cast<CrossFadeTransition*>(s) : nullptr;
}

void exitScene(Scene* s) {
    s->onExitTransitionDidStart();
    s->onExit();
    s->cleanup();
}
}  // namespace

void Director::setNextScene() {
    Scene* old = running_;
    Scene* incoming = next_;
    // Cleared before the scene callbacks run, so a replaceScene() made from one of them stays
    // queued for a later switch.
    next_ = nullptr;
    bool newIsTransition = incoming->isTransition();
    if (CrossFadeTransition* fade = asTransition(old)) {
        // Ending a transition exits its outgoing scene; the scene it brought in stays unless
        // something else was asked for meanwhile (then it goes too, or a new transition takes
        // it over as its outgoing scene).
        Scene* brought = fade->getInScene();
        exitScene(old);
        old->autorelease();  // keeps `brought` alive to the end of the frame
        running_ = incoming;
        // The fade entered this scene at its start, and the fade's exit has just sent it
        // onEnterTransitionDidFinish; going on would enter it twice.
        if (incoming == brought) return;
        if (!newIsTransition) exitScene(brought);
    } else {
        // A transition takes the outgoing scene over and exits it when it has finished.
        if (old && !newIsTransition) exitScene(old);
        running_ = incoming;
        if (old) old->autorelease();
    }
    incoming->onEnter();
    incoming->onEnterTransitionDidFinish();
}

void Director::postShellTask(std::function<void()> task) {
    if (task) shellTasks_.push_back(std::move(task));
}

void Director::setShellOverlay(Node* overlay) {
    if (overlay == shellOverlay_) return;
    Node* old = shellOverlay_;
    shellOverlay_ = overlay;
    if (overlay) {
        overlay->retain();
        overlay->onEnter();
        overlay->onEnterTransitionDidFinish();
    }
    if (old) {
        old->onExit();
        old->cleanup();
        // Freed with the frame's pool, never in the middle of the caller's code.
        old->autorelease();
    }
}

void Director::step(float dt) {
    if (!shellTasks_.empty()) {
        std::vector<std::function<void()>> tasks;
        // Swapped out first because a task may post another, which would grow the vector being
        // walked.
        tasks.swap(shellTasks_);
        for (auto& task : tasks) task();
    }
    if (shellOverlay_) {
        // Kept for the call: the overlay may take itself away.
        RefPtr<Node> overlay(shellOverlay_);
        overlay->update(dt);
    }
    if (!paused_) {
        scheduler_->update(dt);
        actionManager_->update(dt);
        totalTime_ += dt;
    }
    // Stands outside the pause check, so a plain replacement still happens while paused. Coming
    // after the updates, it also takes up a fade that ended in this frame's schedules, and no
    // scene is torn down while they run.
    if (next_) setNextScene();
    frameDrawn_ = false;
    if (drawingEnabled_) {
        if (drawPolicy_ == DrawPolicy::EveryFrame) {
            drawScene();
            frameDrawn_ = renderer_ != nullptr;
        } else if (drawPolicy_ == DrawPolicy::WhenChanged) {
            frameDrawn_ = drawIfChanged();
        }
    }
    ++totalFrames_;
    ReleasePool::getInstance().drain();
}

void Director::drawScene() {
    if (!renderer_) return;
    if (drawPolicy_ == DrawPolicy::EveryFrame) {
        // Nothing compares frames here; a later comparison draws.
        redrawRequested_ = true;
        drawSceneContent();
        return;
    }
    // Keeps the fingerprint of what is on screen for the next comparison.
    renderer_->setFingerprinting(true);
    // This pass only yields the fingerprint; the picture comes from the second pass below.
    drawSceneContent();
    drawnFingerprint_ = renderer_->getFingerprint();
    renderer_->setFingerprinting(false);
    redrawRequested_ = false;
    drawSceneContent();
}

bool Director::drawIfChanged() {
    if (!renderer_) return false;
    renderer_->setFingerprinting(true);
    drawSceneContent();
    const uint64_t fingerprint = renderer_->getFingerprint();
    renderer_->setFingerprinting(false);
    // A requested redraw overrides a matching fingerprint. The request is cleared only when a draw
    // follows, so a call without a renderer leaves it standing.
    if (!redrawRequested_ && fingerprint == drawnFingerprint_) return false;
    drawnFingerprint_ = fingerprint;
    redrawRequested_ = false;
    drawSceneContent();
    return true;
}

void Director::drawSceneContent() {
    if (!renderer_->isFingerprinting()) ++drawnFrames_;
    renderer_->beginFrame();
    // A scene's backdrop reaches past the design area; in the bars it would show a part
    // of the game that the fit means to leave out.
    const bool bars = hasBars();
    if (bars) {
        renderer_->clear(barColor_);
        renderer_->pushClipRect(getViewportInPixels());
    }
    if (running_) running_->visit(*renderer_, getRootTransform());
    if (shellOverlay_) shellOverlay_->visit(*renderer_, getRootTransform());
    if (bars) renderer_->popClipRect();
    renderer_->endFrame();
}

Rect Director::getViewportInPixels() const {
    return {viewOffset_.x, viewOffset_.y, designSize_.width * scaleX_, designSize_.height * scaleY_};
}

bool Director::hasBars() const {
    // Under half a pixel is the rounding of a design size made for the window's shape.
    return viewOffset_.x >= 0.5f || viewOffset_.y >= 0.5f;
}

void Director::pause() { paused_ = true; }
void Director::resume() { paused_ = false; }

void Director::setFrameSize(float w, float h) {
    // At least one pixel each way, so that a window of size zero cannot make a scale zero; the
    // conversions divide by the scales.
    frameSize_ = {std::max(1.0f, w), std::max(1.0f, h)};
    updateViewport();
}

void Director::setDesignResolutionSize(float w, float h, ResolutionPolicy policy) {
    designSize_ = {w, h};
    policy_ = policy;
    updateViewport();
}

// NoBorder takes the larger scale and cuts off the overhang, ShowAll the smaller and leaves bars.
// For a 568x320 design in a 1136x768 frame, sx is 2 and sy 2.4: ShowAll gives scale 2 and offset
// (0, 64), NoBorder gives 2.4 and offset (-113.6, 0). A negative offset therefore means cropping,
// and hasBars() does not count it.
void Director::updateViewport() {
    float sx = frameSize_.width / designSize_.width;
    float sy = frameSize_.height / designSize_.height;
    switch (policy_) {
        case ResolutionPolicy::NoBorder: scaleX_ = scaleY_ = std::max(sx, sy); break;
        case ResolutionPolicy::ShowAll: scaleX_ = scaleY_ = std::min(sx, sy); break;
        case ResolutionPolicy::ExactFit:
            scaleX_ = sx;
            scaleY_ = sy;
            break;
    }
    viewOffset_ = {(frameSize_.width - designSize_.width * scaleX_) / 2,
                   (frameSize_.height - designSize_.height * scaleY_) / 2};
}

// The part of the design that NoBorder leaves in the window. In a 1136x768 frame at scale 2.4 that
// is about 473.3x320 of 568x320, and getVisibleOrigin() centres it at x = 47.3.
Size Director::getVisibleSize() const {
    if (policy_ != ResolutionPolicy::NoBorder) return designSize_;
    return {frameSize_.width / scaleX_, frameSize_.height / scaleY_};
}

Vec2 Director::getVisibleOrigin() const {
    if (policy_ != ResolutionPolicy::NoBorder) return {0, 0};
    Size v = getVisibleSize();
    return {(designSize_.width - v.width) / 2, (designSize_.height - v.height) / 2};
}

// Flips y against the frame height before taking off the offset. With the defaults (scale 2, no
// offset), pixel (100, 40) becomes point (50, 300), and convertToUI() turns it back.
Vec2 Director::convertToGL(const Vec2& p) const {
    return {(p.x - viewOffset_.x) / scaleX_, (frameSize_.height - p.y - viewOffset_.y) / scaleY_};
}

Vec2 Director::convertToUI(const Vec2& p) const {
    return {p.x * scaleX_ + viewOffset_.x, frameSize_.height - (p.y * scaleY_ + viewOffset_.y)};
}

// The same mapping as convertToUI(), written as a transform; the two must change together or
// touches miss what is drawn.
AffineTransform Director::getRootTransform() const {
    return {scaleX_, 0, 0, -scaleY_, viewOffset_.x, frameSize_.height - viewOffset_.y};
}

void Director::reset() {
    // Comes first, while the scenes that may be handling these touches still exist.
    touchDispatcher_->cancelAll();
    shellTasks_.clear();
    redrawRequested_ = true;
    setShellOverlay(nullptr);
    if (next_) {
        next_->autorelease();
        next_ = nullptr;
    }
    if (running_) {
        // A transition leaves the scene it brought in running.
        RefPtr<Scene> brought = asTransition(running_) ? asTransition(running_)->getInScene() : nullptr;
        exitScene(running_);
        // The fade's cleanup reaches only its outgoing scene, so the one it brought in is exited
        // here.
        if (brought) exitScene(brought);
        running_->autorelease();
        running_ = nullptr;
    }
    // Frees the scenes before the schedules, actions and handlers are dropped; the second drain
    // below takes whatever that dropping put in the pool.
    ReleasePool::getInstance().drain();
    scheduler_->unscheduleAll();
    actionManager_->removeAllActions();
    touchDispatcher_->removeAllDelegates();
    touchDispatcher_->setDispatchEvents(true);
    keypadDispatcher_->removeAllDelegates();
    inputDispatcher_->removeAllDelegates();
    inputDispatcher_->forgetPads();
    ReleasePool::getInstance().drain();
    // These values repeat the member initialisers in Director.h, so a default has to be changed in
    // both places. The renderer and the draw policy are left alone, since the backend sets them.
    frameSize_ = {1136, 640};
    designSize_ = {568, 320};
    policy_ = ResolutionPolicy::NoBorder;
    barColor_ = {0, 0, 0, 255};
    contentScale_ = 2;
    animationInterval_ = 1.0 / 60;
    totalTime_ = 0;
    totalFrames_ = 0;
    drawnFrames_ = 0;
    paused_ = false;
    animating_ = true;
    drawingEnabled_ = true;
    endRequested_ = false;
    updateViewport();
}

}  // namespace eng
