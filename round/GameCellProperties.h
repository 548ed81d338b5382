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
