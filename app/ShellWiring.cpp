#include "app/ShellWiring.h"

#include <functional>
#include <string>

#include "app/GameApp.h"
#include "app/RunWindow.h"
#include "engine/backends/sdl/SdlApplication.h"
#include "engine/backends/sdl/SdlUrlOpener.h"
#include "engine/core/Director.h"
#include "engine/shell/Shell.h"
#include "engine/shell/UrlOpener.h"
#include "platform/DesktopShell.h"
#include "ui/WindowSettings.h"

void wireShell(DesktopShell& shell, RunWindow& run) {
    eng::setShellBridge(&shell);
    GameApp* game = GameApp::sharedGameApp();
    if (!run.headless) {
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
    eng::SdlApplication* window = run.window;
    run.app->setQuitCallback([game, window] {
        if (window) WindowSettings::save(window->getPlacement());
        game->applicationDidEnterBackground();
    });
    run.app->setBackgroundCallback([game] { game->applicationDidEnterBackground(); });
    run.app->setForegroundCallback([game] { game->applicationWillEnterForeground(); });
    run.app->setRenderResetCallback([game] { game->onRenderDeviceReset(); });
}

void unwireShell() {
    eng::setShellBridge(nullptr);
    eng::setUrlOpener({});
}
