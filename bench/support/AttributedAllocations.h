#pragma once
// Counts every heap allocation of the program, C as well as C++ (malloc, calloc, realloc,
// aligned_alloc, posix_memalign, memalign and every operator new), and tells who asked for
// it: the engine and game (linked statically into this program), SDL and the libraries it
// brings (shared objects), or the rest (the C and C++ runtimes on their own behalf, Google
// Benchmark).
//
// The functions are replaced in the program itself and forward to glibc's own entry points
// (__libc_malloc and the rest), so every block still comes from and goes back to the one
// glibc heap. The caller is the return address of the replaced function, looked up in the
// address ranges of the loaded objects. When that caller is a runtime library (libc,
// libstdc++, libgcc, libm, pugixml), which allocates on behalf of whoever called it, the
// stack is unwound to the first frame outside those libraries: std::string's growth lives
// in libstdc++.so, and an engine string that grows is the engine's allocation. An
// allocation whose runtime frames the unwinder cannot see past counts as "other"; a few of
// libstdc++'s own (locale, iostream buffers) may so land with their caller instead, which
// is the honest place for them anyway.
//
// Like AllocationCounter.h (which it replaces, never include both) these are ordinary
// definitions: include this header from the one translation unit of one benchmark.
//
// Set PELORA_ALLOC_TRACE=N to print the stack of the first N engine allocations made while
// tracing is on (see Tracing), "sdl:N" or "other:N" for those of SDL or the rest. Each frame
// is an object and an offset into it, for `addr2line -Cfpe <object> <offset>...`, and the
// exported symbol when there is one.
//
// Sanitizer builds have their own allocator, which these replacements would bypass; there
// nothing is replaced and available() says so.
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>
#include <unwind.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
// Redeclares posix_memalign; seen after the definition below, clang would reject it.
#if __has_include(<mm_malloc.h>)
#include <mm_malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PELORA_BENCH_ALLOC_HOOKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define PELORA_BENCH_ALLOC_HOOKS 0
#endif
#endif
#ifndef PELORA_BENCH_ALLOC_HOOKS
#define PELORA_BENCH_ALLOC_HOOKS 1
#endif

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);
void* __libc_memalign(std::size_t, std::size_t);
}

namespace bench {

enum class Owner { Engine, Sdl, Other, Runtime };
constexpr int kOwners = 3;  // Runtime is never counted as such: it is looked past

struct AllocationCounts {
    long engine = 0, sdl = 0, other = 0;
    long total() const { return engine + sdl + other; }
    AllocationCounts operator-(const AllocationCounts& o) const {
        return {engine - o.engine, sdl - o.sdl, other - o.other};
    }
};

namespace alloc_detail {

inline std::atomic<long> g_counts[kOwners];
inline std::atomic<bool> g_counting{false};
inline std::atomic<long> g_traceLeft{0};
inline std::atomic<bool> g_tracing{false};
inline Owner g_traced = Owner::Engine;
inline thread_local bool t_inside = false;

// The code segments of the loaded objects. Filled before counting starts and again when a
// caller lies in none of them (a library opened since); a reader racing that refill can at
// worst misattribute one allocation.
struct Range {
    uintptr_t lo, hi, base;
    Owner owner;
};
constexpr int kMaxRanges = 1024;
inline Range g_ranges[kMaxRanges];
inline std::atomic<int> g_rangeCount{0};
inline std::atomic_flag g_refilling = ATOMIC_FLAG_INIT;

inline bool startsWith(const char* s, const char* prefix) { return std::strncmp(s, prefix, std::strlen(prefix)) == 0; }

inline Owner ownerOf(const char* path, bool first) {
    if (first || !path || !*path) return first ? Owner::Engine : Owner::Other;
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    for (const char* runtime : {"libc.so", "libstdc++", "libgcc_s", "libm.so", "ld-linux", "libpthread", "libdl.so",
                                "libpugixml", "linux-vdso"}) {
        if (startsWith(name, runtime)) return Owner::Runtime;
    }
    if (startsWith(name, "libbenchmark")) return Owner::Other;
    // SDL, its image, font and sound libraries and everything they load.
    return Owner::Sdl;
}

inline int collectRange(dl_phdr_info* info, size_t, void* data) {
    int& n = *static_cast<int*>(data);
    const bool first = n < 0;
    if (first) n = 0;
    const Owner owner = ownerOf(info->dlpi_name, first);
    for (int i = 0; i < info->dlpi_phnum && n < kMaxRanges; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD || !(ph.p_flags & PF_X)) continue;
        const uintptr_t lo = info->dlpi_addr + ph.p_vaddr;
        g_ranges[n++] = {lo, lo + ph.p_memsz, info->dlpi_addr, owner};
    }
    return 0;
}

inline void refillRanges() {
    if (g_refilling.test_and_set(std::memory_order_acquire)) return;
    int n = -1;  // the first object reported is the program itself
    dl_iterate_phdr(collectRange, &n);
    g_rangeCount.store(n < 0 ? 0 : n, std::memory_order_release);
    g_refilling.clear(std::memory_order_release);
}

inline const Range* rangeOf(uintptr_t pc) {
    const int n = g_rangeCount.load(std::memory_order_acquire);
    for (int i = 0; i < n; ++i) {
        if (pc >= g_ranges[i].lo && pc < g_ranges[i].hi) return &g_ranges[i];
    }
    return nullptr;
}

inline Owner lookUp(uintptr_t pc) {
    if (const Range* r = rangeOf(pc)) return r->owner;
    refillRanges();
    const Range* r = rangeOf(pc);
    return r ? r->owner : Owner::Other;
}

struct Frames {
    static constexpr int kMax = 48;
    uintptr_t pc[kMax];
    int n = 0;
};

inline _Unwind_Reason_Code collectFrame(_Unwind_Context* context, void* data) {
    auto& f = *static_cast<Frames*>(data);
    if (f.n >= Frames::kMax) return _URC_END_OF_STACK;
    f.pc[f.n++] = _Unwind_GetIP(context);
    return _URC_NO_REASON;
}

// The owner of the first frame past the runtime frames that start at `caller`.
inline Owner callerPastRuntime(uintptr_t caller) {
    Frames f;
    _Unwind_Backtrace(collectFrame, &f);
    int i = 0;
    while (i < f.n && f.pc[i] != caller) ++i;
    for (++i; i < f.n; ++i) {
        const Owner o = lookUp(f.pc[i]);
        if (o != Owner::Runtime) return o;
    }
    return Owner::Other;
}

inline void writeErr(const char* s, size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(STDERR_FILENO, s, n);
        if (w <= 0) return;
        s += w;
        n -= static_cast<size_t>(w);
    }
}

inline void printStack(const char* whose, uintptr_t caller, std::size_t size) {
    Frames f;
    _Unwind_Backtrace(collectFrame, &f);
    char line[256];
    int len = std::snprintf(line, sizeof line, "%s allocation of %zu bytes:\n", whose, size);
    writeErr(line, static_cast<size_t>(std::min<int>(len, sizeof line - 1)));
    // The frames above the caller are this counter's own.
    int first = 0;
    while (first < f.n && f.pc[first] != caller) ++first;
    for (int i = first < f.n ? first : 0; i < f.n; ++i) {
        const Range* r = rangeOf(f.pc[i]);
        Dl_info info{};
        const bool named = dladdr(reinterpret_cast<void*>(f.pc[i]), &info) != 0;
        const char* object = named && info.dli_fname ? info.dli_fname : "?";
        if (const char* slash = std::strrchr(object, '/')) object = slash + 1;
        // The return address points past the call; one byte back lies inside it.
        len = std::snprintf(line, sizeof line, "  %s 0x%zx %s\n", object,
                            static_cast<size_t>(f.pc[i] - (r ? r->base : 0) - 1),
                            named && info.dli_sname ? info.dli_sname : "");
        writeErr(line, static_cast<size_t>(std::min<int>(len, sizeof line - 1)));
    }
}

inline void count(void* returnAddress, std::size_t size) {
    if (!g_counting.load(std::memory_order_relaxed) || t_inside) return;
    t_inside = true;
    const auto caller = reinterpret_cast<uintptr_t>(returnAddress);
    Owner o = lookUp(caller);
    if (o == Owner::Runtime) o = callerPastRuntime(caller);
    g_counts[static_cast<int>(o)].fetch_add(1, std::memory_order_relaxed);
    if (o == g_traced && g_tracing.load(std::memory_order_relaxed) &&
        g_traceLeft.fetch_sub(1, std::memory_order_relaxed) > 0)
        printStack(o == Owner::Engine ? "engine" : o == Owner::Sdl ? "SDL family" : "other", caller, size);
    t_inside = false;
}

inline void* alignedBlock(std::size_t align, std::size_t n) {
    return __libc_memalign(align < sizeof(void*) ? sizeof(void*) : align, n ? n : 1);
}

}  // namespace alloc_detail

// False in a sanitizer build, where nothing is counted.
constexpr bool allocationCountingAvailable() { return PELORA_BENCH_ALLOC_HOOKS != 0; }

// Maps the loaded objects and starts counting. Call from main, before the frames.
inline void startCountingAllocations() {
    alloc_detail::refillRanges();
    // The unwinder sets itself up on its first use; let it do that outside any count.
    alloc_detail::Frames f;
    _Unwind_Backtrace(alloc_detail::collectFrame, &f);
    if (const char* trace = std::getenv("PELORA_ALLOC_TRACE")) {
        using alloc_detail::g_traced;
        if (std::strncmp(trace, "sdl:", 4) == 0) g_traced = Owner::Sdl, trace += 4;
        else if (std::strncmp(trace, "other:", 6) == 0) g_traced = Owner::Other, trace += 6;
        alloc_detail::g_traceLeft = std::atol(trace);
    }
    alloc_detail::g_counting = true;
}

inline AllocationCounts allocationCounts() {
    using alloc_detail::g_counts;
    return {g_counts[0].load(std::memory_order_relaxed), g_counts[1].load(std::memory_order_relaxed),
            g_counts[2].load(std::memory_order_relaxed)};
}

// While one lives, engine allocations print their stacks (when PELORA_ALLOC_TRACE asks).
class Tracing {
public:
    Tracing() { alloc_detail::g_tracing = true; }
    ~Tracing() { alloc_detail::g_tracing = false; }
    Tracing(const Tracing&) = delete;
    Tracing& operator=(const Tracing&) = delete;
};

}  // namespace bench

#if PELORA_BENCH_ALLOC_HOOKS

// noinline keeps each one a frame of its own, so its return address is its caller's.
#define PELORA_ALLOC_FN __attribute__((noinline))

extern "C" {
PELORA_ALLOC_FN void* malloc(std::size_t n) noexcept {
    bench::alloc_detail::count(__builtin_return_address(0), n);
    return __libc_malloc(n);
}
PELORA_ALLOC_FN void* calloc(std::size_t count, std::size_t n) noexcept {
    bench::alloc_detail::count(__builtin_return_address(0), count * n);
    return __libc_calloc(count, n);
}
PELORA_ALLOC_FN void* realloc(void* p, std::size_t n) noexcept {
    if (!p || n) bench::alloc_detail::count(__builtin_return_address(0), n);
    return __libc_realloc(p, n);
}
void free(void* p) noexcept { __libc_free(p); }
PELORA_ALLOC_FN void* memalign(std::size_t align, std::size_t n) noexcept {
    bench::alloc_detail::count(__builtin_return_address(0), n);
    return __libc_memalign(align, n);
}
PELORA_ALLOC_FN void* aligned_alloc(std::size_t align, std::size_t n) noexcept {
    bench::alloc_detail::count(__builtin_return_address(0), n);
    return __libc_memalign(align, n);
}
PELORA_ALLOC_FN int posix_memalign(void** out, std::size_t align, std::size_t n) noexcept {
    if (align < sizeof(void*) || (align & (align - 1)) != 0) return EINVAL;
    bench::alloc_detail::count(__builtin_return_address(0), n);
    void* p = __libc_memalign(align, n);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}

namespace bench::alloc_detail {
inline void* newBlock(void* caller, std::size_t n) {
    count(caller, n);
    if (void* p = __libc_malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
inline void* newAligned(void* caller, std::size_t n, std::align_val_t a) {
    count(caller, n);
    if (void* p = alignedBlock(static_cast<std::size_t>(a), n)) return p;
    throw std::bad_alloc();
}
inline void* newNothrow(void* caller, std::size_t n) noexcept {
    count(caller, n);
    return __libc_malloc(n ? n : 1);
}
inline void* newAlignedNothrow(void* caller, std::size_t n, std::align_val_t a) noexcept {
    count(caller, n);
    return alignedBlock(static_cast<std::size_t>(a), n);
}
}  // namespace bench::alloc_detail

PELORA_ALLOC_FN void* operator new(std::size_t n) {
    return bench::alloc_detail::newBlock(__builtin_return_address(0), n);
}
PELORA_ALLOC_FN void* operator new[](std::size_t n) {
    return bench::alloc_detail::newBlock(__builtin_return_address(0), n);
}
PELORA_ALLOC_FN void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return bench::alloc_detail::newNothrow(__builtin_return_address(0), n);
}
PELORA_ALLOC_FN void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return bench::alloc_detail::newNothrow(__builtin_return_address(0), n);
}
PELORA_ALLOC_FN void* operator new(std::size_t n, std::align_val_t a) {
    return bench::alloc_detail::newAligned(__builtin_return_address(0), n, a);
}
PELORA_ALLOC_FN void* operator new[](std::size_t n, std::align_val_t a) {
    return bench::alloc_detail::newAligned(__builtin_return_address(0), n, a);
}
PELORA_ALLOC_FN void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return bench::alloc_detail::newAlignedNothrow(__builtin_return_address(0), n, a);
}
PELORA_ALLOC_FN void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return bench::alloc_detail::newAlignedNothrow(__builtin_return_address(0), n, a);
}
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { __libc_free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { __libc_free(p); }
void operator delete(void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { __libc_free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { __libc_free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { __libc_free(p); }

#undef PELORA_ALLOC_FN
#endif
