#pragma once
#include <string>
#include <vector>

// The desktop program from its command line to its exit code: reads the options, chooses
// the data folder, copies a profile or runs the game (in a window or headless, recorded,
// replayed or autoplayed). Exit codes: 0 done, 1 a fault, 2 a bad command line.
int launchGame(const std::vector<std::string>& args);
