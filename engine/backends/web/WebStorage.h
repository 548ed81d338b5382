#pragma once

namespace eng {

// The player's files in a browser. The page mounts the data folder on the browser's
// lasting storage (IndexedDB) before the program starts and loads it back from there;
// persistEachWrite() copies the folder back after every file that writeFileAtomically
// completes. A copy takes the whole folder in one storage transaction, so what lasts is a
// state the atomic writes left, never a half-written file. At most one copy runs; changes
// made meanwhile go with one more copy after it. One tab at a time plays a profile: the
// page takes a lock on the folder before loading it, and a tab that cannot have it (or a
// browser that keeps no data for the page) copies nothing, the folder refused with the
// reason (OwnedFile::setFolderRefusal) so that the game says its progress cannot be saved.
// Built for the browser only.
class WebStorage {
public:
    // Call before the game's launch, which tells the player when nothing can be kept.
    static void persistEachWrite();
    // Starts a copy now (or right after the running one).
    static void persistNow();
};

}  // namespace eng
