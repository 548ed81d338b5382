/*
 * Keeps settings as text in a map, reads them from an XML file on first use and writes them back
 * on flush. The getters, setters, removeKey and flush all go through ensureLoaded, so the file's
 * values are in memory before a change or a write is made. Getters turn the text into the type
 * asked for and fall back to the default; setters go through put, which marks the store dirty only
 * for a real change. Loading may first move a file from the data folder, or note its path to read
 * it there. The members have no lock.
 */
#include "engine/io/SettingsStore.h"

#include <pugixml.hpp>

#include <cstring>
#include <filesystem>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileCommit.h"
#include "engine/io/FileUtils.h"
#include "engine/io/NumberText.h"
#include "engine/io/OwnedFile.h"

namespace eng {

SettingsStore& SettingsStore::getInstance() {
    static SettingsStore instance;
    return instance;
}

SettingsStore::SettingsStore() {
    ResetRegistry::join("SettingsStore", &SettingsStore::resetForTests, ResetRegistry::Kind::Launch);
}

// Clearing loaded_ is what makes the next access read the file again; the rest is emptied so that
// nothing of the old state mixes with it.
void SettingsStore::resetForTests() {
    SettingsStore& s = getInstance();
    s.loaded_ = false;
    s.dirty_ = false;
    s.values_.clear();
    s.reported_.clear();
    s.legacyPath_.clear();
}

// The name is appended without a separator, so the folder path has to end in '/'. The same holds
// for the data folder in moveFromDataFolder.
std::string SettingsStore::getFilePath() const { return FileUtils::getInstance().getConfigPath() + kFileName; }

namespace {

bool makeFolderFor(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A folder that already exists is no error for create_directories, so this can be called
    // before every write.
    if (ec) log("SettingsStore: cannot create folder %s: %s", folder.c_str(), ec.message().c_str());
    return !ec;
}

}  // namespace

void SettingsStore::moveFromDataFolder() {
    FileUtils& files = FileUtils::getInstance();
    const std::string& config = files.getConfigPath();
    const std::string& data = files.getWritablePath();
    if (config == data) return;
    const std::string from = data + kFileName;
    const std::string to = config + kFileName;
    // A file already in the configuration folder wins, and the data folder's copy is then left
    // alone. Together with the rename below, this is what makes a second call do nothing.
    if (OwnedFile::exists(to) || !OwnedFile::exists(from)) return;
    OwnedFile::Result old = OwnedFile::read(from);
    // Left where it is, the file is read there again next time rather than lost.
    if (old.status != OwnedFile::Status::Read || !makeFolderFor(config) || !writeFileAtomically(to, old.bytes)) {
        log("SettingsStore: cannot copy the settings from %s to %s; reading them from the data folder this time",
            from.c_str(), to.c_str());
        // load() reads from this path instead. flush() still writes to the configuration folder,
        // so after a successful save the new file is the one found next time.
        legacyPath_ = from;
        return;
    }
    // Kept under another name, so that it is never read again nor lost.
    const std::string kept = from + kMovedSuffix;
    std::error_code ec;
    // Done only once the copy is written, so there is no moment without a complete file under one
    // of the names. If the rename fails, the old file stays but is passed over from then on,
    // because the new one exists.
    std::filesystem::rename(from, kept, ec);
    // The joined text is a temporary that lives until the log call ends, so its c_str() is valid
    // there.
    log("SettingsStore: the settings moved from %s to %s%s", from.c_str(), to.c_str(),
        ec ? "" : ("; the old copy is kept as " + kept).c_str());
}

void SettingsStore::ensureLoaded() {
    if (loaded_) return;
    // Set whatever load() finds, so a missing or damaged file is tried once and not again at every
    // getter.
    loaded_ = true;
    load();
}

// The order matters: recovery comes before the files are looked at, and the move comes before the
// path is chosen, since it decides whether legacyPath_ is set. On each early return values_ stays
// empty and dirty_ false, so flush() writes nothing until a setter changes something.
void SettingsStore::load() {
    FileCommit::recover(FileUtils::getInstance().getWritablePath());
    legacyPath_.clear();
    moveFromDataFolder();
    std::string path = legacyPath_.empty() ? getFilePath() : legacyPath_;
    sweepStaleTemporaries(path);
    OwnedFile::Result read = OwnedFile::read(path);
    if (read.status == OwnedFile::Status::Missing) return;  // a fresh install starts with the defaults
    if (read.status != OwnedFile::Status::Read) {
        // Moved aside so that the next flush cannot overwrite what could not be read.
        std::string aside = keepAside(path);
        log("SettingsStore: %s %s%s; kept aside as %s; starting with defaults", path.c_str(),
            read.status == OwnedFile::Status::Unreadable ? "cannot be read: " : "", read.problem.c_str(),
            aside.empty() ? "(could not move it)" : aside.c_str());
        return;
    }
    const std::string& data = read.bytes;
    std::string problem;
    int skipped = 0;
    // values_ is filled only on success, so a damaged file cannot leave half its entries behind.
    if (!parseText(data, &values_, &problem, &skipped)) {
        std::string aside = keepAside(path);
        log("SettingsStore: %s is damaged (%s); kept aside as %s; starting with defaults", path.c_str(),
            problem.c_str(), aside.empty() ? "(could not move it)" : aside.c_str());
        return;
    }
    if (skipped > 0) log("SettingsStore: %s: skipped %d entries without a key", path.c_str(), skipped);
}

// The results go into locals first, and *values is replaced as a whole at the end; on failure it
// is not touched. Each of the three pointers may be null.
bool SettingsStore::parseText(std::string_view text, std::map<std::string, std::string>* values, std::string* problem,
                              int* skippedEntries) {
    pugi::xml_document doc;
    // Line ends are left as written: the writer stores a value's carriage returns raw.
    unsigned options = (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single;
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    pugi::xml_node root = doc.document_element();
    std::string why;
    if (!result) {
        why = std::string(result.description()) + " at offset " + std::to_string(result.offset);
    } else if (!root || std::strcmp(root.name(), "settings") != 0) {
        why = "no <settings> element";
    }
    if (!why.empty()) {
        if (problem) *problem = why;
        return false;
    }
    int skipped = 0;
    std::map<std::string, std::string> read;
    // Visits just the direct children named "entry"; other elements are passed over and not
    // counted as skipped.
    for (pugi::xml_node e = root.child("entry"); e; e = e.next_sibling("entry")) {
        pugi::xml_attribute key = e.attribute("key");
        if (!key || !*key.value()) {
            ++skipped;
            continue;
        }
        read.emplace(key.value(), e.text().get());  // the first of duplicate keys wins
    }
    if (values) *values = std::move(read);
    if (skippedEntries) *skippedEntries = skipped;
    return true;
}

// Returns null when the key is absent. The pointer leads into the map: adding other keys leaves it
// valid, but removing this key or resetting the store does not.
const std::string* SettingsStore::lookup(const std::string& key) {
    ensureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void SettingsStore::put(const std::string& key, std::string text) {
    ensureLoaded();
    // text is passed as a copy, so it is still whole for the comparison and the move below when
    // the key already exists.
    auto [it, inserted] = values_.try_emplace(key, text);
    if (!inserted) {
        // Storing the same text again does not mark the store dirty, which spares the next flush()
        // a write.
        if (it->second == text) return;
        it->second = std::move(text);
    }
    // The new text has not been judged yet, so a bad one may be logged again.
    reported_.erase(key);
    dirty_ = true;
}

void SettingsStore::reportWrongType(const std::string& key, const std::string& text, const char* kind) {
    // The set holds keys alone: a value that fails as an integer and later as a boolean is logged
    // the first time only.
    if (!reported_.insert(key).second) return;
    log("SettingsStore: value '%s' of key \"%s\" is not %s; using the default", text.substr(0, 40).c_str(), key.c_str(),
        kind);
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) {
    const std::string* text = lookup(key);
    if (!text) return defaultValue;
    int64_t v = 0;
    // Parsed as 64 bits and then checked against int, so "3000000000" gives the default here
    // rather than a wrapped number, while getLongForKey returns it.
    if (!parseInt64Text(*text, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        reportWrongType(key, *text, "an integer");
        return defaultValue;
    }
    return static_cast<int>(v);
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) { put(key, std::to_string(value)); }

int64_t SettingsStore::getLongForKey(const std::string& key, int64_t defaultValue) {
    const std::string* text = lookup(key);
    if (!text) return defaultValue;
    int64_t v = 0;
    if (!parseInt64Text(*text, v)) {
        reportWrongType(key, *text, "a long integer");
        return defaultValue;
    }
    return v;
}

void SettingsStore::setLongForKey(const std::string& key, int64_t value) { put(key, std::to_string(value)); }

double SettingsStore::getDoubleForKey(const std::string& key, double defaultValue) {
    const std::string* text = lookup(key);
    if (!text) return defaultValue;
    double v = 0;
    if (!parseDoubleText(*text, v)) {
        reportWrongType(key, *text, "a number");
        return defaultValue;
    }
    return v;
}

// The shortest text that reads back the same is stored, so 0.1 is kept as "0.1" and returns as the
// identical double.
void SettingsStore::setDoubleForKey(const std::string& key, double value) { put(key, formatDoubleText(value)); }

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) {
    const std::string* text = lookup(key);
    if (!text) return defaultValue;
    // The comparison is exact: "1" and "0", as setIntegerForKey writes them, are accepted, but
    // "TRUE", "2" or " true" are logged and give the default.
    if (*text == "true" || *text == "1") return true;
    if (*text == "false" || *text == "0") return false;
    reportWrongType(key, *text, "a boolean");
    return defaultValue;
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) { put(key, value ? "true" : "false"); }

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) {
    const std::string* text = lookup(key);
    // Any stored text is a valid string, so nothing is reported here, and a stored empty string is
    // returned instead of the default.
    return text ? *text : defaultValue;
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) { put(key, value); }

bool SettingsStore::hasKey(const std::string& key) { return lookup(key) != nullptr; }

void SettingsStore::removeKey(const std::string& key) {
    ensureLoaded();
    if (values_.erase(key) > 0) dirty_ = true;
    reported_.erase(key);
}

// Rebuilds the whole file from the map, so entries come out sorted by key, and anything in the old
// file that was not an entry with a key is gone.
bool SettingsStore::flush() {
    ensureLoaded();
    if (!dirty_) return true;
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = doc.append_child("settings");
    root.append_attribute("version") = 1;
    for (const auto& [key, text] : values_) {
        pugi::xml_node e = root.append_child("entry");
        e.append_attribute("key") = key.c_str();
        // Without a text node the entry is written as an empty element, which parseText reads back
        // as an empty string.
        if (!text.empty()) e.append_child(pugi::node_pcdata).set_value(text.c_str());
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    // The data folder is made when first used; the configuration folder only here.
    FileUtils& files = FileUtils::getInstance();
    if (files.getConfigPath() != files.getWritablePath() && !makeFolderFor(files.getConfigPath())) return false;
    // On failure dirty_ stays true, so a later flush() tries again with the same values.
    if (!FileCommit::save(getFilePath(), out.str())) return false;
    dirty_ = false;
    return true;
}

}  // namespace eng
