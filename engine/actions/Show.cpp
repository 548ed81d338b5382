/*
 * Turns the target's visibility on whatever t is; the reverse turns it off, even if the target was
 * already visible before.
 */
#include "engine/actions/Show.h"

#include "engine/actions/Hide.h"
#include "engine/core/Node.h"

namespace eng {

Show* Show::create() {
    auto* a = new (std::nothrow) Show();
    return finishCreate(a, a != nullptr);
}

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Show* Show::clone() const { return create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }

}  // namespace eng
