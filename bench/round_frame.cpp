// A whole round of four cards in a room of 200, frame by frame as the game runs it: the
// start countdown, a call every 6 s, a player who daubs each called number soon after it
// comes and claims every bingo, the room's own bingos, until the round is over. Update (events,
// schedules, actions) and drawing are timed apart; prints the worst and median frame of
// each as a share of the 16.7 ms frame (target: update <= 0.5 ms), and the operator new
// calls of steady frames (target 0; malloc called straight, as SDL does, is not counted):
// those more than a second after anything was
// called, daubed, claimed, announced or made ready, whose animations have then settled.
//
// Update is timed by the thread's CPU time, which a loaded machine does not inflate with
// the time other processes run, and also by the wall clock, which counts the waits for
// the disk: a claim pays its bingo into the balances, which are written to disk at once.
// The frames that write a file are shown apart.
//
// For instruction counts, which stay repeatable under any load, run it under callgrind:
//     valgrind --tool=callgrind build/bench/bench_round_frame
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ResManager.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/BenchMain.h"
#include "bench/support/HeadlessTarget.h"
#include "data/DataManager.h"
#include "data/GameData.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/ReleasePool.h"
#include "engine/core/Scene.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "play/CardLayer.h"
#include "play/GameCell.h"
#include "play/GameLayer.h"
#include "play/GenPowerUpLayer.h"
#include "round/Card.h"
#include "round/Player.h"
#include "round/Room.h"

namespace {

constexpr float kFrame = 1.0f / 60;
// The player's reaction: a called number is daubed this many frames after it comes.
constexpr int kReactionFrames = 24;

// Frames within this many of an event still play the animations it set off (a ball rolling
// in, the count of bingos left turning over).
constexpr int kSettleFrames = 60;

struct FrameStats {
    std::vector<double> updateMs, updateCpuMs, drawMs;
    // The frames that wrote a file, and all the others.
    std::vector<double> writingMs, writingCpuMs, otherMs, otherCpuMs;
    long filesWritten = 0;
    long steadyFrames = 0, steadyAllocations = 0, steadyFramesAllocating = 0;
    int calls = 0, bingos = 0;
};

long g_filesWritten = 0;

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
double worst(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

struct Hand {
    bool daubed = false, claimed = false;
};

// The player's hand: one daub a frame on each card once the reaction time has passed, and
// a claim as soon as a card holds a pattern.
Hand play(GameLayer* layer, int framesSinceCall) {
    Hand hand;
    for (CardLayer* card : layer->getCards()) {
        if (card->getCurState() != CardPlaying) continue;
        if (card->getCurCard()->hasWinPattern() != 0) {
            card->onTouchBingoButton(nullptr);
            hand.claimed = true;
            continue;
        }
        if (framesSinceCall < kReactionFrames) continue;
        for (GameCell* cell : card->getCellsArr()) {
            if (!cell->getIsValidDoub() && layer->isNumCalled(cell->getMyNum())) {
                cell->cellBeTouched(nullptr);
                hand.daubed = true;
                break;
            }
        }
    }
    return hand;
}

FrameStats playRound() {
    eng::Director* d = eng::Director::getInstance();
    eng::seedRandom(75);
    eng::Scene* scene = eng::Scene::create();
    GameLayer* layer = GameLayer::createWithTheme(DataManager::sharedDataManager()->getMyData()->getThemeByIndex(1));
    layer->setRoomCardCount(200);
    scene->addChild(layer);
    if (!d->getRunningScene()) d->runWithScene(scene);
    else d->replaceScene(scene);
    d->step(0);
    d->setDrawingEnabled(false);  // each frame is drawn apart, to time it apart
    layer->loadCards(4, 1);
    layer->afterShowBuyCard();
    layer->showCardsAction();

    FrameStats stats;
    int lastCalls = 0, lastBingos = 0, sinceCall = 0, sinceEvent = 0;
    RoomState lastRoomState = RoomRunning;
    const Player* lastAnnounced = nullptr;
    MeterState lastMeter = layer->getPuGener()->getCurState();
    const double end = 500;  // more than 75 calls
    double overAt = -1;
    while (d->getTotalTime() < end && (overAt < 0 || d->getTotalTime() < overAt + GameLayer::kGameOverDelay + 0.5)) {
        const long allocationsBefore = bench::allocationCount();
        const long writesBefore = g_filesWritten;
        const double cpu0 = bench::threadCpuMilliseconds();
        auto t0 = bench::Clock::now();
        const Hand hand = layer->getCurGameState() == GamePlaying ? play(layer, sinceCall) : Hand{};
        d->step(kFrame);
        auto t1 = bench::Clock::now();
        const double cpu1 = bench::threadCpuMilliseconds();
        d->drawScene();
        auto t2 = bench::Clock::now();
        const long allocations = bench::allocationCount() - allocationsBefore;

        const double updateMs = bench::milliseconds(t1 - t0), updateCpuMs = cpu1 - cpu0;
        stats.updateMs.push_back(updateMs);
        stats.updateCpuMs.push_back(updateCpuMs);
        stats.drawMs.push_back(bench::milliseconds(t2 - t1));
        const bool wrote = g_filesWritten != writesBefore;
        (wrote ? stats.writingMs : stats.otherMs).push_back(updateMs);
        (wrote ? stats.writingCpuMs : stats.otherCpuMs).push_back(updateCpuMs);
        stats.filesWritten += g_filesWritten - writesBefore;
        const int calls = layer->getCalledCount();
        Room* room = layer->getMyRoom();
        const int bingos = room->getCurBingoNum();
        const MeterState meter = layer->getPuGener()->getCurState();
        // A player's bingo is announced when the room's pause after it ends.
        const bool announced = room->getCurState() != lastRoomState || room->getCurBingoedPlayer() != lastAnnounced;
        const bool event = hand.daubed || hand.claimed || calls != lastCalls || bingos != lastBingos || announced ||
                           meter != lastMeter;
        lastRoomState = room->getCurState();
        lastAnnounced = room->getCurBingoedPlayer();
        lastMeter = meter;
        sinceCall = calls != lastCalls ? 0 : sinceCall + 1;
        sinceEvent = event ? 0 : sinceEvent + 1;
        if (calls > 0 && overAt < 0 && sinceEvent > kSettleFrames) {
            ++stats.steadyFrames;
            stats.steadyAllocations += allocations;
            if (allocations > 0) ++stats.steadyFramesAllocating;
        }
        lastCalls = calls;
        lastBingos = bingos;
        if (overAt < 0 && layer->getCurGameState() != GamePlaying) overAt = d->getTotalTime();
    }
    d->setDrawingEnabled(true);
    stats.calls = layer->getCalledCount();
    stats.bingos = layer->getMyRoom()->getCurBingoNum();
    return stats;
}

FrameStats g_stats;

void BM_RoundFrames(benchmark::State& state) {
    for (auto _ : state) g_stats = playRound();
    state.counters["frames"] = static_cast<double>(g_stats.updateMs.size());
    state.counters["calls"] = g_stats.calls;
    state.counters["bingos"] = g_stats.bingos;
}
BENCHMARK(BM_RoundFrames)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    eng::setLogSink([](const std::string&) {});
    auto dir = std::filesystem::temp_directory_path() / ("pelora-bench-round-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    eng::FileUtils::getInstance().setWritablePath(dir.string());
    eng::FileUtils::getInstance().setCachePath((dir / "cache").string());
    eng::setWriteObserver([](const std::string&) { ++g_filesWritten; });
    bench::HeadlessTarget target;
    if (!target.renderer) return 1;
    eng::Director* d = eng::Director::getInstance();
    d->setDesignResolutionSize(568, 320, eng::ResolutionPolicy::NoBorder);
    d->setContentScaleFactor(2);
    for (const char* sheet : {"UIOthers.plist", "ShopAndPowerUp.plist", "GameLayer.plist", "HomeLayer.plist"})
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
    // The sounds are loaded before any round, as the game does at launch.
    ResManager::sharedResManager()->loadBingoSoundEffect();

    benchsupport::initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const FrameStats& s = g_stats;
    const double worstCpu = worst(s.updateCpuMs);
    const double steadyRate =
        s.steadyFrames ? static_cast<double>(s.steadyAllocations) / static_cast<double>(s.steadyFrames) : 0;
    auto share = [](double ms) { return ms / bench::kFrameMs; };
    std::printf("round of 4 cards, room of 200: %zu frames, %d calls, %d bingos\n", s.updateMs.size(), s.calls,
                s.bingos);
    std::printf(
        "update, CPU time:  worst %.3f ms (%.3f of the %.1f ms frame), median %.4f ms (%.4f); "
        "target <= 0.5 ms: %s\n",
        worstCpu, share(worstCpu), bench::kFrameMs, median(s.updateCpuMs), share(median(s.updateCpuMs)),
        worstCpu <= 0.5 ? "met" : "missed");
    std::printf("update, wall time: worst %.3f ms (%.3f of the frame), median %.4f ms (%.4f)\n", worst(s.updateMs),
                share(worst(s.updateMs)), median(s.updateMs), share(median(s.updateMs)));
    std::printf(
        "  %zu frames writing %ld files (a claim's pay goes to disk at once): worst %.3f ms wall, %.3f ms CPU\n",
        s.writingMs.size(), s.filesWritten, worst(s.writingMs), worst(s.writingCpuMs));
    std::printf("  every other frame: worst %.3f ms wall (%.3f of the frame), %.3f ms CPU\n", worst(s.otherMs),
                share(worst(s.otherMs)), worst(s.otherCpuMs));
    std::printf("draw:   worst %.3f ms (%.3f of the frame), median %.3f ms (%.4f)\n", worst(s.drawMs),
                share(worst(s.drawMs)), median(s.drawMs), share(median(s.drawMs)));
    std::printf(
        "steady frames: %ld, operator new calls %ld (%.3f a frame; target 0: %s; malloc not counted), "
        "frames calling it %ld\n",
        s.steadyFrames, s.steadyAllocations, steadyRate, s.steadyAllocations == 0 ? "met" : "missed",
        s.steadyFramesAllocating);
    benchmark::Shutdown();
    d->reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}
