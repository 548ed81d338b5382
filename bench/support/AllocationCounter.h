#pragma once
// What every benchmark program shares: a count of heap allocations, made by replacing the
// global operator new and delete, and (bench/support/BenchClock.h) the clock and reporter
// that turn runs into the ratio each program prints.
//
// The replacement operators are ordinary (not inline) definitions, as the language requires
// of them. That is sound here because every benchmark is a program of exactly one
// translation unit (bench/<name>.cpp becomes bench_<name>): include this header from that
// one file only. A second .cpp of the same program including it would not link.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "bench/support/BenchClock.h"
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
