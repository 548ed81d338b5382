#include "data/SaveStore.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileUtils.h"

std::string SaveStore::getSavePath() { return eng::FileUtils::getInstance().getWritablePath() + kFileName; }

std::string SaveStore::getBackupPath() { return getSavePath() + kBackupSuffix; }

bool SaveStore::isFileExist(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

std::optional<std::string> SaveStore::readWholeFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string text;
    char buffer[16384];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return text;
}

GameData* SaveStore::loadFile(const std::string& path) {
    std::optional<std::string> text = readWholeFile(path);
    if (!text) {
        eng::log("GameData: cannot read %s; starting a new record", path.c_str());
        text.emplace();
    }
    std::string error;
    GameData* data = GameData::newGameDataFromJsonText(*text, &error);
    if (!data) eng::log("GameData: %s does not parse (%s)", path.c_str(), error.c_str());
    return data;
}

namespace {
// The backup as a record, or nullptr with the reason in note; a backup that does not parse
// is moved aside too.
GameData* loadBackup(const std::string& backup, std::string& note) {
    std::string problem;
    std::optional<std::string> text = SaveStore::readWholeFile(backup);
    GameData* data = nullptr;
    if (text && !text->empty()) {
        data = GameData::newGameDataFromJsonText(*text, &problem);
    } else {
        problem = "empty or unreadable";
    }
    if (data) {
        note = "loaded the backup " + backup;
        return data;
    }
    std::string aside = eng::keepAside(backup);
    note = "the backup is damaged too (" + problem + ") and kept aside as " +
           (aside.empty() ? std::string("(could not move it)") : aside) + "; starting a new record";
    return nullptr;
}

GameData* newDefaultRecord() {
    GameData* data = GameData::create();
    data->setupDefaultWorld();
    return data;
}

// The file about to be replaced becomes the backup. A hard link keeps the save itself in
// place throughout, so a crash at any moment still leaves a complete save.
void keepPreviousAsBackup(const std::string& path, const std::string& backup, bool fsync) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return;
    const std::string temp = backup + ".tmp-link";
    fs::remove(temp, ec);
    fs::create_hard_link(path, temp, ec);
    if (!ec) {
        fs::rename(temp, backup, ec);
        if (!ec) return;
        fs::remove(temp, ec);
    }
    // Folders without hard links get a copy instead.
    std::optional<std::string> old = SaveStore::readWholeFile(path);
    if (old) eng::writeFileAtomically(backup, *old, fsync);
}
}  // namespace

GameData* SaveStore::load() {
    const std::string path = getSavePath();
    const std::string backup = getBackupPath();
    if (!isFileExist(path)) {
        if (!isFileExist(backup)) return newDefaultRecord();
        // The save was moved aside and nothing replaced it: the backup is the newest record.
        std::string note;
        GameData* fromBackup = loadBackup(backup, note);
        eng::log("GameData: %s is missing; %s", path.c_str(), note.c_str());
        return fromBackup ? fromBackup : newDefaultRecord();
    }
    std::optional<std::string> text = readWholeFile(path);
    std::string problem;
    if (!text) {
        problem = std::string("cannot be read: ") + std::strerror(errno);
    } else if (text->find_first_not_of(std::string_view("\0", 1)) == std::string::npos) {
        problem = "is empty";
    } else if (text->front() == '\0') {
        // The text ends at the first zero byte, so this reads as empty, yet the file holds
        // something: it must not be replaced by a new record.
        problem = "begins with a zero byte";
    } else if (GameData* data = GameData::newGameDataFromJsonText(*text, &problem)) {
        return data;
    }

    // Never overwrite what we could not read: move it aside, then try the backup.
    std::string aside = eng::keepAside(path);
    GameData* fromBackup = nullptr;
    std::string backupNote = "no backup; starting a new record";
    if (isFileExist(backup)) fromBackup = loadBackup(backup, backupNote);
    eng::log("GameData: %s %s%s; kept aside as %s; %s", path.c_str(), problem.empty() ? "" : "does not parse: ",
             problem.c_str(), aside.empty() ? "(could not move it)" : aside.c_str(), backupNote.c_str());
    return fromBackup ? fromBackup : newDefaultRecord();
}

bool SaveStore::write(std::string_view text, bool fsync) {
    const std::string path = getSavePath();
    keepPreviousAsBackup(path, getBackupPath(), fsync);
    return eng::writeFileAtomically(path, text, fsync);
}
