#pragma once
// The game's real reward-video service over the desktop shell's house video, with the
// player played by a script: for screen tests that take a video path end to end (the slots
// loading, show() freezing the game, the shell's notices a frame apart, the payment step
// 0.02 s later). Install it after the fixture's reset; it removes any fake video source.
#include "engine/core/Director.h"
#include "engine/shell/Shell.h"
#include "platform/DesktopShell.h"
#include "platform/GoogleAdsCpp.h"
#include "platform/GoogleAdsUtils.h"
#include "platform/HouseVideoShell.h"

class HouseVideos {
public:
    using Outcome = HouseVideoShell::Outcome;

    HouseVideos() = default;
    HouseVideos(const HouseVideos&) = delete;
    HouseVideos& operator=(const HouseVideos&) = delete;
    ~HouseVideos() {
        if (installed_) eng::setShellBridge(nullptr);
    }

    // The service and the network start; the first two videos load over the next frame.
    void install(Outcome outcome = Outcome::Complete) {
        GoogleAdsUtils::setRewardedAdSource({});
        eng::setShellBridge(&shell_);
        installed_ = true;
        shell_.getVideos().setScript(outcome);
        GoogleAdsUtils::sharedInstance();
        shell_.getVideos().announce();
        frames(2);
    }
    void script(Outcome outcome) { shell_.getVideos().setScript(outcome); }
    // Enough frames for any video's notices and its payment step.
    static void settle() { frames(6); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->step(1.0f / 60);
    }
    static bool gameRuns() { return !eng::Director::getInstance()->isPaused(); }
    DesktopShell& shell() { return shell_; }

private:
    DesktopShell shell_;
    bool installed_ = false;
};
