#pragma once

class Player;

// Told each time the room announces a bingo (a simulated one, or the player's 0.5 s later).
class RoomUpdateDelegate {
public:
    virtual ~RoomUpdateDelegate() = default;
    virtual void checkForUpdate(Player* player) = 0;
};
