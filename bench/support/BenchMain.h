#pragma once
// benchmark::Initialize and console reporters without colour codes when the output is not a
// terminal: Google Benchmark's "auto" colour looks only at TERM, and a reporter made from
// ConsoleReporter's defaults colours always, so piped and logged runs were full of escape
// codes. An explicit --benchmark_color=true or =false still decides.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace benchsupport {

inline bool& colour() {
    static bool c = isatty(STDOUT_FILENO) != 0;
    return c;
}

inline void initialize(int* argc, char** argv) {
    std::vector<char*> args(argv, argv + *argc);
    bool chosen = false;
    for (char* a : args) {
        if (std::strncmp(a, "--benchmark_color=", 18) != 0) continue;
        chosen = true;
        const std::string v = a + 18;
        if (v != "auto") colour() = v == "true" || v == "yes" || v == "1";
    }
    static char noColour[] = "--benchmark_color=false";
    if (!chosen && !colour()) args.push_back(noColour);
    int n = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&n, args.data());
    // What the library left is the program's own: back into argv, which has room for it.
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        if (args[static_cast<size_t>(i)] != noColour) argv[kept++] = args[static_cast<size_t>(i)];
    }
    argv[kept] = nullptr;
    *argc = kept;
}

// For reporters derived from ConsoleReporter.
inline benchmark::ConsoleReporter::OutputOptions consoleOptions() {
    return colour() ? benchmark::ConsoleReporter::OO_ColorTabular : benchmark::ConsoleReporter::OO_Tabular;
}

}  // namespace benchsupport
