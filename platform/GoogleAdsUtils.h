#pragma once
#include <functional>

class GoogleAdsCpp;

// Where screens ask for a reward video. No video service runs on this platform yet, so
// there is never a video unless a source is installed (the video service once it exists,
// or a test's fake); screens then show the "no video" alert and hide their video buttons.
class GoogleAdsUtils {
public:
    // A loaded reward video, or nullptr when none is ready. The slot belongs to the
    // source; ask again rather than keeping it across frames.
    static GoogleAdsCpp* getRewardedAd();

    using Source = std::function<GoogleAdsCpp*()>;
    // An empty source returns to "no video".
    static void setRewardedAdSource(Source source);
};
