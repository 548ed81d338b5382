// The desktop shell's run mode: choose a window or a headless run, then hand over to the game.
// Built for a browser, the page's canvas is the window and the player's files live in the
// browser's storage.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/InputSession.h"
#include "data/DataManager.h"
#include "data/GameData.h"
#include "data/GameTheme.h"
#include "data/DataFolderTargets.h"
#include "data/ProfileBackup.h"
#include "data/SaveStore.h"
#include "engine/backends/headless/HeadlessApplication.h"
#include "engine/backends/sdl/SdlApplication.h"
#include "engine/backends/sdl/SdlUrlOpener.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SettingsStore.h"
#include "engine/shell/Shell.h"
#include "engine/shell/UrlOpener.h"
#include "platform/DesktopShell.h"
#include "platform/RunOptions.h"
#include "play/AutoPlayer.h"
#include "ui/WindowSettings.h"

#ifdef __EMSCRIPTEN__
#include "engine/backends/web/WebStorage.h"
#endif

namespace {

// The city autoplay was asked for, when it is open; otherwise a line that says why not.
bool autoplayCityIsOpen(int city, std::string& error) {
    GameData* data = DataManager::sharedDataManager()->getMyData();
    GameTheme* theme = data->getThemeByIndex(city);
    if (theme && !theme->getIsLocked()) return true;
    std::string open;
    for (int i = 1; i <= GameData::kThemeCount; ++i) {
        GameTheme* t = data->getThemeByIndex(i);
        if (t && !t->getIsLocked()) open += (open.empty() ? "" : ", ") + std::to_string(i);
    }
    error = "--city " + std::to_string(city) + ": that city is locked (open: " + open + ")";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = parseRunOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "pelora-bingo: %s\n%s", error.c_str(), runOptionsUsage("pelora-bingo").c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s", runOptionsUsage("pelora-bingo").c_str());
        return 0;
    }
    if (!eng::setLogLevelFromEnvironment()) {
        std::fprintf(stderr, "pelora-bingo: PELORA_LOG is \"debug\" or \"warning\"; ignored\n");
    }
    if (options->verbose) eng::setLogLevel(eng::LogLevel::Debug);
    if (options->seed) eng::seedRandom(*options->seed);
    auto& files = eng::FileUtils::getInstance();
    files.setApplicationFolder(GameApp::kFilesFolder);
#ifdef __EMSCRIPTEN__
    // The page preloads resources/ there; a page has no headless mode.
    files.setResourceRoots({"/resources"});
    options->headless = false;
#endif
    if (!options->dataDir.empty()) {
        // A second profile keeps its own cache too, so the launch never copies another
        // profile's old files into it.
        files.setWritablePath(options->dataDir);
        files.setCachePath(files.getWritablePath() + "cache");
    }

    if (files.getResourceRoots().empty()) {
        std::fprintf(stderr, "pelora-bingo: cannot find the game's resources (resources/ beside the program, or "
                             "../share/pelora-bingo/resources)\n");
        return 1;
    }

    if (std::string refused = DataFolderTargets::refusal({{"--record", options->record},
                                                           {"--export-profile", options->exportProfile},
                                                           {"--screenshot", options->screenshot}});
        !refused.empty()) {
        std::fprintf(stderr, "pelora-bingo: %s\n", refused.c_str());
        return 2;
    }
    if (!options->exportProfile.empty() || !options->importProfile.empty()) {
        std::string message;
        bool ok = options->exportProfile.empty() ? ProfileBackup::importFrom(options->importProfile, message)
                                                 : ProfileBackup::exportTo(options->exportProfile, message);
        std::fprintf(ok ? stdout : stderr, "pelora-bingo: %s\n", message.c_str());
        return ok ? 0 : 1;
    }

#ifdef __EMSCRIPTEN__
    // In a browser run() hands the frames to the page and main's stack is reused after it:
    // what the frames use must outlive main's frame.
    static InputSession session;
#else
    InputSession session;
#endif
    if (!options->record.empty()) {
        // What the launch would copy in from the cache goes in first, so that the recording
        // starts from the profile the game plays.
        for (const char* name : {eng::SettingsStore::kFileName, SaveStore::kFileName})
            GameApp::sharedGameApp()->migrateDataFileFromCache2DocIfNeeded(name);
        if (!session.prepareRecord(options->record, options->seed, error)) {
            std::fprintf(stderr, "pelora-bingo: %s\n", error.c_str());
            return 1;
        }
    } else if (!options->replay.empty() && !session.prepareReplay(options->replay, options->dataDir, error)) {
        std::fprintf(stderr, "pelora-bingo: %s\n", error.c_str());
        return 1;
    }

    std::unique_ptr<eng::Application> app;
    eng::HeadlessApplication* headless = nullptr;
    eng::SdlApplication* window = nullptr;
    if (options->headless) {
        eng::HeadlessApplication::Config c;
        // Autoplay runs until its last round unless --seconds caps it; a replay to its end.
        c.seconds = options->seconds.value_or(options->autoplay || session.isReplaying() ? 1e9 : 0);
        if (session.isReplaying()) {
            c.widthPixels = session.getFrameWidth();
            c.heightPixels = session.getFrameHeight();
        }
        auto h = std::make_unique<eng::HeadlessApplication>(c);
        headless = h.get();
        app = std::move(h);
    } else {
        eng::SdlApplication::Config c;
        c.title = GameApp::kWindowTitle;
        c.icon = GameApp::kWindowIcon;
        // The settings file must be in place before the store first reads it.
        GameApp::sharedGameApp()->migrateDataFileFromCache2DocIfNeeded(eng::SettingsStore::kFileName);
        c.placement = WindowSettings::load();
        c.fixedStep = session.isRecording() || session.isReplaying();
        if (session.isReplaying()) {
            c.placement = {};
            c.placement.width = session.getFrameWidth();
            c.placement.height = session.getFrameHeight();
            c.fixedSize = true;
        }
        auto w = std::make_unique<eng::SdlApplication>(c);
        window = w.get();
        app = std::move(w);
    }
    if (!app->open(&error)) {
        std::fprintf(stderr, "pelora-bingo: %s\n", error.c_str());
        return 1;
    }

    session.start(headless != nullptr);

#ifdef __EMSCRIPTEN__
    // Outlives main's frame, as the session does.
    static DesktopShell shell;
    eng::WebStorage::persistEachWrite();
#else
    DesktopShell shell;
#endif
    eng::setShellBridge(&shell);
    GameApp* game = GameApp::sharedGameApp();
    if (!headless) {
        // A page cannot be quit: there the back key is only logged. Elsewhere the exit
        // question is the game's own dialog; the record is saved before it shows.
#ifndef __EMSCRIPTEN__
        shell.setQuestion([game](const std::string& message, std::function<void(bool)> answer) {
            game->askToQuit(message, std::move(answer));
        });
#endif
        // Headless runs only log the links they would open.
        eng::setUrlOpener(eng::openUrlWithSdl);
        // Headless the house video is not shown: its script watches every video to the end.
        shell.getVideos().setPresented(true);
    }
    // Yes to the exit question: the quit callback below saves before the loop ends.
    shell.setQuitHandler([] { eng::Director::getInstance()->end(); });
    app->setQuitCallback([game, window] {
        if (window) WindowSettings::save(window->getPlacement());
        game->applicationDidEnterBackground();
    });
    app->setBackgroundCallback([game] { game->applicationDidEnterBackground(); });
    app->setForegroundCallback([game] { game->applicationWillEnterForeground(); });
    app->setRenderResetCallback([game] { game->onRenderDeviceReset(); });

    game->applicationDidFinishLaunching();
    // The house video network is ready once the game is: its first videos load at once.
    shell.getVideos().announce();
    eng::RefPtr<AutoPlayer> autoplay;
    if (options->autoplay) {
        if (!autoplayCityIsOpen(options->city, error)) {
            std::fprintf(stderr, "pelora-bingo: %s\n", error.c_str());
            return 2;
        }
        // Recorded, the hand plays through the input feed, so that the recording replays.
        autoplay = AutoPlayer::create(
            {*options->autoplay, options->autoplayCards, options->city, session.isRecording()});
        autoplay->setReport([](const AutoPlayer::RoundLine& line) {
            std::printf("%s\n", line.toString().c_str());
            std::fflush(stdout);
        });
        // A headless run checks state, not pixels: only the last frame is drawn, for
        // --screenshot.
        if (headless) eng::Director::getInstance()->setDrawingEnabled(false);
        autoplay->setFinished([](bool, const std::string&) {
            eng::Director::getInstance()->setDrawingEnabled(true);
            eng::Director::getInstance()->end();
        });
        autoplay->start();
    }
    int rc = app->run();
    if (autoplay && !autoplay->succeeded()) {
        if (autoplay->isFinished()) {
            std::fprintf(stderr, "pelora-bingo: autoplay: %s\n", autoplay->getFailure().c_str());
        } else {
            std::fprintf(stderr, "pelora-bingo: autoplay stopped after %d of %d rounds\n",
                         autoplay->getRoundsPlayed(), *options->autoplay);
        }
        rc = 1;
    }
    if (headless && !options->screenshot.empty() && !headless->saveScreenshot(options->screenshot)) rc = 1;
    if (session.isRecording() || session.isReplaying()) {
        std::string message;
        bool same = session.finish(message);
        std::fprintf(same ? stdout : stderr, "pelora-bingo: %s\n", message.c_str());
        if (!same) rc = 1;
    }
    eng::setShellBridge(nullptr);
    eng::setUrlOpener({});
    return rc;
}
