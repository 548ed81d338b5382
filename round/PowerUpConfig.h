#pragma once

// One row of the power-up catalogue.
struct PowerUpInfo {
    int index;
    const char* key;          // name of the player's stock entry
    const char* icon;
    int tier;                 // rarity, 0 to 3: picks the backing frame in the store lists
    const char* title;
    const char* description;
};

inline constexpr int kPowerUpCount = 11;

// The eleven power-ups; row 0 is an empty placeholder so that an index selects its row.
// The texts are shown to the player exactly as they stand.
inline constexpr PowerUpInfo PowerUpConfig[kPowerUpCount + 1] = {
    {0, nullptr, nullptr, 0, nullptr, nullptr},
    {1, "PowerUpXp", "UIPowerUp_Xp.png", 0, "XP POWER", "Adds exp to each card"},
    {2, "PowerUpCoin", "UIPowerUp_Coin.png", 0, "MONEY POWER", "Adds coins to each card"},
    {3, "PowerUpGather", "UIPowerUp_Puzzle.png", 0, "COLLECT POWER", "Adds collections to each card!"},
    {4, "PowerUpCash", "UIPowerUp_Cash.png", 0, "CASH POWER", "Adds cash to each card!"},
    {5, "PowerUpSinRandomDaub", "single_daub.png", 0, "DAUB POWER", "Adds A single free daub to each card!"},
    {6, "PowerUpDouRandomDaub", "double_daubs.png", 1, "DOUBLE DAUBS POWER", "Adds double free daubs to each card!"},
    {7, "PowerUpTriRandomDaub", "triple_daubs.png", 3, "TRPLE DAUBS POWER", "Adds triple free daubs to each card!"},
    {8, "PowerUpWild", "wild.png", 3, "WILD DAUB", "Daub any Square that isn't covered by an Instant Win!"},
    {9, "PowerUpInstantWin", "instant_win.png", 2, "INSTANT WIN", "Adds a spot on each card for an instant BINGO"},
    {10, "PowerUpDoubleWin", "double_winnings.png", 1, "DOUBLE WINNINGS", "Doubles Bingo rewards earned in a round"},
    {11, "PowerUpSuperCharge", "super_charger.png", 2, "SUPER CHARGER", "Charges Power-up meter extra fast"},
};

// The backing frame drawn behind a power-up icon in the store and help lists.
inline const char* powerUpTierFrame(int tier) {
    switch (tier) {
        case 0: return "lan.png";
        case 1: return "cheng.png";
        case 2: return "zi.png";
        case 3: return "hong.png";
        default: return "UIPowerUp_PuBk.png";
    }
}
