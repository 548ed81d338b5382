/*
 * Deals a bingo card and tests it for finished patterns. init fills the board, clears markers and
 * flags, then rebuilds the number index, so that findNumber agrees with the new board. The pattern
 * tests read the flags alone: hasWinPattern packs them into a bit mask of the whole card, while
 * patternsThrough walks just the lines through one cell. The grids are public, so code that writes
 * them directly bypasses the bounds checks made here.
 */
#include "round/Card.h"

#include <cstring>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {
constexpr bool inside(int row, int col) { return row >= 0 && col >= 0 && row <= 4 && col <= 4; }

// Cells are numbered row by row, so (2, 3) is bit 2 * 5 + 3 = 13 and the card fills bits 0 to 24.
// rowMask depends on a row being five neighbouring bits: rowMask(1) is 0x3E0.
constexpr uint32_t bit(int row, int col) { return 1u << (row * 5 + col); }

constexpr uint32_t rowMask(int r) { return 0x1Fu << (r * 5); }
constexpr uint32_t colMask(int c) { return bit(0, c) | bit(1, c) | bit(2, c) | bit(3, c) | bit(4, c); }
constexpr uint32_t kDiagDown = bit(0, 0) | bit(1, 1) | bit(2, 2) | bit(3, 3) | bit(4, 4);
constexpr uint32_t kDiagUp = bit(0, 4) | bit(1, 3) | bit(2, 2) | bit(3, 1) | bit(4, 0);
constexpr uint32_t kCorners = bit(0, 0) | bit(0, 4) | bit(4, 0) | bit(4, 4);
}  // namespace

bool Card::init() {
    for (int c = 0; c < 5; ++c) {
        // Five distinct numbers of 15c+1 .. 15c+15 in random order: the first five steps of
        // a Fisher-Yates shuffle, every step's choice read from one uniform draw over all
        // 15 * 14 * 13 * 12 * 11 outcomes. The centre column leaves its middle one out for
        // the free cell, which keeps the other four as uniform.
        int range[15];
        for (int i = 0; i < 15; ++i) range[i] = 15 * c + 1 + i;
        uint32_t draw = eng::randomBelow(15u * 14u * 13u * 12u * 11u);
        // Peels one choice off draw as a digit of mixed radix: the remainder picks, the quotient
        // serves the next step. In column 0 a draw of 100 gives 100 % 15 = 10, so range[10] = 11
        // is dealt; the quotient 6 then picks range[7] = 8, and the remaining zeros deal 3, 4 and
        // 5.
        auto pick = [&](int k, uint32_t left) {
            std::swap(range[k], range[k + static_cast<int>(draw % left)]);
            draw /= left;
            board[k][c] = range[k];
        };
        pick(0, 15);
        pick(1, 14);
        pick(2, 13);
        pick(3, 12);
        pick(4, 11);
    }
    // Must follow the dealing loop, which puts a number here, and precede indexNumbers, or the
    // removed number would still be found at the centre.
    board[2][2] = 0;
    std::memset(powerups, 0, sizeof powerups);
    std::memset(tagflags, 0, sizeof tagflags);
    tagflags[2][2] = 1;
    indexNumbers();
    return true;
}

int Card::getBoard(int row, int col) const { return inside(row, col) ? board[row][col] : -1; }
int Card::getPowerup(int row, int col) const { return inside(row, col) ? powerups[row][col] : -1; }
int Card::getTagflag(int row, int col) const { return inside(row, col) ? tagflags[row][col] : -1; }

void Card::setPowerup(int row, int col, int value) {
    if (inside(row, col)) powerups[row][col] = value;
}

void Card::setTagflag(int row, int col, int value) {
    if (inside(row, col)) tagflags[row][col] = value;
}

int Card::hasWinPattern() const {
    uint32_t daubed = 0;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            if (tagflags[r][c] == 1) daubed |= bit(r, c);
    auto full = [daubed](uint32_t m) { return (daubed & m) == m; };
    int patterns = 0;
    for (int i = 0; i < 5; ++i) {
        // A bit tells the kind of pattern and not how many: two full rows still give kPatternRow
        // once.
        if (full(rowMask(i))) patterns |= kPatternRow;
        if (full(colMask(i))) patterns |= kPatternColumn;
    }
    if (full(kDiagDown) || full(kDiagUp)) patterns |= kPatternDiagonal;
    if (full(kCorners)) patterns |= kPatternCorners;
    return patterns;
}

// The cell's own flag must already be 1 when this is called, since the cell is part of every line
// tested.
int Card::patternsThrough(int row, int col) const {
    if (!inside(row, col)) return 0;
    auto daubed = [this](int r, int c) { return tagflags[r][c] == 1; };
    auto line = [&](int r0, int c0, int dr, int dc) {
        for (int i = 0; i < 5; ++i)
            if (!daubed(r0 + i * dr, c0 + i * dc)) return false;
        return true;
    };
    int patterns = 0;
    if (line(row, 0, 0, 1)) patterns |= kPatternRow;
    if (line(0, col, 1, 0)) patterns |= kPatternColumn;
    // (1, 3) has 1 + 3 = 4 and so walks from (0, 4) down to (4, 0). The centre lies on both
    // diagonals, and either one being full is enough.
    if ((row == col && line(0, 0, 1, 1)) || (row + col == 4 && line(0, 4, 1, -1))) patterns |= kPatternDiagonal;
    const bool corner = (row == 0 || row == 4) && (col == 0 || col == 4);
    if (corner && daubed(0, 0) && daubed(0, 4) && daubed(4, 0) && daubed(4, 4)) patterns |= kPatternCorners;
    return patterns;
}

std::array<int, 4> Card::getCornerNums() const { return {board[0][0], board[0][4], board[4][0], board[4][4]}; }

void Card::indexNumbers() {
    // Filling by bytes gives -1 because an entry is one byte wide. It also forgets the previous
    // deal's numbers; the centre's 0 fails the range test below and is not indexed.
    std::memset(cellOfNumber_.data(), -1, cellOfNumber_.size());
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            if (board[r][c] >= 1 && board[r][c] <= 75)
                cellOfNumber_[static_cast<size_t>(board[r][c])] = static_cast<int8_t>(r * 5 + c);
}

void Card::dump() const {
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) eng::logDebug("i:%d,j:%d,num:%2d", i, j, board[i][j]);
}
