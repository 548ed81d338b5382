#pragma once
// A reward video a screen test plays without the video service: ready while `ready` is set,
// show() only notes that it was started, and finish() is the player watching it to the end,
// the reward running as the service would run it.
#include "platform/GoogleAdsCpp.h"

class FakeRewardVideo : public GoogleAdsCpp {
public:
    explicit FakeRewardVideo(bool isReady = false) : ready(isReady) {}
    bool ready;
    int shows = 0;
    void show() override { ++shows; }
    void finish() {
        auto reward = rewardCallback;
        if (reward) reward();
    }
};
