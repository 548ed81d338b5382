// pelora-sim: plays whole rounds headless and prints what they came to.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/GameTheme.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/io/FileUtils.h"
#include "platform/MemoryStoreInventory.h"
#include "platform/StoreInventory.h"
#include "sim/RoundSimulator.h"
#include "sim/SimArguments.h"
#include "sim/SimReport.h"

namespace {

// A private data folder for the simulated player's record, removed at exit.
class TempDataDir {
public:
    // mkdtemp writes the real name over the X's, so it needs the string's own writable buffer. If
    // it fails, path_ stays empty, and main checks for that.
    TempDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pelora-sim-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) path_ = made;
    }
    ~TempDataDir() {
        // With an error code remove_all reports a failure without throwing, which a destructor
        // must not do. An empty path means there is no folder to remove.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the same folder a second time, or while the other object still uses it.
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

// Returns 0 after a full run or the help text, 1 when the setup fails and 2 for bad arguments.
int main(int argc, char** argv) {
    std::string error;
    auto args = parseSimArguments(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!args) {
        std::fprintf(stderr, "pelora-sim: %s\n%s", error.c_str(), simUsage().c_str());
        return 2;
    }
    if (args->help) {
        std::fputs(simUsage().c_str(), stdout);
        return 0;
    }
    const SimOptions& opt = args->options;

    // Declared before the simulator, so it is destroyed after it and the folder outlives the
    // rounds.
    TempDataDir dataDir;
    if (dataDir.path().empty()) {
        std::fprintf(stderr, "pelora-sim: cannot make a temporary data folder\n");
        return 1;
    }
    eng::FileUtils::getInstance().setWritablePath(dataDir.path());
    StoreInventory::setInstance(std::make_unique<MemoryStoreInventory>());
    // Seeding comes before the scene, the record and the rounds, so that they draw their random
    // numbers from the given seed.
    if (args->seed) eng::seedRandom(*args->seed);

    auto* director = eng::Director::getInstance();
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    GameTheme* theme = DataManager::sharedDataManager()->getMyData()->getThemeByIndex(opt.theme);
    if (!theme) {
        std::fprintf(stderr, "pelora-sim: the player record has no city %d\n", opt.theme);
        return 1;
    }
    theme->unLockTheme();  // so that collection cells add their pieces as they would in play

    // One simulator plays all the rounds on the same shared player record, so what a round adds to
    // the record is still there in the next.
    RoundSimulator sim(opt, theme, scene);
    SimReport report(opt);
    auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < opt.rounds; ++r) report.add(sim.playRound());
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Guards against dividing by zero when the clock shows no time passed. 1000 rounds in 2.5
    // seconds give 400.
    double perSecond = seconds > 0 ? opt.rounds / seconds : 0;
    director->reset();

    // The report goes to stdout and errors go to stderr, so the output can be piped on its own.
    std::fputs(report.format(args->json, perSecond).c_str(), stdout);
    return 0;
}
