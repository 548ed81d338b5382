/*
 * Gives each io test its own folder on the real file system and a record of the log lines written
 * while it runs. A TempDir makes the folder when constructed and deletes it when destroyed, so
 * files put inside with file() or writeFile() need no clean-up of their own. LogCapture works the
 * same way through its lifetime: the sink it installs points at the object itself, so it has to
 * stay in place until its destructor clears the sink.
 */
#pragma once
// Temporary folders and log capture for the engine io tests.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace iotest {

// A fresh folder under the system's temp folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        // The process id keeps test programs running side by side apart, and the counter separates
        // several folders within one process.
        path_ = std::filesystem::temp_directory_path() /
                ("pelora-io-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids come round again, so a folder left by an earlier run that died may bear this
        // name.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        // A test may have taken write permission from the folder, which would stop the removal.
        // The error_code forms keep a failure from throwing out of a destructor.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string str() const { return path_.string(); }
    // Absolute path of a file inside, with its folders created.
    std::string file(const std::string& relative, const std::string& contents) const {
        std::filesystem::path p = path_ / relative;
        std::filesystem::create_directories(p.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the contents are
        // written before the path is returned.
        std::ofstream(p, std::ios::binary) << contents;
        return p.string();
    }
    std::string operator/(const std::string& relative) const { return (path_ / relative).string(); }

private:
    std::filesystem::path path_;
};

// A file that can't be opened reads as an empty string, just like an empty file.
inline std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
}

inline std::vector<std::string> listDir(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Directory iteration has no set order, so sorting lets tests compare the list directly.
    std::sort(names.begin(), names.end());
    return names;
}

// Collects eng::log lines while alive.
class LogCapture {
public:
    LogCapture() {
        eng::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { eng::setLogSink({}); }
    size_t countContaining(const std::string& text) const {
        size_t n = 0;
        // Counts lines, not occurrences: a line holding the text twice adds one.
        for (const std::string& l : lines) n += l.find(text) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;
};

}  // namespace iotest
