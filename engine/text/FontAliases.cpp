/*
 * Turns a font name into a full path, trying the alias table, then the name itself, then the fonts
 * folder. The table is read on the first resolve() and kept until reset(), after which the next
 * resolve() reads it again.
 */
#include "engine/text/FontAliases.h"

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Plist.h"

namespace eng {

FontAliases& FontAliases::getInstance() {
    static FontAliases* a = [] {
        auto* made = new FontAliases();  // lives for the whole run
        ResetRegistry::join("FontAliases", [] { getInstance().reset(); });
        return made;
    }();
    return *a;
}

void FontAliases::reset() {
    loaded_ = false;
    aliases_.clear();
}

void FontAliases::load() {
    // Set before reading, so a missing or malformed file is not tried again on each resolve().
    loaded_ = true;
    aliases_.clear();
    if (FileUtils::getInstance().fullPathForFilename("fonts/FontAliases.plist").empty()) return;
    std::optional<Value> table = Plist::readFile("fonts/FontAliases.plist");
    if (!table) return;  // readFile has logged why
    if (!table->isDictionary()) {
        log("FontAliases: fonts/FontAliases.plist is not a dictionary");
        return;
    }
    for (const auto& [key, value] : table->getDictionary()) {
        if (!value.isString()) {
            log("FontAliases: the entry \"%s\" is not a string, skipped", key.c_str());
            continue;
        }
        aliases_.emplace(key, value.getString());
    }
}

std::string FontAliases::resolve(const std::string& name) {
    if (!loaded_) load();
    if (name.empty()) return {};
    FileUtils& files = FileUtils::getInstance();
    // Aliases are followed one step only: with "a" mapped to "b", a file named "b" is looked for,
    // not an alias "b". If that fails, "a" itself is tried as a file.
    if (auto it = aliases_.find(name); it != aliases_.end()) {
        std::string path = files.fullPathForFilename(it->second);
        if (!path.empty()) return path;
    }
    std::string path = files.fullPathForFilename(name);
    if (path.empty() && name.find('/') == std::string::npos) path = files.fullPathForFilename("fonts/" + name);
    return path;
}

}  // namespace eng
