#pragma once
#include <optional>
#include <string>
#include <string_view>

class GameData;

// The player record's files in the writable folder: the save "gameWorld.dat", the backup
// "gameWorld.dat.bak" that each save leaves of the file it replaces, and damaged copies kept
// aside as "<name>.corrupt-<time>". A file that does not parse, or is no regular file, or
// is larger than a save can be, or lacks what every save holds, is never overwritten: it is
// moved aside with one log line, and the newest good copy (or a new record) is used instead.
// A file that parses but lost members in reading (wrong types, values out of range) gives
// way to a backup that reads whole, and is moved aside; without one it is copied aside
// before anything replaces it. A missing save with a backup beside it is restored from the backup, so a
// player who starts over deletes both. GameData holds the player model; this is everything
// it does with the disk.
class SaveStore {
public:
    static constexpr const char* kFileName = "gameWorld.dat";
    static constexpr const char* kBackupSuffix = ".bak";
    // A real save is a few kilobytes; anything near this is not one.
    static constexpr size_t kMaxFileBytes = 4u << 20;

    // Paths in the current writable folder.
    static std::string getSavePath();
    static std::string getBackupPath();

    // The record from the save; when the save is missing or damaged, from the backup; else
    // a new default record. Temporary files that crashed saves left are removed first.
    static GameData* load();
    // The record from one file; a default record when it is empty or unreadable, nullptr
    // when it holds text that does not parse as a JSON object.
    static GameData* loadFile(const std::string& path);
    // Replaces the save with text atomically, keeping the file it replaces as the backup.
    // fsync false is for measurements only. On failure the old files are as they were and
    // getLastError() says why.
    static bool write(std::string_view text, bool fsync = true);
    // The system's reason of the last failed write ("No space left on device").
    static const std::string& getLastError();

    // Whether text can be a save: within kMaxFileBytes, a JSON object, holding what every
    // save holds; false with the reason ("is empty", "does not parse: ...").
    static bool checkText(std::string_view text, std::string& why);

    // Something stands under the name (opening it could block: it may be a FIFO).
    static bool isFileExist(const std::string& path);
    // The whole file when it is a regular file within kMaxFileBytes; nullopt otherwise.
    static std::optional<std::string> readWholeFile(const std::string& path);
};
