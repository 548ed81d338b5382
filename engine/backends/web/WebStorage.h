#pragma once

namespace eng {

// The player's files in a browser. The page mounts the data folder on the browser's
// lasting storage (IndexedDB) before the program starts and loads it back from there;
// persistEachWrite() copies the folder back after every file that writeFileAtomically
// completes. A copy takes the whole folder in one storage transaction, so what lasts is a
// state the atomic writes left, never a half-written file. At most one copy runs; changes
// made meanwhile go with one more copy after it. Built for the browser only.
class WebStorage {
public:
    static void persistEachWrite();
    // Starts a copy now (or right after the running one).
    static void persistNow();
};

}  // namespace eng
