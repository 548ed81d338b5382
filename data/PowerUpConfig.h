#pragma once
#include <array>
#include <cstddef>
#include <iterator>

// What a power-up does when the player uses it. The round rules, the cells and the card
// view act on the kind; a new power-up of a kind they know is one row of the catalogue.
enum class PowerUpEffect {
    None,
    XpMarker,        // a marker on one cell of each card; daubing it pays experience
    CoinMarker,      // ... coins
    CollectMarker,   // ... a collection piece
    CashMarker,      // ... cash
    FreeDaubs,       // `count` cells of each card daubed at once
    Wild,            // the player's next touch daubs any cell that is not an instant win
    InstantWin,      // a marker on one uncalled cell of each card; daubing it claims a bingo
    DoubleWinnings,  // the round's bingo rewards doubled
    SuperCharge,     // the meter fills faster
};

inline constexpr int kPowerUpBoxCount = 5;

// One row of the power-up catalogue.
struct PowerUpInfo {
    int index;
    const char* key;  // name of the player's stock entry in the save file
    const char* icon;
    int tier;  // rarity, 0 to 3: picks the backing frame in the store lists
    const char* title;
    const char* description;
    PowerUpEffect effect;
    int count;                                     // cells of each card the effect daubs (free daubs)
    const char* sound;                             // played with "PU_use.mp3" when it is used
    std::array<int, kPowerUpBoxCount> boxWeights;  // draw weight in boxes 1 to 5
    int helpOrder;                                 // row of the power-up help
    int storeOrder;                                // slot in the power-up store's row of icons; -1 when not shown
    int startStock;                                // owned on a fresh install
};

// The power-ups; row 0 is an empty placeholder so that an index selects its row. The texts
// are shown to the player exactly as they stand. The keys and pictures are also listed, for
// the art tool, in content/art/power_ups.json. One power-up a row:
// clang-format off
inline constexpr PowerUpInfo PowerUpConfig[] = {
    {0, nullptr, nullptr, 0, nullptr, nullptr, PowerUpEffect::None, 0, nullptr, {0, 0, 0, 0, 0}, -1, -1, 0},
    {1, "PowerUpXp", "UIPowerUp_Xp.png", 0, "XP POWER", "Adds exp to each card",
     PowerUpEffect::XpMarker, 0, "PU_use_exp.mp3", {5, 25, 10, 0, 0}, 9, 0, 4},
    {2, "PowerUpCoin", "UIPowerUp_Coin.png", 0, "MONEY POWER", "Adds coins to each card",
     PowerUpEffect::CoinMarker, 0, "PU_use_coins.mp3", {0, 0, 0, 0, 0}, 10, -1, 0},
    {3, "PowerUpGather", "UIPowerUp_Puzzle.png", 0, "COLLECT POWER", "Adds collections to each card!",
     PowerUpEffect::CollectMarker, 0, "PU_use_collection.mp3", {5, 25, 10, 0, 0}, 8, 1, 4},
    {4, "PowerUpCash", "UIPowerUp_Cash.png", 0, "CASH POWER", "Adds cash to each card!",
     PowerUpEffect::CashMarker, 0, "PU_use_cash.mp3", {0, 0, 0, 0, 0}, 7, -1, 0},
    {5, "PowerUpSinRandomDaub", "single_daub.png", 0, "DAUB POWER", "Adds A single free daub to each card!",
     PowerUpEffect::FreeDaubs, 1, "PU_use_daub.mp3", {5, 25, 10, 0, 0}, 6, 2, 4},
    {6, "PowerUpDouRandomDaub", "double_daubs.png", 1, "DOUBLE DAUBS POWER", "Adds double free daubs to each card!",
     PowerUpEffect::FreeDaubs, 2, "PU_use_exp.mp3", {1, 5, 2, 0, 0}, 5, 3, 0},
    {7, "PowerUpTriRandomDaub", "triple_daubs.png", 3, "TRPLE DAUBS POWER", "Adds triple free daubs to each card!",
     PowerUpEffect::FreeDaubs, 3, "PU_use_daub.mp3", {0, 0, 0, 0, 5}, 1, 7, 0},
    {8, "PowerUpWild", "wild.png", 3, "WILD DAUB", "Daub any Square that isn't covered by an Instant Win!",
     PowerUpEffect::Wild, 0, "PU_use_daub.mp3", {0, 0, 0, 0, 2}, 0, 8, 0},
    {9, "PowerUpInstantWin", "instant_win.png", 2, "INSTANT WIN", "Adds a spot on each card for an instant BINGO",
     PowerUpEffect::InstantWin, 0, "PU_use_exp.mp3", {0, 1, 1, 2, 20}, 3, 6, 0},
    {10, "PowerUpDoubleWin", "double_winnings.png", 1, "DOUBLE WINNINGS", "Doubles Bingo rewards earned in a round",
     PowerUpEffect::DoubleWinnings, 0, "PU_use_exp.mp3", {1, 5, 2, 0, 0}, 4, 4, 0},
    {11, "PowerUpSuperCharge", "super_charger.png", 2, "SUPER CHARGER", "Charges Power-up meter extra fast",
     PowerUpEffect::SuperCharge, 0, "PU_use_exp.mp3", {0, 5, 2, 5, 50}, 2, 5, 0},
};
// clang-format on

inline constexpr int kPowerUpCount = static_cast<int>(std::size(PowerUpConfig)) - 1;

namespace powerup_checks {
constexpr bool sameText(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}
constexpr bool comesFromABox(const PowerUpInfo& p) {
    for (int w : p.boxWeights)
        if (w > 0) return true;
    return false;
}
// Every value of the field in 0 to n - 1 exactly once over rows 1 to the last; -1 elsewhere.
constexpr bool ordersEachOnce(int PowerUpInfo::*order, int n) {
    for (int at = 0; at < n; ++at) {
        int seen = 0;
        for (int i = 1; i <= kPowerUpCount; ++i) seen += PowerUpConfig[i].*order == at;
        if (seen != 1) return false;
    }
    for (int i = 1; i <= kPowerUpCount; ++i)
        if (PowerUpConfig[i].*order < -1 || PowerUpConfig[i].*order >= n) return false;
    return true;
}
constexpr int boxPowerUpCount() {
    int n = 0;
    for (int i = 1; i <= kPowerUpCount; ++i) n += comesFromABox(PowerUpConfig[i]);
    return n;
}
constexpr bool rowsAreWhole() {
    const PowerUpInfo& none = PowerUpConfig[0];
    if (none.index != 0 || none.key || none.effect != PowerUpEffect::None || comesFromABox(none) || none.startStock)
        return false;
    for (int i = 1; i <= kPowerUpCount; ++i) {
        const PowerUpInfo& p = PowerUpConfig[i];
        if (p.index != i || !p.key || !*p.key || !p.icon || !p.title || !p.description || !p.sound) return false;
        if (p.effect == PowerUpEffect::None || p.tier < 0 || p.tier > 3) return false;
        if ((p.effect == PowerUpEffect::FreeDaubs) != (p.count > 0)) return false;
        // The store shows what a box can give, and nothing else.
        if ((p.storeOrder >= 0) != comesFromABox(p)) return false;
        for (int w : p.boxWeights)
            if (w < 0) return false;
        for (int j = 1; j < i; ++j)
            if (sameText(p.key, PowerUpConfig[j].key)) return false;
    }
    return true;
}
}  // namespace powerup_checks

// Power-ups a box can give: the store's row of icons shows each of them.
inline constexpr int kPowerUpStoreCount = powerup_checks::boxPowerUpCount();

static_assert(powerup_checks::rowsAreWhole(), "a catalogue row is incomplete or repeats a key");
static_assert(powerup_checks::ordersEachOnce(&PowerUpInfo::helpOrder, kPowerUpCount),
              "the help lists every power-up once");
static_assert(powerup_checks::ordersEachOnce(&PowerUpInfo::storeOrder, kPowerUpStoreCount),
              "the store shows every power-up from a box once");

// The row of an index; row 0 (no power-up) for one outside the catalogue.
constexpr const PowerUpInfo& powerUpAt(int index) {
    return PowerUpConfig[index >= 1 && index <= kPowerUpCount ? index : 0];
}

// Power-up indexes by their row of the help, or their slot of the store's icons.
template <int N>
constexpr std::array<int, N> powerUpsInOrder(int PowerUpInfo::*order) {
    std::array<int, N> out{};
    for (int i = 1; i <= kPowerUpCount; ++i) {
        const int at = PowerUpConfig[i].*order;
        if (at >= 0 && at < N) out[static_cast<std::size_t>(at)] = i;
    }
    return out;
}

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
