#pragma once
#include <functional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng
class CardLayer;
class DialogLayer;
class GameControler;
class GameLayer;

// A hand that plays rounds by itself through the touches a player makes: on the purchase
// panel it lowers the factor to the highest unlocked one it can afford and buys its cards.
// Short of cash for them at factor 1, it first takes the daily bonus when it is due, then
// goes to the cash shop as a player would: it watches the free videos while the day's cap allows, then buys the
// smallest cash pack through the store; only when the store pays nothing does it buy fewer cards (none left: it gives
// up), it taps every called number on its cards, claims each bingo, presses USE when the meter offers a power-up, and
// dismisses the after-round screens with their buttons. It reads the screens and touches their real nodes, at most one
// tap every tenth of a second, and never looks at the clock on the wall, so a seeded headless run is the same every
// time. One line per round goes to the report when the round's after-round screens are done.
class AutoPlayer : public eng::Ref {
public:
    struct Options {
        int rounds = 1;  // rounds to play, then stop
        int cards = 4;   // cards bought each round, 1 to 4
        int city = 1;    // the city it plays in; unlocked
        // The hand acts between frames and taps through the input feed, as a player's input
        // comes in, and walks into the city from the home scene by the map and the city's
        // dialog: a recording of the run then replays without the hand.
        bool throughInputFeed = false;
    };
    // What one round came to, as the round's own record and the screens told it.
    struct RoundLine {
        int round = 0;
        int city = 0;
        int cards = 0;
        int factor = 0;
        int calls = 0;
        int bingos = 0;
        int rank = 0;  // best finishing position, 0 without a bingo
        int daubs = 0;
        int pieces = 0;                                                  // collection pieces found
        int powerUps = 0;                                                // power-ups used
        int coins = 0, cash = 0, exp = 0;                                // what the round paid, second share included
        int paid = 0;                                                    // cash the cards cost
        int levelUpCash = 0;                                             // cash of the level-ups after the round
        int collections = 0;                                             // collections completed on the new-star screen
        int collectionCoins = 0, collectionCash = 0, collectionExp = 0;  // what they paid
        int wanted = 0;     // cards asked for; more than `cards` when the cash ran out
        int videoCash = 0;  // cash from free videos watched before the purchase
        int storeCash = 0;  // cash bought through the store before the purchase
        int bonusCash = 0;  // the daily bonus, taken when it was due and the cash ran short
        // "round 1: city 1 cards 4 factor 1 calls 31 bingos 2 rank 3 daubs 38 pieces 2
        // power-ups 1 coins +470 cash +4 exp +380 paid 4 level-up +2 collections 0
        // collection-coins +0 collection-cash +0 collection-exp +0 wanted 4 videos +0
        // store +0 bonus +0": after the round number, names and values alternate.
        std::string toString() const;
    };

    static AutoPlayer* create(const Options& options);
    bool init(const Options& options);

    // Starts playing: enters the city's round through the scene router unless its round
    // scene is already running, then acts every frame.
    void start();
    void stop();
    // Every frame: looks at the running scene and acts.
    void update(float dt) override;

    // Each round's line.
    void setReport(std::function<void(const RoundLine&)> report) { report_ = std::move(report); }
    // Called once, when the last round is done (ok) or the hand cannot go on (a reason).
    void setFinished(std::function<void(bool ok, const std::string& why)> finished) { finished_ = std::move(finished); }

    int getRoundsPlayed() const { return roundsPlayed_; }
    bool isFinished() const { return finishedOnce_; }
    bool succeeded() const { return succeeded_; }
    const std::string& getFailure() const { return failure_; }

    // The longest a round may take from its purchase panel to the next one before the hand
    // gives up (75 calls take 450 s).
    static constexpr double kRoundTimeout = 900;
    // The least time between two taps, and between two looks at the screen.
    static constexpr double kTapGap = 0.1;

    // The centre of a node's box in design points.
    static eng::Vec2 worldCentreOf(const eng::Node* node);
    // Whether the player could touch the point: inside the visible area.
    static bool isOnScreen(eng::Vec2 point);

protected:
    AutoPlayer() = default;

private:
    GameControler* findFlow() const;
    DialogLayer* topDialog() const;
    bool tap(const eng::Node* node);
    // The home scene's way into the city: the wheel turns the map to the city's button,
    // the button opens its dialog, the dialog's play button starts the round.
    void enterThroughHome();
    void handleDialog(DialogLayer* dialog);
    void buyCards(GameLayer* game);
    // The cash shop opened from the purchase panel: a free video, else a cash pack, until
    // the cards are paid for or neither pays; then it closes.
    void handleShop(DialogLayer* shop);
    void playRound(GameLayer* game);
    bool switchPage(GameLayer* game);
    void roundEnded(GameControler* flow);
    void finishRound();
    // What the hand sees, for the line of a hand that gives up.
    std::string describe(GameControler* flow) const;
    void fail(const std::string& why);
    void finish(bool ok, const std::string& why);

    Options options_;
    std::function<void(const RoundLine&)> report_;
    std::function<void(bool, const std::string&)> finished_;
    bool running_ = false;
    bool finishedOnce_ = false;
    bool succeeded_ = false;
    std::string failure_;
    bool askedForRound_ = false;

    double now_ = 0;        // seconds since start, from the frames' times
    double lastTap_ = -1;   // when the hand last tapped
    double lastLook_ = -1;  // when the hand last looked at the screen
    const void* seenDialog_ = nullptr;
    double dialogSince_ = 0;  // when the dialog on top came
    const void* seenGame_ = nullptr;
    double gameSince_ = 0;   // when the round layer on show came
    double roundSince_ = 0;  // when the current round's purchase panel came
    double pageSince_ = -1;  // when the hand last turned the card page

    // The round in hand.
    enum Phase { kWaiting, kBuying, kPlaying, kAfterRound } phase_ = kWaiting;
    RoundLine line_;
    int roundsPlayed_ = 0;

    // Cash taken in for the round on the purchase panel, before its line starts.
    struct TopUp {
        bool shopping = false;     // the hand opened the cash shop
        bool done = false;         // the shop gave what it could; buy what the cash pays for
        bool videosDone = false;   // no more videos: the cap, none ready, or none paid
        bool storeDone = false;    // the store was asked once
        bool bonusAsked = false;   // the daily bonus was looked at
        int cashBefore = 0;        // the cash when the hand last asked for a video or a pack
        double waitingSince = -1;  // a video or a purchase under way since then
        int videoCash = 0, storeCash = 0, bonusCash = 0;
    } topUp_;
    // Claims the daily bonus when it is due, as its dialog's claim button does; the cash paid.
    int claimDailyBonus();
};
