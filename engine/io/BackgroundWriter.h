#pragma once
#include <string>
#include <vector>

#include "engine/io/FileCommit.h"

namespace eng {

// Writes the player's files on a thread of its own, so that no frame waits on the disk:
// while it runs, FileCommit hands it every change (a save, or a commit of several files) and
// it applies them one after another in the order given, each with the commit's own crash
// safety, so a stop loses at most the newest changes and never reorders them. Anything that
// reads the files, and the program's end, waits for it first. A browser page has no threads:
// there the writes stay on the main thread.
class BackgroundWriter {
public:
    static void start();
    // Writes everything handed over, then ends the thread; changes are written at once again.
    static void stop();
    static bool isRunning();
    // Returns once every change handed over so far is on disk.
    static void flush();
    // Hands a change over; false when the writer is not running.
    static bool submit(std::vector<FileChange> changes);
    // What could not be written since the last call, with the system's reason for each.
    struct Failure {
        std::string path;
        std::string reason;
    };
    static std::vector<Failure> takeFailures();
};

}  // namespace eng
