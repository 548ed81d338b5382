#pragma once

// Told once the room has allowed its last bingo.
class RoomStopDelegate {
public:
    virtual ~RoomStopDelegate() = default;
    virtual void noMoreBingoes() = 0;
};
