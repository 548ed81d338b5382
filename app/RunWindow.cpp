/*
 * Turns the run's options and the input session into an application object, headless or SDL. Each
 * branch fills a config, builds the application from it, notes a typed raw pointer and then moves
 * ownership into app, so that pointer is good only as long as app lives.
 */
#include "app/RunWindow.h"

#include "app/GameApp.h"
#include "app/InputSession.h"
#include "engine/backends/headless/HeadlessApplication.h"
#include "engine/backends/sdl/SdlApplication.h"
#include "engine/io/SettingsStore.h"
#include "platform/RunOptions.h"
#include "ui/WindowSettings.h"

RunWindow RunWindow::make(const RunOptions& options, const InputSession& session) {
    RunWindow run;
    if (options.headless) {
        // A given --seconds wins: 5 stays 5 even for autoplay or a replay. Without it those two
        // get 1e9, and a plain headless run gets 0.
        eng::HeadlessApplication::Config c;
        // Autoplay runs until its last round unless --seconds caps it; a replay to its end.
        c.seconds = options.seconds.value_or(options.autoplay || session.isReplaying() ? 1e9 : 0);
        if (session.isReplaying()) {
            c.widthPixels = session.getFrameWidth();
            c.heightPixels = session.getFrameHeight();
        }
        auto h = std::make_unique<eng::HeadlessApplication>(c);
        run.headless = h.get();
        run.app = std::move(h);
        return run;
    }
    eng::SdlApplication::Config c;
    c.title = GameApp::kWindowTitle;
    c.icon = GameApp::kWindowIcon;
    // The settings file must be in place before the store first reads it.
    GameApp::sharedGameApp()->migrateDataFileFromCache2DocIfNeeded(eng::SettingsStore::kFileName);
    c.placement = WindowSettings::load();
    c.fixedStep = session.isRecording() || session.isReplaying();
    if (session.isReplaying()) {
        // Discards the placement just loaded, so the player's saved window cannot change a
        // replay's frame size.
        c.placement = {};
        c.placement.width = session.getFrameWidth();
        c.placement.height = session.getFrameHeight();
        c.fixedSize = true;
    }
    auto w = std::make_unique<eng::SdlApplication>(c);
    run.window = w.get();
    run.app = std::move(w);
    return run;
}
