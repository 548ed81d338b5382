#pragma once
#include <cstddef>
#include <string>

namespace eng {

// Reading the files the player owns (settings, save, inventory), where anything may stand
// under the name: a FIFO would hang the start, a link to /dev/zero never ends, a 200 MB file
// costs seconds and gigabytes. Only a regular file within the size cap is read.
class OwnedFile {
public:
    enum class Status {
        Missing,     // nothing under that name
        Read,        // bytes holds the whole file
        Odd,         // not a regular file, or larger than the cap: problem says what it is
        Unreadable,  // a regular file that could not be read: problem holds the reason
    };
    struct Result {
        Status status = Status::Missing;
        std::string bytes;
        std::string problem;
    };

    // A file the game writes stays far below this (a save is a few kilobytes).
    static constexpr size_t kDefaultMaxBytes = 8u << 20;

    static Result read(const std::string& path, size_t maxBytes = kDefaultMaxBytes);
    // Anything stands under the name, a dangling link included; unlike opening it, this
    // never blocks.
    static bool exists(const std::string& path);
    // Why files cannot be written in the folder, or "" when a file can be created, filled,
    // synced and removed there. The reason is the system's ("Read-only file system", "Not a
    // directory", "No space left on device"). The probe file leaves nothing behind.
    static std::string whyFolderIsNotWritable(const std::string& folder);
    // Where files written to the folder cannot last although writes succeed (a browser tab
    // whose storage is blocked or held by another tab), the reason whyFolderIsNotWritable
    // gives for it from now on; an empty folder clears it.
    static void setFolderRefusal(const std::string& folder, const std::string& reason);
};

}  // namespace eng
