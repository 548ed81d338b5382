#pragma once
#include <functional>

// One loaded reward video that a screen may show. The screen sets rewardCallback before
// show(); the callback runs on the main loop once the player has watched the video, and
// never for a video that was closed early or failed to show.
class GoogleAdsCpp {
public:
    virtual ~GoogleAdsCpp() = default;

    std::function<void()> rewardCallback;

    virtual void show() = 0;
};
