/*
 * Turns the progress of an interval action into a frame index and shows that frame on a sprite.
 * Starting resets the index and, if the animation asks for it, remembers the frame on display;
 * each update sets a frame only when the index changes, and stopping puts the remembered frame
 * back.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Create.h"
#include "engine/render/Sprite.h"

namespace eng {

Animate* Animate::create(Animation* animation) {
    auto* a = new Animate();
    return finishCreate(a, a->initWithAnimation(animation));
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) return false;
    animation_ = animation;
    return initWithDuration(animation->getDuration());
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No real index equals -1, so the first update always sets a frame.
    current_ = -1;
    auto* sprite = dynamic_cast<Sprite*>(target);
    original_ = (sprite && animation_->getRestoreOriginalFrame()) ? sprite->displayFrame() : nullptr;
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const size_t n = animation_->getFrameCount();
    if (!sprite || n == 0) return;
    const unsigned loops = std::max(1u, animation_->getLoops());
    // Position inside the current loop; the very end shows the last frame.
    float units = t * static_cast<float>(loops) * static_cast<float>(n);
    // With 2 loops of 4 frames, t = 0.625 gives 5 units, which is frame 1 of the second loop. At t
    // = 1 the modulo would wrap to frame 0, hence the separate case.
    size_t index = t >= 1.0f ? n - 1 : static_cast<size_t>(std::floor(units)) % n;
    if (static_cast<int>(index) == current_) return;
    current_ = static_cast<int>(index);
    sprite->setDisplayFrame(animation_->getFrames()[index].get());
}

void Animate::stop() {
    if (auto* sprite = dynamic_cast<Sprite*>(target_); sprite && original_) sprite->setDisplayFrame(original_.get());
    ActionInterval::stop();
}

Animate* Animate::clone() const { return create(animation_.get()); }

}  // namespace eng
