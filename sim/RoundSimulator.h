#pragma once
// Plays whole rounds headless with the game's own round engine: the caller, the room and
// the rules. A bot daubs every called number on its cards at once and claims each bingo
// at once; the room's timers run on the director's clock, stepped from event to event.
#include <vector>

#include "engine/core/RefPtr.h"
#include "round/BingoGame.h"
#include "round/RoomStopDelegate.h"
#include "sim/RoundResult.h"
#include "sim/SimOptions.h"

class Card;
class GameTheme;
class Player;
class Room;

namespace eng {
class Scene;
}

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
