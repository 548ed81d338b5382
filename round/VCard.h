#pragma once
#include "round/Card.h"

enum VCardState {
    VCardPlaying = 0,
    VCardBingoed = 1,
};

// A simulated player's card: daubed by the room itself as numbers are called.
class VCard : public Card {
public:
    ENG_CREATE_FUNC(VCard)
    // Deals the card; state VCardPlaying.
    bool init();

    // Daubs the cell holding `number`; answers whether the card holds it.
    bool cardHaveANewNum(int number) {
        const int cell = findNumber(number);
        if (cell < 0) return false;
        tagflags[cell / 5][cell % 5] = 1;
        daubed_ |= 1u << cell;
        lastDaubed_ = cell;
        return true;
    }
    // Turns the card to VCardBingoed when it holds a win pattern; answers whether it did.
    bool cardBingo();
    // The same after a daub by cardHaveANewNum, looking only at the lines through the cell
    // just daubed: a playing card has no pattern before its daub, so nothing else can
    // have completed.
    bool cardBingoAfterDaub() {
        if (curState_ != VCardPlaying || lastDaubed_ < 0) return false;
        if (!completesALine(daubed_, lastDaubed_)) return false;
        curState_ = VCardBingoed;
        return true;
    }

    // Takes the daubs from tagflags again; code that writes tagflags itself calls it.
    void readDaubs();

    VCardState getCurState() const { return curState_; }
    void setCurState(VCardState s) { curState_ = s; }

private:
    VCard() = default;
    // Whether `daubed` holds a whole pattern through `cell`: the same answer as
    // patternsThrough != 0, from the card's own daubs as a bit set, which a call to every
    // card of a room can afford.
    static bool completesALine(uint32_t daubed, int cell);

    VCardState curState_ = VCardPlaying;
    int lastDaubed_ = -1;  // row * 5 + column
    uint32_t daubed_ = 0;  // bit row * 5 + column: the cells cardHaveANewNum daubed, and the free one
};
