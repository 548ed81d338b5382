// "UserDefault.xml" sits in the player's data folder, where anything can happen to it: the
// store must read any bytes without crashing, and what it keeps must survive a flush and a
// second read unchanged.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SettingsStore.h"
#include "ui/SettingsKeys.h"

namespace {

// Memory-backed where there is such a folder: every input is a synced write, and a disk
// would hold the fuzzer to a few hundred inputs a second. Removed when the fuzzer exits.
const std::string& folder() {
    static const std::string dir = [] {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        auto d = base / ("pelora-settings-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        eng::FileUtils::getInstance().setWritablePath(d.string());
        eng::setLogSink([](const std::string&) {});
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(eng::FileUtils::getInstance().getWritablePath(), ignored);
        });
        return eng::FileUtils::getInstance().getWritablePath();
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& dir = folder();
    for (const auto& e : std::filesystem::directory_iterator(dir)) std::filesystem::remove(e.path());
    std::ofstream(dir + eng::SettingsStore::kFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    eng::SettingsStore::resetForTests();
    auto& store = eng::SettingsStore::getInstance();
    // The reads the game makes, of every kind.
    int64_t bonus = store.getLongForKey(SettingsKeys::kLastBonusTime);
    int videos = store.getIntegerForKey(SettingsKeys::kHomeVideoCount);
    bool music = store.getBoolForKey(SettingsKeys::kMusicOff);
    double d = store.getDoubleForKey("volume", 0.5);
    std::string s = store.getStringForKey("name");
    store.setIntegerForKey("fuzzTouched", 1);
    if (!store.flush()) return 0;
    eng::SettingsStore::resetForTests();
    auto& again = eng::SettingsStore::getInstance();
    if (again.getLongForKey(SettingsKeys::kLastBonusTime) != bonus ||
        again.getIntegerForKey(SettingsKeys::kHomeVideoCount) != videos ||
        again.getBoolForKey(SettingsKeys::kMusicOff) != music || again.getStringForKey("name") != s ||
        again.getIntegerForKey("fuzzTouched") != 1) {
        std::abort();
    }
    double d2 = again.getDoubleForKey("volume", 0.5);
    if (!(d2 == d || (d2 != d2 && d != d))) std::abort();  // NaN reads back as NaN
    eng::SettingsStore::resetForTests();
    return 0;
}
