/*
 * Keeps two rewarded-video slots loading through the platform shell, freezes the game while one
 * plays and pays its reward afterwards. A request goes out through callShell(), and the result
 * comes back as a notice with the slot index, which moves the slot on or deletes it. A screen
 * takes a loaded slot, sets its reward and calls show(); the earned notice then schedules a
 * payment step that runs the reward and drops the slot. One singleton owns the slots, the tick and
 * the pause flag, while the game's handlers are stored apart from it.
 */
#include "platform/GoogleAdsUtils.h"

#include <utility>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scheduler.h"
#include "engine/shell/Shell.h"
#include "platform/GoogleAdsCpp.h"
#include "platform/IosUtility.h"

namespace {
struct Hooks {
    GoogleAdsUtils::Source source;
    std::function<void()> showFailed;
    std::function<void()> rewardFollowUp;
    std::function<bool()> interstitialWanted;
};

GoogleAdsUtils* g_instance = nullptr;

// Kept outside the singleton, so handlers can be filled before the service exists and survive
// purgeForTests(). Their own reset entry empties them, and an empty handler is tested for before
// it is called.
Hooks& hooks() {
    static Hooks h = [] {
        eng::ResetRegistry::join("GoogleAdsUtils.hooks", [] { hooks() = Hooks(); });
        return Hooks();
    }();
    return h;
}

// Must name the same entries as registerShellEntries(): purgeForTests() walks this list, and a
// name left out would stay registered after the service is gone.
const char* const kEntries[] = {
    GoogleAdsUtils::kOnInited,       GoogleAdsUtils::kOnLoaded, GoogleAdsUtils::kOnLoadFailed,
    GoogleAdsUtils::kOnEarned,       GoogleAdsUtils::kOnClosed, GoogleAdsUtils::kOnFailedToShow,
    GoogleAdsUtils::kOnVungleReward,
};

// The slot index of a notice; a notice without one names no slot.
int indexOf(const std::vector<eng::ShellValue>& args) {
    // -2 is neither a rewarded index (0, 1) nor the interstitial's -1, so getRewardedSlot()
    // answers nullptr for it and vungleReward() pays nothing.
    return args.empty() ? -2 : static_cast<int>(args[0].asInt64(-2));
}
}  // namespace

void GoogleAdsCpp::show() {
    auto* director = eng::Director::getInstance();
    GoogleAdsUtils* ads = GoogleAdsUtils::sharedInstance();
    // Only a game that was running is let go again afterwards: one already paused (by the
    // background, say) stays as its pauser left it.
    ads->noteShowPausedGame(ads->isGamePausedByShow() || !director->isPaused());
    director->pause();
    setState(AdShowing);
    eng::callShell(GoogleAdsUtils::kShellClass, GoogleAdsUtils::kShowMethod, GoogleAdsUtils::kShowSignature,
                   {eng::ShellValue(getIndex())});
}

GoogleAdsUtils* GoogleAdsUtils::sharedInstance() {
    if (!g_instance) {
        g_instance = new GoogleAdsUtils();  // lives for the whole run
        eng::ResetRegistry::join("GoogleAdsUtils", &GoogleAdsUtils::purgeForTests);
        g_instance->registerShellEntries();
        // The interval is also the first delay, so the tick first loads after 10 s;
        // getRewardedAd() or onInited() may start loading sooner.
        eng::Director::getInstance()->getScheduler()->schedule(schedule_selector(GoogleAdsUtils::loadAdsTick),
                                                               g_instance, kLoadInterval, eng::kRepeatForever,
                                                               kLoadInterval, false);
    }
    return g_instance;
}

void GoogleAdsUtils::purgeForTests() {
    if (!g_instance) return;
    // The global is cleared first, so whatever runs during the teardown finds no service. The
    // tick, a waiting payment step and the second network's follow-up are all scheduled under this
    // target and go together.
    GoogleAdsUtils* gone = std::exchange(g_instance, nullptr);
    for (const char* entry : kEntries) eng::unregisterShellCallback(entry);
    eng::Director::getInstance()->getScheduler()->unscheduleAllForTarget(gone);
    gone->release();
}

GoogleAdsUtils::~GoogleAdsUtils() {
    // The slots' callbacks may hold screens; they go with the slots.
    delete rewarded_[0];
    delete rewarded_[1];
    delete interstitial_;
}

void GoogleAdsUtils::registerShellEntries() {
    using Args = std::vector<eng::ShellValue>;
    auto on = [](const char* name, void (GoogleAdsUtils::*notice)(int)) {
        // Looks the service up at delivery instead of capturing it, so a notice that arrives after
        // a purge does nothing.
        eng::registerShellCallback(name, [notice](const Args& args) {
            if (g_instance) (g_instance->*notice)(indexOf(args));
        });
    };
    on(kOnLoaded, &GoogleAdsUtils::onAdLoaded);
    on(kOnLoadFailed, &GoogleAdsUtils::onAdLoadFailed);
    on(kOnEarned, &GoogleAdsUtils::onUserEarnedReward);
    on(kOnClosed, &GoogleAdsUtils::onAdClosed);
    on(kOnFailedToShow, &GoogleAdsUtils::onFailedToShow);
    eng::registerShellCallback(kOnInited, [](const Args&) {
        if (g_instance) g_instance->onInited();
    });
    eng::registerShellCallback(kOnVungleReward, [](const Args& args) { vungleReward(indexOf(args)); });
}

GoogleAdsCpp* GoogleAdsUtils::getRewardedAd() {
    if (hooks().source) return hooks().source();
    GoogleAdsUtils* ads = sharedInstance();
    for (GoogleAdsCpp* slot : ads->rewarded_) {
        if (slot && slot->getState() == AdLoaded) return slot;
    }
    ads->loadAds();
    return nullptr;
}

GoogleAdsCpp* GoogleAdsUtils::getInterstitialAd() {
    GoogleAdsUtils* ads = sharedInstance();
    if (ads->interstitial_ && ads->interstitial_->getState() == AdLoaded) return ads->interstitial_;
    ads->loadAds();
    return nullptr;
}

void GoogleAdsUtils::setRewardedAdSource(Source source) { hooks().source = std::move(source); }
void GoogleAdsUtils::setShowFailedHandler(std::function<void()> h) { hooks().showFailed = std::move(h); }
void GoogleAdsUtils::setVideoRewardFollowUp(std::function<void()> f) { hooks().rewardFollowUp = std::move(f); }
void GoogleAdsUtils::setInterstitialWanted(std::function<bool()> w) { hooks().interstitialWanted = std::move(w); }

// Every index but 1 lands on slot 0, so pass only 0 or 1; getRewardedSlot() is the lookup that
// rejects other values.
GoogleAdsCpp*& GoogleAdsUtils::slotRef(int index) { return rewarded_[index == 1 ? 1 : 0]; }

GoogleAdsCpp* GoogleAdsUtils::getRewardedSlot(int index) const {
    return index == 0 || index == 1 ? rewarded_[index] : nullptr;
}

GoogleAdsCpp* GoogleAdsUtils::createRewardedSlot(int index) {
    auto* slot = new GoogleAdsCpp(true, index);
    slotRef(index) = slot;
    // The shell has to send its notice after this call returns: the state is set below, and a
    // loaded mark made during the call would be overwritten with AdLoading.
    eng::ShellValue answer = eng::callShell(kShellClass, kLoadMethod, kLoadSignature, {eng::ShellValue(index)});
    // A shell without the method answers nothing: the slot is finished and the next tick
    // tries again.
    slot->setState(answer.isNone() ? AdDone : AdLoading);
    return slot;
}

void GoogleAdsUtils::loadAds() {
    for (int i = 0; i < 2; ++i) {
        GoogleAdsCpp* slot = rewarded_[i];
        if (!slot) {
            createRewardedSlot(i);
        } else if (slot->getState() == AdDone) {
            // This pass only empties the place; a later one requests it again. With ticks alone, a
            // slot found finished at 20 s is requested anew at 30 s.
            removeAd(slot);
        }
    }
    if (!interstitial_) interstitial_ = new GoogleAdsCpp(false, -1);
}

void GoogleAdsUtils::onAdLoaded(int index) {
    if (GoogleAdsCpp* slot = getRewardedSlot(index)) slot->setState(AdLoaded);
}

void GoogleAdsUtils::onAdLoadFailed(int index) {
    if (GoogleAdsCpp* slot = getRewardedSlot(index)) removeAd(slot);
}

// The payment is scheduled once, and the game is let go so that the step can run. An index without
// a slot pays nothing but still unfreezes the game.
void GoogleAdsUtils::onUserEarnedReward(int index) {
    if (GoogleAdsCpp* slot = getRewardedSlot(index)) {
        slot->setState(AdRewarded);
        eng::Director::getInstance()->getScheduler()->schedule(schedule_selector(GoogleAdsUtils::callDispathReward),
                                                               this, 0, 0, kPaymentDelay, false);
    }
    resumeGameFrozenByShow();
}

void GoogleAdsUtils::onAdClosed(int index) {
    GoogleAdsCpp* slot = getRewardedSlot(index);
    // A watched video stays until its payment step; one closed early pays nothing.
    if (slot && slot->getState() != AdRewarded) removeAd(slot);
    resumeGameFrozenByShow();
}

void GoogleAdsUtils::onFailedToShow(int index) {
    if (GoogleAdsCpp* slot = getRewardedSlot(index)) removeAd(slot);
    if (hooks().showFailed) {
        // The handler takes over letting the game go, so the flag is dropped first and a later
        // notice will not resume the game a second time. The copy keeps the function alive should
        // the handler replace its own hook.
        pausedByShow_ = false;
        std::function<void()> handler = hooks().showFailed;
        handler();
    } else {
        resumeGameFrozenByShow();
    }
}

void GoogleAdsUtils::onInited() {
    // Has to come before loadAds(), which would make the slot itself without a showCallback. If an
    // earlier loadAds() already made it, the hook is not asked.
    if (!interstitial_) {
        interstitial_ = new GoogleAdsCpp(false, -1);
        if (hooks().interstitialWanted && hooks().interstitialWanted()) {
            GoogleAdsCpp* inter = interstitial_;
            inter->showCallback = [inter] { inter->show(); };
        }
    }
    loadAds();
}

void GoogleAdsUtils::resumeGameFrozenByShow() {
    // Earned and closed both come here for one video: the first clears the flag and resumes, the
    // second returns, so a pause made in between by something else holds.
    if (!pausedByShow_) return;
    pausedByShow_ = false;
    eng::Director::getInstance()->resume();
}

void GoogleAdsUtils::callDispathReward(float) {
    for (int i = 0; i < 2; ++i) {
        GoogleAdsCpp* slot = rewarded_[i];
        // The slot stays AdRewarded while its reward runs, so getRewardedAd() passes over it and
        // loadAds() neither replaces nor discards it.
        if (!slot || slot->getState() != AdRewarded) continue;
        // A copy: the reward may ask for the next video, and the slot goes right after.
        std::function<void()> reward = slot->rewardCallback;
        if (reward) {
            reward();
        } else {
            eng::log("Rewarded slot %d was watched with no reward set", i);
        }
        // The reward may have reset the service (tests) or touched the slots.
        if (g_instance != this || rewarded_[i] != slot) continue;
        slot->setState(AdDone);
        removeAd(slot);
    }
}

void GoogleAdsUtils::removeAd(GoogleAdsCpp* slot) {
    if (!slot) return;
    // The place is emptied before the delete, so code run by the destruction of the callbacks
    // cannot find the dying slot through the service.
    if (slot == rewarded_[0] || slot == rewarded_[1]) {
        (slot == rewarded_[0] ? rewarded_[0] : rewarded_[1]) = nullptr;
        delete slot;
        eng::logDebug("Rewarded onAdRemoved");
    } else if (slot == interstitial_) {
        interstitial_ = nullptr;
        delete slot;
        eng::logDebug("GoogleInterstitialAd onAdRemoved");
    }
}

void GoogleAdsUtils::vungleReward(int type) {
    if (type == 1) {
        IosUtility::addCoin(110);
    } else if (type == 2) {
        IosUtility::addCash(1);
    }
    // Reached for every type, even one that paid nothing. The hook is tested again when the step
    // runs, since it may have been cleared by then.
    if (!hooks().rewardFollowUp) return;
    // Once, at the next frame's schedules, as the reward's own refreshes would be.
    eng::Director::getInstance()->getScheduler()->schedule(
        [](float) {
            if (hooks().rewardFollowUp) hooks().rewardFollowUp();
        },
        sharedInstance(), "vungleFollowUp", 0, 0, 0, false);
}
