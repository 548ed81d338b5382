#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

// A bounded first-in-first-out queue of objects for the room panels: pushing onto a full
// queue drops the oldest entry.
class GameQueue : public eng::Ref {
public:
    static GameQueue* create(int length);
    bool init(int length);

    // Appends `object` (nothing for none). Answers the entry it dropped to make room, or
    // none. The queue no longer holds the dropped entry: it stays alive until the end of the
    // frame, so a caller that keeps it must retain it.
    eng::Ref* push(eng::Ref* object);
    // Removes and answers the oldest entry, kept alive until the end of the frame; none on
    // an empty queue.
    eng::Ref* pop();

    const std::vector<eng::RefPtr<eng::Ref>>& getQueueArr() const { return queue_; }
    int getQueueLength() const { return length_; }

private:
    GameQueue() = default;
    eng::Ref* takeOldest();

    std::vector<eng::RefPtr<eng::Ref>> queue_;
    int length_ = 0;
};
