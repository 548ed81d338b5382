/*
 * Relies on its duration alone, so a clone and a reverse are both new delays of equal length.
 */
#include "engine/actions/DelayTime.h"

namespace eng {

DelayTime* DelayTime::create(float duration) {
    auto* a = new (std::nothrow) DelayTime();
    return finishCreate(a, a && a->initWithDuration(duration));
}

DelayTime* DelayTime::clone() const { return create(duration_); }
DelayTime* DelayTime::reverse() const { return create(duration_); }

}  // namespace eng
