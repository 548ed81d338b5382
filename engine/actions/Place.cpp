/*
 * Sets the stored position on update whatever t is, so repeated updates give the same result.
 */
#include "engine/actions/Place.h"

#include "engine/core/Node.h"

namespace eng {

Place* Place::create(const Vec2& position) {
    auto* a = new (std::nothrow) Place();
    // The allocation answers null on failure, hence the check before the write.
    if (a) a->position_ = position;
    return finishCreate(a, a != nullptr);
}

void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

Place* Place::clone() const { return create(position_); }

}  // namespace eng
