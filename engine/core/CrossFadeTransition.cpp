/*
 * Runs a fade as a scene of its own that stands between two others. It holds both, enters the
 * incoming one when it enters itself, and adds up elapsed time in a schedule until the duration is
 * reached. It then asks the Director to replace it with the incoming scene, and the exit and
 * cleanup calls the Director makes on the fade are passed on to the outgoing one.
 */
#include "engine/core/CrossFadeTransition.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/CrossFadeDrawing.h"

namespace eng {

CrossFadeTransition* CrossFadeTransition::create(float duration, Scene* incoming) {
    auto* t = new (std::nothrow) CrossFadeTransition();
    return finishCreate(t, t && t->initWithDuration(duration, incoming));
}

bool CrossFadeTransition::initWithDuration(float duration, Scene* incoming) {
    if (!incoming || !Scene::init()) return false;
    duration_ = std::max(0.0f, duration);
    in_ = incoming;
    out_ = Director::getInstance()->getRunningScene();
    // Fading during a fade starts from the scene the running one is bringing in.
    if (out_ && out_->isTransition()) {
        if (auto* running = dynamic_cast<CrossFadeTransition*>(out_.get())) out_ = running->getInScene();
    }
    // False when the scene asked for is already the one on show, so create() gives nullptr and no
    // scene plays both parts.
    return out_ != in_;
}

// A zero duration counts as complete, which also avoids dividing by zero.
float CrossFadeTransition::getProgress() const { return duration_ <= 0 ? 1.0f : std::min(1.0f, elapsed_ / duration_); }

void CrossFadeTransition::onEnter() {
    Scene::onEnter();
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(false);
    if (out_) out_->onExitTransitionDidStart();
    in_->onEnter();
    schedule(
        [this](float dt) {
            elapsed_ += dt;
            if (elapsed_ >= duration_) finish(0);
        },
        "crossfade", 0);
}

void CrossFadeTransition::finish(float) {
    if (finished_) return;
    finished_ = true;
    unschedule("crossfade");
    Director::getInstance()->replaceScene(in_);
}

void CrossFadeTransition::onExit() {
    Scene::onExit();
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(true);
    if (out_) out_->onExit();
    in_->onEnterTransitionDidFinish();
}

void CrossFadeTransition::cleanup() {
    Scene::cleanup();
    if (out_) out_->cleanup();
    out_.reset();
}

void CrossFadeTransition::visit(Renderer& renderer, const AffineTransform& parent) {
    drawCrossFade(renderer, parent, out_.get(), in_.get(), getProgress());
}

}  // namespace eng
