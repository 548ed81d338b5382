/*
 * Stands in for a phone's video network: it answers the load and show calls of GoogleAdsUtils and
 * sends the notices that drive its slots. A load marks the slot ready, and a show uses that mark
 * up, then lets either the presenter or the script decide which notices follow.
 */
#include "platform/HouseVideoShell.h"

#include <utility>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/shell/Shell.h"
#include "platform/GoogleAdsUtils.h"

namespace {
HouseVideoShell::Presenter& presenter() {
    static HouseVideoShell::Presenter p = [] {
        eng::ResetRegistry::join("HouseVideoShell.presenter", [] { presenter() = {}; });
        return HouseVideoShell::Presenter();
    }();
    return p;
}

// Posted, not called, so the service finishes its own step first: createRewardedSlot() sets
// AdLoading after the load call returns, and a direct loaded notice would be lost under it.
void notify(const char* entry, int index) { eng::postShellCallback(entry, {eng::ShellValue(index)}); }
}  // namespace

void HouseVideoShell::setPresenter(Presenter p) { presenter() = std::move(p); }

bool HouseVideoShell::handles(const std::string& className, const std::string& method) {
    return className == GoogleAdsUtils::kShellClass &&
           (method == GoogleAdsUtils::kLoadMethod || method == GoogleAdsUtils::kShowMethod);
}

eng::ShellValue HouseVideoShell::call(const std::string& method, const std::vector<eng::ShellValue>& args) {
    const int index = args.empty() ? -1 : static_cast<int>(args[0].asInt64(-1));
    if (method == GoogleAdsUtils::kLoadMethod) {
        load(index);
        // Any value will do, as the service only tests that there is an answer; a failed load is
        // told by notice.
        return eng::ShellValue(0);
    }
    if (method == GoogleAdsUtils::kShowMethod) show(index);
    return {};
}

void HouseVideoShell::announce() { eng::postShellCallback(GoogleAdsUtils::kOnInited); }

void HouseVideoShell::load(int index) {
    if (index != 0 && index != 1) {
        eng::log("house video: no slot %d to load", index);
        return;
    }
    const bool ok = script_ != Outcome::FailToLoad;
    loaded_[index] = ok;
    notify(ok ? GoogleAdsUtils::kOnLoaded : GoogleAdsUtils::kOnLoadFailed, index);
}

void HouseVideoShell::show(int index) {
    const bool ready = (index == 0 || index == 1) && loaded_[index];
    // Used up even when the show then fails, so the slot must be loaded again before another try.
    if (ready) loaded_[index] = false;  // each video plays once
    if (!ready || script_ == Outcome::FailToShow || isShowing()) {
        eng::log("house video: slot %d cannot be shown", index);
        notify(GoogleAdsUtils::kOnFailedToShow, index);
        return;
    }
    showing_ = std::make_shared<Showing>();
    showing_->index = index;
    if (presented_ && presenter()) {
        // Both callbacks hold this show's own record, so late ones cannot touch a newer show.
        // Closing sets its index to -1, after which watched() and a second closed() are ignored.
        std::shared_ptr<Showing> showing = showing_;
        Presentation presentation;
        presentation.watched = [showing, index] {
            if (showing->index != index || showing->watched) return;
            showing->watched = true;
            notify(GoogleAdsUtils::kOnEarned, index);
        };
        presentation.closed = [showing, index] {
            if (showing->index != index) return;
            showing->index = -1;
            notify(GoogleAdsUtils::kOnClosed, index);
        };
        if (presenter()(std::move(presentation))) return;
        showing_->index = -1;
        notify(GoogleAdsUtils::kOnFailedToShow, index);
        return;
    }
    // No one to watch: the script plays the player's part, a frame per step as the
    // presentation would take at least.
    showing_->index = -1;
    if (script_ == Outcome::Complete) {
        notify(GoogleAdsUtils::kOnEarned, index);
        // Posting from within a posted task puts the closed notice behind the earned one.
        eng::Director::getInstance()->postShellTask([index] { notify(GoogleAdsUtils::kOnClosed, index); });
    } else {
        // Taken for CloseEarly, and also for FailToLoad when that script was set after the slot
        // had loaded.
        notify(GoogleAdsUtils::kOnClosed, index);
    }
}
