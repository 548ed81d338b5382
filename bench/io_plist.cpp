// How much the plist reader costs over the XML parse it is built on: a sprite sheet of 400
// frames read with Plist::parse, against pugixml loading the same text. Also how a cached
// content-name lookup compares with a plain hash-map lookup. Prints both ratios.
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <string>
#include <unordered_map>

#include "bench/support/AllocationCounter.h"
#include "bench/support/BenchMain.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Plist.h"

namespace {

// Puts one dict per frame inside the "frames" dict, each with eight integers and a false flag, so
// the parsers meet nested dicts and many short values.
std::string makeSheet(int frames) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
        "<key>format</key><string>pelora-sheet-1</string>\n"
        "<key>texture</key><string>Round.png</string>\n<key>frames</key><dict>\n";
    for (int i = 0; i < frames; ++i) {
        s += "<key>frame_" + std::to_string(i) + ".png</key><dict>";
        for (const char* k : {"x", "y", "w", "h", "offsetX", "offsetY", "sourceW", "sourceH"}) {
            // The modulo keeps values in 0 to 2047: frame 292 gives 2044, and frame 293 gives
            // 2051, which wraps to 3.
            s += std::string("<key>") + k + "</key><integer>" + std::to_string(i * 7 % 2048) + "</integer>";
        }
        s += "<key>rotated</key><false/></dict>\n";
    }
    s += "</dict></dict></plist>\n";
    return s;
}

// Built on the first call and then kept, so both parsers read the same bytes and later iterations
// don't pay for building the text.
const std::string& sheet() {
    static const std::string s = makeSheet(400);
    return s;
}

void BM_PugixmlLoad(benchmark::State& state) {
    for (auto _ : state) {
        pugi::xml_document doc;
        // load_buffer parses a private copy, so the shared text stays intact for the next
        // iteration and for BM_PlistParse.
        benchmark::DoNotOptimize(doc.load_buffer(sheet().data(), sheet().size()));
    }
}
BENCHMARK(BM_PugixmlLoad);

void BM_PlistParse(benchmark::State& state) {
    for (auto _ : state) {
        // The result is destroyed inside the loop, as the pugixml document is, so both sides
        // include their teardown.
        auto v = eng::Plist::parse(sheet());
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_PlistParse);

void BM_HashMapLookup(benchmark::State& state) {
    std::unordered_map<std::string, std::string> map;
    // Keys run from frame_0.png to frame_199.png, so the search for frame_123.png is a hit.
    for (int i = 0; i < 200; ++i) map["frame_" + std::to_string(i) + ".png"] = "/r/frame.png";
    const std::string name = "frame_123.png";
    for (auto _ : state) benchmark::DoNotOptimize(map.find(name));
}
BENCHMARK(BM_HashMapLookup);

void BM_CachedFullPath(benchmark::State& state) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    const std::string name = "frame_123.png";
    // Done before the timed loop, so the first search for the name is not measured.
    files.fullPathForFilename(name);  // a miss is cached like a hit
    for (auto _ : state) benchmark::DoNotOptimize(files.fullPathForFilename(name));
}
BENCHMARK(BM_CachedFullPath);

}  // namespace

int main(int argc, char** argv) {
    benchsupport::initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names must match the registered benchmarks; a ratio that is not above zero prints
    // nothing.
    auto ratio = [&](const char* a, const char* b) {
        if (double r = reporter.ratio(a, b); r > 0) std::printf("ratio %s / %s = %.2f\n", a, b, r);
    };
    ratio("BM_PlistParse", "BM_PugixmlLoad");
    ratio("BM_CachedFullPath", "BM_HashMapLookup");
    benchmark::Shutdown();
    return 0;
}
