/*
 * Formats each message into a fixed buffer, so a line beyond 511 characters is logged cut short
 * yet counted once.
 */
#include "data/SaveReadLog.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace {
int g_count = 0;
}  // namespace

void SaveReadLog::skipped(const char* fmt, ...) {
    ++g_count;
    char line[512];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(line, sizeof line, fmt, ap);
    va_end(ap);
    eng::log("%s", line);
}

int SaveReadLog::count() { return g_count; }
