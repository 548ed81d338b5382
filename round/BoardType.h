#pragma once

// Which grid of a card the card view's value accessors read or write.
enum BoardType {
    BoardNumbers = 0,
    BoardTagFlags = 1,
    BoardPowerUps = 2,
};
