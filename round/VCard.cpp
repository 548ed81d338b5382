/*
 * Holds the bit-set test that lets a room check a simulated card for a bingo after each daub. A
 * table built at compile time lists the patterns through each cell, and completesALine() compares
 * the card's daubs with them. init() and readDaubs() set those daubs, which must agree with
 * tagflags.
 */
#include "round/VCard.h"

#include <array>

namespace {

constexpr uint32_t bit(int row, int col) { return 1u << (row * 5 + col); }

// Up to four patterns through each cell (its row, its column, the diagonals it lies on, the
// corners when it is one), 0 where there are fewer.
struct Lines {
    std::array<uint32_t, 4> masks{};
};

constexpr std::array<Lines, 25> makeLines() {
    std::array<Lines, 25> all{};
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            Lines& l = all[static_cast<size_t>(r * 5 + c)];
            size_t n = 0;
            uint32_t row = 0, col = 0;
            for (int i = 0; i < 5; ++i) {
                row |= bit(r, i);
                col |= bit(i, c);
            }
            // The centre takes row, column and both diagonals, and a corner takes row, column, one
            // diagonal and the corners, so n never passes 4.
            l.masks[n++] = row;
            l.masks[n++] = col;
            uint32_t down = 0, up = 0;
            for (int i = 0; i < 5; ++i) {
                down |= bit(i, i);
                up |= bit(i, 4 - i);
            }
            if (r == c) l.masks[n++] = down;
            if (r + c == 4) l.masks[n++] = up;
            const bool corner = (r == 0 || r == 4) && (c == 0 || c == 4);
            if (corner) l.masks[n++] = bit(0, 0) | bit(0, 4) | bit(4, 0) | bit(4, 4);
        }
    }
    return all;
}

constexpr std::array<Lines, 25> kLines = makeLines();

}  // namespace

bool VCard::completesALine(uint32_t daubed, int cell) {
    // Unused slots hold 0, which would match any daubs, so they are skipped.
    for (uint32_t m : kLines[static_cast<size_t>(cell)].masks)
        if (m != 0 && (daubed & m) == m) return true;
    return false;
}

bool VCard::init() {
    Card::init();
    curState_ = VCardPlaying;
    lastDaubed_ = -1;
    // Cell (2, 2) is bit 2 * 5 + 2 = 12.
    daubed_ = bit(2, 2);
    return true;
}

void VCard::readDaubs() {
    daubed_ = 0;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            if (tagflags[r][c] == 1) daubed_ |= bit(r, c);
}

bool VCard::cardBingo() {
    // A bingoed card answers false, so it reports only once.
    if (curState_ != VCardPlaying || hasWinPattern() <= 0) return false;
    curState_ = VCardBingoed;
    return true;
}
