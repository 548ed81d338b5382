#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

// Where the game's files are: the player's data folder, the cache folder, and the resource
// trees that content names are searched in. A content name ("HomeLayer.plist", "1.mp3",
// "fonts/AardvarkBold.fnt") is tried in every resource root under every search path.
class FileUtils {
public:
    static FileUtils& getInstance();

    // The name of the program's own folder inside the platform's data and cache folders.
    // Until set, the program's file name, so that a program never shares another's files.
    const std::string& getApplicationFolder() const { return applicationFolder_; }
    // Takes effect on the next default path; call it before the paths are first used.
    void setApplicationFolder(const std::string& name);

    // The player's data folder, created on first use; always ends with '/'.
    // Default: $XDG_DATA_HOME/<application folder>/, else ~/.local/share/<application folder>/.
    const std::string& getWritablePath();
    // For --data-dir and tests; an empty string returns to the default.
    void setWritablePath(const std::string& dir);
    // Default: $XDG_CACHE_HOME/<application folder>/, else ~/.cache/<application folder>/;
    // ends with '/'. Not created: a caller that writes there makes it first.
    const std::string& getCachePath();
    void setCachePath(const std::string& dir);
    // The player's configuration folder (not created here); ends with '/'. Default:
    // $XDG_CONFIG_HOME/<application folder>/, else ~/.config/<application folder>/; with a
    // data folder set by hand (--data-dir, tests) that same folder, so one folder holds all.
    const std::string& getConfigPath();
    void setConfigPath(const std::string& dir);
    // The data folder when it has been used, else "": a question that makes no folder.
    std::string usedWritablePath() const { return writableReady_ ? writablePath_ : std::string(); }

    // Resource trees, searched in order. Until set, they are found on first use beside the
    // executable (resources/, ../resources/, ../../resources/, and where an installed
    // program's are: ../share/<application folder>/resources/), then among the candidates
    // added below; only folders that exist are kept.
    const std::vector<std::string>& getResourceRoots();
    void setResourceRoots(const std::vector<std::string>& roots);
    void addResourceRoot(const std::string& root);
    // A tree to try after those beside the executable (a program run from its build folder
    // names its source tree's resources). Only counts before the roots are first used.
    void addResourceRootCandidate(const std::string& dir);

    // Folders inside each root, searched in order. The engine starts with "" and its own
    // folders (sheets, images, sounds, particles, data, fonts); any other folder the game
    // adds ("iPhoneTaller") is looked up inside each root and inside each of those folders.
    // An absolute search path is used as it stands.
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    static const std::vector<std::string>& getDefaultSearchPaths();

    // Full path of a content file, or "" when it is nowhere. Absolute names pass through
    // when the file exists. Answers are cached until the roots or search paths change.
    std::string fullPathForFilename(const std::string& name);
    // A regular file: an absolute path as it stands, anything else through the search.
    bool isFileExist(const std::string& path);
    bool isDirectoryExist(const std::string& path) const;
    // Whole file, binary safe; nullopt when it is absent or unreadable.
    std::optional<std::string> getFileData(const std::string& pathOrName);

    void purgeCachedEntries() { fullPathCache_.clear(); }

    // Back to how the program started: the default folders and search paths, the roots
    // found again on next use. The root candidates stay: they are handed over before main.
    static void resetForTests();

private:
    FileUtils();
    void ensureRoots();
    void rebuildSearchDirs();

    std::string applicationFolder_;
    std::vector<std::string> rootCandidates_;
    std::string writablePath_;
    std::string cachePath_;
    std::string configPath_;
    std::string configResolved_;
    bool writableSetByHand_ = false;
    bool configReady_ = false;
    bool writableReady_ = false;
    bool cacheReady_ = false;
    bool rootsReady_ = false;
    std::vector<std::string> roots_;
    std::vector<std::string> searchPaths_;
    // Every (root, folder) combination in search order, each ending with '/'.
    std::vector<std::string> searchDirs_;
    std::unordered_map<std::string, std::string> fullPathCache_;
};

}  // namespace eng
