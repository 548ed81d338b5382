#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// One change of several files of a folder that lands whole or not at all, whatever stops
// the process: each new file is first written and synced beside its target as
// "<name>.commit-new"; then the intent "commit-intent.json" lists every step and is written
// atomically (this is the commit point); then the files are renamed into place (the files
// they replace becoming their backups), the files to drop are removed, and the intent goes.
// The next read of the folder finishes a change whose intent stands and drops the staged
// files of one whose intent was never written. The files themselves keep their own formats.
struct FileChange {
    std::string path;
    // The new bytes; nullopt removes the file.
    std::optional<std::string> bytes;
    // Where the replaced file goes; empty keeps no backup.
    std::string backupPath;
};

class FileCommit {
public:
    static constexpr const char* kIntentName = "commit-intent.json";
    static constexpr const char* kStagedSuffix = ".commit-new";

    // Applies the changes as one. A single change is an ordinary atomic write. False, with
    // the files as they were, when staging or the intent failed; a failure after the intent
    // is finished by the next read of the folder. A failure names the file in *failedPath.
    static bool apply(const std::vector<FileChange>& changes, std::string* failedPath = nullptr);

    // Writes the file now, or, while a Scope is open, joins the scope's change (a later
    // write of the same file replaces the earlier bytes) and answers true.
    static bool save(const std::string& path, std::string_view bytes, const std::string& backupPath = {});

    // Finishes or drops what an interrupted change left in the folder; every reader of the
    // folder's files calls it before reading. Cheap when there is nothing to do.
    static void recover(const std::string& folder);

    // Gathers every save() made while it is open into one change, written when the
    // outermost scope commits or closes. Scopes nest; an inner one joins the outer.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        // Writes the gathered change now (outermost scope only); false when it failed.
        bool commit();

    private:
        bool done_ = false;
    };
    static bool isScopeOpen();
    // While a Scope is open: what puts memory back as it was should the scope's commit fail
    // (run newest first). Without a scope it is dropped, the write having been made.
    static void onFailure(std::function<void()> undo);
};

}  // namespace eng
