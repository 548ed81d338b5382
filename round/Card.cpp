#include "round/Card.h"

#include "engine/core/Log.h"
#include "ui/Utils.h"

namespace {
constexpr bool inside(int row, int col) { return row >= 0 && col >= 0 && row <= 4 && col <= 4; }

constexpr uint32_t bit(int row, int col) { return 1u << (row * 5 + col); }

constexpr uint32_t rowMask(int r) { return 0x1Fu << (r * 5); }
constexpr uint32_t colMask(int c) {
    return bit(0, c) | bit(1, c) | bit(2, c) | bit(3, c) | bit(4, c);
}
constexpr uint32_t kDiagDown = bit(0, 0) | bit(1, 1) | bit(2, 2) | bit(3, 3) | bit(4, 4);
constexpr uint32_t kDiagUp = bit(0, 4) | bit(1, 3) | bit(2, 2) | bit(3, 1) | bit(4, 0);
constexpr uint32_t kCorners = bit(0, 0) | bit(0, 4) | bit(4, 0) | bit(4, 4);
}  // namespace

bool Card::init() {
    for (int c = 0; c < 5; ++c) {
        // The shuffled range 15c+1 .. 15c+15 (the same shuffle as mallocShuffledRange, on the
        // stack: a 200-card room deals a thousand columns); its first five values fill the column.
        int range[15];
        for (int i = 0; i < 15; ++i) range[i] = 15 * c + 1 + i;
        Utils::shuffleArraylength(range, 15);
        for (int r = 0; r < 5; ++r) board[r][c] = range[r];
    }
    board[2][2] = 0;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            powerups[r][c] = 0;
            tagflags[r][c] = 0;
        }
    }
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
        if (full(rowMask(i))) patterns |= kPatternRow;
        if (full(colMask(i))) patterns |= kPatternColumn;
    }
    if (full(kDiagDown) || full(kDiagUp)) patterns |= kPatternDiagonal;
    if (full(kCorners)) patterns |= kPatternCorners;
    return patterns;
}

std::array<int, 4> Card::getCornerNums() const { return {board[0][0], board[0][4], board[4][0], board[4][4]}; }

int Card::findNumber(int number) const {
    if (number < 1 || number > 75) return -1;
    return cellOfNumber_[static_cast<size_t>(number)];
}

void Card::indexNumbers() {
    cellOfNumber_.fill(-1);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            if (board[r][c] >= 1 && board[r][c] <= 75)
                cellOfNumber_[static_cast<size_t>(board[r][c])] = static_cast<int8_t>(r * 5 + c);
}

void Card::dump() const {
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) eng::log("i:%d,j:%d,num:%2d", i, j, board[i][j]);
}
