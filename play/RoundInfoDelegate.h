#pragma once

class GameTheme;

// What the round info panel and the bingo ranking ask of the round loop that shows them.
// The panels do not own it; the round loop outlives them (they are its children).
class RoundInfoDelegate {
public:
    virtual ~RoundInfoDelegate() = default;
    // The count of bingos left in the room has changed.
    virtual void onLeftBingosChanged(int left) = 0;
    // The bet factor of the player's first card, truncated; 1 without cards.
    virtual int getBaseFactor() = 0;
    // The city the round is played in; its index prices the ranking's rows.
    virtual GameTheme* getRoundTheme() = 0;
};
