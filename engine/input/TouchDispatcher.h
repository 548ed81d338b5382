#pragma once
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/input/Touch.h"

namespace eng {

class Ref;
class TouchDelegate;

// Serves targeted handlers: lower priority first; among equal priorities the most recently
// registered first. A handler that claims a touch and swallows hides it from the rest.
// Handlers added or removed while a touch is served take effect for the next touch.
// Registering, finding and removing one handler costs the same however many there are.
class TouchDispatcher {
public:
    TouchDispatcher() = default;
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // `owner`, when given, is retained while the handler is registered.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches, Ref* owner = nullptr);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, TouchDelegate* delegate);
    // Keeps the handler's place in the serving order.
    void setSwallowsTouches(bool swallows, TouchDelegate* delegate);
    bool isRegistered(const TouchDelegate* delegate) const;
    size_t handlerCount() const;

    void setDispatchEvents(bool on) { enabled_ = on; }
    bool isDispatchEvents() const { return enabled_; }

    // Entry points for backends and tests; points are in design space.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    // Offers a wheel turn to the handlers in serving order; true when one took it.
    bool mouseWheel(Vec2 location, Vec2 notches);
    // Cancels every touch in flight (a scene switch, the window losing focus).
    void cancelAll();

private:
    struct Handler {
        TouchDelegate* delegate;
        Ref* owner;
        int priority;
        bool swallows;
        uint64_t order;
        bool removed;
        std::vector<int> claimed;
    };
    enum class Phase { Moved, Ended, Cancelled };
    void dispatchTracked(int id, Vec2 location, Phase phase);
    void sortHandlers();
    void flushPending();

    std::vector<Handler*> handlers_;
    std::vector<Handler*> pendingAdds_;
    // The live handler of each registered delegate, in either list.
    std::unordered_map<const TouchDelegate*, Handler*> live_;
    // Removed handlers wait in the lists, skipped, until the end of a touch or until they
    // outnumber the live ones.
    size_t removedSinceFlush_ = 0;
    std::map<int, Touch> touches_;
    uint64_t nextOrder_ = 0;
    int dispatching_ = 0;
    bool enabled_ = true;
    bool needsSort_ = false;
};

}  // namespace eng
