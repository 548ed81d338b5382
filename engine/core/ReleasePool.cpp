#include "engine/core/ReleasePool.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace eng {

ReleasePool& ReleasePool::getInstance() {
    static ReleasePool pool;
    return pool;
}

void ReleasePool::add(Ref* object) { objects_.push_back(object); }

void ReleasePool::drain() {
    // Releasing can autorelease more objects (a freed parent hands its children over).
    while (!objects_.empty()) {
        draining_.swap(objects_);
        for (Ref* r : draining_) r->release();
        draining_.clear();
    }
}

bool ReleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace eng
