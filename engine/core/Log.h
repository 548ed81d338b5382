#pragma once
#include <functional>
#include <string>

namespace eng {

// printf-style diagnostic line; a newline is added. Goes to stderr unless a sink is set.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Tests capture log lines through a sink; pass an empty function to restore stderr.
void setLogSink(std::function<void(const std::string&)> sink);

}  // namespace eng
