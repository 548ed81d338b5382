#pragma once
#include "round/GameCellProperties.h"

class CardLayer;

// The round loop as a card view sees it.
class GameCardDelegate {
public:
    virtual ~GameCardDelegate() = default;
    // A daub on the card: `bonus` and `exp` already carry the card's bet factor.
    virtual void getADaub(int bonus, int exp, GameCellProperties kind) = 0;
    // The card has just turned to its bingoed state with these pattern bits.
    virtual void getABingo(CardLayer* card, int patterns) = 0;
    // Bingos the room still allows.
    virtual int getLeftBingos() = 0;
};
