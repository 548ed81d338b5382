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
    bool cardHaveANewNum(int number);
    // Turns the card to VCardBingoed when it holds a win pattern; answers whether it did.
    bool cardBingo();

    VCardState getCurState() const { return curState_; }
    void setCurState(VCardState s) { curState_ = s; }

private:
    VCard() = default;
    VCardState curState_ = VCardPlaying;
};
