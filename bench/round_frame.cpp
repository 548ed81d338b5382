// A whole round of four cards in a room of 200, frame by frame as the game runs it: the
// start countdown, a call every 6 s, a player who daubs each called number soon after it
// comes and claims every bingo, the room's own bingos, until the round is over. Update (events,
// schedules, actions) and drawing are timed apart; prints the worst and median frame of
// each as a share of the 16.7 ms frame (target: update <= 0.5 ms), and the heap
// allocations of steady frames, those in which nothing is called, daubed, claimed or
// announced (target 0).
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
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "round/Card.h"
#include "round/Player.h"
#include "round/Room.h"
#include "round/screens/CardLayer.h"
#include "round/screens/GameCell.h"
#include "round/screens/GameLayer.h"

namespace {

constexpr float kFrame = 1.0f / 60;
// The player's reaction: a called number is daubed this many frames after it comes.
constexpr int kReactionFrames = 24;

struct FrameStats {
    std::vector<double> updateMs, drawMs;
    long steadyFrames = 0, steadyAllocations = 0, steadyFramesAllocating = 0;
    int calls = 0, bingos = 0;
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
double worst(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// The player's hand: one daub a frame on each card once the reaction time has passed, and
// a claim as soon as a card holds a pattern. Answers whether it touched anything.
bool play(GameLayer* layer, int framesSinceCall) {
    bool acted = false;
    for (CardLayer* card : layer->getCards()) {
        if (card->getCurState() != CardPlaying) continue;
        if (card->getCurCard()->hasWinPattern() != 0) {
            card->onTouchBingoButton(nullptr);
            acted = true;
            continue;
        }
        if (framesSinceCall < kReactionFrames) continue;
        for (GameCell* cell : card->getCellsArr()) {
            if (!cell->getIsValidDoub() && layer->isNumCalled(cell->getMyNum())) {
                cell->cellBeTouched(nullptr);
                acted = true;
                break;
            }
        }
    }
    return acted;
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
    int lastCalls = 0, lastBingos = 0, sinceCall = 0;
    RoomState lastRoomState = RoomRunning;
    const Player* lastAnnounced = nullptr;
    const double end = 500;  // more than 75 calls
    double overAt = -1;
    while (d->getTotalTime() < end && (overAt < 0 || d->getTotalTime() < overAt + GameLayer::kGameOverDelay + 0.5)) {
        const long allocationsBefore = bench::allocationCount();
        auto t0 = bench::Clock::now();
        const bool acted = layer->getCurGameState() == GamePlaying && play(layer, sinceCall);
        d->step(kFrame);
        auto t1 = bench::Clock::now();
        d->drawScene();
        auto t2 = bench::Clock::now();
        const long allocations = bench::allocationCount() - allocationsBefore;

        stats.updateMs.push_back(bench::milliseconds(t1 - t0));
        stats.drawMs.push_back(bench::milliseconds(t2 - t1));
        const int calls = layer->getCalledCount();
        Room* room = layer->getMyRoom();
        const int bingos = room->getCurBingoNum();
        // A player's bingo is announced when the room's pause after it ends.
        const bool announced = room->getCurState() != lastRoomState || room->getCurBingoedPlayer() != lastAnnounced;
        const bool event = acted || calls != lastCalls || bingos != lastBingos || announced;
        lastRoomState = room->getCurState();
        lastAnnounced = room->getCurBingoedPlayer();
        sinceCall = calls != lastCalls ? 0 : sinceCall + 1;
        // The first frames after an event still start the animations it set off.
        if (!event && calls > 0 && overAt < 0 && sinceCall > 60) {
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
    std::printf("round of 4 cards, room of 200: %zu frames, %d calls, %d bingos\n", s.updateMs.size(), s.calls,
                s.bingos);
    std::printf("update: worst %.3f ms (%.3f of the %.1f ms frame), median %.3f ms (%.4f); target <= 0.5 ms\n",
                worst(s.updateMs), worst(s.updateMs) / bench::kFrameMs, bench::kFrameMs, median(s.updateMs),
                median(s.updateMs) / bench::kFrameMs);
    std::printf("draw:   worst %.3f ms (%.3f of the frame), median %.3f ms (%.4f)\n", worst(s.drawMs),
                worst(s.drawMs) / bench::kFrameMs, median(s.drawMs), median(s.drawMs) / bench::kFrameMs);
    std::printf("steady frames: %ld, allocations %ld (%.3f a frame, target 0), frames allocating %ld\n",
                s.steadyFrames, s.steadyAllocations,
                s.steadyFrames ? static_cast<double>(s.steadyAllocations) / static_cast<double>(s.steadyFrames) : 0,
                s.steadyFramesAllocating);
    benchmark::Shutdown();
    d->reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}
