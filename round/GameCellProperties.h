#pragma once

// The kind of one card cell; the card model, the cell, the card view and the round rules
// all speak in these values.
enum GameCellProperties {
    CellNormal = 1,
    CellFree = 2,        // the centre, daubed from the start, cannot be touched
    CellXp = 3,
    CellCoin = 4,
    CellCollect = 5,
    CellCash = 6,
    CellFreeDaub = 7,    // daubed by a free-daub power-up; cannot be touched
    CellInstantWin = 8,  // daubing it claims a bingo at once
};

// The cell kind a power-up's marker gives the cell it lands on (power-ups 1 to 11; those
// that leave no marker give a normal cell).
constexpr GameCellProperties cellPropertyOfPowerUp(int index) {
    switch (index) {
        case 1: return CellXp;
        case 2: return CellCoin;
        case 3: return CellCollect;
        case 4: return CellCash;
        case 5:
        case 6:
        case 7: return CellFreeDaub;
        case 9: return CellInstantWin;
        default: return CellNormal;
    }
}
