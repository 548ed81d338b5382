#pragma once

// What completing a city's collection pays, and whether it brings the city a new star.
struct CollectRewards {
    int cash = 0;
    int coins = 0;
    int exp = 0;
    bool hasNextStar = false;
};
