#pragma once

// What the simulator plays: how many rounds, in which city, with how many of the player's
// cards at which bet factor, in a room of which size.
struct SimOptions {
    int rounds = 1000;
    int theme = 1;
    int cards = 1;  // 0: the room plays alone
    double factor = 1;
    int roomCards = 0;  // 0: the room's own random 30 to 200
};
