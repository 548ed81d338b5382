#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// How tests undo every process-wide object between cases with one call. A singleton joins
// once it is made, naming the function that takes it back to a fresh start (or drops it, so
// that the next use makes it again); a test fixture calls resetAll() and never needs to know
// which singletons exist. Only what was made is undone, newest first, so a singleton goes
// before the ones it was built on and may still use them while it is undone.
//
//     eng::ResetRegistry::join("DataManager", &DataManager::purgeForTests, eng::ResetRegistry::Kind::Launch);
class ResetRegistry {
public:
    using Reset = void (*)();

    enum class Kind {
        // Anything a test may leave behind: scenes, caches, hooks, seams.
        Run,
        // What the program reads when it starts (the player's files, the launch day), so a
        // test can simulate quitting and starting again while its scene stays.
        Launch,
        // What a test sets around the program (the wall clock, the random seed, the data
        // folder's paths, the file step hooks). A restart keeps it, as quitting and starting
        // again keeps the machine's clock and disk; only resetEverything() puts it back.
        World,
    };

    // Joins under a name unique to the singleton. Joining again (a dropped singleton made
    // anew) moves the entry to the newest place. The reset must be harmless when the
    // singleton has already been dropped.
    static void join(std::string_view name, Reset reset, Kind kind = Kind::Run);

    // Ends the frame (drains the release pool while every singleton its objects may reach
    // is still there), runs every reset but the World's newest first, then drains what they let go of. A
    // singleton made again by a reset is undone in a further pass. Entries stay joined:
    // one that lives for the whole run is reset again next time, one that was dropped is
    // moved up when it is made again.
    static void resetAll();
    // The same for the Launch singletons only: a restart of the game that keeps the
    // director, its scene and the loaded pictures.
    static void resetLaunch();
    // What a fixture calls when its test ends: resetAll(), then the World back to a fresh
    // start, then the Launch singletons again, so they read the real clock and folders.
    static void resetEverything();

    // The joined names, oldest first.
    static std::vector<std::string> names();
};

}  // namespace eng
