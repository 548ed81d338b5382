// The game's start as a player meets it: each iteration execs a new pelora-bingo process
// (cold: dynamic linking, SDL, the data files, the sheets, the settings, the player
// record saved by an earlier run, the first scene) and times it to its first shown frame,
// which the process signals down a pipe named in ENGINE_FIRST_FRAME_FD. Headless always;
// the window needs a display (DISPLAY or WAYLAND_DISPLAY: run under xvfb-run for one) and
// is said to be skipped without one. The two kinds alternate, launch by launch, so that a
// machine's load falls on both alike. Prints the median of each against the 150 ms aim,
// and, in this process, the share the launch sheets take of the launch proper.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/ResManager.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/BenchMain.h"
#include "engine/backends/headless/HeadlessApplication.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/io/FileUtils.h"

namespace {

constexpr double kAimMs = 150;

std::string g_game;     // the game binary beside this one
std::string g_dataDir;  // holds the record the first run saved

// Starts the game and answers the milliseconds from fork to its first frame, or a
// negative number when it showed none. A window is closed (SIGTERM) once it has shown one.
double execToFirstFrame(bool headless) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    auto t0 = bench::Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        setenv("ENGINE_FIRST_FRAME_FD", std::to_string(pipeFds[1]).c_str(), 1);
        std::vector<std::string> args = {g_game, "--data-dir", g_dataDir};
        if (headless) args.insert(args.end(), {"--headless", "--seconds", "0"});
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int devnull = ::open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, 1);
            dup2(devnull, 2);
        }
        execv(g_game.c_str(), argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    char byte = 0;
    ssize_t got = read(pipeFds[0], &byte, 1);
    double ms = bench::milliseconds(bench::Clock::now() - t0);
    close(pipeFds[0]);
    if (pid > 0 && !headless) kill(pid, SIGTERM);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    return got == 1 ? ms : -1;
}

constexpr int kLaunches = 15;  // of each kind

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// In this process: the launch proper (applicationDidFinishLaunching and one frame) and the
// launch sheets alone, each from nothing loaded.
struct InProcess {
    double launchMs = 0;
    double sheetsMs = 0;
};

InProcess launchInProcess() {
    InProcess r;
    eng::HeadlessApplication app;
    std::string error;
    if (!app.open(&error)) return r;
    auto t0 = bench::Clock::now();
    GameApp::sharedGameApp()->applicationDidFinishLaunching();
    app.stepFrame();
    r.launchMs = bench::milliseconds(bench::Clock::now() - t0);
    eng::ResetRegistry::resetAll();
    auto t1 = bench::Clock::now();
    ResManager::sharedResManager()->loadGlobalResources();
    r.sheetsMs = bench::milliseconds(bench::Clock::now() - t1);
    eng::ResetRegistry::resetAll();
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    eng::setLogSink([](const std::string&) {});
    std::error_code ec;
    g_game = (std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "pelora-bingo").string();
    if (ec || !std::filesystem::exists(g_game)) {
        std::fprintf(stderr, "no pelora-bingo beside this benchmark\n");
        return 1;
    }
    auto dir = std::filesystem::temp_directory_path() / ("pelora-bench-launch-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    g_dataDir = dir.string();
    // The first run writes the record every later one loads.
    execToFirstFrame(true);

    benchsupport::initialize(&argc, argv);
    const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    std::vector<double> headless, window;
    bool failed = false;
    for (int i = 0; i < kLaunches && !failed; ++i) {
        const double h = execToFirstFrame(true);
        const double w = display ? execToFirstFrame(false) : 0;
        failed = h < 0 || w < 0;
        headless.push_back(h);
        if (display) window.push_back(w);
    }
    if (failed) {
        std::fprintf(stderr, "the game showed no frame\n");
        return 1;
    }
    auto line = [](const char* side, const std::vector<double>& ms) {
        const double m = median(ms);
        std::printf(
            "exec to first frame, %s: median of %zu %.1f ms (fastest %.1f); ratio / aim %.2f (aim <= %.0f ms)\n", side,
            ms.size(), m, *std::min_element(ms.begin(), ms.end()), m / kAimMs, kAimMs);
    };
    line("headless", headless);
    if (display) {
        line("window", window);
    } else {
        std::printf(
            "exec to first frame, window: skipped, no display (DISPLAY or WAYLAND_DISPLAY; run under "
            "xvfb-run)\n");
    }
    eng::FileUtils::getInstance().setWritablePath(g_dataDir);
    eng::FileUtils::getInstance().setCachePath(g_dataDir + "/cache");
    InProcess in = launchInProcess();
    std::printf("in this process: the launch to its first frame %.1f ms, the launch sheets alone %.1f ms\n",
                in.launchMs, in.sheetsMs);
    benchmark::Shutdown();
    std::filesystem::remove_all(dir, ec);
    return 0;
}
