/*
 * Holds unowned delegate pointers in registration order and sends a key to a snapshot of them,
 * checking before each call that the delegate is still registered, so a delegate must be removed
 * before it is destroyed.
 */
#include "engine/input/KeypadDispatcher.h"

#include <algorithm>

#include "engine/input/KeypadDelegate.h"

namespace eng {

void KeypadDispatcher::addDelegate(KeypadDelegate* d) {
    if (d && !isRegistered(d)) delegates_.push_back(d);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* d) {
    delegates_.erase(std::remove(delegates_.begin(), delegates_.end(), d), delegates_.end());
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* d) const {
    return std::find(delegates_.begin(), delegates_.end(), d) != delegates_.end();
}

// A delegate may unregister itself (or another) while handling the key.
void KeypadDispatcher::dispatchBack() {
    // Handlers may change delegates_, which would break a loop over it; one added meanwhile waits
    // for the next key.
    std::vector<KeypadDelegate*> copy = delegates_;
    for (KeypadDelegate* d : copy)
        if (isRegistered(d)) d->keyBackClicked();
}

void KeypadDispatcher::dispatchMenu() {
    std::vector<KeypadDelegate*> copy = delegates_;
    for (KeypadDelegate* d : copy)
        if (isRegistered(d)) d->keyMenuClicked();
}

}  // namespace eng
