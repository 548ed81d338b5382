#pragma once

namespace eng {

// Reference-counted base of engine and game objects. A new object has one reference;
// autorelease() hands that reference to the release pool, which drops it at the end of
// the frame, so `create` can answer an object nobody holds yet.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Releasing an object whose count is already zero is a double release: it aborts.
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return refCount_; }

    // Per-frame update for objects scheduled with Scheduler::scheduleUpdate.
    virtual void update(float dt) {}

protected:
    Ref() = default;

private:
    unsigned refCount_ = 1;
};

}  // namespace eng
