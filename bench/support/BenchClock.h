#pragma once
// The clock and reporter that turn benchmark runs into the ratio each program prints.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/BenchMain.h"

namespace bench {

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
