#include "engine/io/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/WallClock.h"
#include "engine/io/FdWrite.h"
#include "engine/io/PathParts.h"

namespace eng {
namespace {

// A taken temporary name is skipped this many times before the write gives up.
constexpr int kTemporaryNameTries = 64;
// A temporary this old is left from a crash whatever its pid says: a save takes milliseconds.
constexpr time_t kStaleSeconds = 60;

FileStepHook& stepHook() {
    static FileStepHook hook;
    return hook;
}

std::function<void(const std::string&)>& writeObserver() {
    static std::function<void(const std::string&)> observer;
    return observer;
}

// A hook points into the test that set it.
const bool g_hooksJoined = [] {
    ResetRegistry::join(
        "AtomicFile.hooks",
        [] {
            stepHook() = {};
            writeObserver() = {};
        },
        ResetRegistry::Kind::World);
    return true;
}();

void notifyWritten(const std::string& path) {
    if (writeObserver()) writeObserver()(path);
}

// Each thread's own: the background writer fails and reports apart from the main thread.
std::string& lastError() {
    thread_local std::string error;
    return error;
}

// The failure bookkeeping below is shared by the main thread and the background writer.
std::mutex& failureMutex() {
    static std::mutex m;
    return m;
}

// A folder that stays unwritable fails every save the same way: the first failure of a file
// is a warning, its repeats are routine until a write of it succeeds again.
struct LastFailure {
    std::string path;
    std::string what;
    int error = 0;
};
LastFailure& lastFailure() {
    static LastFailure f;
    return f;
}

std::string& knownUnwritable() {
    static std::string folder;
    return folder;
}

std::string withoutTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

void reportFailure(const std::string& path, const char* what, int error) {
    lastError() = std::strerror(error);
    std::lock_guard<std::mutex> lock(failureMutex());
    LastFailure& last = lastFailure();
    const bool repeat = (path == last.path && last.what == what && last.error == error) ||
                        (!knownUnwritable().empty() && folderOf(path) == knownUnwritable());
    last = {path, what, error};
    if (repeat) {
        logDebug("AtomicFile: cannot write %s again (%s: %s); the old file is kept", path.c_str(), what,
                 std::strerror(error));
    } else {
        log("AtomicFile: cannot write %s (%s: %s); the old file is kept", path.c_str(), what, std::strerror(error));
    }
}

void reportSuccess(const std::string& path) {
    std::lock_guard<std::mutex> lock(failureMutex());
    if (lastFailure().path == path) lastFailure() = {};
    if (folderOf(path) == knownUnwritable()) knownUnwritable().clear();
}

void step(std::string_view name, const std::string& path) {
    if (stepHook()) stepHook()(name, path);
}

// The rename is only durable once the folder's entry is on disk too; a folder that cannot
// be synced leaves the new file in place but perhaps not on the disk yet, which is said.
void syncFolder(const std::string& path) {
    const std::string folder = folderOf(path);
    step("sync-folder", folder);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int error = 0;
    if (fd < 0) {
        error = errno;
    } else {
        if (::fsync(fd) != 0 && errno != EINVAL) error = errno;  // EINVAL: a folder that needs none
        ::close(fd);
    }
    if (error) {
        log("AtomicFile: %s is written but its folder could not be synced (%s); a power cut now may lose it",
            path.c_str(), std::strerror(error));
    }
}

std::optional<std::string> readRegularFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::string> out;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        std::string bytes;
        char buffer[16384];
        ssize_t n;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
            if (n > 0) bytes.append(buffer, static_cast<size_t>(n));
        }
        if (n == 0) out = std::move(bytes);
    }
    ::close(fd);
    return out;
}

bool writeImpl(const std::string& path, std::string_view bytes, const std::string& backupPath, bool fsync);

// The file about to be replaced becomes the backup. A hard link keeps the file itself in
// place throughout, so a crash at any moment still leaves a complete file under its name.
void rotateBackup(const std::string& path, const std::string& backupPath, bool fsync) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    const std::string linkTemp = backupPath + ".tmp-link";
    ::unlink(linkTemp.c_str());
    step("link", linkTemp);
    if (::link(path.c_str(), linkTemp.c_str()) == 0) {
        step("rename", backupPath);
        if (::rename(linkTemp.c_str(), backupPath.c_str()) == 0) {
            // A backup that is already this file (a stop between its rename and the file's)
            // makes the rename do nothing and leave the link behind.
            ::unlink(linkTemp.c_str());
            return;
        }
        log("AtomicFile: cannot make %s the backup of %s: %s", backupPath.c_str(), path.c_str(), std::strerror(errno));
        ::unlink(linkTemp.c_str());
        return;
    }
    // Folders without hard links get a copy instead.
    if (std::optional<std::string> old = readRegularFile(path)) writeImpl(backupPath, *old, {}, fsync);
}

bool writeImpl(const std::string& path, std::string_view bytes, const std::string& backupPath, bool fsync) {
    static std::atomic<unsigned> counter{0};
    // The player's own permission bits (a private 0600 save) carry over to the new file.
    struct stat old {};
    const bool keepMode = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < kTemporaryNameTries && fd < 0; ++attempt) {
        // A crashed writer with this pid (a pid namespace starts again at the same number)
        // may have left this name behind: take the next one.
        temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        step("create", temp);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, keepMode ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        reportFailure(path, "creating its temporary file", errno);
        return false;
    }
    const char* failed = nullptr;
    int error = 0;
    if (keepMode && ::fchmod(fd, old.st_mode & 07777) != 0) {
        logDebug("AtomicFile: cannot give %s the mode of %s: %s", temp.c_str(), path.c_str(), std::strerror(errno));
    }
    step("write", temp);
    if (!writeAll(fd, bytes)) {
        failed = "writing";
        error = errno;
    } else if (fsync) {
        step("fsync", temp);
        if (::fsync(fd) != 0) {
            failed = "syncing";
            error = errno;
        }
    }
    step("close", temp);
    if (::close(fd) != 0 && !failed) {
        failed = "closing";
        error = errno;
    }
    if (!failed) {
        if (!backupPath.empty()) rotateBackup(path, backupPath, fsync);
        step("rename", path);
        if (::rename(temp.c_str(), path.c_str()) != 0) {
            failed = "renaming";
            error = errno;
        }
    }
    if (failed) {
        ::unlink(temp.c_str());
        reportFailure(path, failed, error);
        return false;
    }
    reportSuccess(path);
    if (fsync) syncFolder(path);
    notifyWritten(path);
    return true;
}

// path + suffix, or path + ".corrupt-<time>", with "-2", "-3"... until the name is free.
std::string freeAsideName(const std::string& path, const std::string& suffix) {
    std::string base = path + (suffix.empty() ? ".corrupt-" + std::to_string(WallClock::now()) : suffix);
    std::string target = base;
    struct stat st {};
    for (int n = 2; ::lstat(target.c_str(), &st) == 0; ++n) target = base + "-" + std::to_string(n);
    return target;
}

// "<pid>-<counter>", both decimal.
bool parseTemporarySuffix(const std::string& s, long& pid) {
    size_t dash = s.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 >= s.size()) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        if (i != dash && (s[i] < '0' || s[i] > '9')) return false;
    }
    errno = 0;
    pid = std::strtol(s.substr(0, dash).c_str(), nullptr, 10);
    return errno == 0 && pid > 0;
}

}  // namespace

const std::string& lastWriteError() { return lastError(); }

void setFolderKnownUnwritable(const std::string& folder) {
    std::lock_guard<std::mutex> lock(failureMutex());
    knownUnwritable() = folder.empty() ? std::string() : withoutTrailingSlash(folder);
}

bool isInFolderKnownUnwritable(const std::string& path) {
    return !knownUnwritable().empty() && folderOf(path) == knownUnwritable();
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, bool fsync) {
    return writeImpl(path, bytes, {}, fsync);
}

bool writeFileAtomicallyWithBackup(const std::string& path, std::string_view bytes, const std::string& backupPath,
                                   bool fsync) {
    return writeImpl(path, bytes, backupPath, fsync);
}

bool moveIntoPlace(const std::string& from, const std::string& path, const std::string& backupPath,
                   bool syncFolderAfter) {
    if (!backupPath.empty()) rotateBackup(path, backupPath, true);
    step("rename", path);
    if (::rename(from.c_str(), path.c_str()) != 0) {
        reportFailure(path, "renaming", errno);
        return false;
    }
    reportSuccess(path);
    if (syncFolderAfter) syncFolder(path);
    notifyWritten(path);
    return true;
}

bool removeFile(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    step("remove", path);
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        reportFailure(path, "removing", errno);
        return false;
    }
    notifyWritten(path);
    return true;
}

void syncFolderOf(const std::string& path) { syncFolder(path); }

std::string keepAside(const std::string& path, const std::string& suffix) {
    const std::string target = freeAsideName(path, suffix);
    step("set-aside", path);
    if (::rename(path.c_str(), target.c_str()) != 0) {
        log("AtomicFile: cannot move %s aside to %s: %s", path.c_str(), target.c_str(), std::strerror(errno));
        return {};
    }
    notifyWritten(target);
    return target;
}

std::string keepCopyAside(const std::string& path, std::string_view bytes) {
    const std::string target = freeAsideName(path, {});
    if (!writeImpl(target, bytes, {}, true)) return {};
    return target;
}

int sweepStaleTemporaries(const std::string& path) {
    const std::string folder = folderOf(path);
    const std::string prefix = nameOf(path) + ".tmp-";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    const long self = static_cast<long>(::getpid());
    const time_t now = ::time(nullptr);
    int removed = 0;
    while (dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        const std::string full = folder + "/" + name;
        struct stat st {};
        if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        bool stale = rest == "link";
        long pid = 0;
        if (!stale && parseTemporarySuffix(rest, pid)) {
            const bool writerGone = pid == self || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
            stale = writerGone || st.st_mtime < now - kStaleSeconds;
        }
        if (stale && ::unlink(full.c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    if (removed > 0) {
        logDebug("AtomicFile: removed %d stale temporary %s of %s", removed, removed == 1 ? "file" : "files",
                 path.c_str());
    }
    return removed;
}

void setFileStepHook(FileStepHook hook) { stepHook() = std::move(hook); }

void setWriteObserver(std::function<void(const std::string& path)> observer) { writeObserver() = std::move(observer); }

}  // namespace eng
