#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace eng {

// Replaces the file at path so that a crash at any moment leaves either the old file or
// the new one: the bytes go to a temporary file in the same folder ("<name>.tmp-<pid>-<n>",
// a fresh name when one is taken), which is flushed, synced (unless fsync is false), given
// the old file's permission bits and renamed over the old one. On failure the old file is
// untouched, the temporary is removed, one line is logged and false is answered. A folder
// that cannot be synced afterwards is logged; the file is in place, so the answer is true.
bool writeFileAtomically(const std::string& path, std::string_view bytes, bool fsync = true);

// The same, and the file it replaces becomes backupPath (a hard link, or a copy where the
// folder has none). The backup is only replaced once the new bytes are safely in their
// temporary, so a write that fails (a full disk) leaves both old files as they were.
bool writeFileAtomicallyWithBackup(const std::string& path, std::string_view bytes, const std::string& backupPath,
                                   bool fsync = true);

// Moves a complete, synced file (from) over path in the same folder, the file it replaces
// becoming backupPath when one is given. The folder is synced when syncFolder is true.
bool moveIntoPlace(const std::string& from, const std::string& path, const std::string& backupPath,
                   bool syncFolder = true);
// Removes the file at path; true when it is gone (or was never there).
bool removeFile(const std::string& path);
// Syncs the folder that holds path, so that its renames and removals survive a power cut.
void syncFolderOf(const std::string& path);

// The system's reason for the last write above that failed ("No space left on device"), for
// telling the player; "" before any failure.
const std::string& lastWriteError();

// The player has been told that files in folder cannot be written: their failures are
// routine lines from now on, until a file there is written again.
void setFolderKnownUnwritable(const std::string& folder);
// Whether the file at path lies in the folder set above (until a write there succeeds).
bool isInFolderKnownUnwritable(const std::string& path);

// Moves a damaged file out of the way, to path + suffix, or to path + ".corrupt-<unix time>"
// when suffix is empty, so that it is never overwritten. A taken name gets "-2", "-3"...
// Answers the new path, or "" when the file could not be moved.
std::string keepAside(const std::string& path, const std::string& suffix = {});
// Writes bytes (what was read from path) beside it as path + ".corrupt-<unix time>" (the
// same naming), leaving path itself in place. Answers the new path, or "" on failure.
std::string keepCopyAside(const std::string& path, std::string_view bytes);

// Removes what crashed writers left beside path: "<name>.tmp-<pid>-<n>" temporaries whose
// writer is gone (a pid that is no longer running, or this process's own pid, which a pid
// namespace hands out again) or that are older than a minute, and "<name>.tmp-link". Only
// regular files are removed. Answers how many were.
int sweepStaleTemporaries(const std::string& path);

// For crash tests: called before every step that changes the disk (a temporary created,
// written, synced, closed, linked or renamed; a folder synced; a file set aside or removed), with the
// step's name and the path it acts on. A test stops the process there. Empty: no hook.
using FileStepHook = std::function<void(std::string_view step, const std::string& path)>;
void setFileStepHook(FileStepHook hook);

// Told the path of every file replaced or moved aside above, once the change is complete:
// a browser page copies its data folder to lasting storage then. One observer at a time;
// an empty one clears it.
void setWriteObserver(std::function<void(const std::string& path)> observer);

}  // namespace eng
