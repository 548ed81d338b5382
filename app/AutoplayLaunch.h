#pragma once
#include <string>

#include "engine/core/RefPtr.h"
#include "play/AutoPlayer.h"

struct RunOptions;

// --autoplay: the game plays its rounds by itself once it has launched, one line per round
// on stdout, and ends the run after the last one.
class AutoplayLaunch {
public:
    // After the game has launched. false (with `error`) when the city asked for is locked;
    // the caller then exits 2, as for any other bad option.
    bool start(const RunOptions& options, bool recording, bool headless, std::string& error);
    // After the run: 1 when autoplay was asked for and did not play all its rounds (the
    // reason goes to stderr), else `rc` as it was.
    int finish(int rc) const;

private:
    eng::RefPtr<AutoPlayer> player_;
    int rounds_ = 0;
};
