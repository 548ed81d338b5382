/*
 * Reads a player's file whole within a size cap, and finds out whether a folder takes new files by
 * writing one there. Reading narrows in steps: the path is checked by name, opened, checked again
 * through the descriptor and read in chunks, and the first step that fails sets the status and the
 * problem. The folder test answers first from a refusal that setFolderRefusal keeps in a static,
 * and otherwise creates, fills, syncs and removes a probe file.
 */
#include "engine/io/OwnedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "engine/io/FdWrite.h"

namespace eng {
namespace {

std::string describeKind(mode_t mode) {
    if (S_ISFIFO(mode)) return "is a FIFO, not a file";
    if (S_ISCHR(mode)) return "is a character device, not a file";
    if (S_ISBLK(mode)) return "is a block device, not a file";
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
    return "is not a regular file";
}

std::string describeSize(size_t bytes) {
    char text[32];
    // From 1048576 bytes up the size is given in units of that many, with one decimal: 1572864
    // reads "1.5 MB", while 1048575 still reads "1048575 bytes".
    if (bytes >= (1u << 20)) {
        std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1u << 20));
    } else {
        std::snprintf(text, sizeof text, "%zu bytes", bytes);
    }
    return text;
}

std::string tooLarge(size_t size, size_t maxBytes) {
    return "is " + describeSize(size) + ", more than the " + describeSize(maxBytes) + " such a file can hold";
}

}  // namespace

bool OwnedFile::exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

OwnedFile::Result OwnedFile::read(const std::string& path, size_t maxBytes) {
    Result r;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // Kept before lstat runs, which may change errno.
        const int error = errno;
        struct stat link {};
        // stat follows links and lstat does not, so success here means that the name itself
        // exists, as with a dangling link. When lstat fails too, r keeps its initial Missing.
        if (::lstat(path.c_str(), &link) == 0) {
            r.status = S_ISLNK(link.st_mode) ? Status::Odd : Status::Unreadable;
            r.problem = S_ISLNK(link.st_mode) ? "is a link to nothing" : std::strerror(error);
        }
        return r;  // Missing when nothing is there
    }
    if (!S_ISREG(st.st_mode)) {
        r.status = Status::Odd;
        r.problem = describeKind(st.st_mode);
        return r;
    }
    // A file of exactly maxBytes passes. This is the size at one moment, so the loop below counts
    // again.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        r.status = Status::Odd;
        r.problem = tooLarge(static_cast<size_t>(st.st_size), maxBytes);
        return r;
    }
    // Non-blocking, so that a FIFO put there since the check cannot hang the start.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        r.status = Status::Unreadable;
        r.problem = std::strerror(errno);
        return r;
    }
    // The name may have come to mean something else between stat and open. fstat looks at what was
    // really opened and fills st anew for the reserve below.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        r.status = Status::Odd;
        r.problem = describeKind(st.st_mode);
        return r;
    }
    std::string bytes;
    bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.status = Status::Unreadable;
            r.problem = std::strerror(errno);
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
        // Checked after each chunk, so bytes passes the cap by at most one buffer of 16384 bytes
        // before reading stops.
        if (bytes.size() > maxBytes) {  // it grew while being read
            ::close(fd);
            r.status = Status::Odd;
            r.problem = tooLarge(bytes.size(), maxBytes);
            return r;
        }
    }
    ::close(fd);
    r.status = Status::Read;
    r.bytes = std::move(bytes);
    return r;
}

namespace {
struct FolderRefusal {
    std::string folder, reason;
};
FolderRefusal& folderRefusal() {
    static FolderRefusal r;
    return r;
}
// Makes "saves" and "saves/" compare equal. An empty name would become "/", which is why
// setFolderRefusal tests for it first.
std::string withSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// The largest regular file directly in the folder, from one block up to a bound (a large
// file kept aside is not what a save rewrites).
size_t probeSize(const std::string& folder) {
    // The answer stays within 4096 to 65536: an empty folder gives 4096, a largest file of 10000
    // bytes gives 10000, one of 200000 gives 65536. A folder that cannot be opened for listing
    // gives 4096 too, as the iterator then starts at its end.
    constexpr size_t kLeast = 4096, kMost = 65536;
    size_t largest = kLeast;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::error_code e;
        if (!entry.is_regular_file(e)) continue;
        const uintmax_t size = entry.file_size(e);
        if (!e && size > largest) largest = static_cast<size_t>(size);
    }
    return std::min(largest, kMost);
}
}  // namespace

void OwnedFile::setFolderRefusal(const std::string& folder, const std::string& reason) {
    folderRefusal() = folder.empty() ? FolderRefusal{} : FolderRefusal{withSlash(folder), reason};
}

std::string OwnedFile::whyFolderIsNotWritable(const std::string& folder) {
    // Asked before the disk is touched, because in such a folder the probe itself would succeed.
    if (!folderRefusal().folder.empty() && withSlash(folder) == folderRefusal().folder) return folderRefusal().reason;
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return std::strerror(errno);
    if (!S_ISDIR(st.st_mode)) return std::strerror(ENOTDIR);
    std::string probe = folder;
    if (probe.empty() || probe.back() != '/') probe += '/';
    // The process id keeps two running copies from sharing one probe.
    probe += ".write-probe-" + std::to_string(::getpid());
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return std::strerror(errno);
    // A save writes its new copy beside the old one before it replaces it: the folder must
    // take as much again as its largest file. A fixed guess said "full" of a folder whose
    // saves then went through.
    const std::string block(probeSize(folder), '\n');
    std::string why;
    // fsync is part of the test because a lack of space may be reported only when the data goes to
    // the device. errno is read before close and unlink can change it.
    if (!writeAll(fd, block) || ::fsync(fd) != 0) why = std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return why;
}

}  // namespace eng
