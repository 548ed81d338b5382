#pragma once

class Player;

// Told when one of a player's cards has a bingo; `simulated` is true for a room player.
class PlayerDelegate {
public:
    virtual ~PlayerDelegate() = default;
    virtual void haveACardBingoed(Player* player, bool simulated) = 0;
};
