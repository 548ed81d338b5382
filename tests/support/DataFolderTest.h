#pragma once
// A private data folder, a set clock and fresh singletons for every test of the files the
// player owns (settings, store inventory, record); restarts are simulated by dropping every
// singleton. Needs only the engine, so every floor's tests can use it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/WallClock.h"
#include "engine/io/FileUtils.h"

namespace datatest {

inline std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The source tree's fixture folder for this suite.
inline std::string fixturePath(const std::string& name) { return std::string(PELORA_TEST_FIXTURES) + "/data/" + name; }

// Collects eng::log lines while alive.
class LogCapture {
public:
    LogCapture() {
        eng::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { eng::setLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    size_t countContaining(const std::string& text) const {
        return static_cast<size_t>(std::count_if(
            lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
    std::vector<std::string> lines;
};

// Sets TZ for one scope and puts the old value back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (old_) setenv("TZ", old_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> old_;
};

// Drops every singleton, as quitting and starting the game again would; the data folder and
// the clock stay as they are.
inline void simulateRestart() { eng::ResetRegistry::resetAll(); }

// 2024-06-12 10:00:00 UTC, a Wednesday.
constexpr int64_t kNoon = 1718186400;

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("pelora-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        eng::FileUtils::getInstance().setWritablePath(dir_.string());
        eng::WallClock::setOverride(kNoon);
        simulateRestart();
    }
    void TearDown() override {
        eng::ResetRegistry::resetEverything();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::vector<std::string> filesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dir_)) {
            std::string n = e.path().filename().string();
            if (n.rfind(prefix, 0) == 0) out.push_back(n);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // Moves the clock and starts the program again, which recomputes the launch day.
    void restartAt(int64_t when) {
        eng::WallClock::setOverride(when);
        simulateRestart();
    }

    std::filesystem::path dir_;
};

}  // namespace datatest
