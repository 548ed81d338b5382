#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Selectors.h"

namespace eng {

class Ref;

// Named notifications on the main loop. Observers are not retained; an object that is
// destroyed is dropped as an observer, whether it was the target or the key. Removing or
// adding observers while a notification is being posted is safe; observers added during a
// post hear the next one.
class NotificationCenter {
public:
    static NotificationCenter& getInstance();

    // `object` filters: when not null, only posts with that object reach this observer.
    // The same target, selector and name are not registered twice.
    void addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* object = nullptr);
    // A callable observer, identified by `key` for removal.
    void addObserver(const void* key, std::function<void(Ref*)> callback, const std::string& name,
                     Ref* object = nullptr);
    void removeObserver(const void* target, const std::string& name);
    // Removes every observer of `target` (or key); answers how many went.
    int removeAllObservers(const void* target);
    void removeAll();

    void postNotification(const std::string& name, Ref* object = nullptr);
    size_t observerCount() const;

private:
    NotificationCenter() = default;
    struct Observer {
        const void* target;
        Ref* ref;
        SEL_CallFuncO selector;
        std::function<void(Ref*)> callback;
        std::string name;
        Ref* object;
        bool removed;
    };
    void sweep();

    std::vector<Observer> observers_;
    int posting_ = 0;
};

}  // namespace eng
