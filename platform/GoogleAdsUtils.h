#pragma once
#include <functional>

#include "engine/core/Ref.h"

class GoogleAdsCpp;

// The reward-video service: two rewarded slots kept loading through the platform shell, a
// loading tick every 10 s for the rest of the run, and the shell's notices (loaded, load
// failed, reward earned, closed, failed to show) that move each slot through its life. A
// watched video is paid by a one-shot step 0.02 s after the notice, on the main loop, never
// from inside the notice.
//
// A game frozen by show() (the director paused while the video is up) is let go again on
// the reward-earned and closed notices, so the payment step can run; a phone shell would
// otherwise leave the game paused until it next came back from the background.
class GoogleAdsUtils : public eng::Ref {
public:
    // The shell class of the video methods and the names of the entries it calls back.
    static constexpr const char* kShellClass = "com/tarnplay/ambercove/GlintBridge";
    static constexpr const char* kLoadMethod = "getRewardedAd";
    static constexpr const char* kLoadSignature = "(I)I";
    static constexpr const char* kShowMethod = "showGoogleRewardedAds";
    static constexpr const char* kShowSignature = "(I)V";
    static constexpr const char* kOnInited = "Java_com_tarnplay_ambercove_Pelora_onGoogleMobAdInited";
    static constexpr const char* kOnLoaded = "Java_com_tarnplay_ambercove_Pelora_onGoogleMobAdLoaded";
    static constexpr const char* kOnLoadFailed = "Java_com_tarnplay_ambercove_Pelora_onGoogleMobAdLoadFailed";
    static constexpr const char* kOnEarned = "Java_com_tarnplay_ambercove_Pelora_onGoogleMobAdUserEarnedReward";
    static constexpr const char* kOnClosed = "Java_com_tarnplay_ambercove_Pelora_onRewardedAdClosed";
    static constexpr const char* kOnFailedToShow = "Java_com_tarnplay_ambercove_Pelora_onRewardedFailedToShow";
    static constexpr const char* kOnVungleReward = "Java_com_tarnplay_ambercove_GlintBridge_vungleReward";
    static constexpr float kLoadInterval = 10.0f;
    static constexpr float kPaymentDelay = 0.02f;

    // Made on first use, which registers the shell's entries and starts the loading tick.
    static GoogleAdsUtils* sharedInstance();

    // Slot 0 if it is loaded, else slot 1 if it is loaded; otherwise starts loading and
    // answers nullptr. Screens ask both to decide whether to offer a video and, when the
    // button is pressed, to take the slot; the slot belongs to the service, so ask again
    // rather than keeping it across frames.
    static GoogleAdsCpp* getRewardedAd();
    // Always nullptr here: the interstitial slot is never requested from the shell.
    static GoogleAdsCpp* getInterstitialAd();

    // Tests and the gallery answer with a video of their own instead of the slots; an empty
    // source returns to the service.
    using Source = std::function<GoogleAdsCpp*()>;
    static void setRewardedAdSource(Source source);

    // What the game above does with a video that failed to show (resume, tell the player),
    // with the second network's reward once paid (refresh the shop and the HUD), and whether
    // an interstitial would be wanted (never shown); filled at launch. Unfilled, a failure
    // only lets the frozen game go.
    static void setShowFailedHandler(std::function<void()> handler);
    static void setVideoRewardFollowUp(std::function<void()> followUp);
    static void setInterstitialWanted(std::function<bool()> wanted);

    // Creates the missing slots (asking the shell to load them) and drops finished ones.
    void loadAds();
    void loadAdsTick(float) { loadAds(); }

    // The shell's notices, by slot index.
    void onAdLoaded(int index);
    void onAdLoadFailed(int index);
    void onUserEarnedReward(int index);
    void onAdClosed(int index);
    void onFailedToShow(int index);
    void onInited();
    // Pays every watched slot (0 first) and discards it.
    void callDispathReward(float dt);
    // Deletes one of the service's three slots; anything else is left alone.
    void removeAd(GoogleAdsCpp* slot);
    // The second network's reward: type 1 is 110 coins, type 2 one cash, others nothing.
    static void vungleReward(int type);

    // show() froze a running game; the next earned or closed notice lets it go.
    void noteShowPausedGame(bool paused) { pausedByShow_ = paused; }
    bool isGamePausedByShow() const { return pausedByShow_; }

    GoogleAdsCpp* getRewardedSlot(int index) const;
    GoogleAdsCpp* getInterstitialSlot() const { return interstitial_; }

    // Drops the singleton (its slots, tick and entries), for tests.
    static void purgeForTests();

private:
    GoogleAdsUtils() = default;
    ~GoogleAdsUtils() override;
    GoogleAdsCpp*& slotRef(int index);
    GoogleAdsCpp* createRewardedSlot(int index);
    void registerShellEntries();
    void resumeGameFrozenByShow();

    GoogleAdsCpp* rewarded_[2] = {nullptr, nullptr};
    GoogleAdsCpp* interstitial_ = nullptr;
    bool pausedByShow_ = false;
};
