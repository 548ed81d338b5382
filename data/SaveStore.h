#pragma once
#include <optional>
#include <string>
#include <string_view>

class GameData;

// The player record's files in the writable folder: the save "gameWorld.dat", the backup
// "gameWorld.dat.bak" that each save leaves of the file it replaces, and damaged copies kept
// aside as "<name>.corrupt-<time>". A file that does not parse is never overwritten: it is
// moved aside with one log line, and the newest good copy (or a new record) is used instead.
// GameData holds the player model; this is everything it does with the disk.
class SaveStore {
public:
    static constexpr const char* kFileName = "gameWorld.dat";
    static constexpr const char* kBackupSuffix = ".bak";

    // Paths in the current writable folder.
    static std::string getSavePath();
    static std::string getBackupPath();

    // The record from the save; when the save is missing or damaged, from the backup; else
    // a new default record.
    static GameData* load();
    // The record from one file; a default record when it is empty or unreadable, nullptr
    // when it holds text that does not parse as a JSON object.
    static GameData* loadFile(const std::string& path);
    // Replaces the save with text atomically, keeping the file it replaces as the backup.
    // fsync false is for measurements only.
    static bool write(std::string_view text, bool fsync = true);

    // The file can be opened for reading.
    static bool isFileExist(const std::string& path);
    // The whole file; nullopt when it cannot be read.
    static std::optional<std::string> readWholeFile(const std::string& path);
};
