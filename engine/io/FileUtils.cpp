/*
 * Works out the folders a program keeps its files in and finds content files by short name. The
 * data, config and cache folders are resolved on first request and remembered behind ready flags,
 * which their setters clear so that the next getter resolves again. For content, ensureRoots
 * gathers the resource trees, rebuildSearchDirs flattens roots and search paths into one ordered
 * list, and fullPathForFilename walks that list and caches the answer. A change to the roots or
 * search paths has to end in rebuildSearchDirs, since that also empties the cache.
 */
#include "engine/io/FileUtils.h"

#include <SDL.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

std::string programName() {
    std::error_code ec;
    // The /proc link names the real executable even when it was started through a symlink; if it
    // can't be read, the name the program was invoked by serves.
    std::string name = fs::read_symlink("/proc/self/exe", ec).filename().string();
    if (ec || name.empty()) name = program_invocation_short_name;
    return name.empty() ? std::string("program") : name;
}

// An empty string becomes "/", the root of the filesystem, which is why the data, config and cache
// setters test for empty before calling this.
std::string withSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

bool isAbsolute(const std::string& p) { return !p.empty() && p.front() == '/'; }

std::string homeDir() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset; then the password database is asked, and last the current
    // folder is used.
    if (home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

// $VAR/<folder>/ when VAR holds an absolute path, else ~/<fallback>/<folder>/.
std::string xdgFolder(const char* var, const char* fallback, const std::string& folder) {
    const char* v = std::getenv(var);
    // A relative value in the variable is ignored. With XDG_CACHE_HOME=/tmp/c and folder "game"
    // the result is "/tmp/c/game/".
    std::string base = (v && v[0] == '/') ? std::string(v) : homeDir() + "/" + fallback;
    return withSlash(withSlash(base) + folder);
}

// Files in the data and cache folders are named by absolute path, since a relative one
// would be searched for among the resources.
std::string absoluteFolder(const std::string& dir) {
    std::error_code ec;
    fs::path abs = fs::absolute(dir, ec);
    // Normalising works on the text alone, so the folder need not exist yet: "a/../b" under /srv
    // gives "/srv/b/".
    return withSlash(ec ? dir : abs.lexically_normal().string());
}

void makeFolder(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) log("FileUtils: cannot create folder %s: %s", dir.c_str(), ec.message().c_str());
}

bool isRegularFile(const std::string& path) {
    // The error_code overload answers false instead of throwing when the path can't be examined.
    // Symlinks are followed.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}
}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    // A static initialiser runs once, so the reset hook is joined a single time however often the
    // instance is asked for.
    static const bool joined = [] {
        ResetRegistry::join("FileUtils", &FileUtils::resetForTests, ResetRegistry::Kind::World);
        return true;
    }();
    (void)joined;
    return instance;
}

void FileUtils::resetForTests() {
    FileUtils& files = getInstance();
    // The candidates are taken out first because the assignment below overwrites every field,
    // ready flags and lookup cache included.
    std::vector<std::string> candidates = std::move(files.rootCandidates_);
    files = FileUtils();
    files.rootCandidates_ = std::move(candidates);
}

FileUtils::FileUtils() : applicationFolder_(programName()), searchPaths_(getDefaultSearchPaths()) {}

void FileUtils::setApplicationFolder(const std::string& name) {
    // A name with a slash would climb out of the platform's folder or nest inside it.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
        log("FileUtils: \"%s\" cannot name a folder; keeping \"%s\"", name.c_str(), applicationFolder_.c_str());
        return;
    }
    // No ready flag is cleared, so a folder already resolved, and roots already found, keep the
    // old name.
    applicationFolder_ = name;
}

void FileUtils::addResourceRootCandidate(const std::string& dir) {
    if (!dir.empty()) rootCandidates_.push_back(dir);
}

const std::vector<std::string>& FileUtils::getDefaultSearchPaths() {
    // The empty entry comes first, so a name that carries its own folder, such as "fonts/a.fnt",
    // is tried directly under the root before the others. rebuildSearchDirs also uses this list to
    // tell the engine's folders from added ones.
    static const std::vector<std::string> paths = {"", "sheets", "images", "sounds", "particles", "data", "fonts"};
    return paths;
}

const std::string& FileUtils::getWritablePath() {
    if (!writableReady_) {
        // The default is stored in the same field as a path set by hand, so emptiness can't show
        // whether it was resolved; writableReady_ does.
        if (writablePath_.empty()) writablePath_ = xdgFolder("XDG_DATA_HOME", ".local/share", applicationFolder_);
        writablePath_ = absoluteFolder(writablePath_);
        makeFolder(writablePath_);
        writableReady_ = true;
    }
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& dir) {
    writablePath_ = dir.empty() ? std::string() : withSlash(dir);
    writableReady_ = false;
    // Kept apart because writablePath_ is filled in for the default too, and getConfigPath must
    // tell the two cases apart.
    writableSetByHand_ = !dir.empty();
    // The config folder may follow the data folder, so it has to be resolved again.
    configReady_ = false;
}

const std::string& FileUtils::getConfigPath() {
    if (!configReady_) {
        std::string dir = configPath_;
        if (dir.empty()) {
            // Following the data folder also creates it, as getWritablePath does.
            dir = writableSetByHand_ ? getWritablePath() : xdgFolder("XDG_CONFIG_HOME", ".config", applicationFolder_);
        }
        // Not made here: the settings make it when they first write.
        configResolved_ = absoluteFolder(dir);
        configReady_ = true;
    }
    return configResolved_;
}

void FileUtils::setConfigPath(const std::string& dir) {
    configPath_ = dir.empty() ? std::string() : withSlash(dir);
    configReady_ = false;
}

const std::string& FileUtils::getCachePath() {
    if (!cacheReady_) {
        if (cachePath_.empty()) cachePath_ = xdgFolder("XDG_CACHE_HOME", ".cache", applicationFolder_);
        // Not made here: whoever caches a file makes it, so that a run that caches nothing
        // leaves no empty folder behind.
        cachePath_ = absoluteFolder(cachePath_);
        cacheReady_ = true;
    }
    return cachePath_;
}

void FileUtils::setCachePath(const std::string& dir) {
    cachePath_ = dir.empty() ? std::string() : withSlash(dir);
    cacheReady_ = false;
}

void FileUtils::ensureRoots() {
    if (rootsReady_) return;
    // Set before the search and whatever it finds, so the disk is searched only once.
    rootsReady_ = true;
    std::vector<std::string> candidates;
    if (char* base = SDL_GetBasePath()) {
        std::string b = withSlash(base);
        // SDL hands over ownership of this string, so it is copied first and then freed.
        SDL_free(base);
        // Installed, the program sits in <prefix>/bin (or /usr/games) and its resources in
        // <prefix>/share/games/<application folder>/resources, apart from the player's
        // files in <prefix>/share/<application folder>; older installs put them there.
        candidates = {b + "resources", b + "../resources", b + "../../resources",
                      b + "../share/games/" + applicationFolder_ + "/resources",
                      b + "../share/" + applicationFolder_ + "/resources"};
    }
    candidates.insert(candidates.end(), rootCandidates_.begin(), rootCandidates_.end());
    std::vector<fs::path> seen;
    for (const std::string& c : candidates) {
        std::error_code ec;
        if (!fs::is_directory(c, ec)) continue;
        // Different candidates can reach the same tree through ".." or symlinks. The canonical
        // form exposes that, and the tree keeps its earliest place in the order.
        fs::path canon = fs::weakly_canonical(c, ec);
        if (ec) continue;
        if (std::find(seen.begin(), seen.end(), canon) != seen.end()) continue;
        seen.push_back(canon);
        roots_.push_back(withSlash(canon.string()));
    }
    if (roots_.empty()) log("FileUtils: no resources folder found beside the program");
    rebuildSearchDirs();
}

const std::vector<std::string>& FileUtils::getResourceRoots() {
    ensureRoots();
    return roots_;
}

void FileUtils::setResourceRoots(const std::vector<std::string>& roots) {
    roots_.clear();
    for (const std::string& r : roots) roots_.push_back(withSlash(r));
    // Marking the roots ready keeps ensureRoots from adding its own finds to the given list. These
    // roots are taken without checking that they exist.
    rootsReady_ = true;
    rebuildSearchDirs();
}

void FileUtils::addResourceRoot(const std::string& root) {
    // The automatic roots must be found first; otherwise a later search would append them after
    // this one and reverse the priority.
    ensureRoots();
    roots_.push_back(withSlash(root));
    rebuildSearchDirs();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_ = paths;
    // Called before the roots are known, this builds an incomplete list; ensureRoots rebuilds it
    // before the first lookup.
    rebuildSearchDirs();
}

void FileUtils::addSearchPath(const std::string& path) {
    searchPaths_.push_back(path);
    rebuildSearchDirs();
}

void FileUtils::rebuildSearchDirs() {
    // Cached misses go as well as hits, since a new folder may now hold a name that was not found
    // before.
    fullPathCache_.clear();
    searchDirs_.clear();
    const std::vector<std::string>& defaults = getDefaultSearchPaths();
    auto push = [this](std::string dir) {
        dir = dir.empty() ? dir : withSlash(dir);
        // Order is priority, so a repeated folder keeps its first position. An absolute search
        // path, pushed again for each root, is thus listed once.
        if (std::find(searchDirs_.begin(), searchDirs_.end(), dir) == searchDirs_.end()) {
            searchDirs_.push_back(std::move(dir));
        }
    };
    for (const std::string& root : roots_) {
        for (const std::string& sp : searchPaths_) {
            if (isAbsolute(sp)) {
                push(sp);
                continue;
            }
            std::string folder = sp.empty() ? std::string() : withSlash(sp);
            push(root + folder);
            bool engineFolder = std::find(defaults.begin(), defaults.end(), sp) != defaults.end();
            if (engineFolder) continue;
            // With root "/r/" and search path "hd", "/r/hd/" is followed by "/r/sheets/hd/",
            // "/r/images/hd/" and so on, all before the next search path. Engine folders skip
            // this, so they are not nested in one another.
            for (const std::string& d : defaults) {
                if (!d.empty()) push(root + d + "/" + folder);
            }
        }
    }
    // Absolute search paths need no root, but the loop above never reaches them when there is
    // none.
    if (roots_.empty()) {
        for (const std::string& sp : searchPaths_) {
            if (isAbsolute(sp)) push(sp);
        }
    }
}

std::string FileUtils::fullPathForFilename(const std::string& name) {
    if (name.empty()) return {};
    if (isAbsolute(name)) return isRegularFile(name) ? name : std::string();
    ensureRoots();
    // An empty answer is cached too. A file created after a miss stays unseen until the cache is
    // purged or the list rebuilt; absolute names bypass the cache.
    if (auto it = fullPathCache_.find(name); it != fullPathCache_.end()) return it->second;
    std::string found;
    for (const std::string& dir : searchDirs_) {
        std::string candidate = dir + name;
        if (isRegularFile(candidate)) {
            found = std::move(candidate);
            break;
        }
    }
    fullPathCache_.emplace(name, found);
    return found;
}

bool FileUtils::isFileExist(const std::string& path) {
    if (isAbsolute(path)) return isRegularFile(path);
    return !fullPathForFilename(path).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    std::error_code ec;
    // No content search here: a relative path is taken from the current directory.
    return fs::is_directory(path, ec);
}

std::optional<std::string> FileUtils::getFileData(const std::string& pathOrName) {
    std::string path = fullPathForFilename(pathOrName);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size > 0) {
        data.resize(static_cast<size_t>(size));
        in.seekg(0, std::ios::beg);
        in.read(data.data(), size);
        // A file that shrank after it was measured fails the read, so no partly filled buffer is
        // returned.
        if (!in) return std::nullopt;
    }
    return data;
}

}  // namespace eng
