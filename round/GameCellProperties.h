#pragma once
#include "data/PowerUpConfig.h"

// The kind of one card cell; the card model, the cell, the card view and the round rules
// all speak in these values.
enum GameCellProperties {
    CellNormal = 1,
    CellFree = 2,  // the centre, daubed from the start, cannot be touched
    CellXp = 3,
    CellCoin = 4,
    CellCollect = 5,
    CellCash = 6,
    CellFreeDaub = 7,    // daubed by a free-daub power-up; cannot be touched
    CellInstantWin = 8,  // daubing it claims a bingo at once
};

// The cell kind a power-up's marker gives the cell it lands on; power-ups that leave no
// marker give a normal cell.
constexpr GameCellProperties cellPropertyOfEffect(PowerUpEffect effect) {
    switch (effect) {
        case PowerUpEffect::XpMarker: return CellXp;
        case PowerUpEffect::CoinMarker: return CellCoin;
        case PowerUpEffect::CollectMarker: return CellCollect;
        case PowerUpEffect::CashMarker: return CellCash;
        case PowerUpEffect::FreeDaubs: return CellFreeDaub;
        case PowerUpEffect::InstantWin: return CellInstantWin;
        default: return CellNormal;
    }
}

constexpr GameCellProperties cellPropertyOfPowerUp(int index) { return cellPropertyOfEffect(powerUpAt(index).effect); }
