/*
 * Keeps references in arrival order, oldest at the front. Both push and pop remove through
 * takeOldest, so an entry that leaves this way is handed to the release pool before the queue lets
 * go of it.
 */
#include "round/GameQueue.h"

#include <cstddef>
#include <new>

#include "engine/core/Create.h"

GameQueue* GameQueue::create(int length) {
    auto* p = new (std::nothrow) GameQueue();
    return eng::finishCreate(p, p && p->init(length));
}

bool GameQueue::init(int length) {
    length_ = length < 0 ? 0 : length;
    queue_.reserve(static_cast<size_t>(length_) + 1);
    return true;
}

eng::Ref* GameQueue::takeOldest() {
    if (queue_.empty()) return nullptr;
    eng::Ref* oldest = queue_.front().get();
    // Hand our reference to the release pool instead of dropping it here.
    oldest->retain();
    oldest->autorelease();
    // Destroys the RefPtr and its reference, so the retain above must come first or the returned
    // pointer could dangle.
    queue_.erase(queue_.begin());
    return oldest;
}

eng::Ref* GameQueue::push(eng::Ref* object) {
    if (!object) return nullptr;
    eng::Ref* removed = nullptr;
    if (static_cast<int>(queue_.size()) >= length_) removed = takeOldest();
    queue_.emplace_back(object);
    return removed;
}

eng::Ref* GameQueue::pop() { return takeOldest(); }
