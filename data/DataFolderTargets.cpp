#include "data/DataFolderTargets.h"

#include <sys/stat.h>

#include <filesystem>
#include <string_view>
#include <system_error>

#include "data/ProfileBackup.h"
#include "data/SaveStore.h"
#include "engine/io/FileCommit.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SettingsStore.h"
#include "platform/DesktopStoreInventory.h"

namespace fs = std::filesystem;

namespace {

// Each of the player's files, with its backup, temporaries and copies, begins with one of these.
const char* const kOwnNames[] = {SaveStore::kFileName, eng::SettingsStore::kFileName, DesktopStoreInventory::kFileName,
                                 ProfileBackup::kAsidePrefix, eng::FileCommit::kIntentName};

fs::path resolved(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? fs::path(path).lexically_normal() : p;
}

bool sameFile(const fs::path& a, const fs::path& b) {
    struct stat sa {
    }, sb{};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

}  // namespace

bool DataFolderTargets::isOwnFile(const std::string& path, const std::string& folder) {
    if (path.empty() || folder.empty()) return false;
    const fs::path target = resolved(path);
    const fs::path dir = resolved(folder);
    // Anywhere inside a kept-aside profile, or directly in the folder under an own name.
    for (fs::path p = target; p.has_relative_path() && p != p.parent_path(); p = p.parent_path()) {
        if (p.parent_path() != dir) continue;
        const std::string name = p.filename().string();
        for (const char* own : kOwnNames) {
            if (name.rfind(own, 0) == 0 && (p == target || own == ProfileBackup::kAsidePrefix)) return true;
        }
    }
    // A link to one of them under another name writes it just the same.
    for (const char* own : kOwnNames) {
        for (const char* suffix : {"", ".bak"}) {
            if (sameFile(target, dir / (std::string(own) + suffix))) return true;
        }
    }
    return false;
}

std::string DataFolderTargets::refusal(const std::vector<std::pair<std::string, std::string>>& optionPaths) {
    auto& files = eng::FileUtils::getInstance();
    // The settings may live in a configuration folder of their own.
    const std::string folders[] = {files.getWritablePath(), files.getConfigPath()};
    for (const auto& [option, path] : optionPaths) {
        for (const std::string& folder : folders) {
            if (isOwnFile(path, folder)) {
                return option + " " + path + " would write over the player's own files in " + folder +
                       "; choose a file outside them";
            }
        }
    }
    return {};
}
