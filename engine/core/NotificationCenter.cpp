/*
 * Delivers named notifications to observers in the order they registered. An observer is either an
 * object with a selector or a callback filed under a key. Removal marks entries, and sweep erases
 * them once no post is under way, so the indexes used by postNotification stay valid while
 * observers add, remove or post again.
 */
#include "engine/core/NotificationCenter.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/core/ResetRegistry.h"

namespace eng {

NotificationCenter& NotificationCenter::getInstance() {
    static NotificationCenter* center = [] {
        auto* made = new NotificationCenter();  // lives for the whole run
        // A reset empties the list but keeps the instance, so references to it stay valid.
        ResetRegistry::join("NotificationCenter", [] { getInstance().removeAll(); });
        return made;
    }();
    return *center;
}

void NotificationCenter::addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* object) {
    if (!target || !selector) return;
    for (const Observer& o : observers_) {
        // The object filter is not compared: a second registration that differs just in object is
        // ignored.
        if (!o.removed && o.target == target && o.selector == selector && o.name == name) return;
    }
    // The target is stored twice, as the key for removal and as the object to call.
    observers_.push_back({target, target, selector, {}, name, object, false});
}

void NotificationCenter::addObserver(const void* key, std::function<void(Ref*)> callback, const std::string& name,
                                     Ref* object) {
    if (!callback) return;
    // The key is just compared, and one key may hold several callbacks, even under the same name.
    observers_.push_back({key, nullptr, nullptr, std::move(callback), name, object, false});
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    for (Observer& o : observers_) {
        if (o.target == target && o.name == name) o.removed = true;
    }
    sweep();
}

int NotificationCenter::removeAllObservers(const void* target) {
    int n = 0;
    for (Observer& o : observers_) {
        if (o.target == target && !o.removed) {
            o.removed = true;
            ++n;
        }
    }
    sweep();
    return n;
}

void NotificationCenter::removeAll() {
    for (Observer& o : observers_) o.removed = true;
    sweep();
}

void NotificationCenter::sweep() {
    // posting_ counts nested posts, so the erasing waits for the outermost one to finish.
    if (posting_) return;
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [](const Observer& o) { return o.removed; }),
                     observers_.end());
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    ++posting_;
    // Indexing, because observers may be added (appended) while we call out.
    size_t n = observers_.size();
    for (size_t i = 0; i < n; ++i) {
        // The mark is read afresh at each step, so an observer removed by an earlier one in the
        // same post is not called.
        if (observers_[i].removed || observers_[i].name != name) continue;
        // An observer registered with a null object accepts any sender.
        if (observers_[i].object && observers_[i].object != object) continue;
        if (observers_[i].ref) {
            Ref* target = observers_[i].ref;
            SEL_CallFuncO sel = observers_[i].selector;
            (target->*sel)(object);
        } else {
            // A copy: the observer may remove itself, and the list may grow, during the call.
            std::function<void(Ref*)> cb = observers_[i].callback;
            cb(object);
        }
    }
    --posting_;
    sweep();
}

size_t NotificationCenter::observerCount() const {
    return static_cast<size_t>(
        std::count_if(observers_.begin(), observers_.end(), [](const Observer& o) { return !o.removed; }));
}

}  // namespace eng
