#include "data/SaveStore.h"

#include "data/GameData.h"
#include "data/SaveKeys.h"
#include "data/SaveReadLog.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileCommit.h"
#include "engine/io/FileUtils.h"
#include "engine/io/OwnedFile.h"
#include "engine/io/RapidJson.h"

namespace {
std::string g_lastError;

// The record from a file's text, or nullptr with the reason in problem; lost counts the
// values that reading skipped or pulled into range.
GameData* recordFromText(const std::string& text, std::string& problem, int& lost) {
    lost = 0;
    if (!SaveStore::checkText(text, problem)) return nullptr;
    const int before = SaveReadLog::count();
    std::string error;
    GameData* data = GameData::newGameDataFromJsonText(text, &error);
    if (!data) {
        problem = "does not parse: " + error;
        return nullptr;
    }
    lost = SaveReadLog::count() - before;
    return data;
}

// The record in a file, or nullptr with the reason in problem.
GameData* readRecord(const std::string& path, std::string& problem, int& lost, std::string* bytes = nullptr) {
    lost = 0;
    eng::OwnedFile::Result r = eng::OwnedFile::read(path, SaveStore::kMaxFileBytes);
    switch (r.status) {
        case eng::OwnedFile::Status::Missing: problem = "is missing"; return nullptr;
        case eng::OwnedFile::Status::Odd: problem = r.problem; return nullptr;
        case eng::OwnedFile::Status::Unreadable: problem = "cannot be read: " + r.problem; return nullptr;
        case eng::OwnedFile::Status::Read: break;
    }
    GameData* data = recordFromText(r.bytes, problem, lost);
    if (bytes) *bytes = std::move(r.bytes);
    return data;
}

// A file that lost values in reading is copied aside, since the next saves rotate it away.
void keepLossyCopy(const std::string& path, const std::string& bytes, int lost) {
    std::string copy = eng::keepCopyAside(path, bytes);
    eng::log("GameData: reading %s skipped or changed %d %s; the file as it was is kept as %s", path.c_str(), lost,
             lost == 1 ? "value" : "values", copy.empty() ? "(could not copy it)" : copy.c_str());
}

// The backup as a record, or nullptr with what happened in note; a backup that cannot be
// used is moved aside too.
GameData* loadBackup(const std::string& backup, std::string& note) {
    std::string problem;
    int lost = 0;
    std::string bytes;
    if (GameData* data = readRecord(backup, problem, lost, &bytes)) {
        if (lost > 0) keepLossyCopy(backup, bytes, lost);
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

bool SaveStore::checkText(std::string_view text, std::string& why) {
    if (text.size() > kMaxFileBytes) {
        why = "is larger than a save can be (" + std::to_string(text.size()) + " bytes; at most " +
              std::to_string(kMaxFileBytes) + ")";
        return false;
    }
    if (text.find_first_not_of(std::string_view("\0", 1)) == std::string_view::npos) {
        why = "is empty";
        return false;
    }
    if (text.front() == '\0') {
        // The text ends at the first zero byte, so this reads as empty, yet the file holds
        // something: it must not be replaced by a new record.
        why = "begins with a zero byte";
        return false;
    }
    if (size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError()) {
        why = std::string("does not parse: ") + rapidjson::GetParseError_En(doc.GetParseError()) + " at offset " +
              std::to_string(doc.GetErrorOffset());
        return false;
    }
    // Every save the game writes holds the level and the cities.
    if (!doc.IsObject() || !doc.HasMember(SaveKeys::kCurLevel) || !doc.HasMember(SaveKeys::kThemesArr)) {
        why = "is not a player record";
        return false;
    }
    return true;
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
            eng::log(
                "GameData: %s is missing; restored the record from its backup %s (to start over, delete "
                "both files)",
                path.c_str(), backup.c_str());
        } else {
            eng::log("GameData: %s is missing; %s", path.c_str(), note.c_str());
        }
        return fromBackup ? fromBackup : newDefaultRecord();
    }
    std::string problem;
    int lost = 0;
    std::string bytes;
    if (GameData* data = readRecord(path, problem, lost, &bytes)) {
        if (lost == 0) return data;
        const char* values = lost == 1 ? "value" : "values";
        // The next save moves this file into the backup: a whole backup must not give way to it.
        std::string backupProblem;
        int backupLost = 0;
        if (isFileExist(backup)) {
            if (GameData* whole = readRecord(backup, backupProblem, backupLost); whole && backupLost == 0) {
                std::string aside = eng::keepAside(path);
                eng::log(
                    "GameData: reading %s skipped or changed %d %s; kept aside as %s; loaded the backup %s, "
                    "which reads whole",
                    path.c_str(), lost, values, aside.empty() ? "(could not move it)" : aside.c_str(), backup.c_str());
                return whole;
            }
        }
        keepLossyCopy(path, bytes, lost);
        return data;
    }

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
