#include "engine/core/Ref.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/NotificationCenter.h"
#include "engine/core/ReleasePool.h"

namespace eng {

// An observer that forgot to remove itself would otherwise be called after it is gone; the
// list is short, so this costs next to nothing.
Ref::~Ref() { NotificationCenter::getInstance().removeAllObservers(this); }

void Ref::retain() { ++refCount_; }

void Ref::release() {
    if (refCount_ == 0) {
        std::fprintf(stderr, "eng::Ref %p released more often than retained\n", static_cast<void*>(this));
        std::abort();
    }
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    ReleasePool::getInstance().add(this);
    return this;
}

}  // namespace eng
