/*
 * Plays a round as a loop over simulated time: each pass steps the director to the next call or to
 * an earlier timer of the room, then draws a number if a call is due. gameHadANewNum gives the
 * number to the room and then to the bot's cards, where daub pays and tallies it and claim asks
 * for a bingo once a pattern is complete. When over_ is set or nothing more can happen, playRound
 * adds up the cards and takes the round down.
 */
#include "sim/RoundSimulator.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/GameTheme.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "round/BingoUtility.h"
#include "round/Card.h"
#include "round/GameCellProperties.h"
#include "round/Player.h"
#include "round/RandomNum.h"
#include "round/Room.h"
#include "round/RoundTiming.h"
#include "round/VCard.h"
#include "round/VPlayer.h"

namespace {
constexpr double kCallInterval = RoundTiming::kCallInterval;
constexpr double kFirstCall = RoundTiming::kFirstCallDelay;
// Steps end just past an event so that a timer summed in single precision surely reaches it.
constexpr float kPastEvent = 1e-3f;

int money(UserInfo* info, bool coins) { return coins ? info->getTotalCoins() : info->getTotalCashs(); }
}  // namespace

RoundSimulator::RoundSimulator(const SimOptions& options, GameTheme* theme, eng::Scene* scene)
    : options_(options), scene_(scene) {
    setMyTheme(theme);
}

RoundSimulator::~RoundSimulator() = default;

RoundResult RoundSimulator::playRound() {
    DataManager* dm = DataManager::sharedDataManager();
    GameTheme* theme = getMyTheme();
    const int t = theme->getThemeIndex();
    // The balances before the round; the result reports the differences from these, not the sums
    // of the card tallies.
    const int coins0 = money(dm->getMyInfo(), true), cash0 = money(dm->getMyInfo(), false);
    const int exp0 = dm->getMyData()->getExperiences();

    result_ = RoundResult{};
    rewards_ = GameRewards{};
    over_ = false;
    calls_ = 0;
    cards_.clear();
    cards_.resize(static_cast<size_t>(options_.cards));
    std::vector<Card*> models;
    for (BotCard& c : cards_) {
        c.card = Card::create();
        c.card->factor = options_.factor;
        // Every card view places two collection markers when it is built.
        BingoUtility::cardSetUpPU(c.card, 2);
        models.push_back(c.card);
    }
    // The factor is cut to a whole number here: 2 cards at base cash 3 and factor 2.5 cost 2 * 3 *
    // 2 = 12.
    result_.price = options_.cards * theme->getBaseCash() * static_cast<int>(options_.factor);

    eng::RefPtr<RandomNum> caller(RandomNum::create(t));
    eng::RefPtr<Player> player(Player::create(models, "Bot"));
    player_ = player;
    if (options_.cards > 0) boughtBingoCards(options_.cards);
    caller->gameNumsWithPlayerCornerNums(player->getPlayerCornerNums());
    room_ = options_.roomCards > 0 ? Room::createWithCardCount(player, options_.roomCards) : Room::create(player);
    // The number of bingos allowed depends on the room's size, which a random room only has once
    // it is created.
    room_->setTotalBingoNum(Room::totalBingosFor(room_->getTotalCardsNum(), t));
    room_->setStopDelegate(this);
    scene_->addChild(room_);
    result_.bingosAllowed = room_->getTotalBingoNum();
    result_.roomCards = room_->getTotalCardsNum();

    auto* director = eng::Director::getInstance();
    double nextCall = kFirstCall;
    double now = 0;
    bool callsLeft = true;
    while (!over_) {
        float ta = room_->getTimeToNextAnnouncement();
        float tp = room_->getTimeToPauseEnd();
        // A negative time means that no such event is coming. With a call due in 5 s, an
        // announcement in 2 s and a pause end in 3 s, dt becomes 2.001 and the call waits for a
        // later pass.
        double dt = callsLeft ? nextCall - now : -1;
        for (float room : {ta, tp})
            if (room >= 0 && (dt < 0 || room + kPastEvent < dt)) dt = room + kPastEvent;
        if (dt < 0) break;  // nothing will ever happen again
        if (dt > 0) director->step(static_cast<float>(dt));
        now += dt;
        // The room can report noMoreBingoes during the step; no further number is drawn then.
        if (over_) break;
        // The small tolerance absorbs rounding in the summed times, so a call that is due is not
        // missed by a hair.
        if (callsLeft && now + 1e-9 >= nextCall) {
            int n = caller->getANum();
            if (n < 0) {
                // The caller has run out of numbers, but the loop goes on while the room still has
                // a timer running.
                callsLeft = false;
            } else {
                // Counted before the number is played, so a bingo on this very call reports a
                // count that includes it.
                ++calls_;
                gameHadANewNum(n);
                nextCall += kCallInterval;
            }
        }
    }

    for (BotCard& c : cards_) {
        overBingo(c.daubs);
        rewards_ += c.tally;
    }
    // The delegate is cleared first so that taking the room down cannot call back into the
    // simulator.
    room_->setStopDelegate(nullptr);
    room_->removeFromParentAndCleanup(true);
    room_.reset();
    player_.reset();
    director->step(0);  // frees the round's objects

    result_.calls = calls_;
    result_.coins = money(dm->getMyInfo(), true) - coins0;
    result_.cash = money(dm->getMyInfo(), false) - cash0;
    result_.exp = dm->getMyData()->getExperiences() - exp0;
    return result_;
}

void RoundSimulator::gameHadANewNum(int number) {
    room_->roomGetANewNum(number);
    // Without a player, the first room card to complete a pattern counts whether or not the
    // room still allows a bingo: read the cards, not the announcement queue.
    if (options_.cards == 0 && result_.callsToFirstBingo < 0 && anyRoomCardBingoed()) {
        result_.callsToFirstBingo = calls_;
    }
    for (BotCard& c : cards_) {
        // A card with a bingo takes no more daubs, and a claim earlier in this same loop may
        // already have ended the round.
        if (c.bingoed || over_) continue;
        int cell = c.card->findNumber(number);
        if (cell < 0) continue;
        // Cells are numbered row by row, five to a row: cell 13 is row 2, column 3.
        daub(c, cell / 5, cell % 5);
        // The card had no pattern before this daub: only the lines through it can have one.
        if (c.card->patternsThrough(cell / 5, cell % 5) > 0) claim(c);
    }
}

void RoundSimulator::daub(BotCard& c, int row, int col) {
    // What a card view pays for a daub.
    GameTheme* theme = getMyTheme();
    c.card->setTagflag(row, col, 1);
    const double f = c.card->factor;
    const GameCellProperties kind = cellPropertyOfPowerUp(c.card->getPowerup(row, col));
    int bonus = BingoUtility::getDoubRewardsByProperty(kind, theme);
    // Only these three kinds scale their bonus with the bet, and the fraction is dropped: a bonus
    // of 5 at factor 1.5 becomes 7.
    if (kind == CellXp || kind == CellCoin || kind == CellCash) bonus = static_cast<int>(f * bonus);
    const int exp = static_cast<int>(f * theme->getBaseExp());
    ++c.daubs;
    haveADoub(theme, bonus, exp, kind);
    c.tally.daubCount += 1;
    c.tally.exp += exp;
    switch (kind) {
        // An experience cell tallies the daub's experience twice: with base 10 and factor 2, 40
        // instead of 20.
        case CellXp: c.tally.exp += exp; break;
        case CellCoin: c.tally.coins += bonus; break;
        case CellCash: c.tally.cash += bonus; break;
        case CellCollect: {
            int id = BingoUtility::productANeededCollectID(theme->getNeededCollectsIDArray());
            theme->addACollect(id);
            // Only ids 0 to 11 have a place in the tally; the theme is given the id in either
            // case.
            if (id >= 0 && id < 12) c.tally.collects[id] += 1;
            break;
        }
        default: break;
    }
}

void RoundSimulator::claim(BotCard& c) {
    // The refused card is not marked as bingoed, so it keeps being daubed on later calls.
    if (room_->getTotalBingoNum() - room_->getCurBingoNum() < 1) return;  // "Round Over"
    const int patterns = c.card->hasWinPattern();
    c.bingoed = true;
    c.tally.bingoCount = 1;
    room_->haveACardBingoed(player_, false);
    // Read after the room has recorded this bingo, so it is the card's own finishing position.
    const int order = room_->getCurBingoNum();
    const int t = getMyTheme()->getThemeIndex();
    const int factor = static_cast<int>(c.card->factor);
    c.tally.bestOrder = order;
    c.tally.cash += bingoCash(t, order, factor);
    c.tally.coins += bingoCoins(t, order, factor);
    haveABingo(order, patterns, calls_, factor);
    result_.positions.push_back(order);
    if (result_.callsToFirstBingo < 0) result_.callsToFirstBingo = calls_;
    // With a bingo on each of its cards the bot has nothing left to play for, so the round ends
    // before the room is used up.
    if (std::all_of(cards_.begin(), cards_.end(), [](const BotCard& b) { return b.bingoed; })) over_ = true;
}

// Only raises the flag; playRound leaves its loop at the next check, so the room is not torn down
// inside its own callback.
void RoundSimulator::noMoreBingoes() { over_ = true; }

bool RoundSimulator::anyRoomCardBingoed() const {
    for (const auto& p : room_->getPlayers())
        for (const VCard* c : p->getVCards())
            if (c->getCurState() == VCardBingoed) return true;
    return false;
}
