// The desktop shell's run mode: choose a window or a headless run, then hand over to the game.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/backends/headless/HeadlessApplication.h"
#include "engine/backends/sdl/SdlApplication.h"
#include "engine/backends/sdl/SdlMessageBox.h"
#include "engine/backends/sdl/SdlUrlOpener.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/shell/Shell.h"
#include "engine/shell/UrlOpener.h"
#include "platform/DesktopShell.h"
#include "platform/RunOptions.h"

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
    if (options->seed) eng::seedRandom(*options->seed);
    auto& files = eng::FileUtils::getInstance();
    files.setApplicationFolder(GameApp::kFilesFolder);
    if (!options->dataDir.empty()) {
        // A second profile keeps its own cache too, so the launch never copies another
        // profile's old files into it.
        files.setWritablePath(options->dataDir);
        files.setCachePath(files.getWritablePath() + "cache");
    }

    std::unique_ptr<eng::Application> app;
    eng::HeadlessApplication* headless = nullptr;
    if (options->headless) {
        eng::HeadlessApplication::Config c;
        c.seconds = options->seconds.value_or(0);
        auto h = std::make_unique<eng::HeadlessApplication>(c);
        headless = h.get();
        app = std::move(h);
    } else {
        eng::SdlApplication::Config c;
        c.title = GameApp::kWindowTitle;
        app = std::make_unique<eng::SdlApplication>(c);
    }
    if (!app->open(&error)) {
        std::fprintf(stderr, "pelora-bingo: %s\n", error.c_str());
        return 1;
    }

    DesktopShell shell;
    eng::setShellBridge(&shell);
    GameApp* game = GameApp::sharedGameApp();
    if (!headless) {
        shell.setQuestion(eng::askYesNo);
        // Headless runs only log the links they would open.
        eng::setUrlOpener(eng::openUrlWithSdl);
    }
    // Yes to the exit question: the quit callback below saves before the loop ends.
    shell.setQuitHandler([] { eng::Director::getInstance()->end(); });
    app->setQuitCallback([game] { game->applicationDidEnterBackground(); });
    app->setBackgroundCallback([game] { game->applicationDidEnterBackground(); });
    app->setForegroundCallback([game] { game->applicationWillEnterForeground(); });
    app->setRenderResetCallback([game] { game->onRenderDeviceReset(); });

    game->applicationDidFinishLaunching();
    int rc = app->run();
    if (headless && !options->screenshot.empty() && !headless->saveScreenshot(options->screenshot)) rc = 1;
    eng::setShellBridge(nullptr);
    eng::setUrlOpener({});
    return rc;
}
