#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/input/InputEvent.h"

namespace eng {

class InputDelegate;
class KeypadDispatcher;
class Ref;

// Serves key and controller events the way touches are served: lower priority first, and
// among equal priorities the most recently registered first, so the newest dialog hears a
// key before the screen beneath it. A press or release goes on until a handler takes it;
// an Escape (or a platform back key) that nobody takes is the back key, and the menu key
// the menu key, of the KeypadDispatcher. Controllers coming and going and the window's
// focus are told to every handler. Handlers added or removed while an event is served take
// effect for the next one.
class InputDispatcher {
public:
    explicit InputDispatcher(KeypadDispatcher* keypad) : keypad_(keypad) {}
    ~InputDispatcher();
    InputDispatcher(const InputDispatcher&) = delete;
    InputDispatcher& operator=(const InputDispatcher&) = delete;

    // `owner`, when given, is retained while the handler is registered.
    void addDelegate(InputDelegate* delegate, int priority = 0, Ref* owner = nullptr);
    void removeDelegate(InputDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const InputDelegate* delegate) const;
    size_t handlerCount() const;

    // The entry point of backends and tests. Answers whether a handler took the event (or,
    // for a broadcast, whether anyone heard it).
    bool dispatch(const InputEvent& event);

    // The controllers plugged in, in the order they came.
    const std::vector<int>& getPads() const { return pads_; }
    bool isPadConnected(int pad) const;
    // Forgets the controllers (the backend that knew them is gone).
    void forgetPads() { pads_.clear(); }

private:
    struct Handler {
        InputDelegate* delegate;
        Ref* owner;
        int priority;
        uint64_t order;
        bool removed;
    };
    void sortHandlers();
    void flushRemoved();

    KeypadDispatcher* keypad_;
    std::vector<Handler*> handlers_;
    std::vector<int> pads_;
    uint64_t nextOrder_ = 0;
    int dispatching_ = 0;
    bool needsSort_ = false;
};

}  // namespace eng
