/*
 * Saves the player's three data files as one JSON text and puts them back from it. Export runs
 * capture, toText and an atomic write; import runs a size-limited read, fromText and install. Both
 * directions walk the same table of parts and put each text through the same checks, so what
 * capture accepts is what fromJson can accept later. Failures come back as false plus a text
 * fragment that the caller completes into a sentence. Before capture or install reads a folder, it
 * lets FileCommit finish or undo an interrupted change there, so the files seen belong together.
 */
#include "data/ProfileBackup.h"

#include <ctime>
#include <filesystem>
#include <map>
#include <string_view>
#include <system_error>
#include <vector>

#include "data/SaveStore.h"
#include "engine/core/WallClock.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Checksum.h"
#include "engine/io/FileCommit.h"
#include "engine/io/FileUtils.h"
#include "engine/io/OwnedFile.h"
#include "engine/io/SettingsStore.h"
#include "platform/DesktopStoreInventory.h"

namespace fs = std::filesystem;

namespace {

using Part = std::optional<std::string> ProfileBackup::Profile::*;

struct PartInfo {
    const char* key;   // in the profile file
    const char* file;  // in the data folder
    const char* what;  // for the player
    Part member;
};

// Every loop over the parts follows this order, so when several parts are bad, the record's
// problem is the one reported. A new row also needs its own branch in checkPart, which treats
// anything but the record and the settings as the inventory, and more room in kMaxProfileBytes.
const PartInfo kParts[] = {
    {"record", SaveStore::kFileName, "the record", &ProfileBackup::Profile::record},
    {"settings", eng::SettingsStore::kFileName, "the settings", &ProfileBackup::Profile::settings},
    {"inventory", DesktopStoreInventory::kFileName, "the store inventory", &ProfileBackup::Profile::inventory},
};

// What the record and the inventory keep of the file each save replaces.
constexpr const char* kBackupSuffix = ".bak";
// Capture and install build every backup name from the one suffix above. If either store changed
// its own suffix alone, they would look for backups under the wrong name, so the build stops
// instead.
static_assert(std::string_view(SaveStore::kBackupSuffix) == kBackupSuffix &&
              std::string_view(DesktopStoreInventory::kBackupSuffix) == kBackupSuffix);

// Where a file of the folder's profile is: the game's own data folder keeps its settings
// (and their backup) in the configuration folder.
std::string pathOf(const std::string& folder, const std::string& name) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    // The comparison is of exact text, so the folder must already end in its slash. Matching only
    // the start of the name sends the settings' ".bak" the same way as the settings. In any other
    // folder all files lie side by side.
    if (folder != files.getWritablePath() || name.rfind(eng::SettingsStore::kFileName, 0) != 0) return folder + name;
    eng::SettingsStore::getInstance().moveFromDataFolder();
    std::error_code ec;
    fs::create_directories(files.getConfigPath(), ec);
    return files.getConfigPath() + name;
}

// A profile holds three files the game keeps small; this leaves room for all three.
constexpr size_t kMaxProfileBytes = 3 * eng::OwnedFile::kDefaultMaxBytes + (64u << 10);

bool checkRecord(const std::string& text, std::string& why) {
    // What the start would refuse must not replace a record it can read.
    if (!SaveStore::checkText(text, why)) {
        // checkText gives its reason without a subject, such as "is empty"; with "it " in front it
        // fits the brackets of the callers' messages: "the record is damaged (it is empty)".
        why = "it " + why;
        return false;
    }
    rapidjson::Document doc;
    // The iterative parser keeps its state on the heap, so deeply nested input cannot exhaust the
    // call stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError()) {
        why = std::string(rapidjson::GetParseError_En(doc.GetParseError())) + " at offset " +
              std::to_string(doc.GetErrorOffset());
        return false;
    }
    // checkText asks only that both members exist; their types are tested here. A text such as
    // {"curLevel": "3", "themesArr": {}} passes there and fails here, because the level is a
    // string. HasMember has to come before each lookup, since RapidJSON asserts on a member that
    // is absent.
    if (!doc.IsObject() || !doc.HasMember("curLevel") || !doc["curLevel"].IsInt() || !doc.HasMember("themesArr") ||
        !doc["themesArr"].IsObject()) {
        why = "it is not a player record";
        return false;
    }
    return true;
}

bool checkPart(const PartInfo& info, const std::string& text, std::string& why) {
    if (info.member == &ProfileBackup::Profile::record) return checkRecord(text, why);
    if (info.member == &ProfileBackup::Profile::settings) {
        // The size is tested here as well because a text taken from a profile file gets here
        // without having been read by readPart.
        if (text.size() > eng::OwnedFile::kDefaultMaxBytes) {
            why = "it is larger than the settings can be (" + std::to_string(text.size()) + " bytes)";
            return false;
        }
        return eng::SettingsStore::parseText(text, nullptr, &why);
    }
    if (text.size() > DesktopStoreInventory::kMaxFileBytes) {
        why = "it is larger than an inventory can be (" + std::to_string(text.size()) + " bytes; at most " +
              std::to_string(DesktopStoreInventory::kMaxFileBytes) + ")";
        return false;
    }
    DesktopStoreInventory::Contents contents;
    if (DesktopStoreInventory::parseJsonText(text, contents, info.file)) return true;
    why = "it is not a JSON object of balances";
    return false;
}

// A file of the folder: nullopt when absent; false when it stands but cannot be read.
bool readPart(const std::string& path, std::optional<std::string>& out, std::string& why) {
    eng::OwnedFile::Result r = eng::OwnedFile::read(path);
    // A missing file is a success with an empty out, which callers must tell apart from a failure.
    // Any status other than Missing and Read fails: taken for absent, such a file would be left
    // out of an export or replaced without a copy.
    out.reset();
    if (r.status == eng::OwnedFile::Status::Missing) return true;
    if (r.status != eng::OwnedFile::Status::Read) {
        why = r.problem;
        return false;
    }
    out = std::move(r.bytes);
    return true;
}

std::string localStamp(int64_t when) {
    std::time_t t = static_cast<std::time_t>(when);
    // The result has one-second resolution and repeats when local clocks are set back, so it is
    // not unique by itself; install adds a number when the name is taken.
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

std::string withSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

// What the file is, when it does not read as a profile: ours but damaged, or not ours.
bool looksLikeOurs(std::string_view text) {
    // Works on text that does not parse, such as a file cut off halfway. Blanks are dropped so
    // that indented and compact JSON both begin with {"profile":"..." here. This relies on toJson
    // adding "profile" as the first member.
    std::string head;
    for (char c : text.substr(0, 256)) {
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') head += c;
    }
    return head.rfind(std::string("{\"profile\":\"") + ProfileBackup::kFormat + "\"", 0) == 0;
}

}  // namespace

bool ProfileBackup::capture(const std::string& folderIn, bool requireRecord, Profile& out, std::string& error) {
    const std::string folder = withSlash(folderIn);
    eng::FileCommit::recover(folder);
    out = Profile{};
    for (const PartInfo& info : kParts) {
        std::string why;
        std::optional<std::string> text;
        if (!readPart(pathOf(folder, info.file), text, why)) {
            error = std::string("cannot read ") + info.what + " (" + pathOf(folder, info.file) + "): " + why;
            return false;
        }
        if (text && !checkPart(info, *text, why)) {
            // The game would load the file's backup (the record and the inventory keep one);
            // so does the profile.
            std::optional<std::string> backup;
            // Kept apart from why, so that the message gives the damage of the file itself and not
            // that of its backup.
            std::string backupWhy;
            // The order of the tests matters: the backup must have been read and be present before
            // it is dereferenced for the check.
            if (!readPart(pathOf(folder, std::string(info.file) + kBackupSuffix), backup, backupWhy) || !backup ||
                !checkPart(info, *backup, backupWhy)) {
                error = std::string(info.what) + " in " + folder + " is damaged (" + why + ") and has no good backup";
                return false;
            }
            text = std::move(backup);
        }
        out.*info.member = std::move(text);
    }
    if (requireRecord && !out.record) {
        error = "there is no record in " + folder + " (the game has not saved one there yet)";
        return false;
    }
    return true;
}

bool ProfileBackup::check(const Profile& profile, std::string& error) {
    for (const PartInfo& info : kParts) {
        const std::optional<std::string>& text = profile.*info.member;
        std::string why;
        if (text && !checkPart(info, *text, why)) {
            error = std::string(info.what) + " is damaged (" + why + ")";
            return false;
        }
    }
    return true;
}

// The keys, the format name and the file names are referenced, not copied, which works because
// they are constants that outlive the document. The texts and checksums are copied into the
// allocator, so the profile may go away before out is written.
void ProfileBackup::toJson(const Profile& profile, int64_t exportedAt, rapidjson::Value& out,
                           rapidjson::Document::AllocatorType& a) {
    out.SetObject();
    out.AddMember("profile", rapidjson::StringRef(kFormat), a);
    out.AddMember("version", kVersion, a);
    out.AddMember("exportedAt", static_cast<int64_t>(exportedAt), a);
    rapidjson::Value parts(rapidjson::kObjectType);
    for (const PartInfo& info : kParts) {
        const std::optional<std::string>& text = profile.*info.member;
        // A new Value is null, so an absent part is still added under its key. fromJson depends on
        // that: null means there was no such file, while a missing key means damage.
        rapidjson::Value part;
        if (text) {
            part.SetObject();
            part.AddMember("file", rapidjson::StringRef(info.file), a);
            // Counts the raw bytes, not their escaped form: a line break counts as 1 though JSON
            // writes it as two characters. fromJson compares it with the text after unescaping.
            part.AddMember("bytes", static_cast<uint64_t>(text->size()), a);
            // The hex string is a temporary that dies with this statement, so the allocator must
            // copy it.
            part.AddMember("fnv1a64", rapidjson::Value(eng::fnv1a64Hex(*text).c_str(), a), a);
            part.AddMember("text", rapidjson::Value(text->data(), static_cast<rapidjson::SizeType>(text->size()), a),
                           a);
        }
        parts.AddMember(rapidjson::StringRef(info.key), part, a);
    }
    out.AddMember("parts", parts, a);
}

std::string ProfileBackup::toText(const Profile& profile, int64_t exportedAt) {
    rapidjson::Document doc;
    toJson(profile, exportedAt, doc, doc.GetAllocator());
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    doc.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

bool ProfileBackup::fromJson(const rapidjson::Value& json, Profile& out, std::string& error) {
    if (!json.IsObject() || !json.HasMember("profile") || !json["profile"].IsString() ||
        std::string(json["profile"].GetString()) != kFormat) {
        error = "not a Pelora Bingo profile";
        return false;
    }
    if (!json.HasMember("version") || !json["version"].IsInt()) {
        error = "damaged (it has no format version)";
        return false;
    }
    if (int v = json["version"].GetInt(); v < 1) {
        error = "damaged (format " + std::to_string(v) + " is no format this game ever wrote)";
        return false;
    }
    if (int v = json["version"].GetInt(); v > kVersion) {
        error = "a profile of a newer version of the game (format " + std::to_string(v) + "; this one reads format " +
                std::to_string(kVersion) + ")";
        return false;
    }
    if (!json.HasMember("parts") || !json["parts"].IsObject()) {
        error = "damaged (it has no parts)";
        return false;
    }
    const rapidjson::Value& parts = json["parts"];
    Profile p;
    for (const PartInfo& info : kParts) {
        std::string where = std::string(info.what) + " part";
        if (!parts.HasMember(info.key)) {
            error = "damaged (" + where + " is missing)";
            return false;
        }
        const rapidjson::Value& part = parts[info.key];
        // The member stays empty, and install will then remove that file from the folder.
        if (part.IsNull()) continue;
        if (!part.IsObject() || !part.HasMember("text") || !part["text"].IsString() || !part.HasMember("bytes") ||
            !part["bytes"].IsUint64() || !part.HasMember("fnv1a64") || !part["fnv1a64"].IsString()) {
            error = "damaged (" + where + " is incomplete)";
            return false;
        }
        // The explicit length keeps zero bytes inside the text; building from the pointer alone
        // would stop at the first one and fail the size comparison.
        std::string text(part["text"].GetString(), part["text"].GetStringLength());
        if (text.size() != part["bytes"].GetUint64() || eng::fnv1a64Hex(text) != part["fnv1a64"].GetString()) {
            error = "damaged (" + where + " does not match its checksum)";
            return false;
        }
        p.*info.member = std::move(text);
    }
    // A matching checksum shows only that the text is as it was written, so the content still has
    // to be checked.
    if (!check(p, error)) {
        error = "damaged (" + error + ")";
        return false;
    }
    out = std::move(p);
    return true;
}

bool ProfileBackup::fromText(std::string_view text, Profile& out, std::string& error) {
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError()) {
        error = looksLikeOurs(text) ? std::string("damaged (") + rapidjson::GetParseError_En(doc.GetParseError()) +
                                          " at offset " + std::to_string(doc.GetErrorOffset()) + ")"
                                    : std::string("not a Pelora Bingo profile");
        return false;
    }
    return fromJson(doc, out, error);
}

bool ProfileBackup::install(const std::string& folderIn, const Profile& profile, std::string* keptAside,
                            std::string& error) {
    const std::string folder = withSlash(folderIn);
    std::error_code ec;
    fs::create_directories(folder, ec);
    // A change a stop interrupted is finished first, so that the profile kept is whole.
    eng::FileCommit::recover(folder);
    // What stands now, so that it can be kept and, on a failure, put back.
    std::vector<std::string> names, backups;
    // Gives six names, the three files followed by their three backups. The backups are also kept
    // as a list of their own, because the commit below removes them whatever the new profile
    // holds.
    for (const PartInfo& info : kParts) {
        names.push_back(info.file);
        backups.push_back(std::string(info.file) + kBackupSuffix);
    }
    names.insert(names.end(), backups.begin(), backups.end());
    std::map<std::string, std::optional<std::string>> before;
    // All six are read before anything is created, so an unreadable file ends the import with no
    // folder made and no profile file replaced.
    for (const std::string& name : names) {
        std::string why;
        if (!readPart(pathOf(folder, name), before[name], why)) {
            error = "cannot read " + pathOf(folder, name) + " to keep it: " + why;
            return false;
        }
    }
    std::string aside;
    bool anything = false;
    // A backup on its own counts too, since the commit would delete it.
    for (const auto& [name, text] : before) anything = anything || text.has_value();
    if (anything) {
        std::string base = folder + kAsidePrefix + localStamp(eng::WallClock::now());
        aside = base;
        // A second import within the same second gets "-2", a third "-3". Without this,
        // create_directory would return false for the existing folder and the import would fail.
        for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
        if (!fs::create_directory(aside, ec)) {
            error = "cannot make " + aside + " to keep the current profile: " + ec.message();
            return false;
        }
        // The copies lie flat under their plain names, including settings that came from the
        // configuration folder.
        for (const auto& [name, text] : before) {
            if (text && !eng::writeFileAtomically(aside + "/" + name, *text)) {
                // A partly filled folder must not stay behind looking like a whole kept profile.
                fs::remove_all(aside, ec);
                error = "cannot keep " + pathOf(folder, name) + " in " + aside;
                return false;
            }
        }
    }

    // One commit: a stop at any moment leaves the old profile or the new one, never a
    // record beside the other profile's inventory. The old profile's backups are kept aside
    // with it; left here one would stand in for the new file should that ever be damaged.
    std::vector<eng::FileChange> changes;
    // A part without a value becomes a removal. Leaving the old file in place would mix two
    // profiles.
    for (const PartInfo& info : kParts) changes.push_back({pathOf(folder, info.file), profile.*info.member, {}});
    for (const std::string& name : backups) changes.push_back({pathOf(folder, name), std::nullopt, {}});
    std::string failed;
    if (!eng::FileCommit::apply(changes, &failed)) {
        error = "cannot write " + failed + "; the previous profile is back in place";
        return false;
    }
    // Empty when the folder held none of the six files; importFrom then leaves out the sentence
    // about the kept profile.
    if (keptAside) *keptAside = aside;
    return true;
}

bool ProfileBackup::exportTo(const std::string& file, std::string& message) {
    const std::string folder = eng::FileUtils::getInstance().getWritablePath();
    Profile profile;
    std::string error;
    // A record is required here because importFrom refuses a profile without one, so an export
    // lacking it could not be brought back.
    if (!capture(folder, true, profile, error)) {
        message = "cannot export the profile: " + error;
        return false;
    }
    if (!eng::writeFileAtomically(file, toText(profile, eng::WallClock::now()))) {
        message = "cannot write the profile to " + file;
        return false;
    }
    message = "exported the profile of " + folder + " to " + file;
    return true;
}

bool ProfileBackup::importFrom(const std::string& file, std::string& message) {
    const std::string folder = eng::FileUtils::getInstance().getWritablePath();
    const std::string unchanged = "; the profile in " + folder + " is unchanged";
    // The limit is given explicitly because the file carries all three parts and may exceed what a
    // single one is allowed.
    eng::OwnedFile::Result read = eng::OwnedFile::read(file, kMaxProfileBytes);
    if (read.status != eng::OwnedFile::Status::Read) {
        message = "cannot read " + file + ": " +
                  (read.status == eng::OwnedFile::Status::Missing ? "no such file" : read.problem) + unchanged;
        return false;
    }
    Profile profile;
    std::string error;
    if (!fromText(read.bytes, profile, error)) {
        message = file + " is " + error + unchanged;
        return false;
    }
    // An absent part means removal in install, so going on would delete the player's record.
    if (!profile.record) {
        message = file + " holds no record" + unchanged;
        return false;
    }
    std::string aside;
    // The "unchanged" ending is left off here, because install's own message says what became of
    // the previous profile when the commit fails.
    if (!install(folder, profile, &aside, error)) {
        message = "cannot import " + file + ": " + error;
        return false;
    }
    message = "imported the profile from " + file + " into " + folder +
              (aside.empty() ? std::string() : "; the previous profile is kept in " + aside);
    return true;
}
