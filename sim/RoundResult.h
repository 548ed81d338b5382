#pragma once
#include <vector>

// What one simulated round came to.
struct RoundResult {
    // Calls until the player's first bingo (or, without cards, until the first room card
    // completes a pattern); -1 when it never came.
    int callsToFirstBingo = -1;
    std::vector<int> positions;  // finishing position of each of the player's bingos
    int bingosAllowed = 0;
    int roomCards = 0;
    int calls = 0;
    int coins = 0, cash = 0, exp = 0;  // paid to the player during the round
    int price = 0;                     // cash the cards cost
};
