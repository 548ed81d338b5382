#pragma once
#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrame.h"

namespace eng {

// Plays an Animation on a Sprite: frame i shows from i * delay. On any other node it does
// nothing but take its time.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool initWithAnimation(Animation* animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animate* clone() const override;
    Animation* getAnimation() const { return animation_.get(); }
    // The frame shown last (-1 before the first).
    int getCurrentFrameIndex() const { return current_; }

private:
    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> original_;
    int current_ = -1;
};

}  // namespace eng
