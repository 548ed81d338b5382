#pragma once

// The lines that reading the save writes when it skips a member of the wrong type or pulls a
// value back into its range. Each is logged and counted, so that SaveStore can tell that
// what it read lost something and keep a copy of the file before a save replaces it.
class SaveReadLog {
public:
    // printf-style; logged like eng::log.
    static void skipped(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    // Lines written since the program started.
    static int count();
};
