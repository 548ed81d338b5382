#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Create.h"
#include "engine/core/Ref.h"

// Win-pattern bits answered by Card::hasWinPattern; the card view adds kPatternInstantWin.
enum : int {
    kPatternRow = 1,
    kPatternColumn = 2,
    kPatternDiagonal = 4,
    kPatternCorners = 8,
    kPatternInstantWin = 16,
};

// A 5 x 5 card of 75-ball bingo: numbers, power-up markers and daub flags, addressed
// (row, column). Column c holds numbers 15c+1 to 15c+15; the centre holds 0, the free cell.
class Card : public eng::Ref {
public:
    ENG_CREATE_FUNC(Card)

    // Deals new numbers and clears the other grids; always true.
    bool init();
    // The same as init, under the name the card views use.
    bool setupCard() { return init(); }

    // -1 when row or column is above 4.
    int getBoard(int row, int col) const;
    int getPowerup(int row, int col) const;
    int getTagflag(int row, int col) const;
    // Ignored when row or column is above 4.
    void setPowerup(int row, int col, int value);
    void setTagflag(int row, int col, int value);

    // Bit set of the complete patterns (kPatternRow ... kPatternCorners), 0 when none.
    // Only a flag of exactly 1 counts as daubed.
    int hasWinPattern() const;
    // The same for only the lines through one cell: all a daub of that cell can have
    // completed, so a card without a pattern before the daub needs no more than this.
    int patternsThrough(int row, int col) const;

    // The numbers at (0,0), (0,4), (4,0), (4,4), in that order.
    std::array<int, 4> getCornerNums() const;

    // Row * 5 + column of the cell holding `number`, or -1 when the card does not hold it.
    // Reads an index built by init; code that writes `board` itself calls indexNumbers().
    int findNumber(int number) const {
        return number >= 1 && number <= 75 ? cellOfNumber_[static_cast<size_t>(number)] : -1;
    }
    void indexNumbers();

    // Writes the board to the debug log, one line per cell.
    void dump() const;

    int board[5][5] = {};
    int powerups[5][5] = {};
    int tagflags[5][5] = {};
    double factor = 1.0;

protected:
    Card() = default;

private:
    // Number -> cell, so that a called number finds its cell without a scan.
    std::array<int8_t, 76> cellOfNumber_{};
};
