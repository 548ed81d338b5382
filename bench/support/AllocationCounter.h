#pragma once
// What every benchmark program shares: a count of heap allocations, made by replacing the
// global operator new and delete, and the clock and reporter that turn runs into the ratio
// each program prints.
//
// The replacement operators are ordinary (not inline) definitions, as the language requires
// of them. That is sound here because every benchmark is a program of exactly one
// translation unit (bench/<name>.cpp becomes bench_<name>): include this header from that
// one file only. A second .cpp of the same program including it would not link.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#include <time.h>

#include "bench/support/BenchMain.h"

// The replacements pair malloc with free; GCC, seeing them inlined into new/delete pairs
// elsewhere in the file, would call every one of those pairs mismatched.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace bench {

inline std::atomic<long> g_allocations{0};

// Heap allocations made through operator new so far in this program.
inline long allocationCount() { return g_allocations.load(std::memory_order_relaxed); }

// Allocations made since construction.
class AllocationScope {
public:
    AllocationScope() : start_(allocationCount()) {}
    long count() const { return allocationCount() - start_; }

private:
    long start_;
};

inline void* countedAlloc(std::size_t n) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}

inline void* countedAlignedAlloc(std::size_t n, std::align_val_t a) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    auto align = static_cast<std::size_t>(a);
    // aligned_alloc wants a size that is a multiple of the alignment.
    std::size_t size = (n ? n : 1) + align - 1;
    return std::aligned_alloc(align, size - size % align);
}

using Clock = std::chrono::steady_clock;

// The frame of a 60 Hz display.
constexpr double kFrameMs = 1000.0 / 60.0;

inline double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The CPU time this thread has used, in milliseconds. Unlike the wall clock it leaves out
// the time the thread waits: for the disk, or while other processes have the processor.
inline double threadCpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Average microseconds of `frame(i)` over `frames` calls.
template <class F>
double microsecondsPerFrame(int frames, F&& frame) {
    auto start = Clock::now();
    for (int f = 0; f < frames; ++f) frame(f);
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / frames;
}

// Keeps each benchmark's adjusted real time (in its own unit) by name, for the ratios
// printed after the runs. A name registered more than once (see registerInterleaved) gives
// the median of its runs.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(benchsupport::consoleOptions()) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration) times_[r.benchmark_name()].push_back(r.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // 0 when the benchmark did not run.
    double time(const std::string& name) const {
        auto it = times_.find(name);
        if (it == times_.end() || it->second.empty()) return 0;
        std::vector<double> t = it->second;
        std::sort(t.begin(), t.end());
        size_t n = t.size();
        return n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
    }
    // time(a) / time(b), or 0 when either is missing.
    double ratio(const std::string& a, const std::string& b) const {
        double ta = time(a), tb = time(b);
        return ta > 0 && tb > 0 ? ta / tb : 0;
    }

private:
    std::map<std::string, std::vector<double>> times_;
};

// Registers the sides of a comparison in turn, `rounds` times over (a, b, a, b, ...), so a
// machine that speeds up or slows down during the run weighs on both sides alike. Each
// side is then one name with `rounds` runs; RatioReporter takes their median.
// `configure` sets the unit, arguments and so on of every registration.
template <class Configure>
void registerInterleaved(const std::vector<std::pair<std::string, void (*)(benchmark::State&)>>& sides, int rounds,
                         Configure&& configure) {
    for (int r = 0; r < rounds; ++r) {
        for (const auto& [name, fn] : sides) configure(benchmark::RegisterBenchmark(name.c_str(), fn));
    }
}

}  // namespace bench

void* operator new(std::size_t n) {
    if (void* p = bench::countedAlloc(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = bench::countedAlloc(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return bench::countedAlloc(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return bench::countedAlloc(n); }
void* operator new(std::size_t n, std::align_val_t a) {
    if (void* p = bench::countedAlignedAlloc(n, a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
    if (void* p = bench::countedAlignedAlloc(n, a)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return bench::countedAlignedAlloc(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return bench::countedAlignedAlloc(n, a);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
