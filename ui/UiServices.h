#pragma once
#include <functional>
#include <string>

// What every screen needs from the application without depending on it: sound effects and
// music that respect the player's switches, the touch priority that stacked dialogs take,
// and whether a round is being played. The application fills the sound hooks at launch;
// until then (tests of a single widget) sounds go straight to the audio engine.
class UiServices {
public:
    // Posted just before the application saves the record on going to the background or
    // quitting, so a screen holding something earned but not yet credited settles it first.
    static constexpr const char* kEventWillSaveForBackground = "event_will_save_for_background";

    static UiServices& get();

    struct SoundHooks {
        std::function<void(const std::string&)> playEffect;
        std::function<void(const std::string&)> unloadEffect;
        std::function<void()> playMusicHome;
        std::function<void()> playMusicGame;
    };
    void setSoundHooks(SoundHooks hooks) { sound_ = std::move(hooks); }

    void playGameEffcet(const std::string& file);
    void unloadEffect(const std::string& file);
    void playBackgroundMusicHome();
    void playBackgroundMusicGame();

    // Each open dialog takes the counter's value for its menus and tables, so the newest
    // dialog's buttons are served first; the counter never drops below 1.
    int getHanlderPriority() const { return handlerPriority_; }
    void setHanlderPriority(int p) { handlerPriority_ = p; }
    void addHanlderPriority() { ++handlerPriority_; }
    void reduceHanlderPriority() {
        if (handlerPriority_ >= 2) --handlerPriority_;
    }

    bool getIsPlayingGame() const { return isPlayingGame_; }
    void setIsPlayingGame(bool v) { isPlayingGame_ = v; }
    // Accepted and ignored: the desktop has one pointer.
    void setMutipleTouchEnabled(bool) {}

    // Back to the state of a fresh start (tests).
    void reset();

private:
    UiServices();
    SoundHooks sound_;
    int handlerPriority_ = 1;
    bool isPlayingGame_ = false;
};
