#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/ApplicationDelegate.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/input/KeypadDelegate.h"
#include "ui/UiServices.h"

class MyKeypadDelegate;
class TarnConfig;

// The settings singleton, stored during launch and used by the foreground handler.
extern TarnConfig* config;

// The application object: prepares the persistent files, configures the view, loads the
// shared resources, opens the first scene and follows the program to and from the
// background. Also holds the dialog touch-priority counter, the "round is being played"
// flag, and the music and effect calls that respect the player's sound switches.
class GameApp : public eng::ApplicationDelegate, public eng::KeypadDelegate {
public:
    static GameApp* sharedGameApp();
    ~GameApp() override;

    // How the desktop names the game: the window's title, and the folder of the player's
    // files inside the platform's data and cache folders. The shell hands both to the engine.
    static constexpr const char* kWindowTitle = "Pelora Bingo";
    // The window's icon, one of the desktop icons the art pipeline makes.
    static constexpr const char* kWindowIcon = "icons/hicolor/128x128/apps/pelora-bingo.png";
    static constexpr const char* kFilesFolder = "pelora-bingo";

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // The render device was lost and made again (the surface of a returning app): posts
    // "event_come_to_foreground" once. No second application object is made.
    void onRenderDeviceReset();

    // The desktop shell's exit question, in the game's own two-button dialog over the
    // running scene: "Quit" answers true, "Cancel" and the close button false. The record
    // is saved before the dialog shows. Without a running scene the answer is false at once.
    void askToQuit(const std::string& message, std::function<void(bool)> answer);

    // Copies name from the cache folder into the data folder unless it is absent there or
    // already present in both. The source is never deleted.
    bool migrateDataFileFromCache2DocIfNeeded(const std::string& name);

    // The dialog priority counter and the round flag live in UiServices, where every
    // screen reaches them; these forward.
    int getHanlderPriority() const { return UiServices::get().getHanlderPriority(); }
    void addHanlderPriority() { UiServices::get().addHanlderPriority(); }
    void reduceHanlderPriority() { UiServices::get().reduceHanlderPriority(); }

    virtual bool getIsPlayingGame() const { return UiServices::get().getIsPlayingGame(); }
    virtual void setIsPlayingGame(bool v) { UiServices::get().setIsPlayingGame(v); }
    void setMutipleTouchEnabled(bool v) { UiServices::get().setMutipleTouchEnabled(v); }
    bool isIpad() const { return iPadFlag_ || iPadHDFlag_; }
    bool isLongiPhone() const { return isLongiPhone_; }

    void playGameEffcet(const std::string& file);
    void unloadEffect(const std::string& file);
    void playBackgroundMusicHome();
    void playBackgroundMusicGame();

    // The design size for a frame of w x h pixels (the launch arithmetic): 568 points wide,
    // or 320 points high, whichever keeps the whole frame filled. A portrait frame gets the
    // landscape design of the same frame turned.
    static eng::Size designSizeForFrame(float w, float h);
    // The bars beside the design area when the window's shape has changed since launch.
    static constexpr eng::Color4B kBarColor{20, 12, 40, 255};

    // Forgets the launch so tests can launch again.
    static void purgeForTests();

private:
    GameApp() = default;
    void playBackgroundMusic(const char* file);
    // Hands the screens' seams (sounds, scene switches) their application side.
    void fillScreenSeams();

    struct QuitAnswer;
    std::unique_ptr<QuitAnswer> quitAnswer_;
    eng::RefPtr<MyKeypadDelegate> keypad_;
    bool isLongiPhone_ = false;
    bool iPadFlag_ = false;
    bool iPadHDFlag_ = false;
    bool launched_ = false;
};
