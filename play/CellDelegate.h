#pragma once
#include "engine/core/Geometry.h"
#include "round/BoardType.h"
#include "round/GameCellProperties.h"

class Card;
class GameCell;

// What a card cell needs of its card view: the card's grids, the called numbers, where to
// report a daub, and the card's wild mode.
class CellDelegate {
public:
    virtual ~CellDelegate() = default;
    // The number, daub flag or marker of a cell; -1 for an unknown board.
    virtual int getAValue(int row, int col, BoardType board) = 0;
    virtual void setAValue(int row, int col, int value, BoardType board) = 0;
    // Whether `number` has been called this round.
    virtual bool isNumAppeared(int number) = 0;
    // The cell has just been daubed: pay and record it. `bonus` is what the cell's kind
    // pays before the card's bet factor, `exp` the theme's base experience.
    virtual void oneCellDaubed(int bonus, int exp, GameCell* cell) = 0;
    // The daub effect at the cell; `pos` is (row, column).
    virtual void oneCellBeTouched(const eng::Vec2& pos, GameCellProperties kind) = 0;
    // Wild mode: any untouched cell may be daubed although its number was not called.
    virtual bool isInPowerUpCustomDaub() = 0;
    virtual Card* getCurCard() = 0;
    // The daub-alert hint of a cell started or stopped.
    virtual void setDaubAlert(int row, int col, bool on) = 0;
};
