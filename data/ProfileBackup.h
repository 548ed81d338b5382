#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/RapidJson.h"

// The player's profile in one file: the record ("gameWorld.dat"), the settings
// ("UserDefault.xml") and the store inventory ("StoreInventory.json") of a data folder, each
// kept as its file's exact bytes with their length and checksum, so that a reinstall or a
// second machine gets the profile back as it was. The file is JSON:
//
//   {"profile": "pelora-bingo", "version": 1, "exportedAt": <seconds since 1970>,
//    "parts": {"record":    {"file": "gameWorld.dat", "bytes": N, "fnv1a64": "<hex>", "text": "..."},
//              "settings":  {...} or null, "inventory": {...} or null}}
//
// A part that is null stands for a file the folder did not hold.
class ProfileBackup {
public:
    static constexpr const char* kFormat = "pelora-bingo";
    static constexpr int kVersion = 1;
    // The folder the current profile is kept in when an import replaces it:
    // "<data folder>/profile-before-import-<local time as YYYYmmdd-HHMMSS>".
    static constexpr const char* kAsidePrefix = "profile-before-import-";

    struct Profile {
        std::optional<std::string> record, settings, inventory;
        bool operator==(const Profile&) const = default;
    };

    // The three files of a data folder. A damaged file gives way to its backup (the
    // record and the inventory keep one); a damaged part without a good backup, or a
    // missing record when one is required, fails with the reason.
    static bool capture(const std::string& folder, bool requireRecord, Profile& out, std::string& error);
    // Every part present reads as what it claims to be.
    static bool check(const Profile& profile, std::string& error);

    static std::string toText(const Profile& profile, int64_t exportedAt);
    static void toJson(const Profile& profile, int64_t exportedAt, rapidjson::Value& out,
                       rapidjson::Document::AllocatorType& allocator);
    // Reads a profile file's text; fails with a line that says whether the file is no
    // profile at all, one of a newer game, or a damaged one, and what is wrong.
    static bool fromText(std::string_view text, Profile& out, std::string& error);
    static bool fromJson(const rapidjson::Value& json, Profile& out, std::string& error);

    // Replaces the folder's profile by this one: the files it replaces are first copied into
    // a kept-aside folder (named in *keptAside; none when the folder held no profile), then
    // each part is written atomically and a null part's file removed, and the old files'
    // backups go too. If a write fails, the previous files are put back. The profile must
    // have passed check().
    static bool install(const std::string& folder, const Profile& profile, std::string* keptAside, std::string& error);

    // --export-profile FILE and --import-profile FILE for the current data folder: false
    // with the line for the player in message; on success the line says what was done.
    static bool exportTo(const std::string& file, std::string& message);
    static bool importFrom(const std::string& file, std::string& message);
};
