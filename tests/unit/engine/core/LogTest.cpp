/*
 * Checks which log lines reach stderr and the sink, and how PELORA_LOG sets the level. stderrOf
 * points descriptor 2 at a temporary file while a callable runs, so the tests compare what was
 * really written. The level and the variable belong to the whole process, so TearDown puts both
 * back after each test.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// What reaches stderr while fn runs.
template <class Fn>
std::string stderrOf(Fn fn) {
    // Text still buffered from earlier would otherwise land in the capture.
    std::fflush(stderr);
    std::string name = (std::filesystem::temp_directory_path() / "pelora-log-XXXXXX").string();
    int fd = mkstemp(name.data());
    // A second descriptor keeps the real stderr open, since dup2 closes the old descriptor 2.
    int saved = dup(2);
    dup2(fd, 2);
    fn();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::string out;
    // Descriptors made by dup2 share one offset, which the writes left at the end, so the read
    // needs a rewind.
    lseek(fd, 0, SEEK_SET);
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
    close(fd);
    unlink(name.c_str());
    return out;
}

class LogTest : public ::testing::Test {
protected:
    void TearDown() override {
        eng::setLogLevel(eng::LogLevel::Warning);
        unsetenv("PELORA_LOG");
    }
};

TEST_F(LogTest, RoutineLinesReachTheTerminalOnlyAtTheDebugLevel) {
    auto both = [] {
        eng::logDebug("shell command \"%s\"", "checkservercmd");
        eng::log("StoreInventory: %s kept aside", "StoreInventory.json");
    };
    EXPECT_EQ(stderrOf(both), "StoreInventory: StoreInventory.json kept aside\n");
    eng::setLogLevel(eng::LogLevel::Debug);
    EXPECT_EQ(stderrOf(both), "shell command \"checkservercmd\"\nStoreInventory: StoreInventory.json kept aside\n");
}

TEST_F(LogTest, SinkHearsEveryLineWhateverTheLevel) {
    std::vector<std::string> lines;
    eng::setLogSink([&](const std::string& l) { lines.push_back(l); });
    eng::logDebug("i = %d nulocktheme %d", 1, 1);
    eng::log("warning %d", 2);
    // The sink holds a reference to the local vector, so it is dropped before the vector goes.
    eng::setLogSink({});
    EXPECT_EQ(lines, (std::vector<std::string>{"i = 1 nulocktheme 1", "warning 2"}));
}

TEST_F(LogTest, EnvironmentChoosesTheLevel) {
    struct Case {
        const char* value;  // nullptr: unset
        eng::LogLevel before;
        bool accepted;
        eng::LogLevel after;
    } cases[] = {
        {nullptr, eng::LogLevel::Debug, true, eng::LogLevel::Debug},
        {"", eng::LogLevel::Warning, true, eng::LogLevel::Warning},
        {"debug", eng::LogLevel::Warning, true, eng::LogLevel::Debug},
        {"warning", eng::LogLevel::Debug, true, eng::LogLevel::Warning},
        {"DEBUG", eng::LogLevel::Warning, false, eng::LogLevel::Warning},
        {"verbose", eng::LogLevel::Warning, false, eng::LogLevel::Warning},
    };
    for (const Case& c : cases) {
        if (c.value) setenv("PELORA_LOG", c.value, 1);
        else unsetenv("PELORA_LOG");
        // Setting the level first tells "left alone" from "chosen": "DEBUG" is refused and Warning
        // stays.
        eng::setLogLevel(c.before);
        EXPECT_EQ(eng::setLogLevelFromEnvironment(), c.accepted) << (c.value ? c.value : "(unset)");
        EXPECT_EQ(eng::getLogLevel(), c.after) << (c.value ? c.value : "(unset)");
    }
}

}  // namespace
