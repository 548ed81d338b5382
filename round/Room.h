#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "round/Player.h"
#include "round/PlayerDelegate.h"
#include "round/VPlayer.h"

class RoomStopDelegate;
class RoomUpdateDelegate;

enum RoomState {
    RoomRunning = 0,
    RoomPaused = 2,
};

// The simulated room of 30 to 200 cards. It follows every called number on the simulated
// cards, announces their bingos one at a time on its own timer, ranks the player's bingos
// at once, and tells the stop delegate when the round's allowed bingos are used up. It
// must be in the running scene for its timers to advance.
class Room : public eng::Node, public PlayerDelegate {
public:
    // Builds the room around the human player, whose delegate becomes the room.
    static Room* create(Player* player);
    // The same with a fixed number of cards (the player's included, at least theirs) instead
    // of a random 30 to 200; for the round simulator and benchmarks.
    static Room* createWithCardCount(Player* player, int totalCards);
    bool initWithPlayer(Player* player, int totalCards = -1);
    ~Room() override;

    // Bingos a round allows: a quarter of the room's cards in an odd-indexed theme, a fifth
    // in an even-indexed one.
    static int totalBingosFor(int totalCards, int themeIndex);
    // The names of a "\r"-separated name file, empty pieces included; none when the file
    // is missing.
    static std::vector<std::string> loadNames(const std::string& file);

    // Follows a called number on every simulated card and (re)arms the bingo timer while
    // simulated bingos wait.
    void roomGetANewNum(int number);
    // A card of `player` has a bingo. A simulated one is queued for announcement; the
    // human player's takes the next position at once (read CurBingoNum right after).
    void haveACardBingoed(Player* player, bool simulated) override;
    // Starts (only while running) or stops the per-frame bingo timer.
    void startTimer();
    void stopTimer();
    bool isTimerRunning() const { return timerOn_; }

    // The bingo timer.
    void update(float dt) override;

    const std::vector<eng::RefPtr<VPlayer>>& getPlayers() const { return players_; }
    void setPlayers(const std::vector<eng::RefPtr<VPlayer>>& p) {
        players_ = p;
        seatCards();
    }
    // Deals every simulated card afresh, as a new room would. The room reads which numbers
    // its cards hold when they are dealt, so cards of its players are dealt through here.
    void dealAgain();
    // Reads the simulated cards' numbers and daubs again; code that writes a card's grids
    // itself calls it, as it calls Card::indexNumbers().
    void seatCards();
    int getTotalBingoNum() const { return totalBingoNum_; }
    void setTotalBingoNum(int n) { totalBingoNum_ = n; }
    int getCurBingoNum() const { return curBingoNum_; }
    void setCurBingoNum(int n) { curBingoNum_ = n; }
    int getTotalCardsNum() const { return totalCardsNum_; }
    void setTotalCardsNum(int n) { totalCardsNum_ = n; }
    int getTotalPlayersNum() const { return totalPlayersNum_; }
    void setTotalPlayersNum(int n) { totalPlayersNum_ = n; }
    int getVplayerNum() const { return vplayerNum_; }
    void setVplayerNum(int n) { vplayerNum_ = n; }
    RoomState getCurState() const { return curState_; }
    void setCurState(RoomState s) { curState_ = s; }
    Player* getCurBingoedPlayer() const { return curBingoedPlayer_.get(); }
    void setCurBingoedPlayer(Player* p) { curBingoedPlayer_ = p; }
    // Simulated players waiting to be announced, oldest first, once per bingoed card.
    const std::vector<eng::RefPtr<Player>>& getBingoedPlayerArr() const { return bingoedPlayerArr_; }
    void setBingoedPlayerArr(const std::vector<eng::RefPtr<Player>>& q) { bingoedPlayerArr_ = q; }
    const std::vector<std::string>& getNameList() const;
    void setNameList(const std::vector<std::string>& names) {
        nameList_ = std::make_shared<const std::vector<std::string>>(names);
    }

    RoomUpdateDelegate* getUpdateDelegate() const { return updateDelegate_; }
    void setUpdateDelegate(RoomUpdateDelegate* d) { updateDelegate_ = d; }
    RoomStopDelegate* getStopDelegate() const { return stopDelegate_; }
    void setStopDelegate(RoomStopDelegate* d) { stopDelegate_ = d; }

    float getElapsedTime() const { return elapsed_; }
    float getCurInterval() const { return interval_; }
    // Seconds until the bingo timer next announces, or a negative value when it is not
    // running; the round simulator steps the clock by it.
    float getTimeToNextAnnouncement() const;
    // Seconds until the earliest pending end of a player's bingo pause, or negative.
    float getTimeToPauseEnd() const;

private:
    Room() = default;
    void fillRoom(int playerCards, int total);
    void playerBingoPauseEnded(Player* player);
    void announceNoMoreBingoes();
    void advancePauses(float dt);
    static float drawInterval(int base);

    std::vector<eng::RefPtr<VPlayer>> players_;
    // Every simulated card in the players' order with the numbers it holds as bits, in one
    // array: a call reads it straight through and touches only the cards holding the number.
    struct Seat {
        uint64_t holds[2];
        VCard* card;
        VPlayer* player;
    };
    std::vector<Seat> seats_;
    int totalBingoNum_ = 0;
    int curBingoNum_ = 0;
    int totalCardsNum_ = 0;
    int totalPlayersNum_ = 0;
    int vplayerNum_ = 0;
    RoomState curState_ = RoomRunning;
    eng::RefPtr<Player> curBingoedPlayer_;
    std::vector<eng::RefPtr<Player>> bingoedPlayerArr_;
    // Shared by every room while the name files resolve to the same paths: the files are
    // read once, not every round.
    std::shared_ptr<const std::vector<std::string>> nameList_;
    static std::shared_ptr<const std::vector<std::string>> roomNames();

    // Kept so that its delegate can be cleared if the room goes first.
    eng::RefPtr<Player> player_;
    float elapsed_ = 0;
    float interval_ = 0;
    bool timerOn_ = false;
    bool timerPaused_ = false;
    bool noMoreAnnounced_ = false;
    // The running player-bingo pauses, each with its time left. They advance while the
    // bingo timer is paused.
    struct Pause {
        float left;
        eng::RefPtr<Player> player;
    };
    std::vector<Pause> pauses_;
    RoomUpdateDelegate* updateDelegate_ = nullptr;
    RoomStopDelegate* stopDelegate_ = nullptr;
};
