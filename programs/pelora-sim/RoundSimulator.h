#pragma once
// Plays whole rounds headless with the game's own round engine: the caller, the room and
// the rules. A bot daubs every called number on its cards at once and claims each bingo
// at once; the room's timers run on the director's clock, stepped from event to event.
#include <cstdint>
#include <vector>

#include "engine/core/RefPtr.h"
#include "round/BingoGame.h"
#include "round/RoomStopDelegate.h"

class Card;
class GameTheme;
class Player;
class Room;

namespace eng {
class Scene;
}

struct SimOptions {
    int rounds = 1000;
    int theme = 1;
    int cards = 1;
    double factor = 1;
    int roomCards = 0;  // 0: the room's own random 30 to 200
};

// What one round came to.
struct RoundResult {
    // Calls until the player's first bingo (or, without cards, until the first room card
    // completes a pattern); -1 when it never came.
    int callsToFirstBingo = -1;
    std::vector<int> positions;  // finishing position of each of the player's bingos
    int bingosAllowed = 0;
    int roomCards = 0;
    int calls = 0;
    int coins = 0, cash = 0, exp = 0;  // paid to the player during the round
    int price = 0;                     // cash the cards cost
};

class RoundSimulator : public BingoGame, public RoomStopDelegate {
public:
    RoundSimulator(const SimOptions& options, GameTheme* theme, eng::Scene* scene);
    ~RoundSimulator() override;

    RoundResult playRound();

    void gameHadANewNum(int number) override;
    void noMoreBingoes() override;

private:
    struct BotCard {
        eng::RefPtr<Card> card;
        GameRewards tally;
        int daubs = 0;
        bool bingoed = false;
    };
    void daub(BotCard& c, int row, int col);
    void claim(BotCard& c);
    bool anyRoomCardBingoed() const;

    SimOptions options_;
    eng::Scene* scene_;
    std::vector<BotCard> cards_;
    eng::RefPtr<Room> room_;
    eng::RefPtr<Player> player_;
    int calls_ = 0;
    bool over_ = false;
    RoundResult result_;
};
