/*
 * Plays bingo rooms on a stepped clock and checks who is announced, when, and when the round ends.
 * A test usually builds a room with makeRoom(), primes simulated cards so that one number
 * completes them, calls that number and steps time; the fixture's listener records each
 * announcement with its time and bingo count. Simulated bingos wait in a queue that a timer
 * empties one by one, while the player's own bingo takes its position at once and pauses the room
 * for half a second. Priming has to come before the call, since the call is what daubs the last
 * cell.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "RoomTestSupport.h"
#include "engine/core/Random.h"
#include "engine/core/ReleasePool.h"
#include "engine/io/FileUtils.h"
#include "round/RandomNum.h"
#include "ui/Utils.h"

namespace {

using roomtest::RoomFixture;

// The same step that stepFor() uses by default, so time limits can be widened by whole frames.
constexpr float kFrame = 1.0f / 60;

class RoomTest : public RoomFixture {};

TEST_F(RoomTest, FillsThirtyToTwoHundredCardsWithPlayersOfOneToFour) {
    std::set<int> sizes;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        eng::seedRandom(seed);
        // The player's card count cycles with the seed: seed 3 gives four cards, seed 4 gives one.
        eng::RefPtr<Player> human(roomtest::humanWithCards(static_cast<int>(seed % 4) + 1));
        eng::RefPtr<Room> room(Room::create(human));
        ASSERT_TRUE(room);
        const int total = room->getTotalCardsNum();
        EXPECT_GE(total, 30);
        EXPECT_LE(total, 200);
        sizes.insert(total);
        // Starts from the player's own cards, because the room's total counts them along with the
        // simulated ones.
        int cards = static_cast<int>(human->getCards().size());
        for (auto& p : room->getPlayers()) {
            int n = static_cast<int>(p->getCards().size());
            EXPECT_GE(n, 1);
            EXPECT_LE(n, 4);
            cards += n;
            EXPECT_TRUE(p->getIsSimulated());
            EXPECT_EQ(p->getDelegate(), room.get());
            EXPECT_FALSE(p->getName().empty());
        }
        EXPECT_EQ(cards, total);
        EXPECT_EQ(room->getVplayerNum(), static_cast<int>(room->getPlayers().size()));
        EXPECT_EQ(room->getTotalPlayersNum(), room->getVplayerNum() + 1);
        EXPECT_EQ(human->getDelegate(), room.get());
        EXPECT_EQ(room->getCurState(), RoomRunning);
        EXPECT_EQ(room->getCurBingoNum(), 0);
        // No frame is stepped here, so without this the objects of all 300 rooms would pile up in
        // the pool until the test ends.
        eng::ReleasePool::getInstance().drain();
    }
    // 171 sizes are possible, and 300 draws repeat some of them, so the test asks for a good
    // spread and not for every size.
    EXPECT_GT(sizes.size(), 100u) << "room sizes should spread over the range";
}

TEST_F(RoomTest, NameListIsFemaleThenMaleThenLastNames) {
    auto female = Room::loadNames("female.txt");
    auto male = Room::loadNames("male.txt");
    auto last = Room::loadNames("lastname.txt");
    // Three empty lists would make the comparison below pass without showing anything about the
    // order.
    ASSERT_FALSE(female.empty());
    ASSERT_FALSE(male.empty());
    ASSERT_FALSE(last.empty());
    Room* room = makeRoom(40);
    std::vector<std::string> expected = female;
    expected.insert(expected.end(), male.begin(), male.end());
    expected.insert(expected.end(), last.begin(), last.end());
    EXPECT_EQ(room->getNameList(), expected);
}

// The name serves as the test's suffix; text is the raw content of the file and names what loading
// it has to give.
struct NameFileCase {
    const char* name;
    std::string text;
    std::vector<std::string> names;
};

class RoomNameFileTest : public ::testing::TestWithParam<NameFileCase> {};

TEST_P(RoomNameFileTest, SplitsAtCarriageReturnsKeepingEmptyPieces) {
    // The process id in the path keeps test processes that run at the same time out of each
    // other's files.
    auto dir = std::filesystem::temp_directory_path() / ("pelora-names-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / "names.txt";
    // Binary mode keeps the line ends as written. The stream is a temporary, so it is flushed and
    // closed at the end of this statement, before loadNames() opens the file.
    std::ofstream(file, std::ios::binary) << GetParam().text;
    EXPECT_EQ(Room::loadNames(file.string()), GetParam().names);
    std::filesystem::remove_all(dir);
}

// A return at the very end adds no empty piece: "A\r\rB\r" gives three names, not four. Only the
// carriage return splits, so with "\r\n" the newline becomes the first character of the next name.
INSTANTIATE_TEST_SUITE_P(Files, RoomNameFileTest,
                         ::testing::Values(NameFileCase{"Plain", "Abby\rAda\rAlma", {"Abby", "Ada", "Alma"}},
                                           NameFileCase{"EmptyPiecesKept", "A\r\rB\r", {"A", "", "B"}},
                                           NameFileCase{"NewlinesStayInTheName", "A\r\nB", {"A", "\nB"}},
                                           NameFileCase{"EmptyFile", "", {}}),
                         [](const auto& p) { return p.param.name; });

TEST_F(RoomTest, MissingNameFileGivesNoNames) { EXPECT_TRUE(Room::loadNames("no-such-names.txt").empty()); }

// The bingos field is the card count divided by 4 for odd themes and by 5 for even ones, rounded
// down: 30 cards allow 7 in theme 3 and 6 in theme 4.
struct TotalCase {
    int cards, theme, bingos;
};

class RoomTotalTest : public ::testing::TestWithParam<TotalCase> {};

TEST_P(RoomTotalTest, AllowsAQuarterInOddThemesAndAFifthInEvenOnes) {
    EXPECT_EQ(Room::totalBingosFor(GetParam().cards, GetParam().theme), GetParam().bingos);
}

INSTANTIATE_TEST_SUITE_P(Totals, RoomTotalTest,
                         ::testing::Values(TotalCase{52, 1, 13}, TotalCase{52, 2, 10}, TotalCase{52, 9, 13},
                                           TotalCase{52, 10, 10}, TotalCase{30, 3, 7}, TotalCase{30, 4, 6},
                                           TotalCase{200, 5, 50}, TotalCase{200, 6, 40}, TotalCase{33, 7, 8},
                                           TotalCase{34, 8, 6}));

// Every call daubs exactly the playing cards that hold the number, and a card is bingoed
// exactly when its whole grid shows a pattern, through a first deal and a second one.
TEST_F(RoomTest, EveryCallDaubsTheCardsHoldingItAndBingosMatchTheirGrids) {
    eng::seedRandom(31);
    // The huge total keeps the round from ending, so every card that completes a pattern can be
    // queued and counted.
    Room* room = makeRoom(200, 1, 1 << 30);
    for (int deal = 0; deal < 2; ++deal) {
        SCOPED_TRACE("deal " + std::to_string(deal));
        std::vector<int> order = Utils::mallocShuffledRange(1, 75);
        std::set<int> called;
        int bingos = 0;
        for (int number : order) {
            room->roomGetANewNum(number);
            called.insert(number);
            // One card of the total belongs to the human player and is not among those simCard()
            // reaches.
            for (size_t i = 0; i < static_cast<size_t>(room->getTotalCardsNum() - 1); ++i) {
                VCard* card = simCard(i);
                const bool playing = card->getCurState() == VCardPlaying;
                for (int r = 0; r < 5; ++r)
                    for (int c = 0; c < 5; ++c) {
                        const int n = card->board[r][c];
                        // A cell holding 0 has no number to wait for, so it is expected to be
                        // daubed from the start.
                        const bool isCalled = n == 0 || called.count(n) > 0;
                        // A playing card must match the called numbers both ways. A bingoed card
                        // may miss later calls, but it still must not show a daub for a number
                        // that was not called.
                        const bool daubed = card->tagflags[r][c] == 1;
                        // A bingoed card takes no more daubs.
                        const bool ok = playing ? daubed == isCalled : !daubed || isCalled;
                        ASSERT_TRUE(ok) << "card " << i << " cell " << r << "," << c << (playing ? "" : ", bingoed");
                    }
                // Checked after every single call, so a bingo that comes one number late or early
                // fails here.
                ASSERT_EQ(!playing, card->hasWinPattern() != 0) << "card " << i;
            }
        }
        for (size_t i = 0; i < static_cast<size_t>(room->getTotalCardsNum() - 1); ++i)
            bingos += simCard(i)->getCurState() == VCardBingoed;
        EXPECT_EQ(bingos, room->getTotalCardsNum() - 1) << "every card has a pattern once all 75 are called";
        EXPECT_EQ(room->getBingoedPlayerArr().size(), static_cast<size_t>(bingos));
        room->dealAgain();
        // Empties the queue, so that the size check of the second deal counts that deal's bingos
        // alone.
        room->setBingoedPlayerArr({});
    }
}

TEST_F(RoomTest, TwoCardsCompletingOnOneNumberAreAnnouncedOneAfterTheOther) {
    for (uint64_t seed = 1; seed <= 25; ++seed) {
        eng::seedRandom(seed);
        // Each seed gets a fresh scene, clock and listener. SetUp() already ran once before the
        // test body, so the old state is torn down first.
        TearDown();
        SetUp();
        Room* room = makeRoom(60);
        VCard* a = simCard(0);
        VCard* b = simCard(5);
        // 7 lies in the first column, so it is placed in the top left cell and the other four
        // cells of the row are daubed; calling 7 then completes the row.
        roomtest::primeToComplete(room_, a, 7);
        roomtest::primeToComplete(room_, b, 7);
        const double calledAt = now();
        room->roomGetANewNum(7);
        EXPECT_EQ(room->getBingoedPlayerArr().size(), 2u);
        EXPECT_EQ(a->getCurState(), VCardBingoed);
        EXPECT_EQ(b->getCurState(), VCardBingoed);
        EXPECT_TRUE(room->isTimerRunning());
        // The two longest intervals add up to 3.49 + 2.49 = 5.98 s, so six seconds cover both
        // announcements.
        stepFor(6);
        const auto& got = listener_->announced;
        ASSERT_EQ(got.size(), 2u) << "seed " << seed;
        const double first = got[0].time - calledAt;
        // Both ends of this span are listener stamps taken at frame starts, so its lower limit
        // needs no allowance of a frame.
        const double second = got[1].time - got[0].time;
        // The listener stamps the start of the frame the timer fires in, and the number was
        // called between frames: the first can read up to a frame short of its interval.
        EXPECT_GE(first, 2.00 - kFrame - 1e-3);
        EXPECT_LE(first, 3.49 + kFrame + 1e-3);
        EXPECT_GE(second, 1.00 - 1e-3);
        EXPECT_LE(second, 2.49 + kFrame + 1e-3);
        // The count has already gone up when the listener is told, so the first announcement reads
        // 1 and not 0.
        EXPECT_EQ(got[0].curBingoNum, 1);
        EXPECT_EQ(got[1].curBingoNum, 2);
        EXPECT_TRUE(room->getBingoedPlayerArr().empty());
        EXPECT_FALSE(room->isTimerRunning()) << "the timer stops when the queue empties";
        EXPECT_TRUE(listener_->stops.empty());
    }
}

TEST_F(RoomTest, PlayerWithTwoBingoedCardsIsAnnouncedTwice) {
    eng::seedRandom(17);
    Room* room = makeRoom(120);
    // Ends up as the last player in the room who has at least two cards.
    VPlayer* two = nullptr;
    for (auto& p : room->getPlayers())
        if (p->getVCards().size() >= 2) two = p;
    ASSERT_NE(two, nullptr);
    roomtest::primeToComplete(room_, two->getVCards()[0], 70);
    roomtest::primeToComplete(room_, two->getVCards()[1], 70);
    // One number completes both cards, so the same player enters the queue twice and takes two
    // bingo positions.
    room->roomGetANewNum(70);
    stepFor(6);
    ASSERT_EQ(listener_->announced.size(), 2u);
    EXPECT_EQ(listener_->announced[0].player, two);
    EXPECT_EQ(listener_->announced[1].player, two);
    EXPECT_EQ(room->getCurBingoedPlayer(), two);
    EXPECT_EQ(room->getCurBingoNum(), 2);
}

TEST_F(RoomTest, PlayerBingoTakesNextPositionWhileSimulatedOnesQueue) {
    eng::seedRandom(23);
    Room* room = makeRoom(80);
    roomtest::primeToComplete(room_, simCard(1), 33);
    roomtest::primeToComplete(room_, simCard(2), 33);
    const double calledAt = now();
    room->roomGetANewNum(33);
    // One second is below the shortest first interval of 2.00 s, so both simulated bingos are
    // still waiting when the player's comes in.
    stepFor(1.0);
    room->haveACardBingoed(human_, false);
    EXPECT_EQ(room->getCurBingoNum(), 1) << "the player's position is known at once";
    EXPECT_EQ(room->getCurState(), RoomPaused);
    // Stops one frame short of the half second to show that nothing happens early; the two frames
    // stepped afterwards carry the clock past it.
    stepFor(0.5 - kFrame);
    EXPECT_TRUE(listener_->announced.empty());
    EXPECT_EQ(room->getCurState(), RoomPaused);
    stepFor(2 * kFrame);
    ASSERT_EQ(listener_->announced.size(), 1u);
    EXPECT_EQ(listener_->announced[0].player, human_.get());
    EXPECT_EQ(room->getCurState(), RoomRunning);
    // At most 2.49 s of the first interval are left, and the second adds at most 2.49 s, so eight
    // seconds are ample.
    stepFor(8);
    ASSERT_EQ(listener_->announced.size(), 3u);
    EXPECT_EQ(listener_->announced[1].curBingoNum, 2);
    EXPECT_EQ(listener_->announced[2].curBingoNum, 3);
    EXPECT_NE(listener_->announced[1].player, human_.get());
    // The timer stood still during the pause, so the first simulated bingo comes at least
    // its 2.00 s plus the 0.5 s after the number.
    EXPECT_GE(listener_->announced[1].time - calledAt, 2.5 - 1e-3);
    // The upper limit is the longest first interval, 3.49 s, plus the half second of the pause.
    EXPECT_LE(listener_->announced[1].time - calledAt, 3.99 + kFrame + 1e-3);
}

TEST_F(RoomTest, PlayersLastAllowedBingoEndsTheRoundHalfASecondLater) {
    eng::seedRandom(31);
    // The player holds two cards but the round allows one bingo, so the second report comes after
    // the last position is taken.
    Room* room = makeRoom(40, 2, 1);
    stepFor(1);
    const double at = now();
    room->haveACardBingoed(human_, false);
    EXPECT_EQ(room->getCurBingoNum(), 1);
    room->haveACardBingoed(human_, false);
    EXPECT_EQ(room->getCurBingoNum(), 1) << "bingos beyond the total are not counted";
    stepFor(0.5 - kFrame);
    EXPECT_TRUE(listener_->stops.empty());
    stepFor(2 * kFrame);
    ASSERT_EQ(listener_->stops.size(), 1u);
    EXPECT_NEAR(listener_->stops[0] - at, 0.5, kFrame + 1e-3);
    // Nothing more is queued or announced after the last bingo.
    roomtest::primeToComplete(room_, simCard(0), 9);
    // The card does complete its row on 9; it is the finished round that has to keep it out of the
    // queue.
    room->roomGetANewNum(9);
    EXPECT_TRUE(room->getBingoedPlayerArr().empty());
    stepFor(5);
    EXPECT_EQ(listener_->announced.size(), 1u);
    EXPECT_EQ(listener_->stops.size(), 1u);
    EXPECT_EQ(room->getCurBingoNum(), 1);
}

TEST_F(RoomTest, PlayerBingosCloseTogetherEndTheRoundOnceHalfASecondAfterTheLast) {
    // Two of the player's cards bingo 0.2 s apart and the second takes the last allowed
    // bingo: the room stays paused until the later pause is over, and the round ends once.
    eng::seedRandom(37);
    Room* room = makeRoom(60, 2, 2);
    // Leaves a simulated bingo waiting in the queue, to show that the player can take the last
    // position ahead of it.
    roomtest::primeToComplete(room_, simCard(0), 44);
    room->roomGetANewNum(44);
    stepFor(1.0);
    room->haveACardBingoed(human_, false);
    EXPECT_EQ(room->getCurBingoNum(), 1);
    stepFor(0.2);
    const double last = now();
    room->haveACardBingoed(human_, false);
    EXPECT_EQ(room->getCurBingoNum(), 2);
    // Counted from the number, the player's bingos come at 1.0 s and 1.2 s, so their pauses end at
    // 1.5 s and 1.7 s. This step stops at about 1.53 s, between the two.
    stepFor(0.3 + 2 * kFrame);
    ASSERT_EQ(listener_->announced.size(), 1u) << "the first card's bingo is shown after its 0.5 s";
    EXPECT_EQ(room->getCurState(), RoomPaused) << "the second card's pause still runs";
    EXPECT_TRUE(listener_->stops.empty()) << "the last bingo's half second is not over";
    // Runs well past what the simulated bingo had left on its timer, so it would show up if it
    // were still able to fire.
    stepFor(5);
    ASSERT_EQ(listener_->stops.size(), 1u) << "the round ends exactly once";
    EXPECT_NEAR(listener_->stops[0] - last, 0.5, kFrame + 1e-3);
    // Once the last pause is over the room goes back to running, even though the round has ended.
    EXPECT_EQ(room->getCurState(), RoomRunning);
    ASSERT_EQ(listener_->announced.size(), 2u) << "the queued simulated bingo is never announced";
    EXPECT_EQ(listener_->announced[1].player, human_.get());
    EXPECT_EQ(room->getCurBingoNum(), 2);
}

TEST_F(RoomTest, SimulatedLastBingoWaitsForEveryPlayersPauseAndEndsTheRoundOnce) {
    // The timer would come due between the end of the first of two overlapping player
    // pauses and the end of the second; it must wait for the second, and the round ends once.
    eng::seedRandom(38);
    Room* room = makeRoom(60, 3, 3);
    roomtest::primeToComplete(room_, simCard(0), 44);
    room->roomGetANewNum(44);
    const double calledAt = now();
    // Drawn by the call just made. Stepping relative to it puts the player's bingos right around
    // the moment the timer is due, whatever the draw was.
    const double interval = room->getCurInterval();
    stepFor(interval - 0.15);
    // What the timer has left when the first player bingo stops it (about 0.15 s: the
    // frames fall where they fall).
    const double left = room->getCurInterval() - room->getElapsedTime();
    // With the timer due at T, this bingo comes at about T - 0.15 and the next at T + 0.05, so the
    // pauses end at T + 0.35 and T + 0.55. A timer resumed after the first pause would fire at
    // about T + 0.50, while the room should still be paused.
    room->haveACardBingoed(human_, false);
    stepFor(0.2);
    const double last = now();
    room->haveACardBingoed(human_, false);
    EXPECT_EQ(room->getCurBingoNum(), 2);
    stepFor(10);
    // The player has positions 1 and 2; the simulated bingo takes the third, which is also the
    // last allowed.
    ASSERT_EQ(listener_->announced.size(), 3u);
    EXPECT_EQ(listener_->announced[1].player, human_.get());
    EXPECT_NE(listener_->announced[2].player, human_.get());
    EXPECT_EQ(listener_->announced[2].curBingoNum, 3);
    // It stood still from the first player bingo to the end of the second one's pause and
    // then ran what it had left; the listener stamps the start of the frame it fires in.
    EXPECT_GT(left, 0.1);
    EXPECT_GE(listener_->announced[2].time, last + 0.5 + left - kFrame - 1e-3);
    EXPECT_GE(listener_->announced[2].time - calledAt, interval);
    EXPECT_GT(listener_->announced[2].time, last + 0.5);
    EXPECT_EQ(listener_->stops.size(), 1u);
}

TEST_F(RoomTest, SimulatedBingosStopAtTheTotalAndEndTheRound) {
    eng::seedRandom(41);
    Room* room = makeRoom(100, 1, 2);
    // Three cards complete on 50 but the round allows two bingos, so one entry has to stay in the
    // queue without being announced.
    for (size_t i = 0; i < 3; ++i) roomtest::primeToComplete(room_, simCard(i * 3), 50);
    room->roomGetANewNum(50);
    EXPECT_EQ(room->getBingoedPlayerArr().size(), 3u) << "queued while the total was not reached";
    stepFor(10);
    ASSERT_EQ(listener_->announced.size(), 2u);
    ASSERT_EQ(listener_->stops.size(), 1u);
    // A simulated last bingo has no half-second pause: the stop comes in the same frame as its
    // announcement.
    EXPECT_DOUBLE_EQ(listener_->stops[0], listener_->announced[1].time);
    EXPECT_EQ(room->getCurBingoNum(), 2);
    EXPECT_FALSE(room->isTimerRunning());
    // The player cannot take a position after the end either; the count stays at the total.
    room->haveACardBingoed(human_, false);
    EXPECT_EQ(room->getCurBingoNum(), 2);
}

TEST_F(RoomTest, CallsAfterTheLastBingoDoNotRestartTheTimerForPlayersStillQueued) {
    eng::seedRandom(42);
    Room* room = makeRoom(100, 1, 2);
    for (size_t i = 0; i < 4; ++i) roomtest::primeToComplete(room_, simCard(i * 3), 50);
    room->roomGetANewNum(50);
    stepFor(10);
    ASSERT_EQ(room->getCurBingoNum(), 2);
    ASSERT_FALSE(room->getBingoedPlayerArr().empty()) << "two are still waiting";
    // No card holds 80, so this call adds nobody to the queue. The two players left over from
    // before must not be enough to set the timer going.
    room->roomGetANewNum(80);
    EXPECT_FALSE(room->isTimerRunning());
    stepFor(10);
    EXPECT_EQ(room->getCurBingoNum(), 2);
    EXPECT_EQ(listener_->announced.size(), 2u);
    EXPECT_EQ(listener_->stops.size(), 1u);
}

TEST_F(RoomTest, EveryCallWhileBingosWaitRedrawsTheIntervalButKeepsTheElapsedTime) {
    eng::seedRandom(43);
    Room* room = makeRoom(60);
    roomtest::primeToComplete(room_, simCard(0), 12);
    room->roomGetANewNum(12);
    // Shorter than the smallest interval, so the bingo is still waiting while the calls below are
    // made.
    stepFor(1.0);
    const float elapsed = room->getElapsedTime();
    EXPECT_NEAR(elapsed, 1.0f, 2 * kFrame);
    // A number no card holds; over a few draws the interval must change but stay in range.
    std::set<float> intervals;
    for (int i = 0; i < 6; ++i) {
        room->roomGetANewNum(76 + i);  // no card holds these
        intervals.insert(room->getCurInterval());
        EXPECT_GE(room->getCurInterval(), 2.0f);
        EXPECT_LE(room->getCurInterval(), 3.49f + 1e-6f);
        // No time is stepped between these calls, so the elapsed time has to stay exactly where it
        // was; resetting it would let frequent calls put off a bingo without end.
        EXPECT_FLOAT_EQ(room->getElapsedTime(), elapsed);
    }
    // Two draws may happen to be equal, so it is enough that six of them give more than one value.
    EXPECT_GT(intervals.size(), 1u);
}

TEST_F(RoomTest, TimerDoesNotRunWhileTheRoomIsOutOfTheScene) {
    eng::seedRandom(47);
    // Built by hand because makeRoom() adds the room to the scene at once. room_ stays empty here,
    // which is why simCard() is not used.
    eng::RefPtr<Player> human(roomtest::humanWithCards(1));
    eng::RefPtr<Room> room(Room::createWithCardCount(human, 50));
    room->setTotalBingoNum(10);
    roomtest::Listener l(room.get());
    room->setUpdateDelegate(&l);
    VCard* card = room->getPlayers()[0]->getVCards()[0];
    roomtest::primeToComplete(room.get(), card, 3);
    room->roomGetANewNum(3);
    // Longer than the longest first interval of 3.49 s, so a timer that counted outside the scene
    // would have fired by now.
    stepFor(5);
    EXPECT_TRUE(l.announced.empty());
    scene_->addChild(room);
    // The full interval still lies ahead when the room enters the scene, and four seconds cover
    // its longest value.
    stepFor(4);
    EXPECT_EQ(l.announced.size(), 1u);
    // The listener is a local that dies with this test, so the room must leave the scene before
    // the fixture can step or tear down anything around it.
    room->removeFromParent();
}

TEST_F(RoomTest, VPlayerWithoutCardsCannotBeMade) {
    // A count of zero or less gives a null pointer and not a player with an empty hand.
    EXPECT_EQ(VPlayer::create(0, true), nullptr);
    EXPECT_EQ(VPlayer::create(-2, true), nullptr);
    eng::RefPtr<VPlayer> p(VPlayer::create(3, true));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->getCards().size(), 3u);
    EXPECT_TRUE(p->getPlayerCornerNums().empty()) << "simulated players have no corner numbers";
    for (VCard* c : p->getVCards()) EXPECT_EQ(c->getCurState(), VCardPlaying);
}

TEST_F(RoomTest, HumanPlayerListsFourCornersPerCardInCardOrder) {
    std::vector<Card*> cards = {Card::create(), Card::create()};
    eng::RefPtr<Player> p(Player::create(cards, "Me"));
    // Compared as a list and not as a set, so a change in the order of cards or of corners within
    // a card fails the test.
    std::vector<int> expected;
    for (Card* c : cards)
        for (int n : c->getCornerNums()) expected.push_back(n);
    EXPECT_EQ(p->getPlayerCornerNums(), expected);
    EXPECT_EQ(p->getName(), "Me");
}

}  // namespace

namespace {

// The room reads its name files once; pointed at other files, it must read those.
TEST_F(RoomTest, NamesComeFromTheFilesTheResourcesNameNow) {
    Room* first = makeRoom(40);
    ASSERT_FALSE(first->getNameList().empty());
    auto dir = std::filesystem::temp_directory_path() / ("pelora-room-names-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "female.txt", std::ios::binary) << "Ada";
    std::ofstream(dir / "male.txt", std::ios::binary) << "Bo";
    // The return splits this file into two names, so the joined list has four entries from three
    // files.
    std::ofstream(dir / "lastname.txt", std::ios::binary) << "Cy\rDu";
    auto& files = eng::FileUtils::getInstance();
    // A copy, not a reference, so the old roots are still there to be put back after the change
    // below.
    const auto roots = files.getResourceRoots();
    files.setResourceRoots({dir.string()});
    Room* second = makeRoom(40);
    EXPECT_EQ(second->getNameList(), (std::vector<std::string>{"Ada", "Bo", "Cy", "Du"}));
    // A player's name is one whole entry of the list; first and last names are not joined into
    // one.
    for (auto& p : second->getPlayers())
        EXPECT_TRUE(p->getName() == "Ada" || p->getName() == "Bo" || p->getName() == "Cy" || p->getName() == "Du")
            << p->getName();
    // The roots belong to a shared instance, so they must be restored for later tests. The checks
    // between the change and this line are EXPECTs, which do not leave the test early.
    files.setResourceRoots(roots);
    EXPECT_EQ(makeRoom(40)->getNameList(), first->getNameList());
    std::filesystem::remove_all(dir);
}

// Players of a closed room fill the next one, dealt afresh: nothing of the old round may
// show, and a player someone still holds is never taken.
TEST_F(RoomTest, ANewRoomsPlayersStartFreshEvenWhenTheyServedBefore) {
    eng::seedRandom(3);
    // The total of 1000 is more than the 200 cards can reach, so the round cannot end during the
    // 40 calls.
    Room* old = makeRoom(200, 1, 1000);
    eng::RefPtr<RandomNum> caller(RandomNum::create(1));
    caller->gameNumsWithPlayerCornerNums(human_->getPlayerCornerNums());
    for (int i = 0; i < 40; ++i) old->roomGetANewNum(caller->getANum());
    // This handle keeps one player in use after the room is closed, which makes it the one that
    // must not turn up in the next room.
    eng::RefPtr<VPlayer> kept(old->getPlayers()[0].get());
    // These pointers do not keep the players alive; they are only compared by address and not
    // followed once the old room is gone.
    std::set<const VPlayer*> before;
    for (auto& p : old->getPlayers()) before.insert(p.get());
    TearDown();
    SetUp();
    Room* room = makeRoom(200);
    int reused = 0;
    for (auto& p : room->getPlayers()) {
        EXPECT_NE(p.get(), kept.get());
        reused += before.count(p.get()) ? 1 : 0;
        EXPECT_EQ(p->getDelegate(), room);
        EXPECT_TRUE(p->getIsSimulated());
        EXPECT_FALSE(p->getName().empty());
        for (VCard* c : p->getVCards()) {
            EXPECT_EQ(c->getCurState(), VCardPlaying);
            EXPECT_EQ(c->hasWinPattern(), 0);
            for (int r = 0; r < 5; ++r)
                for (int col = 0; col < 5; ++col) {
                    // Only the centre cell starts daubed, so any other daub would be left over
                    // from the 40 calls of the old round.
                    EXPECT_EQ(c->getTagflag(r, col), r == 2 && col == 2 ? 1 : 0);
                    if (r == 2 && col == 2) continue;
                    // Looks each number up on the card and expects its cell index, counted row by
                    // row: row 1, column 3 gives 8. An index still built from the old deal would
                    // point elsewhere or find nothing.
                    EXPECT_EQ(c->findNumber(c->getBoard(r, col)), r * 5 + col);
                }
        }
    }
    EXPECT_GT(reused, 0) << "the closed room's players fill the new one";
    // A called number reaches the fresh cards as it would new ones.
    room->roomGetANewNum(room->getPlayers()[0]->getVCards()[0]->getBoard(0, 0));
    EXPECT_EQ(room->getPlayers()[0]->getVCards()[0]->getTagflag(0, 0), 1);
}

}  // namespace
