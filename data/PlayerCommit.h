#pragma once
#include "engine/io/FileCommit.h"

// One player action that changes more than one of the player's files (the balances, the
// record, the settings): every save made while it is open lands in one commit, so a stop at
// any moment leaves the whole action or none of it. Commits when finished or destroyed; a
// commit that fails leaves the files as they were and tells the player as a failed save does.
class PlayerCommit {
public:
    PlayerCommit() = default;
    ~PlayerCommit() { finish(); }
    PlayerCommit(const PlayerCommit&) = delete;
    PlayerCommit& operator=(const PlayerCommit&) = delete;

    bool finish();
    // Tells the player of what the background writer could not write since last asked.
    static void reportWriterFailures();

private:
    eng::FileCommit::Scope scope_;
    bool finished_ = false;
    bool ok_ = true;
};
