/*
 * Changes several files as one: new contents are staged beside their targets, a JSON intent naming
 * the steps is written, the staged files are renamed over the old ones and the intent is removed.
 * The intent is the turning point: recover() finishes a change whose intent stands and drops
 * staged files that have none. A lone change goes straight to the atomic writers instead. Saves
 * made inside a Scope are gathered until the outermost one commits, then go to BackgroundWriter
 * when it runs, else through apply() on the spot. recover() belongs before a folder's files are
 * read.
 */
#include "engine/io/FileCommit.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/BackgroundWriter.h"
#include "engine/io/FileUtils.h"
#include "engine/io/OwnedFile.h"
#include "engine/io/PathParts.h"
#include "engine/io/RapidJson.h"

namespace eng {
namespace {

constexpr int kIntentVersion = 1;
// An intent lists a few file names; anything larger is not one.
constexpr size_t kMaxIntentBytes = 64u << 10;

// The one other folder a change may reach, named by its role so that an intent on disk
// cannot point anywhere the game did not choose.
constexpr const char* kConfigRole = "config";

// One step of a change, by file name within the folder (or within the folder of its role).
struct Step {
    std::string file;
    bool remove = false;
    std::string backup;
    // Empty for the folder the intent lies in, kConfigRole for the configuration's folder.
    std::string role;
};

std::string inFolder(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// Gives folders one spelling so that they can be compared as strings: "saves//" becomes "saves",
// "/" stays, and an empty path becomes ".".
std::string withoutTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder.empty() ? std::string(".") : folder;
}

std::string configFolder() { return withoutTrailingSlash(FileUtils::getInstance().getConfigPath()); }

std::string folderOfStep(const std::string& folder, const Step& s) { return s.role.empty() ? folder : configFolder(); }

bool endsWith(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A hand-made intent must not reach outside its folder.
bool isPlainName(const std::string& name) {
    // A JSON string can carry a zero byte; c_str() would end the path there, and the name used
    // would differ from the one checked.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// What the open scopes have collected. depth counts them, nested ones included, and the changes
// wait until it is back at 0. There is no lock, so scopes, save() and onFailure() belong on one
// thread.
struct Gathered {
    int depth = 0;
    std::vector<FileChange> changes;
    std::vector<std::function<void()>> undos;
};
Gathered& gathered() {
    static Gathered g;
    return g;
}

// A change whose intent is written but not all of whose steps are: it is finished before
// anything else is written to the folder, or the next read would roll it over newer files.
struct Unfinished {
    std::mutex mutex;
    std::string folder;
};
Unfinished& unfinished() {
    static Unfinished u;
    return u;
}
std::string unfinishedFolder() {
    std::lock_guard<std::mutex> lock(unfinished().mutex);
    return unfinished().folder;
}
void setUnfinishedFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(unfinished().mutex);
    unfinished().folder = folder;
}

std::string intentText(const std::vector<Step>& steps) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("commit");
    writer.Int(kIntentVersion);
    writer.Key("changes");
    writer.StartArray();
    for (const Step& s : steps) {
        writer.StartObject();
        writer.Key("file");
        writer.String(s.file.c_str(), static_cast<rapidjson::SizeType>(s.file.size()));
        if (!s.role.empty()) {
            writer.Key("in");
            writer.String(s.role.c_str(), static_cast<rapidjson::SizeType>(s.role.size()));
        }
        if (s.remove) {
            writer.Key("remove");
            writer.Bool(true);
        } else if (!s.backup.empty()) {
            writer.Key("backup");
            writer.String(s.backup.c_str(), static_cast<rapidjson::SizeType>(s.backup.size()));
        }
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    std::string out(buffer.GetString(), buffer.GetSize());
    out += '\n';
    return out;
}

// On false, steps may already hold the entries read before the bad one, so they must not be run.
// problem is worded to follow the file's name in recover()'s log line.
bool parseIntent(const std::string& text, std::vector<Step>& steps, std::string& problem) {
    rapidjson::Document doc;
    // The iterative parser keeps nesting off the call stack, so a damaged file full of open
    // brackets cannot exhaust it.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        problem = "does not hold a JSON object";
        return false;
    }
    const rapidjson::Document& intent = doc;
    auto version = intent.FindMember("commit");
    if (version == intent.MemberEnd() || !version->value.IsInt() || version->value.GetInt() != kIntentVersion) {
        problem = "is of no version this game knows";
        return false;
    }
    auto list = intent.FindMember("changes");
    if (list == intent.MemberEnd() || !list->value.IsArray()) {
        problem = "lists no changes";
        return false;
    }
    for (const auto& entry : list->value.GetArray()) {
        Step s;
        if (!entry.IsObject()) {
            problem = "holds a change that is not an object";
            return false;
        }
        auto member = [&](const char* key) -> std::string {
            auto m = entry.FindMember(key);
            if (m == entry.MemberEnd() || !m->value.IsString()) return {};
            return std::string(m->value.GetString(), m->value.GetStringLength());
        };
        s.file = member("file");
        s.backup = member("backup");
        s.role = member("in");
        // An "in" of the wrong type reads as empty, which would mean the intent's own folder, so
        // its presence is tested apart from its value.
        if (entry.HasMember("in") && s.role != kConfigRole) {
            problem = "names a folder this game does not know";
            return false;
        }
        auto remove = entry.FindMember("remove");
        s.remove = remove != entry.MemberEnd() && remove->value.IsBool() && remove->value.GetBool();
        if (!isPlainName(s.file) || (!s.backup.empty() && !isPlainName(s.backup))) {
            problem = "names a file outside its folder";
            return false;
        }
        steps.push_back(std::move(s));
    }
    return true;
}

// Every step is safe to run again: a file already moved has no staged file left, and a
// removed file stays removed.
bool runSteps(const std::string& folder, const std::vector<Step>& steps) {
    bool ok = true;
    for (const Step& s : steps) {
        const std::string stepFolder = folderOfStep(folder, s);
        const std::string path = inFolder(stepFolder, s.file);
        if (s.remove) {
            // The call stands before ok, so an earlier failure does not keep later steps from
            // being tried.
            ok = removeFile(path) && ok;
            continue;
        }
        const std::string staged = path + FileCommit::kStagedSuffix;
        if (!isRegularFile(staged)) continue;
        ok =
            moveIntoPlace(staged, path, s.backup.empty() ? std::string() : inFolder(stepFolder, s.backup), false) && ok;
        // The sync after the loop reaches only the intent's folder, so a file in the
        // configuration's folder needs its own.
        if (!s.role.empty()) syncFolderOf(path);
    }
    // The renames must be on disk before the caller removes the intent, or a power cut could keep
    // the removal and lose a rename.
    syncFolderOf(inFolder(folder, FileCommit::kIntentName));
    return ok;
}

void dropIntent(const std::string& folder) {
    const std::string intent = inFolder(folder, FileCommit::kIntentName);
    // Synced so that the intent does not come back after a power cut: its removal steps would run
    // again, on files that may have been written since.
    if (removeFile(intent)) syncFolderOf(intent);
}

// Staged files and temporaries without a standing intent belong to a change never made.
void dropStaged(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> staged, stagedTemps;
    const std::string suffix = FileCommit::kStagedSuffix;
    while (dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (endsWith(name, suffix)) {
            staged.push_back(name);
        } else if (size_t at = name.find(suffix + ".tmp-"); at != std::string::npos) {
            // sweepStaleTemporaries() wants the name before ".tmp-": if the suffix were .x,
            // a.x.tmp-12-3 would be listed as a.x.
            stagedTemps.push_back(name.substr(0, at + suffix.size()));
        }
    }
    ::closedir(dir);
    for (const std::string& name : staged) {
        const std::string path = inFolder(folder, name);
        if (isRegularFile(path) && removeFile(path)) {
            logDebug("FileCommit: dropped %s of a change that was never committed", path.c_str());
        }
    }
    for (const std::string& name : stagedTemps) sweepStaleTemporaries(inFolder(folder, name));
}

// The configuration's folder when it is apart from the data folder; else "" (--data-dir and
// the tests keep everything in one folder, and a change then reaches no other).
std::string separateConfigFolder() {
    const std::string data = FileUtils::getInstance().usedWritablePath();
    if (data.empty()) return {};
    const std::string config = configFolder();
    return config == withoutTrailingSlash(data) ? std::string() : config;
}

// The intent goes in the data folder whenever the change reaches it, so that the settings
// changed with the record are finished by whoever reads the record.
std::string intentFolderOf(const std::vector<FileChange>& changes) {
    const std::string config = separateConfigFolder();
    if (!config.empty()) {
        const std::string data = withoutTrailingSlash(FileUtils::getInstance().usedWritablePath());
        // With data in /d and the configuration in /c, changes to /c/s and /d/r put the intent in
        // /d, whichever comes first.
        for (const FileChange& c : changes) {
            if (folderOf(c.path) == data) return data;
        }
    }
    return folderOf(changes.front().path);
}

// Turns paths into bare names for the intent. False means that one intent cannot cover the
// changes, and apply() then writes them singly.
bool stepsFor(const std::vector<FileChange>& changes, const std::string& folder, std::vector<Step>& steps) {
    std::string config = separateConfigFolder();
    if (folder != withoutTrailingSlash(FileUtils::getInstance().usedWritablePath())) config.clear();
    for (const FileChange& c : changes) {
        const std::string own = folderOf(c.path);
        if (own != folder && (config.empty() || own != config)) return false;
        // A Step has a single role for the file and its backup, so both must lie in one folder.
        if (!c.backupPath.empty() && folderOf(c.backupPath) != own) return false;
        Step s{nameOf(c.path), !c.bytes.has_value(), c.bytes ? nameOf(c.backupPath) : std::string(),
               own == folder ? std::string() : std::string(kConfigRole)};
        if (c.backupPath.empty()) s.backup.clear();
        if (!isPlainName(s.file)) return false;
        steps.push_back(std::move(s));
    }
    return true;
}

bool applyOne(const FileChange& c) {
    if (!c.bytes) return removeFile(c.path);
    if (c.backupPath.empty()) return writeFileAtomically(c.path, *c.bytes);
    return writeFileAtomicallyWithBackup(c.path, *c.bytes, c.backupPath);
}

void finishUnfinished() {
    const std::string folder = unfinishedFolder();
    if (!folder.empty()) FileCommit::recover(folder);
}

}  // namespace

// For several files that one intent covers, false means that none of them was replaced or removed.
// True can also mean that the intent stands while some steps are still to be done.
bool FileCommit::apply(const std::vector<FileChange>& changes, std::string* failedPath) {
    // After what was handed to the writer, in order.
    BackgroundWriter::flush();
    // The flush comes first because the writer's thread may be the one that leaves a change
    // unfinished.
    finishUnfinished();
    if (changes.empty()) return true;
    auto failed = [failedPath](const std::string& path) {
        if (failedPath) *failedPath = path;
        return false;
    };
    if (changes.size() == 1) return applyOne(changes.front()) || failed(changes.front().path);
    const std::string folder = intentFolderOf(changes);
    std::vector<Step> steps;
    if (!stepsFor(changes, folder, steps)) {
        log("FileCommit: the files of one change are not in one folder; writing them one by one");
        bool ok = true;
        for (const FileChange& c : changes) {
            if (!applyOne(c)) ok = failed(c.path);
        }
        return ok;
    }
    std::vector<std::string> staged;
    auto dropOurs = [&] {
        for (const std::string& s : staged) removeFile(s);
    };
    for (const FileChange& c : changes) {
        if (!c.bytes) continue;
        const std::string s = c.path + kStagedSuffix;
        if (!writeFileAtomically(s, *c.bytes)) {
            dropOurs();
            return failed(c.path);
        }
        staged.push_back(s);
        // The player's own permission bits (a private save) carry over to the new file.
        struct stat old {};
        // Done before the intent is written, so that a recovery after a stop also moves a file
        // with the right mode, such as 0600.
        if (::stat(c.path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::chmod(s.c_str(), old.st_mode & 07777);
    }
    // From here on the change counts as made: a stop before this leaves the old files, and one
    // after it is left for recover() to finish.
    if (!writeFileAtomically(inFolder(folder, kIntentName), intentText(steps))) {
        dropOurs();
        return failed(inFolder(folder, kIntentName));
    }
    if (!runSteps(folder, steps)) {
        // Committed all the same: the rest is done before the folder's next write or read.
        setUnfinishedFolder(folder);
        return true;
    }
    dropIntent(folder);
    return true;
}

bool FileCommit::save(const std::string& path, std::string_view bytes, const std::string& backupPath) {
    Gathered& g = gathered();
    if (g.depth == 0) {
        std::vector<FileChange> one{{path, std::string(bytes), backupPath}};
        // submit() takes its list by value, so the local one is still whole for apply() when the
        // writer refuses it.
        return BackgroundWriter::submit(one) || apply(one);
    }
    // A second save of a path replaces the first in its place, so a path is staged once and the
    // last bytes win.
    for (FileChange& c : g.changes) {
        if (c.path == path) {
            c.bytes = std::string(bytes);
            c.backupPath = backupPath;
            return true;
        }
    }
    g.changes.push_back({path, std::string(bytes), backupPath});
    return true;
}

void FileCommit::recover(const std::string& folderIn) {
    BackgroundWriter::flush();
    const std::string folder = withoutTrailingSlash(folderIn);
    // Cleared before trying; a failure below sets it again, so the next apply() makes another
    // attempt.
    if (unfinishedFolder() == folder) setUnfinishedFolder({});
    const std::string intent = inFolder(folder, kIntentName);
    sweepStaleTemporaries(intent);
    // The configuration's staged files belong to the data folder's intent.
    auto dropAllStaged = [&folder] {
        dropStaged(folder);
        const std::string data = FileUtils::getInstance().usedWritablePath();
        if (!data.empty() && folder == withoutTrailingSlash(data) && configFolder() != folder) {
            dropStaged(configFolder());
        }
    };
    if (!OwnedFile::exists(intent)) {
        dropAllStaged();
        return;
    }
    OwnedFile::Result r = OwnedFile::read(intent, kMaxIntentBytes);
    std::vector<Step> steps;
    std::string problem = r.problem;
    if (r.status == OwnedFile::Status::Read && parseIntent(r.bytes, steps, problem)) {
        const bool ok = runSteps(folder, steps);
        std::string files;
        for (const Step& s : steps) files += (files.empty() ? "" : ", ") + s.file;
        if (!ok) {
            log("FileCommit: could not finish the change to %s that a stop interrupted; trying again at the next "
                "start",
                files.c_str());
            // Returns with the intent and the remaining staged files still in place, since the
            // next try needs both.
            setUnfinishedFolder(folder);
            return;
        }
        log("FileCommit: finished the change to %s that a stop interrupted", files.c_str());
        dropIntent(folder);
        dropAllStaged();
        return;
    }
    // An intent is written atomically, so this is damage, not a stop: nothing is applied.
    const std::string aside = keepAside(intent);
    log("FileCommit: %s %s; kept aside as %s; its change is dropped", intent.c_str(), problem.c_str(),
        aside.empty() ? "(could not move it)" : aside.c_str());
    dropAllStaged();
}

FileCommit::Scope::Scope() { ++gathered().depth; }

FileCommit::Scope::~Scope() {
    // A scope left early, by return or exception, still writes what was gathered; only the answer
    // is lost.
    if (!done_) commit();
}

bool FileCommit::Scope::commit() {
    if (done_) return true;
    // Set before the work so that the destructor does not lower depth a second time.
    done_ = true;
    Gathered& g = gathered();
    // An inner scope answers true with nothing written: going from 2 to 1 leaves the gathered
    // changes to the outer one.
    if (--g.depth > 0) return true;
    // Taken out before writing, so that an undo that calls save() finds no scope open and the
    // lists empty.
    std::vector<FileChange> changes = std::move(g.changes);
    std::vector<std::function<void()>> undos = std::move(g.undos);
    g.changes.clear();
    g.undos.clear();
    // Handed to the writer, the change is the player's; a failure is told later.
    if (changes.empty() || BackgroundWriter::submit(changes)) return true;
    if (apply(changes)) return true;
    // Newest first, so a value changed from 1 to 2 and then to 3 goes back to 2 and ends at 1.
    for (auto it = undos.rbegin(); it != undos.rend(); ++it) (*it)();
    return false;
}

void FileCommit::onFailure(std::function<void()> undo) {
    // Outside a scope there is no commit to fail, so the undo is dropped without being run.
    if (gathered().depth > 0 && undo) gathered().undos.push_back(std::move(undo));
}

bool FileCommit::isScopeOpen() { return gathered().depth > 0; }

}  // namespace eng
