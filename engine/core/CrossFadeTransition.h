#pragma once
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"

namespace eng {

// Fades the incoming scene in over the outgoing one. The incoming scene enters at the start;
// when the fade ends the outgoing one exits and is cleaned up, and the incoming one gets
// onEnterTransitionDidFinish. Touches are not dispatched during the fade.
class CrossFadeTransition : public Scene {
public:
    static CrossFadeTransition* create(float duration, Scene* incoming);
    bool initWithDuration(float duration, Scene* incoming);
    bool isTransition() const override { return true; }
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parent) override;

    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    // 0 at the start of the fade, 1 at its end.
    float getProgress() const;

private:
    void finish(float);
    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    float duration_ = 0;
    float elapsed_ = 0;
    bool finished_ = false;
};

}  // namespace eng
