/*
 * Keeps the registered handlers as heap records in one sorted list and offers each event to a copy
 * of that list, so handlers may add and remove others while they run. A removal first marks its
 * record; the record is deleted once dispatching_, which counts nested dispatches, is back at
 * zero. Sorting waits for the same moment. A key press that nobody takes falls through to the
 * keypad dispatcher.
 */
#include "engine/input/InputDispatcher.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/input/InputDelegate.h"
#include "engine/input/KeypadDispatcher.h"

namespace eng {

InputDispatcher::~InputDispatcher() {
    for (Handler* h : handlers_) {
        // A record marked removed has already had its owner autoreleased; a release here would
        // drop one reference too many.
        if (h->owner && !h->removed) h->owner->release();
        delete h;
    }
}

void InputDispatcher::addDelegate(InputDelegate* delegate, int priority, Ref* owner) {
    // Registering a delegate again changes nothing: its first priority, owner and place stay.
    if (!delegate || isRegistered(delegate)) return;
    if (owner) owner->retain();
    handlers_.push_back(new Handler{delegate, owner, priority, nextOrder_++, false});
    needsSort_ = true;
}

void InputDispatcher::removeDelegate(InputDelegate* delegate) {
    for (Handler* h : handlers_) {
        if (h->delegate != delegate || h->removed) continue;
        h->removed = true;
        // Freed with the frame's pool, never in the middle of the handler that removed it.
        if (h->owner) h->owner->autorelease();
    }
    // Does nothing while an event is being served; the outermost dispatch() then clears the marked
    // records as it ends.
    flushRemoved();
}

void InputDispatcher::removeAllDelegates() {
    for (Handler* h : handlers_) {
        if (h->removed) continue;
        h->removed = true;
        if (h->owner) h->owner->autorelease();
    }
    flushRemoved();
}

bool InputDispatcher::isRegistered(const InputDelegate* delegate) const {
    return std::any_of(handlers_.begin(), handlers_.end(),
                       [delegate](const Handler* h) { return h->delegate == delegate && !h->removed; });
}

size_t InputDispatcher::handlerCount() const {
    return static_cast<size_t>(
        std::count_if(handlers_.begin(), handlers_.end(), [](const Handler* h) { return !h->removed; }));
}

bool InputDispatcher::isPadConnected(int pad) const {
    return std::find(pads_.begin(), pads_.end(), pad) != pads_.end();
}

void InputDispatcher::sortHandlers() {
    if (!needsSort_ || dispatching_) return;
    // The order number falls within a priority: records (priority 0, order 0), (0, 1) and (-1, 2)
    // are served as 2, 1, 0.
    std::stable_sort(handlers_.begin(), handlers_.end(), [](const Handler* a, const Handler* b) {
        return a->priority != b->priority ? a->priority < b->priority : a->order > b->order;
    });
    needsSort_ = false;
}

void InputDispatcher::flushRemoved() {
    if (dispatching_) return;
    // Deleting inside the predicate relies on remove_if testing each element exactly once. The
    // pointers left in the tail are erased without being read.
    auto gone = std::remove_if(handlers_.begin(), handlers_.end(), [](Handler* h) {
        if (!h->removed) return false;
        delete h;
        return true;
    });
    handlers_.erase(gone, handlers_.end());
}

bool InputDispatcher::dispatch(const InputEvent& event) {
    // The pad list changes before the handlers are called, so isPadConnected() already gives the
    // new answer inside them. A pad announced twice is listed once.
    if (event.type == InputEvent::Type::PadAdded && !isPadConnected(event.pad)) pads_.push_back(event.pad);
    if (event.type == InputEvent::Type::PadRemoved)
        pads_.erase(std::remove(pads_.begin(), pads_.end(), event.pad), pads_.end());

    sortHandlers();
    // Only the handlers there when the event came are served.
    const std::vector<Handler*> serving = handlers_;
    ++dispatching_;
    bool taken = false;
    for (Handler* h : serving) {
        // Catches a handler that an earlier one removed during this same event; its record still
        // exists because the flush waits.
        if (h->removed) continue;
        // Kept for the call: the handler may take itself away.
        if (h->owner) h->owner->retain();
        const bool took = h->delegate->onInputEvent(event);
        if (h->owner) h->owner->autorelease();
        if (event.isBroadcast()) {
            taken = true;
            continue;
        }
        if (took) {
            taken = true;
            break;
        }
    }
    --dispatching_;
    flushRemoved();

    // Repeats are left out, so holding Escape down goes back once rather than on each repeat.
    if (!taken && keypad_ && event.type == InputEvent::Type::KeyPressed && !event.repeat) {
        if (event.key == KeyCode::Escape || event.key == KeyCode::Back) keypad_->dispatchBack();
        if (event.key == KeyCode::Menu) keypad_->dispatchMenu();
    }
    return taken;
}

}  // namespace eng
