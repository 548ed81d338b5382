#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/shell/ShellValue.h"

// The desktop's reward-video network. There are no ads here: a requested slot is ready at
// the next frame and showing it plays the house video, a short presentation of the game's
// own that the player watches to the end (the reward is earned) or closes early (nothing
// is earned). Its notices reach the video service in the order a phone's network sends
// them: loaded or load failed after a request; reward earned and then closed for a watched
// video, closed alone for one closed early, failed to show for one that cannot play. Each
// notice comes at a later frame, never inside the call that caused it.
//
// Headless and in tests nothing is drawn: a scripted outcome stands for the player.
class HouseVideoShell {
public:
    enum class Outcome {
        Complete,    // watched to the end, then closed
        CloseEarly,  // closed before the end
        FailToLoad,  // every request fails
        FailToShow,  // a loaded video cannot be shown
    };

    // What the presentation tells the shell: watched() once the countdown has run out,
    // closed() when the player closes it (early or after watching). Each counts once.
    struct Presentation {
        std::function<void()> watched;
        std::function<void()> closed;
    };
    // Puts the house video on screen; answers false when it cannot show anything. The
    // screens' floor fills it at launch, since the shell cannot draw the game's pictures.
    using Presenter = std::function<bool(Presentation)>;
    static void setPresenter(Presenter presenter);

    // The video methods the shell answers (the ad network's class and method names).
    static bool handles(const std::string& className, const std::string& method);
    eng::ShellValue call(const std::string& method, const std::vector<eng::ShellValue>& args);

    // In a window the player decides through the presentation; off (headless, tests) the
    // script decides. The failures of the script apply either way.
    void setPresented(bool presented) { presented_ = presented; }
    bool isPresented() const { return presented_; }
    void setScript(Outcome outcome) { script_ = outcome; }
    Outcome getScript() const { return script_; }

    // The network has started: tells the video service so (at the next frame).
    void announce();

    bool isLoaded(int index) const { return index == 0 || index == 1 ? loaded_[index] : false; }
    bool isShowing() const { return showing_->index >= 0; }

private:
    void load(int index);
    void show(int index);

    // Shared with the presentation, which may outlive this shell (a test's, say).
    struct Showing {
        int index = -1;
        bool watched = false;
    };
    Outcome script_ = Outcome::Complete;
    bool presented_ = false;
    bool loaded_[2] = {false, false};
    std::shared_ptr<Showing> showing_ = std::make_shared<Showing>();
};
