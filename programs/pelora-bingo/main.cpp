// The desktop program (in a browser, the page's canvas is the window and the player's files
// live in the browser's storage).
#include <string>
#include <vector>

#include "app/GameLaunch.h"

int main(int argc, char** argv) { return launchGame(std::vector<std::string>(argv + 1, argv + argc)); }
