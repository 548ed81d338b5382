// What the simulator measures, checked against the rules it claims to run.
#include "sim/RoundSimulator.h"

#include <gtest/gtest.h>

#include <set>

#include "data/GameTheme.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "round/Room.h"
#include "unit/round/RoundDataSupport.h"

namespace {

// Adds a running scene to the data fixture, because the simulator is handed a scene to play its
// rounds in. Setup goes base first and teardown goes base last, so the scene is released while the
// player records still exist.
class RoundSimulatorTest : public roundtest::RoundDataTest {
protected:
    void SetUp() override {
        RoundDataTest::SetUp();
        scene_ = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene_);
    }
    void TearDown() override {
        scene_.reset();
        eng::Director::getInstance()->reset();
        RoundDataTest::TearDown();
    }
    // Unlocks the city before handing it over, and passes on null when the index has no theme.
    GameTheme* theme(int index) {
        GameTheme* t = data()->getThemeByIndex(index);
        if (t) t->unLockTheme();
        return t;
    }

    eng::RefPtr<eng::Scene> scene_;
};

TEST_F(RoundSimulatorTest, RoomAloneCountsCallsToTheFirstCompletedCardWhateverTheAllowance) {
    // Three cards in an odd city allow no bingo at all, yet every card completes a pattern
    // by the 75th call.
    eng::seedRandom(61);
    SimOptions o;
    o.cards = 0;
    o.roomCards = 3;
    RoundSimulator sim(o, theme(1), scene_);
    for (int round = 0; round < 20; ++round) {
        RoundResult r = sim.playRound();
        EXPECT_EQ(r.bingosAllowed, 0);
        // In 75-ball bingo a line through the free centre square needs four called numbers, so no
        // card can finish sooner.
        EXPECT_GE(r.callsToFirstBingo, 4) << "round " << round;
        EXPECT_LE(r.callsToFirstBingo, r.calls);
    }
}

TEST_F(RoundSimulatorTest, WhatARoundReportsIsWhatTheRulesPaid) {
    eng::seedRandom(62);
    // Takes in odd and even cities, whose bingo allowances are worked out differently.
    for (int t : {1, 2, 7}) {
        for (int cards : {1, 4}) {
            SimOptions o;
            o.theme = t;
            o.cards = cards;
            o.factor = cards == 4 ? 2 : 1;
            RoundSimulator sim(o, theme(t), scene_);
            for (int round = 0; round < 15; ++round) {
                RoundResult r = sim.playRound();
                // Read straight after playRound, so the record belongs to the round just played.
                GameRewards record = sim.getRewards();
                EXPECT_EQ(r.coins, record.coins) << "theme " << t << " cards " << cards;
                EXPECT_EQ(r.cash, record.cash) << "theme " << t << " cards " << cards;
                EXPECT_EQ(r.exp, record.exp) << "theme " << t << " cards " << cards;
                EXPECT_EQ(static_cast<int>(r.positions.size()), record.bingoCount);
                EXPECT_GE(r.roomCards, 30);
                EXPECT_LE(r.roomCards, 200);
                EXPECT_EQ(r.bingosAllowed, Room::totalBingosFor(r.roomCards, t));
                // The set drops repeats, so positions 3, 5, 3 would leave two entries against
                // three and fail the size check.
                std::set<int> distinct(r.positions.begin(), r.positions.end());
                EXPECT_EQ(distinct.size(), r.positions.size()) << "two bingos share a position";
                for (int p : r.positions) {
                    EXPECT_GE(p, 1);
                    EXPECT_LE(p, r.bingosAllowed);
                }
                // The set is sorted, so its first element is the best place won; with no bingo
                // there is no element to read.
                if (!r.positions.empty()) {
                    EXPECT_EQ(record.bestOrder, *distinct.begin());
                }
                // Four cards at factor 2 cost eight times the base price, one card at factor 1
                // just the base price.
                EXPECT_EQ(r.price, cards * theme(t)->getBaseCash() * static_cast<int>(o.factor));
            }
        }
    }
}

}  // namespace
