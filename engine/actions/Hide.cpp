/*
 * Turns the target's visibility off whatever t is; the reverse turns it on, even if the target was
 * already hidden before.
 */
#include "engine/actions/Hide.h"

#include "engine/actions/Show.h"
#include "engine/core/Node.h"

namespace eng {

Hide* Hide::create() {
    auto* a = new (std::nothrow) Hide();
    return finishCreate(a, a != nullptr);
}

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }

}  // namespace eng
