#pragma once
#include <string>
#include <utility>
#include <vector>

// Output files named on the command line (--record, --export-profile, --screenshot) that
// would land on the player's own files: the record, the settings and the store inventory
// of the data folder, their backups, temporaries and kept-aside copies, and the folders an
// import keeps the replaced profile in. Written over, such a file resets the player at the
// next start.
class DataFolderTargets {
public:
    // The line that refuses the first option whose path is one of those files, naming it;
    // empty when none is. Options with an empty path are not given and pass.
    static std::string refusal(const std::vector<std::pair<std::string, std::string>>& optionPaths);
    // Whether path (as given, relative to the working folder or not) is one of them in folder.
    static bool isOwnFile(const std::string& path, const std::string& folder);
};
