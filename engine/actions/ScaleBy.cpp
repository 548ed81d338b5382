/*
 * Captures both scales on each start and blends each axis towards its start times its factor. The
 * axes are independent, and a single factor simply fills both.
 */
#include "engine/actions/ScaleBy.h"

#include "engine/actions/Lerp.h"
#include "engine/core/Node.h"

namespace eng {

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* a = new (std::nothrow) ScaleBy();
    return finishCreate(a, a && a->initWithDuration(duration, factorX, factorY));
}

bool ScaleBy::initWithDuration(float duration, float factorX, float factorY) {
    factorX_ = factorX;
    factorY_ = factorY;
    return ActionInterval::initWithDuration(duration);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleBy::update(float t) {
    if (!target_) return;
    // The end is a product, not a sum: a start of 1.5 with factor 2 ends at 3, and t = 0.5 gives
    // 2.25.
    target_->setScaleX(lerp(startX_, startX_ * factorX_, t));
    target_->setScaleY(lerp(startY_, startY_ * factorY_, t));
}

ScaleBy* ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }

ScaleBy* ScaleBy::reverse() const {
    if (factorX_ == 0 || factorY_ == 0) return nullptr;
    // A factor of 2 becomes 0.5, which brings a scale of 3 back to 1.5.
    return create(duration_, 1 / factorX_, 1 / factorY_);
}

}  // namespace eng
