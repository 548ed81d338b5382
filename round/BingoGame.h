#pragma once
#include "engine/core/RefPtr.h"
#include "round/GameCellProperties.h"
#include "round/GameRewards.h"

class GameTheme;

// The rules half of a round: credits what daubs and bingos pay the moment they happen,
// reports every countable event to the achievements, and keeps the round's record (filled
// by the round loop at the end). The round loop derives from it.
class BingoGame {
public:
    BingoGame() = default;
    virtual ~BingoGame();
    BingoGame(const BingoGame&) = delete;
    BingoGame& operator=(const BingoGame&) = delete;

    // The round has started with `count` cards.
    virtual void boughtBingoCards(int count);
    virtual void gameHadANewNum(int number) = 0;
    // A cell of `kind` was daubed: `exp` is what every daub pays, `bonus` what the kind
    // adds, both already multiplied by the card's bet factor where the card view does so.
    virtual void haveADoub(GameTheme* theme, int bonus, int exp, GameCellProperties kind);
    // The player's card finished at position `order` (1 = first in the room) with the
    // pattern bits `patterns` after `used` calls, on a card of integer bet factor `factor`.
    virtual void haveABingo(int order, int patterns, int used, int factor);
    virtual void useAPowerUp(int index);
    // One card's daubs, reported at round end.
    virtual void overBingo(int daubs);
    virtual GameTheme* getMyTheme();
    virtual void setMyTheme(GameTheme* theme);
    virtual GameRewards getRewards();

    // What a bingo at `order` pays in theme `themeIndex` at integer factor `factor`; the card
    // views tally the same amounts so that a card shows what was credited.
    static int bingoCash(int themeIndex, int order, int factor);
    static int bingoCoins(int themeIndex, int order, int factor);

protected:
    eng::RefPtr<GameTheme> myTheme_;
    GameRewards rewards_;
};
