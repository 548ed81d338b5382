#pragma once
#include <functional>
#include <string>

namespace eng {

// How much of the log reaches the terminal. Warnings (eng::log) always do; routine events
// (eng::logDebug) only at Debug, which --verbose or PELORA_LOG=debug turns on.
enum class LogLevel { Debug, Warning };

// printf-style line worth the user's attention: something failed, was damaged, skipped or
// refused. A newline is added. Goes to stderr unless a sink is set.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// printf-style line about a routine event (a shell command, a diagnostic of the rules);
// hidden from the terminal unless the level is Debug.
void logDebug(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

void setLogLevel(LogLevel level);
LogLevel getLogLevel();
// Reads PELORA_LOG: "debug" shows routine events, "warning" hides them; an unset variable
// leaves the level as it is. Answers false, changing nothing, for any other value.
bool setLogLevelFromEnvironment();

// Tests capture log lines through a sink, debug lines included, whatever the level; pass an
// empty function to restore stderr.
void setLogSink(std::function<void(const std::string&)> sink);

}  // namespace eng
