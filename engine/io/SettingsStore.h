#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace eng {

// The key-value settings store, kept in "UserDefault.xml" in the configuration folder (an
// older game kept it in the data folder: it is moved once, the old copy kept aside). Setters
// change memory only; flush() writes the file atomically. The file is read once, on first
// use. File form (values are text; the getter asked decides how to read them):
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <settings version="1">
//     <entry key="musicOff">false</entry>
//     <entry key="lastBonusTime">1700000000</entry>
//   </settings>
//
// A file that does not parse is kept aside and the store starts empty; a value that does
// not read as the kind asked for (an integer asked of "abc") reads as the default. Each is
// logged once.
class SettingsStore {
public:
    static SettingsStore& getInstance();

    static constexpr const char* kFileName = "UserDefault.xml";
    // What the data folder's copy is renamed to once it has moved to the configuration folder.
    static constexpr const char* kMovedSuffix = ".moved-to-config";

    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    void setIntegerForKey(const std::string& key, int value);
    int64_t getLongForKey(const std::string& key, int64_t defaultValue = 0);
    void setLongForKey(const std::string& key, int64_t value);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    void setDoubleForKey(const std::string& key, double value);
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    void setBoolForKey(const std::string& key, bool value);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = {});
    void setStringForKey(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key);
    void removeKey(const std::string& key);

    // Writes the file when something changed since the last write; false when writing failed
    // (the old file is then untouched).
    bool flush();
    // Where the file is (or will be), in the current configuration folder.
    std::string getFilePath() const;

    // Moves the data folder's settings into the configuration folder when only the data
    // folder has them (an older game's). Safe to call again.
    void moveFromDataFolder();

    // Reads the text of a settings file: false, with the reason in *problem, when it is not
    // one. Entries without a key are skipped and counted.
    static bool parseText(std::string_view text, std::map<std::string, std::string>* values, std::string* problem,
                          int* skippedEntries = nullptr);

    // Drops the in-memory state, unsaved changes included, so that the next use reads the
    // file again from the (possibly changed) writable folder.
    static void resetForTests();

private:
    SettingsStore();
    void ensureLoaded();
    void load();
    void put(const std::string& key, std::string text);
    const std::string* lookup(const std::string& key);
    void reportWrongType(const std::string& key, const std::string& text, const char* kind);

    bool loaded_ = false;
    bool dirty_ = false;
    std::map<std::string, std::string> values_;
    // The data folder's copy when it could not be moved: read from there this once.
    std::string legacyPath_;
    // Keys whose bad value was already logged, so a value read every frame logs once.
    std::set<std::string> reported_;
};

}  // namespace eng
