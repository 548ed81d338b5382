/*
 * Takes the target out of its parent on update.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/core/Node.h"

namespace eng {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = new (std::nothrow) RemoveSelf();
    if (a) a->cleanup_ = cleanup;
    return finishCreate(a, a != nullptr);
}

void RemoveSelf::update(float) {
    // Kept as the last step, since a removal with cleanup stops this very action.
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }

}  // namespace eng
