#pragma once

// What a round or one card earned. The card views keep one per card; the round adds them
// all into its own at the end.
struct GameRewards {
    int coins = 0;
    int cash = 0;
    int exp = 0;
    int collects[12] = {};  // pieces earned per collection id 0 to 11
    int bingoCount = 0;
    int daubCount = 0;
    int bestOrder = 0;  // best finishing position, 1 = the room's first bingo; 0 = none
    double rewardRate = 1.0;

    // Adds the counts of `o`; bestOrder keeps the better of the two known positions, and
    // rewardRate stays this record's own. Answers a copy of the result.
    GameRewards operator+=(const GameRewards& o);
};
