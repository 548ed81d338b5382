// What one called number costs the room: every simulated card looks the number up, daubs
// it and checks its patterns, and the bingo timer runs a frame. Rooms of 30, 100 and 200
// cards; the cost per card should not grow with the room (linear per call), and a call
// should allocate nothing. The 200-card cost is also set against the 16.7 ms frame.
// Also what dealing a room costs, round after round: its players and cards made (or
// taken back from the room before) and dealt, per card and in allocations.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/BenchMain.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "engine/core/ReleasePool.h"
#include "round/Card.h"
#include "round/Player.h"
#include "round/Room.h"
#include "round/VCard.h"
#include "round/VPlayer.h"
#include "ui/Utils.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// A room of `cards` cards whose bingos are never announced, so every call does the full
// walk; re-dealt after each 75 calls.
struct Bench {
    eng::RefPtr<Player> human;
    eng::RefPtr<Room> room;
    std::vector<int> order;
    size_t next = 0;

    explicit Bench(int cards) {
        eng::seedRandom(static_cast<uint64_t>(cards));
        human = Player::create(std::vector<Card*>{Card::create()}, "Me");
        room = Room::createWithCardCount(human, cards);
        room->setTotalBingoNum(1 << 30);
        order = Utils::mallocShuffledRange(1, 75);
        eng::ReleasePool::getInstance().drain();
    }
    void redeal() {
        room->dealAgain();
        room->setBingoedPlayerArr({});
        room->stopTimer();
        next = 0;
    }
    void call() {
        room->roomGetANewNum(order[next++]);
        room->update(kFrame);
    }
};

void BM_RoomCall(benchmark::State& state) {
    Bench b(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (b.next == b.order.size()) {
            state.PauseTiming();
            b.redeal();
            state.ResumeTiming();
        }
        b.call();
    }
    state.counters["cards"] = static_cast<double>(b.room->getTotalCardsNum());
    state.counters["ns_per_card"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * b.room->getTotalCardsNum(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoomCall)->Arg(30)->Arg(100)->Arg(200)->Unit(benchmark::kNanosecond);

// A new room each iteration, as each round makes one; the one before goes first.
void BM_RoomDeal(benchmark::State& state) {
    const int cards = static_cast<int>(state.range(0));
    eng::seedRandom(static_cast<uint64_t>(cards) + 1);
    eng::RefPtr<Player> human(Player::create(std::vector<Card*>{Card::create()}, "Me"));
    eng::ReleasePool::getInstance().drain();
    for (auto _ : state) {
        eng::RefPtr<Room> room(Room::createWithCardCount(human, cards));
        eng::ReleasePool::getInstance().drain();
        benchmark::DoNotOptimize(room.get());
        room->cleanup();  // unscheduled, as leaving the scene does, so that it can go
    }
    state.counters["ns_per_card"] = benchmark::Counter(static_cast<double>(state.iterations()) * cards,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoomDeal)->Arg(30)->Arg(200)->Unit(benchmark::kMicrosecond);

// Nanoseconds per call over whole rounds, and the allocations those calls made.
struct Measure {
    double nsPerCall;
    double allocationsPerCall;
};

Measure measure(int cards, int rounds) {
    Bench b(cards);
    double ns = 0;
    long allocations = 0;
    long calls = 0;
    for (int r = 0; r < rounds; ++r) {
        b.redeal();
        bench::AllocationScope round;
        auto t0 = bench::Clock::now();
        while (b.next < b.order.size()) b.call();
        ns += std::chrono::duration<double, std::nano>(bench::Clock::now() - t0).count();
        allocations += round.count();
        calls += 75;
    }
    return {ns / static_cast<double>(calls), static_cast<double>(allocations) / static_cast<double>(calls)};
}

// Microseconds and allocations to deal a room of `cards`, rooms made one after another.
Measure measureDeal(int cards, int rooms) {
    eng::RefPtr<Player> human(Player::create(std::vector<Card*>{Card::create()}, "Me"));
    for (int r = 0; r < 3; ++r) {  // the rooms before: players to take back
        eng::RefPtr<Room> warm(Room::createWithCardCount(human, cards));
        eng::ReleasePool::getInstance().drain();
        warm->cleanup();
    }
    double ns = 0;
    long allocations = 0;
    for (int r = 0; r < rooms; ++r) {
        bench::AllocationScope deal;
        auto t0 = bench::Clock::now();
        {
            eng::RefPtr<Room> room(Room::createWithCardCount(human, cards));
            eng::ReleasePool::getInstance().drain();
            room->cleanup();
        }
        eng::ReleasePool::getInstance().drain();
        ns += std::chrono::duration<double, std::nano>(bench::Clock::now() - t0).count();
        allocations += deal.count();
    }
    return {ns / rooms, static_cast<double>(allocations) / rooms};
}

void printSummary() {
    const int sizes[] = {30, 100, 200};
    Measure m[3];
    for (int i = 0; i < 3; ++i) m[i] = measure(sizes[i], 400);
    std::printf("\ncost of one called number (room walk + one timer frame):\n");
    for (int i = 0; i < 3; ++i)
        std::printf("  %3d cards: %8.0f ns per call, %5.1f ns per card, %.2f allocations per call\n", sizes[i],
                    m[i].nsPerCall, m[i].nsPerCall / sizes[i], m[i].allocationsPerCall);
    std::printf("per-card cost, 200 cards against 30: %.2f (1.00 = linear in room cards)\n",
                (m[2].nsPerCall / 200) / (m[0].nsPerCall / 30));
    std::printf("200-card call against a 16.7 ms frame: %.4f %%\n", m[2].nsPerCall / 16.667e6 * 100);
    std::printf("\ndealing a room (and closing the one before), round after round:\n");
    for (int cards : {30, 200}) {
        Measure d = measureDeal(cards, 400);
        std::printf("  %3d cards: %8.1f us per room, %5.1f ns per card, %.1f allocations per room\n", cards,
                    d.nsPerCall / 1000, d.nsPerCall / cards, d.allocationsPerCall);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchsupport::initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    printSummary();
    eng::Director::getInstance()->reset();
    benchmark::Shutdown();
    return 0;
}
