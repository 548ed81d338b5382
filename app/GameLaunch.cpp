#include "app/GameLaunch.h"

#include <cstdio>
#include <cstdlib>

#include "app/AutoplayLaunch.h"
#include "app/GameApp.h"
#include "app/InputSession.h"
#include "app/RunWindow.h"
#include "app/ShellWiring.h"
#include "data/DataFolderTargets.h"
#include "data/ProfileBackup.h"
#include "data/SaveStore.h"
#include "engine/backends/Application.h"
#include "engine/backends/headless/HeadlessApplication.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/BackgroundWriter.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SettingsStore.h"
#include "platform/DesktopShell.h"
#include "platform/RunOptions.h"

#ifdef __EMSCRIPTEN__
#include "engine/backends/web/WebStorage.h"
#endif

namespace {

constexpr const char* kProgram = "pelora-bingo";

void sayError(const std::string& error) { std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str()); }

// The data folder and the resources. false when the resources cannot be found.
bool chooseFolders(RunOptions& options) {
    auto& files = eng::FileUtils::getInstance();
    files.setApplicationFolder(GameApp::kFilesFolder);
#ifdef __EMSCRIPTEN__
    // The page preloads resources/ there; a page has no headless mode.
    files.setResourceRoots({"/resources"});
    options.headless = false;
#endif
    if (!options.dataDir.empty()) {
        // A second profile keeps its own cache too, so the launch never copies another
        // profile's old files into it.
        files.setWritablePath(options.dataDir);
        files.setCachePath(files.getWritablePath() + "cache");
    }
    if (!files.getResourceRoots().empty()) return true;
    sayError(
        "cannot find the game's resources (resources/ beside the program, or "
        "../share/games/pelora-bingo/resources)");
    return false;
}

int copyProfile(const RunOptions& options) {
    std::string message;
    bool ok = options.exportProfile.empty() ? ProfileBackup::importFrom(options.importProfile, message)
                                            : ProfileBackup::exportTo(options.exportProfile, message);
    std::fprintf(ok ? stdout : stderr, "%s: %s\n", kProgram, message.c_str());
    return ok ? 0 : 1;
}

bool prepareSession(const RunOptions& options, InputSession& session, std::string& error) {
    if (!options.record.empty()) {
        // What the launch would copy in from the cache goes in first, so that the recording
        // starts from the profile the game plays.
        for (const char* name : {eng::SettingsStore::kFileName, SaveStore::kFileName})
            GameApp::sharedGameApp()->migrateDataFileFromCache2DocIfNeeded(name);
        return session.prepareRecord(options.record, options.seed, error);
    }
    if (!options.replay.empty()) return session.prepareReplay(options.replay, options.dataDir, error);
    return true;
}

}  // namespace

int launchGame(const std::vector<std::string>& args) {
    std::string error;
    auto options = parseRunOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "%s: %s\n%s", kProgram, error.c_str(), runOptionsUsage(kProgram).c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s", runOptionsUsage(kProgram).c_str());
        return 0;
    }
    if (options->version) {
        std::printf("%s %s\n", kProgram, kPeloraVersion);
        return 0;
    }
    if (!eng::setLogLevelFromEnvironment()) {
        std::fprintf(stderr, "%s: PELORA_LOG is \"debug\" or \"warning\", not \"%s\"; ignored\n", kProgram,
                     std::getenv("PELORA_LOG"));
    }
    if (options->verbose) eng::setLogLevel(eng::LogLevel::Debug);
    if (options->seed) eng::seedRandom(*options->seed);
    if (!chooseFolders(*options)) return 1;
    if (std::string refused = DataFolderTargets::refusal({{"--record", options->record},
                                                          {"--export-profile", options->exportProfile},
                                                          {"--screenshot", options->screenshot}});
        !refused.empty()) {
        sayError(refused);
        return 2;
    }
    if (!options->exportProfile.empty() || !options->importProfile.empty()) return copyProfile(*options);

#ifdef __EMSCRIPTEN__
    // In a browser run() hands the frames to the page and this stack is reused after it:
    // what the frames use must outlive this frame.
    static InputSession session;
    static DesktopShell shell;
    static AutoplayLaunch autoplay;
#else
    InputSession session;
#endif
    if (!prepareSession(*options, session, error)) {
        sayError(error);
        return 1;
    }
    RunWindow run = RunWindow::make(*options, session);
#ifndef __EMSCRIPTEN__
    // Declared after the run, so they go before it: the autoplayer's nodes are released
    // while the director still stands.
    DesktopShell shell;
    AutoplayLaunch autoplay;
#endif
    if (!run.app->open(&error)) {
        sayError(error);
        return 1;
    }
#ifndef __EMSCRIPTEN__
    // No frame waits on the disk; everything is written before the program ends.
    eng::BackgroundWriter::start();
    struct StopWriter {
        ~StopWriter() { eng::BackgroundWriter::stop(); }
    } stopWriter;
#endif
    session.start(run.headless != nullptr);
#ifdef __EMSCRIPTEN__
    eng::WebStorage::persistEachWrite();
#endif
    wireShell(shell, run);
    GameApp::sharedGameApp()->applicationDidFinishLaunching();
    // The house video network is ready once the game is: its first videos load at once.
    shell.getVideos().announce();
    if (!autoplay.start(*options, session.isRecording(), run.headless != nullptr, error)) {
        sayError(error);
        return 2;
    }
    int rc = autoplay.finish(run.app->run());
#ifndef __EMSCRIPTEN__
    // The recording's digests and the screenshot read what the game wrote.
    eng::BackgroundWriter::stop();
#endif
    if (run.headless && !options->screenshot.empty() && !run.headless->saveScreenshot(options->screenshot)) rc = 1;
    if (session.isRecording() || session.isReplaying()) {
        std::string message;
        bool same = session.finish(message);
        std::fprintf(same ? stdout : stderr, "%s: %s\n", kProgram, message.c_str());
        if (!same) rc = 1;
    }
    unwireShell();
    return rc;
}
