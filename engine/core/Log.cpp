/*
 * Formats printf-style lines and hands each to a sink or to stderr. log and logDebug fix the level
 * and pass their arguments to write, which drops a line below g_level when no sink is set. Level
 * and sink are shared by the whole process.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace eng {
namespace {
// Built on first use, so a static initialiser elsewhere can already log.
std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> s;
    return s;
}

LogLevel g_level = LogLevel::Warning;

void write(LogLevel level, const char* fmt, va_list ap) {
    const bool shown = level >= g_level;
    if (!shown && !sink()) return;  // formatting costs nothing when nobody reads the line
    va_list copy;
    // The measuring pass uses up its list, so it gets a copy.
    va_copy(copy, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        // Room for the terminator: "abc" gives n = 3, a buffer of 4, then a cut back to 3.
        line.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(line.data(), line.size(), fmt, ap);
        line.resize(static_cast<size_t>(n));
    }
    if (sink()) {
        sink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}
}  // namespace

void log(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    write(LogLevel::Warning, fmt, ap);
    va_end(ap);
}

void logDebug(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    write(LogLevel::Debug, fmt, ap);
    va_end(ap);
}

void setLogLevel(LogLevel level) { g_level = level; }

LogLevel getLogLevel() { return g_level; }

bool setLogLevelFromEnvironment() {
    const char* v = std::getenv("PELORA_LOG");
    if (!v || !*v) return true;
    if (std::strcmp(v, "debug") == 0) {
        g_level = LogLevel::Debug;
    } else if (std::strcmp(v, "warning") == 0) {
        g_level = LogLevel::Warning;
    } else {
        return false;
    }
    return true;
}

void setLogSink(std::function<void(const std::string&)> s) { sink() = std::move(s); }

}  // namespace eng
