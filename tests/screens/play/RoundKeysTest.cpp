// The round by keys and by a game controller: the same seed played by touches, by keys only
// and by a controller only ends in the same record; the purchase panel's keys; the focus
// ring; the board, the pause that holds every timer of the round and lets it go on from
// where it stood, and the key help.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/InputEvent.h"
#include "home/GameScrollView.h"
#include "play/AppearedNumsLayer.h"
#include "play/GenPowerUpLayer.h"
#include "play/PauseLayer.h"
#include "play/PreviewCardsLayer.h"
#include "play/RoundInputLayer.h"
#include "round/RandomNum.h"
#include "round/Room.h"
#include "screens/play/FlowTestSupport.h"
#include "ui/Click.h"
#include "ui/CustomLabel.h"
#include "ui/FocusRing.h"
#include "ui/HorizontalProgressBar.h"
#include "ui/KeyHelpLayer.h"
#include "ui/ScaleSpriteMenuItem.h"

using eng::KeyCode;
using eng::PadButton;

namespace {

enum class Hand { Touch, Keys, Pad };
const char* handName(Hand h) { return h == Hand::Touch ? "touch" : h == Hand::Keys ? "keys" : "pad"; }

// What a round came to, as far as the player can tell and the record keeps it.
struct Outcome {
    int calls = 0, coins = 0, cash = 0, exp = 0, daubs = 0, bingos = 0, best = 0, powerUps = 0;
    std::vector<int> cardStates, cardKinds, daubed;  // daubed: one bit per cell, per card
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Outcome& r) {
    o << "calls " << r.calls << " coins " << r.coins << " cash " << r.cash << " exp " << r.exp << " daubs " << r.daubs
      << " bingos " << r.bingos << " best " << r.best << " power-ups " << r.powerUps << " daubed";
    for (int d : r.daubed) o << " " << std::hex << d << std::dec;
    return o;
}

class RoundKeysTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        info()->addCash(100);
    }
    RoundInputLayer* keys() const { return game() ? game()->getRoundInput() : nullptr; }
    // A fresh world for a second run of the same seed in one test.
    void restart() {
        TearDown();
        SetUp();
    }
    bool press(KeyCode k, bool shift = false) { return pressKey(k, shift); }
    bool pad(PadButton b) { return pressPad(b, kPad); }

    // --- the hands: each does what the player asks in its own way ---

    // Reveals the ring the way the hand would (its first press only shows it).
    void revealRing(Hand hand) {
        if (keys()->isRingShown()) return;
        // On the purchase panel Up and Down change the factor; Left only shows the ring.
        const bool panel = game()->getCurGameState() == GameReady;
        if (hand == Hand::Keys) press(panel ? KeyCode::Left : KeyCode::Up);
        if (hand == Hand::Pad) pad(panel ? PadButton::DPadLeft : PadButton::DPadUp);
    }
    bool buy(Hand hand, int count) {
        switch (hand) {
            case Hand::Touch: return FlowTest::buy(count);
            case Hand::Keys: press(static_cast<KeyCode>(static_cast<int>(KeyCode::Num1) + count - 1)); break;
            case Hand::Pad:
                revealRing(hand);
                for (int i = keys()->getPanelChoice(); i < count - 1; ++i) pad(PadButton::DPadRight);
                pad(PadButton::A);
                break;
        }
        return game()->getCurGameState() == GamePlaying;
    }
    // Brings the focus to cell (row, col) of card `target` on the page on show.
    void focus(Hand hand, int target, int row, int col) {
        revealRing(hand);
        for (int i = 0; i < 4 && keys()->getFocusCard() != target; ++i) {
            const bool back = target < keys()->getFocusCard();
            if (hand == Hand::Keys) press(KeyCode::Tab, back);
            else pad(back ? PadButton::LeftShoulder : PadButton::RightShoulder);
        }
        auto step = [&](KeyCode k, PadButton b) { hand == Hand::Keys ? press(k) : pad(b); };
        while (keys()->getFocusRow() < row) step(KeyCode::Down, PadButton::DPadDown);
        while (keys()->getFocusRow() > row) step(KeyCode::Up, PadButton::DPadUp);
        while (keys()->getFocusCol() < col) step(KeyCode::Right, PadButton::DPadRight);
        while (keys()->getFocusCol() > col) step(KeyCode::Left, PadButton::DPadLeft);
    }
    void daub(Hand hand, int card, GameCell* cell) {
        if (hand == Hand::Touch) {
            tapNode(cell->getNumButton()->getChildren()[0]);
            return;
        }
        focus(hand, card, static_cast<int>(cell->getMyPos().x), static_cast<int>(cell->getMyPos().y));
        hand == Hand::Keys ? press(KeyCode::Space) : pad(PadButton::A);
    }
    void claim(Hand hand, int card) {
        if (hand == Hand::Touch) {
            tapNode(game()->getCards()[static_cast<size_t>(card)]->getBingoItem());
            return;
        }
        focus(hand, card, keys()->getFocusRow(), keys()->getFocusCol());
        hand == Hand::Keys ? press(KeyCode::B) : pad(PadButton::X);
    }
    void usePowerUp(Hand hand) {
        if (hand == Hand::Touch) tapNode(game()->getPuGener()->getPuButtonItem());
        if (hand == Hand::Keys) press(KeyCode::U);
        if (hand == Hand::Pad) pad(PadButton::Y);
    }
    // Three or four cards: to the other page, as the preview panel's button turns it.
    void turnPage(Hand hand) {
        if (hand == Hand::Touch) {
            PreviewCardsLayer* p = game()->getPreviewLayer();
            for (eng::Menu* m : {p->getMenuIndex1(), p->getMenuIndex2()})
                if (m->isVisible()) tapNode(m->getChildren()[0]);
            return;
        }
        revealRing(hand);
        const int page = game()->getCardIndex();
        for (int i = 0; i < 4 && game()->getCardIndex() == page; ++i)
            hand == Hand::Keys ? press(KeyCode::Tab) : pad(PadButton::RightShoulder);
    }

    bool onShownPage(size_t card) const {
        return game()->getCards().size() <= 2 || (card < 2 ? 1 : 0) == game()->getCardIndex();
    }
    bool hasWork(size_t card) const {
        CardLayer* c = game()->getCards()[card];
        if (c->getCurState() != CardPlaying) return false;
        if (c->getCurCard()->hasWinPattern()) return true;
        for (GameCell* cell : c->getCellsArr())
            if (!cell->getIsValidDoub() && game()->isNumCalled(cell->getMyNum())) return true;
        return false;
    }
    // The player's turn on the page on show: every called number daubed, card by card,
    // each completed card claimed; then USE when the meter offers a power-up.
    void actOnShownPage(Hand hand) {
        const auto& cards = game()->getCards();
        for (size_t i = 0; i < cards.size(); ++i) {
            if (!onShownPage(i) || cards[i]->getCurState() != CardPlaying) continue;
            for (GameCell* cell : cards[i]->getCellsArr())
                if (!cell->getIsValidDoub() && game()->isNumCalled(cell->getMyNum()))
                    daub(hand, static_cast<int>(i), cell);
            if (cards[i]->getCurState() == CardPlaying && cards[i]->getCurCard()->hasWinPattern())
                claim(hand, static_cast<int>(i));
        }
        GenPowerUpLayer* meter = game()->getPuGener();
        if (meter && meter->getCurState() == MeterReady && meter->getCurPUIndex() != 0) usePowerUp(hand);
    }

    // A whole round of `cards` cards from the purchase panel to the round-over notice, the
    // player acting half a second after each call and turning to the other page when it has
    // work, at the same frames whatever the hand.
    Outcome playRound(Hand hand, int cards) {
        start();
        EXPECT_TRUE(buy(hand, cards)) << handName(hand);
        const int powerUpsBefore = statistic(data(), "UsePUCounts");
        int lastCalls = 0, sinceCall = -1;
        fastForwardUntil(
            [&] {
                if (game()->getCurGameState() != GamePlaying) return true;
                if (game()->getCalledCount() != lastCalls) {
                    lastCalls = game()->getCalledCount();
                    sinceCall = 0;
                } else if (sinceCall >= 0) {
                    ++sinceCall;
                }
                if (sinceCall == 30) actOnShownPage(hand);
                if (sinceCall == 31 && cards > 2) {
                    bool otherPage = false;
                    for (size_t i = 0; i < game()->getCards().size(); ++i) otherPage |= !onShownPage(i) && hasWork(i);
                    if (otherPage) turnPage(hand);
                }
                if (sinceCall == 60 && cards > 2) actOnShownPage(hand);
                return false;
            },
            500);
        toGameOver();
        Outcome o;
        GameLayer* g = game();
        const GameRewards& r = flow_->getRewards();
        o.calls = g->getCalledCount();
        o.coins = info()->getTotalCoins();
        o.cash = info()->getTotalCashs();
        o.exp = data()->getExperiences();
        o.daubs = r.daubCount;
        o.bingos = r.bingoCount;
        o.best = r.bestOrder;
        o.powerUps = statistic(data(), "UsePUCounts") - powerUpsBefore;
        for (CardLayer* c : g->getCards()) {
            o.cardStates.push_back(c->getCurState());
            o.cardKinds.push_back(c->getBingoKind());
            int bits = 0;
            for (size_t i = 0; i < c->getCellsArr().size(); ++i) bits |= c->getCellsArr()[i]->getIsSelected() << i;
            o.daubed.push_back(bits);
        }
        return o;
    }

    static constexpr int kPad = 3;
};

}  // namespace

// The heart of it: keys and a controller press what a finger presses, so the same seed
// ends in the same round, to the coin. One card, two side by side, and four on two pages.
TEST_F(RoundKeysTest, KeysOnlyAndAControllerOnlyPlayTheSameRoundAsTouches) {
    for (int cards : {1, 2, 4}) {
        SCOPED_TRACE(cards);
        std::vector<Outcome> outcomes;
        for (Hand hand : {Hand::Touch, Hand::Keys, Hand::Pad}) {
            restart();
            outcomes.push_back(playRound(hand, cards));
            SCOPED_TRACE(handName(hand));
            EXPECT_EQ(flow_->getAfterRoundScreen(), kRoundOverScreen);
        }
        EXPECT_GT(outcomes[0].daubs, 10) << outcomes[0];
        EXPECT_GE(outcomes[0].bingos, 1) << outcomes[0];
        EXPECT_EQ(outcomes[1], outcomes[0]) << "keys";
        EXPECT_EQ(outcomes[2], outcomes[0]) << "controller";
    }
}

// After the round the keys lead through every after-round screen to the next panel.
TEST_F(RoundKeysTest, EnterLeadsThroughTheAfterRoundScreensToTheNextRound) {
    data()->addExp(data()->getNeededExpForLevel(2) - 1);  // the round brings a level
    playRound(Hand::Keys, 2);
    // Held, so that the next round's layer cannot be made at the same address.
    eng::RefPtr<GameLayer> played = game();
    std::vector<AfterRoundScreen> seen;
    ASSERT_TRUE(fastForwardUntil(
        [&] {
            if (flow_->getAfterRoundScreen() == kNoAfterRoundScreen) return true;
            if (seen.empty() || seen.back() != flow_->getAfterRoundScreen())
                seen.push_back(flow_->getAfterRoundScreen());
            if (eng::Director::getInstance()->getTotalFrames() % 30 == 0) press(KeyCode::Enter);
            return false;
        },
        120));
    EXPECT_NE(game(), played.get());
    EXPECT_EQ(game()->getCurGameState(), GameReady) << "Enter stops at the next purchase panel";
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], kRoundOverScreen);
    EXPECT_EQ(seen[1], kRewardsScreen);
    EXPECT_EQ(seen.back(), kLevelUpScreen);
    EXPECT_FALSE(data()->checkForLevelUp());
}

TEST_F(RoundKeysTest, NumberKeysBuyThatManyCardsAndPlusAndMinusChangeTheFactor) {
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        int cards;  // 0: nothing bought
        int factor;
    } cases[] = {
        {"one", {KeyCode::Num1}, 1, 2},
        {"four", {KeyCode::Num4}, 4, 2},
        {"minus, then three", {KeyCode::Minus, KeyCode::Num3}, 3, 1},
        {"minus twice stops at 1", {KeyCode::Minus, KeyCode::Minus, KeyCode::Num2}, 2, 1},
        {"plus to a locked factor buys nothing", {KeyCode::Plus, KeyCode::Num2}, 0, 3},
        {"up and down are plus and minus", {KeyCode::Up, KeyCode::Down, KeyCode::Down, KeyCode::Num1}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        data()->setCurLevel(3);  // factor 2 is open in city 1, 3 is not
        start();
        const int cash = info()->getTotalCashs();
        for (KeyCode k : c.keys) EXPECT_TRUE(press(k));
        if (c.cards == 0) {
            EXPECT_EQ(game()->getCurGameState(), GameReady);
            EXPECT_EQ(game()->getBuyCardLayer()->getBaseFactor(), c.factor);
            EXPECT_EQ(info()->getTotalCashs(), cash);
            continue;
        }
        ASSERT_EQ(game()->getCurGameState(), GamePlaying);
        EXPECT_EQ(game()->getCards().size(), static_cast<size_t>(c.cards));
        EXPECT_EQ(static_cast<int>(game()->getCards()[0]->getCurCard()->factor), c.factor);
        EXPECT_EQ(info()->getTotalCashs(), cash - c.cards * c.factor * theme(1)->getBaseCash());
    }
}

// A controller's first press only shows the ring; then the ring moves over the card and
// crosses to the card beside it; a touch hides it again.
TEST_F(RoundKeysTest, TheFirstPressShowsTheRingWhichMovesOverTheCardsAndATouchHides) {
    start();
    ASSERT_TRUE(buy(Hand::Keys, 2));
    passCountdown();
    EXPECT_FALSE(keys()->isRingShown());
    EXPECT_EQ(keys()->getRing()->getParent(), nullptr);
    GameCell* centre = card(0)->cellAt(2, 2);
    EXPECT_TRUE(pad(PadButton::DPadRight));
    EXPECT_TRUE(keys()->isRingShown());
    EXPECT_EQ(keys()->getFocusCol(), 2) << "the first press does not move";
    EXPECT_EQ(keys()->getRing()->getParent(), card(0));
    EXPECT_EQ(keys()->getRing()->getPosition(), centre->getPosition());

    struct Move {
        PadButton button;
        int card, row, col;
    } moves[] = {
        {PadButton::DPadUp, 0, 1, 2},        {PadButton::DPadUp, 0, 0, 2},    {PadButton::DPadUp, 0, 0, 2},
        {PadButton::DPadRight, 0, 0, 3},     {PadButton::DPadRight, 0, 0, 4}, {PadButton::DPadRight, 1, 0, 0},
        {PadButton::DPadRight, 1, 0, 1},     {PadButton::DPadLeft, 1, 0, 0},  {PadButton::DPadLeft, 0, 0, 4},
        {PadButton::RightShoulder, 1, 0, 4}, {PadButton::DPadDown, 1, 1, 4},  {PadButton::LeftShoulder, 0, 1, 4},
    };
    for (const Move& m : moves) {
        pad(m.button);
        EXPECT_EQ(keys()->getFocusCard(), m.card);
        EXPECT_EQ(keys()->getFocusRow(), m.row);
        EXPECT_EQ(keys()->getFocusCol(), m.col);
        EXPECT_EQ(keys()->getRing()->getParent(), card(static_cast<size_t>(m.card)));
        EXPECT_EQ(keys()->getRing()->getPosition(),
                  card(static_cast<size_t>(m.card))->cellAt(m.row, m.col)->getPosition());
    }
    tap({5, 5});
    EXPECT_FALSE(keys()->isRingShown());
    EXPECT_EQ(keys()->getRing()->getParent(), nullptr);
    const int daubs = card(0)->getDaubs();
    press(KeyCode::Space);
    EXPECT_TRUE(keys()->isRingShown()) << "after a touch, the next key shows the ring again";
    EXPECT_EQ(card(0)->getDaubs(), daubs) << "and does nothing else";
}

// With four cards Tab goes card by card and turns the page where the next card lies on
// the other one; the ring follows to the page on show.
TEST_F(RoundKeysTest, TabGoesCardByCardAndTurnsThePageOfFourCards) {
    start();
    ASSERT_TRUE(buy(Hand::Keys, 4));
    passCountdown();
    press(KeyCode::Tab);
    ASSERT_EQ(keys()->getFocusCard(), 0);
    EXPECT_EQ(game()->getCardIndex(), 1);
    struct Step {
        bool shift;
        int card, page;
    } steps[] = {{false, 1, 1}, {false, 2, 0}, {false, 3, 0}, {false, 0, 1}, {true, 3, 0}, {true, 2, 0}};
    for (const Step& s : steps) {
        press(KeyCode::Tab, s.shift);
        EXPECT_EQ(keys()->getFocusCard(), s.card);
        EXPECT_EQ(game()->getCardIndex(), s.page);
        step(0.3);  // the page turns in 0.1 s
        EXPECT_EQ(game()->getCardsLoader()->getIndex(), s.page);
    }
    // A page turned by a finger takes the ring along when it shows again.
    game()->changeTheIndex(game()->getPreviewLayer());
    step(0.3);
    tap({5, 5});
    press(KeyCode::Left);
    EXPECT_EQ(keys()->getFocusCard(), 0);
}

TEST_F(RoundKeysTest, MOpensAndClosesTheBoardAndBClaimsOnTheCardWithTheFocus) {
    start();
    ASSERT_TRUE(buy(Hand::Keys, 2));
    passCountdown();
    EXPECT_TRUE(press(KeyCode::M));
    EXPECT_TRUE(game()->isBoardOpen());
    EXPECT_TRUE(game()->getAppNumsLayer()->isVisible());
    EXPECT_TRUE(pad(PadButton::Back));
    EXPECT_FALSE(game()->isBoardOpen());

    // A claim without a pattern on card 2 is a bad bingo there, and only there.
    press(KeyCode::Tab);
    press(KeyCode::Tab);
    ASSERT_EQ(keys()->getFocusCard(), 1);
    press(KeyCode::B);
    EXPECT_EQ(card(1)->getCurState(), CardPenalty);
    EXPECT_EQ(card(0)->getCurState(), CardPlaying);
    press(KeyCode::B);
    EXPECT_EQ(card(1)->getBadBingoCount(), 1) << "a locked card takes no claim, by key as by touch";
}

namespace {

// Everything timed in a round, as it stands.
struct Timers {
    int calls = 0;
    std::vector<int> called;
    int roomBingos = 0;
    size_t queued = 0;
    float roomElapsed = 0, roomInterval = 0;
    float meterPercent = 0;
    int meterState = 0, meterDaubs = 0;
    int penaltyLeft = -99, cardState = 0;
    bool operator==(const Timers&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Timers& t) {
    return o << "calls " << t.calls << " room " << t.roomBingos << "/" << t.queued << " elapsed " << t.roomElapsed
             << " interval " << t.roomInterval << " meter " << t.meterPercent << "% state " << t.meterState << " daubs "
             << t.meterDaubs << " penalty " << t.penaltyLeft << " card " << t.cardState;
}

}  // namespace

class RoundPauseTest : public RoundKeysTest {
protected:
    Timers timers() const {
        Timers t;
        GameLayer* g = game();
        t.calls = g->getCalledCount();
        t.called = g->getRandomer()->getAppearedNums();
        t.roomBingos = g->getMyRoom()->getCurBingoNum();
        t.queued = g->getMyRoom()->getBingoedPlayerArr().size();
        t.roomElapsed = g->getMyRoom()->getElapsedTime();
        t.roomInterval = g->getMyRoom()->getCurInterval();
        t.meterPercent = g->getPuGener()->getPuProgress()->getPercentage();
        t.meterState = g->getPuGener()->getCurState();
        t.meterDaubs = g->getPuGener()->getDaubesCount();
        if (Click* c = card(1)->getBadBingoClick()) t.penaltyLeft = c->getFinishTime();
        t.cardState = card(1)->getCurState();
        return t;
    }
    // Two cards bought; the calls daubed on card 1 by touch until the room has queued
    // bingos and the meter charges; then a bad bingo on card 2 starts its penalty. The same
    // every time for the seed, so that a run with a pause can be laid beside one without.
    void toMidRound() {
        start();
        ASSERT_TRUE(buy(Hand::Touch, 2));
        passCountdown();
        ASSERT_TRUE(fastForwardUntil(
            [&] {
                GenPowerUpLayer* meter = game()->getPuGener();
                if (meter->getCurState() == MeterReady) tapNode(meter->getPuButtonItem());
                for (GameCell* cell : card(0)->getCellsArr())
                    if (!cell->getIsValidDoub() && game()->isNumCalled(cell->getMyNum()))
                        tapNode(cell->getNumButton()->getChildren()[0]);
                return !game()->getMyRoom()->getBingoedPlayerArr().empty() &&
                       game()->getPuGener()->getCurState() == MeterCharging &&
                       game()->getPuGener()->getDaubesCount() > 0;
            },
            300));
        claim(Hand::Touch, 1);
        ASSERT_EQ(card(1)->getCurState(), CardPenalty);
        fastForward(1.5);
    }
};

// A pause holds the calls, the room's simulated players, the penalty and the meter, and
// after it the round goes on exactly as a round without the pause.
TEST_F(RoundPauseTest, APauseHoldsEveryTimerAndTheRoundGoesOnAsIfItHadNotBeen) {
    toMidRound();
    fastForward(2.0);
    const Timers without = timers();
    ASSERT_GT(without.roomElapsed, 0) << without;

    restart();
    toMidRound();
    const Timers before = timers();
    // Every kind of timer is under way.
    EXPECT_EQ(before.cardState, CardPenalty) << before;
    EXPECT_GT(before.penaltyLeft, 0) << before;
    EXPECT_GT(before.queued, 0u) << before;
    EXPECT_GT(before.meterPercent, 0) << before;
    EXPECT_LT(before.meterPercent, 100) << before;
    EXPECT_TRUE(press(KeyCode::P));
    ASSERT_TRUE(game()->isRoundPaused());
    PauseLayer* overlay = game()->getPauseLayer();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(labelWithText(overlay, "Paused"), static_cast<eng::Node*>(overlay->getTitleLabel()));
    fastForward(30);
    EXPECT_EQ(timers(), before) << "30 s paused";
    // Nothing beneath the overlay takes a touch or a key.
    GameCell* cell = card(0)->cellAt(0, 0);
    tapNode(cell->getNumButton()->getChildren()[0]);
    press(KeyCode::B);
    press(KeyCode::M);
    EXPECT_EQ(timers(), before);
    EXPECT_FALSE(game()->isBoardOpen());

    EXPECT_TRUE(pad(PadButton::Start));
    EXPECT_FALSE(game()->isRoundPaused());
    EXPECT_EQ(overlay->getParent(), nullptr);
    fastForward(2.0);
    EXPECT_EQ(timers(), without);
}

// Losing the window's focus pauses the same way; Resume, Enter and Escape play on, and so
// does the pause screen closed any other way.
TEST_F(RoundPauseTest, LosingTheWindowsFocusPausesAndEachWayOutResumes) {
    struct Case {
        const char* name;
        std::function<void()> resume;
    } cases[] = {
        {"Resume", [this] { tapNode(game()->getPauseLayer()->getResumeItem()); }},
        {"Enter", [this] { press(KeyCode::Enter); }},
        {"Escape", [this] { press(KeyCode::Escape); }},
        {"B on the controller", [this] { pad(PadButton::B); }},
        {"the screen closed by its owner", [this] { game()->getPauseLayer()->closeLayer(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        start();
        ASSERT_TRUE(buy(Hand::Touch, 2));
        fastForward(10);
        app().setFocus(false);
        ASSERT_TRUE(game()->isRoundPaused());
        const Timers held = timers();
        fastForward(10);
        app().setFocus(true);
        EXPECT_TRUE(game()->isRoundPaused()) << "the player resumes, not the window";
        c.resume();
        EXPECT_FALSE(game()->isRoundPaused());
        EXPECT_EQ(timers(), held);
        fastForward(6.05);
        EXPECT_EQ(timers().calls, held.calls + 1);
    }
}

TEST_F(RoundPauseTest, PullingOutTheControllerInUsePausesAndOnlyARoundInPlayPauses) {
    start();
    app().setFocus(false);
    pad(PadButton::DPadRight);  // on the purchase panel: nothing timed to hold
    EXPECT_FALSE(game()->isRoundPaused());
    ASSERT_TRUE(buy(Hand::Pad, 1));
    passCountdown();
    app().plugPad(kPad + 1);
    app().unplugPad(kPad + 1);
    EXPECT_FALSE(game()->isRoundPaused()) << "another controller";
    app().unplugPad(kPad);
    EXPECT_TRUE(game()->isRoundPaused());
    press(KeyCode::P);
    EXPECT_FALSE(game()->isRoundPaused());

    // The start countdown is part of the round: P pauses it too.
    restart();
    start();
    ASSERT_TRUE(buy(Hand::Keys, 1));
    fastForward(2);
    press(KeyCode::P);
    ASSERT_TRUE(game()->isRoundPaused());
    fastForward(20);
    EXPECT_EQ(game()->getCalledCount(), 0);
    press(KeyCode::P);
    EXPECT_FALSE(game()->isRoundPaused());
    fastForward(4.9);
    EXPECT_EQ(game()->getCalledCount(), 0) << "4 s of the countdown and the first call's second were left";
    fastForward(0.2);
    EXPECT_EQ(game()->getCalledCount(), 1);
}

// F1 during the round pauses it under the key help; F1 again closes the help, P plays on,
// and P with the help open closes it as it plays on.
TEST_F(RoundPauseTest, F1ShowsTheKeysOverAPausedRound) {
    start();
    EXPECT_TRUE(press(KeyCode::F1));
    ASSERT_NE(KeyHelpLayer::findOnScene(), nullptr) << "on the purchase panel too";
    EXPECT_FALSE(game()->isRoundPaused());
    press(KeyCode::Escape);
    step(0.3);
    EXPECT_EQ(KeyHelpLayer::findOnScene(), nullptr);

    ASSERT_TRUE(buy(Hand::Keys, 2));
    passCountdown();
    press(KeyCode::F1);
    EXPECT_TRUE(game()->isRoundPaused());
    KeyHelpLayer* help = KeyHelpLayer::findOnScene();
    ASSERT_NE(help, nullptr);
    step(0.3);
    EXPECT_NE(labelWithText(help, "Daub, open a city"), nullptr);
    EXPECT_NE(labelWithText(help, "Space, Enter"), nullptr);
    press(KeyCode::F1);
    step(0.3);
    EXPECT_EQ(KeyHelpLayer::findOnScene(), nullptr);
    EXPECT_TRUE(game()->isRoundPaused()) << "the round waits for the player";
    press(KeyCode::P);
    EXPECT_FALSE(game()->isRoundPaused());

    // P with the help open plays on and takes the help along.
    press(KeyCode::F1);
    ASSERT_TRUE(game()->isRoundPaused());
    ASSERT_NE(KeyHelpLayer::findOnScene(), nullptr);
    press(KeyCode::P);
    step(0.3);
    EXPECT_FALSE(game()->isRoundPaused());
    EXPECT_EQ(KeyHelpLayer::findOnScene(), nullptr);
}
