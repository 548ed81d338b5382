#pragma once
#include <string>

// Tells the player that progress cannot be saved: a line on stderr with where and why, and
// the game's own prompt over the running scene, "Your progress cannot be saved: <reason>".
// Each reason is told once per run, so a full disk does not raise a prompt at every save;
// the game goes on either way, and the files already there stay as they were.
class SaveFailureNotice {
public:
    static constexpr const char* kPrefix = "Your progress cannot be saved: ";

    // where: the folder or file that could not be written, for the log line.
    static void report(const std::string& reason, const std::string& where);
    // The prompt alone, once per reason, without the log line: for a picture of the notice
    // where nothing failed.
    static void prompt(const std::string& reason);
    static void resetForTests();
};
