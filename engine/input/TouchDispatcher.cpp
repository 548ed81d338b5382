/*
 * Offers each new touch to the handlers in priority order and notes its id in the claimed list of
 * those that accept, which is how later moves, ends and cancels find them. live_ finds a handler
 * by delegate, while the two lists own the records. Callbacks may add or remove handlers, so while
 * dispatching_ is above zero additions wait in pendingAdds_ and removals are just marked;
 * flushPending settles both once the outermost dispatch ends.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/input/TouchDelegate.h"

namespace eng {

TouchDispatcher::~TouchDispatcher() {
    for (Handler* h : handlers_) {
        // The owner of a removed handler was already given up by the removal, so releasing it here
        // would drop one reference too many.
        if (h->owner && !h->removed) h->owner->release();
        delete h;
    }
    for (Handler* h : pendingAdds_) {
        if (h->owner && !h->removed) h->owner->release();
        delete h;
    }
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallows, Ref* owner) {
    // Registering a delegate again changes nothing, not even its priority or swallowing.
    if (!delegate || isRegistered(delegate)) return;
    if (owner) owner->retain();
    auto* h = new Handler{delegate, owner, priority, swallows, nextOrder_++, false, {}};
    live_[delegate] = h;
    // The dispatch loops index into handlers_, so it must not grow under them.
    if (dispatching_) {
        pendingAdds_.push_back(h);
    } else {
        handlers_.push_back(h);
        needsSort_ = true;
    }
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    auto it = live_.find(delegate);
    if (it == live_.end()) return;
    Handler* h = it->second;
    live_.erase(it);
    // The record stays allocated, since a dispatch loop may be using it right now. Its owner gets
    // autorelease, not release, so it can outlive the call that removed it.
    h->removed = true;
    if (h->owner) h->owner->autorelease();
    ++removedSinceFlush_;
    // With 100 records the flush comes at the 51st removal (102 > 100); with 40 it comes at the
    // 33rd, the first above 32. During a dispatch it returns at once and the count is kept.
    if (removedSinceFlush_ > 32 && removedSinceFlush_ * 2 > handlers_.size() + pendingAdds_.size()) flushPending();
}

void TouchDispatcher::removeAllDelegates() {
    for (auto& [delegate, h] : live_) {
        h->removed = true;
        if (h->owner) h->owner->autorelease();
    }
    live_.clear();
    flushPending();
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
    auto it = live_.find(delegate);
    if (it == live_.end()) return;
    it->second->priority = priority;
    needsSort_ = true;
}

void TouchDispatcher::setSwallowsTouches(bool swallows, TouchDelegate* delegate) {
    auto it = live_.find(delegate);
    if (it != live_.end()) it->second->swallows = swallows;
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const { return live_.count(delegate) != 0; }

size_t TouchDispatcher::handlerCount() const { return live_.size(); }

void TouchDispatcher::sortHandlers() {
    if (!needsSort_) return;
    std::stable_sort(handlers_.begin(), handlers_.end(), [](const Handler* a, const Handler* b) {
        // Handlers with priority and order (0, 3), (0, 5) and (-1, 7) are served as 7, 5, 3.
        return a->priority != b->priority ? a->priority < b->priority : a->order > b->order;
    });
    needsSort_ = false;
}

void TouchDispatcher::flushPending() {
    if (dispatching_) return;
    removedSinceFlush_ = 0;
    for (Handler* h : pendingAdds_) {
        // A handler can be added and removed within the same dispatch, and then never reaches
        // handlers_.
        if (h->removed) {
            delete h;
        } else {
            handlers_.push_back(h);
            needsSort_ = true;
        }
    }
    pendingAdds_.clear();
    // The predicate runs once per element, so each marked record is deleted once. The rest keep
    // their order and need no new sort.
    auto it = std::remove_if(handlers_.begin(), handlers_.end(), [](Handler* h) {
        if (h->removed) {
            delete h;
            return true;
        }
        return false;
    });
    handlers_.erase(it, handlers_.end());
}

void TouchDispatcher::touchBegan(int id, Vec2 location) {
    if (!enabled_) return;
    // A repeated id first cancels the earlier touch, so its claims do not carry over to the new
    // one.
    if (touches_.count(id)) touchCancelled(id, location);
    touches_[id] = Touch(id, location);
    sortHandlers();
    ++dispatching_;
    size_t n = handlers_.size();
    for (size_t i = 0; i < n; ++i) {
        Handler* h = handlers_[i];
        if (h->removed) continue;
        Touch* t = &touches_[id];
        // Handlers may be removed (and their owners released) from inside the call.
        if (h->owner) h->owner->retain();
        bool claimed = h->delegate->onTouchBegan(t);
        // A handler removed during its own call gets no claim, yet its swallowing still stops the
        // touch below.
        if (claimed && !h->removed) h->claimed.push_back(id);
        if (h->owner) h->owner->autorelease();
        if (claimed && h->swallows) break;
    }
    --dispatching_;
    flushPending();
}

void TouchDispatcher::dispatchTracked(int id, Vec2 location, Phase phase) {
    auto it = touches_.find(id);
    // Unknown ids are dropped, such as a touch that began while dispatching was disabled.
    if (it == touches_.end()) return;
    it->second.moveTo(location);
    sortHandlers();
    ++dispatching_;
    size_t n = handlers_.size();
    for (size_t i = 0; i < n; ++i) {
        Handler* h = handlers_[i];
        if (h->removed) continue;
        auto c = std::find(h->claimed.begin(), h->claimed.end(), id);
        if (c == h->claimed.end()) continue;
        // Erased before the callback, so a cancel issued from inside it does not reach this
        // handler a second time.
        if (phase != Phase::Moved) h->claimed.erase(c);
        Touch* t = &touches_[id];
        if (h->owner) h->owner->retain();
        switch (phase) {
            case Phase::Moved: h->delegate->onTouchMoved(t); break;
            case Phase::Ended: h->delegate->onTouchEnded(t); break;
            case Phase::Cancelled: h->delegate->onTouchCancelled(t); break;
        }
        if (h->owner) h->owner->autorelease();
    }
    --dispatching_;
    // Erased after the loop, because the handlers are given a pointer into touches_.
    if (phase != Phase::Moved) touches_.erase(id);
    flushPending();
}

void TouchDispatcher::touchMoved(int id, Vec2 location) {
    if (enabled_) dispatchTracked(id, location, Phase::Moved);
}

// Unlike moves, ends and cancels are served even when dispatching is disabled, so claims made
// earlier are still cleared.
void TouchDispatcher::touchEnded(int id, Vec2 location) { dispatchTracked(id, location, Phase::Ended); }

void TouchDispatcher::touchCancelled(int id, Vec2 location) { dispatchTracked(id, location, Phase::Cancelled); }

bool TouchDispatcher::mouseWheel(Vec2 location, Vec2 notches) {
    if (!enabled_) return false;
    sortHandlers();
    ++dispatching_;
    bool taken = false;
    size_t n = handlers_.size();
    // The wheel needs no claim and ends at the first taker, whatever its swallow setting.
    for (size_t i = 0; i < n && !taken; ++i) {
        Handler* h = handlers_[i];
        if (h->removed) continue;
        if (h->owner) h->owner->retain();
        taken = h->delegate->onMouseWheel(location, notches);
        if (h->owner) h->owner->autorelease();
    }
    --dispatching_;
    flushPending();
    return taken;
}

void TouchDispatcher::cancelAll() {
    // Works from a copy, since touchCancelled erases from touches_ and would break the iteration.
    std::vector<std::pair<int, Vec2>> live;
    for (auto& [id, t] : touches_) live.emplace_back(id, t.getLocation());
    for (auto& [id, p] : live) touchCancelled(id, p);
}

}  // namespace eng
