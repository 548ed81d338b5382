// A called number walks every simulated card; in a 200-card room that happens every six
// seconds for the whole round, so it must not allocate. Counts operator new in this test
// program while a round's calls run.
// This file's operator new and delete are malloc and free; gcc, seeing them inlined, takes
// them for a mismatched pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "RoomTestSupport.h"
#include "engine/core/Random.h"
#include "round/RandomNum.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

class RoomAllocationTest : public roomtest::RoomFixture {};

TEST_F(RoomAllocationTest, CallingNumbersAndRunningTheTimerAllocatesNothing) {
    eng::seedRandom(77);
    Room* room = makeRoom(200, 4, 40);
    eng::RefPtr<RandomNum> caller(RandomNum::create(1));
    caller->gameNumsWithPlayerCornerNums(human_->getPlayerCornerNums());
    // The test's own listener records into these; it must not be what allocates.
    listener_->announced.reserve(200);
    listener_->stops.reserve(4);
    int bingosSeen = 0;
    for (int n = caller->getANum(); n > 0; n = caller->getANum()) {
        g_allocations = 0;
        g_counting = true;
        room->roomGetANewNum(n);
        for (int f = 0; f < 360; ++f) room->update(1.0f / 60);  // the six seconds to the next call
        g_counting = false;
        EXPECT_EQ(g_allocations.load(), 0) << "call of " << n;
        bingosSeen = room->getCurBingoNum();
    }
    EXPECT_EQ(bingosSeen, 40) << "the round went all the way to its last bingo";
    EXPECT_EQ(listener_->stops.size(), 1u);
}

}  // namespace
