#include "data/SaveStore.h"

#include "data/GameData.h"
#include "data/SaveReadLog.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileCommit.h"
#include "engine/io/FileUtils.h"
#include "engine/io/OwnedFile.h"

namespace {
std::string g_lastError;

// The record from a file's text, or nullptr with the reason in problem. Text that parses
// but lost members in reading is copied aside first, so that the next save, which moves the
// file into the backup, cannot take the only copy of what the player had.
GameData* recordFromText(const std::string& path, const std::string& text, std::string& problem) {
    if (text.find_first_not_of(std::string_view("\0", 1)) == std::string::npos) {
        problem = "is empty";
        return nullptr;
    }
    if (text.front() == '\0') {
        // The text ends at the first zero byte, so this reads as empty, yet the file holds
        // something: it must not be replaced by a new record.
        problem = "begins with a zero byte";
        return nullptr;
    }
    const int before = SaveReadLog::count();
    std::string error;
    GameData* data = GameData::newGameDataFromJsonText(text, &error);
    if (!data) {
        problem = "does not parse: " + error;
        return nullptr;
    }
    if (const int lost = SaveReadLog::count() - before; lost > 0) {
        std::string copy = eng::keepCopyAside(path, text);
        eng::log("GameData: reading %s skipped or changed %d %s; the file as it was is kept as %s", path.c_str(),
                 lost, lost == 1 ? "value" : "values", copy.empty() ? "(could not copy it)" : copy.c_str());
    }
    return data;
}

// The record in a file, or nullptr with the reason in problem.
GameData* readRecord(const std::string& path, std::string& problem) {
    eng::OwnedFile::Result r = eng::OwnedFile::read(path, SaveStore::kMaxFileBytes);
    switch (r.status) {
        case eng::OwnedFile::Status::Missing:
            problem = "is missing";
            return nullptr;
        case eng::OwnedFile::Status::Odd:
            problem = r.problem;
            return nullptr;
        case eng::OwnedFile::Status::Unreadable:
            problem = "cannot be read: " + r.problem;
            return nullptr;
        case eng::OwnedFile::Status::Read:
            break;
    }
    return recordFromText(path, r.bytes, problem);
}

// The backup as a record, or nullptr with what happened in note; a backup that cannot be
// used is moved aside too.
GameData* loadBackup(const std::string& backup, std::string& note) {
    std::string problem;
    if (GameData* data = readRecord(backup, problem)) {
        note = "loaded the backup " + backup;
        return data;
    }
    std::string aside = eng::keepAside(backup);
    note = "the backup " + problem + "; it is kept aside too, as " +
           (aside.empty() ? std::string("(could not move it)") : aside) + "; starting a new record";
    return nullptr;
}

GameData* newDefaultRecord() {
    GameData* data = GameData::create();
    data->setupDefaultWorld();
    return data;
}
}  // namespace

std::string SaveStore::getSavePath() { return eng::FileUtils::getInstance().getWritablePath() + kFileName; }

std::string SaveStore::getBackupPath() { return getSavePath() + kBackupSuffix; }

bool SaveStore::isFileExist(const std::string& path) { return eng::OwnedFile::exists(path); }

std::optional<std::string> SaveStore::readWholeFile(const std::string& path) {
    eng::OwnedFile::Result r = eng::OwnedFile::read(path, kMaxFileBytes);
    if (r.status != eng::OwnedFile::Status::Read) return std::nullopt;
    return std::move(r.bytes);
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

GameData* SaveStore::load() {
    const std::string path = getSavePath();
    const std::string backup = getBackupPath();
    eng::FileCommit::recover(eng::FileUtils::getInstance().getWritablePath());
    eng::sweepStaleTemporaries(path);
    eng::sweepStaleTemporaries(backup);
    if (!isFileExist(path)) {
        if (!isFileExist(backup)) return newDefaultRecord();
        // Either a damaged save was moved aside and nothing replaced it yet, or the player
        // deleted the save alone: the backup is the newest record either way.
        std::string note;
        GameData* fromBackup = loadBackup(backup, note);
        if (fromBackup) {
            eng::log("GameData: %s is missing; restored the record from its backup %s (to start over, delete "
                     "both files)",
                     path.c_str(), backup.c_str());
        } else {
            eng::log("GameData: %s is missing; %s", path.c_str(), note.c_str());
        }
        return fromBackup ? fromBackup : newDefaultRecord();
    }
    std::string problem;
    if (GameData* data = readRecord(path, problem)) return data;

    // Never overwrite what we could not read: move it aside, then try the backup.
    std::string aside = eng::keepAside(path);
    GameData* fromBackup = nullptr;
    std::string backupNote = "no backup; starting a new record";
    if (isFileExist(backup)) fromBackup = loadBackup(backup, backupNote);
    eng::log("GameData: %s %s; kept aside as %s; %s", path.c_str(), problem.c_str(),
             aside.empty() ? "(could not move it)" : aside.c_str(), backupNote.c_str());
    return fromBackup ? fromBackup : newDefaultRecord();
}

bool SaveStore::write(std::string_view text, bool fsync) {
    // Unsynced writes are for measurements only and never join a change of several files.
    const bool ok = fsync ? eng::FileCommit::save(getSavePath(), text, getBackupPath())
                          : eng::writeFileAtomicallyWithBackup(getSavePath(), text, getBackupPath(), false);
    if (ok) return true;
    g_lastError = eng::lastWriteError();
    return false;
}

const std::string& SaveStore::getLastError() { return g_lastError; }
