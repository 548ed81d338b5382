#pragma once
#include <functional>

// Where a slot is in its life: requested from the shell, ready, on screen, watched with the
// payment pending, and finished (to be discarded). The interstitial slot stays idle.
enum GoogleAdState {
    AdIdle = 0,
    AdLoading = 1,
    AdLoaded = 2,
    AdShowing = 3,
    AdRewarded = 4,
    AdDone = 5,
};

// One reward-video slot that a screen may show. The screen sets rewardCallback before
// show(); the callback runs on the main loop once the player has watched the video, and
// never for a video that was closed early or failed to show. Tests and the gallery derive
// their own instant videos from it and override show().
class GoogleAdsCpp {
public:
    GoogleAdsCpp() = default;
    // A slot of the video service: rewarded (index 0 or 1) or the interstitial (-1).
    GoogleAdsCpp(bool rewarded, int index) : rewarded_(rewarded), index_(index) {}
    virtual ~GoogleAdsCpp() = default;

    std::function<void()> rewardCallback;
    // Screens may set these; the service never calls them.
    std::function<void()> closedCallback;
    std::function<void()> showCallback;

    // Freezes the game (pauses the director) and asks the shell to show the video. The
    // notices that follow decide what is paid.
    virtual void show();

    bool isRewarded() const { return rewarded_; }
    int getIndex() const { return index_; }
    int getState() const { return state_; }
    void setState(int state) { state_ = state; }

private:
    bool rewarded_ = true;
    int index_ = 0;
    int state_ = AdIdle;
};
