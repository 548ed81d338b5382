#include "engine/core/Ref.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/ReleasePool.h"

namespace eng {

Ref::~Ref() = default;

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
