/*
 * Checks how a called number shows up in two places: as a ball that slides along a strip and as a
 * disc on the board of all 75 numbers. The fixture puts both layers into one scene, and its call()
 * helper hands the same number to each, as a call in a round would. Tests then advance time with
 * step(), because balls and sounds arrive with a delay, and read back child nodes, positions,
 * labels and the recorded sounds. Balls are reused once they leave the strip, so several tests
 * compare node pointers as well as what the nodes show.
 */
#include "play/NewNumsLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "play/AppearedNumsLayer.h"
#include "screens/play/RoundDisplaysTestSupport.h"

namespace {

using roundscreens::DisplayTest;

class NewNumsLayerTest : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        strip = NewNumsLayer::create();
        strip->setPosition(284 - 105, 320 - 26);
        scene_->addChild(strip);
        board = AppearedNumsLayer::create();
        board->setPosition(568 - 80, 320 - 150);
        scene_->addChild(board);
    }
    // The balls on the strip, in the order they were added (the background is not one).
    std::vector<eng::Node*> balls() const {
        std::vector<eng::Node*> out;
        // Only a negative z-order marks the background, so a new decoration added at z-order 0 or
        // above would be counted as a ball.
        for (eng::Node* c : strip->getChildren())
            if (c->getZOrder() >= 0) out.push_back(c);
        return out;
    }
    void call(int n) {
        strip->getANewNode(n);
        board->getANewNum(n);
    }
    NewNumsLayer* strip = nullptr;
    AppearedNumsLayer* board = nullptr;
};

TEST_F(NewNumsLayerTest, FirstBallAppearsAfterHalfASecondAtItsPlace) {
    call(7);
    // The steps end at 0.45 s and 0.55 s, on either side of the half second, so a ball that comes
    // too early or too late fails.
    step(0.45);
    EXPECT_TRUE(balls().empty());
    step(0.1);
    ASSERT_EQ(balls().size(), 1u);
    eng::Node* ball = balls()[0];
    EXPECT_FLOAT_EQ(ball->getPositionX(), 19.27f);
    EXPECT_FLOAT_EQ(ball->getPositionY(), 0);
    EXPECT_FLOAT_EQ(ball->getScale(), 0.9f);
    EXPECT_TRUE(labelWithText(ball, "7"));
}

TEST_F(NewNumsLayerTest, EachCallIsAnnouncedLetterThenNumberAndBothAreUnloaded) {
    // Sound times are compared as offsets from this moment, so it has to be read before the call.
    const double start = now();
    call(42);
    // The last events fall at 3 s, so 4 s catches all four sounds and would also show an unwanted
    // fifth.
    step(4);
    ASSERT_EQ(sounds.size(), 4u);
    EXPECT_EQ(sounds[0].what + " " + sounds[0].name, "play N2.mp3");
    EXPECT_EQ(sounds[1].what + " " + sounds[1].name, "play 42.mp3");
    EXPECT_EQ(sounds[2].what + " " + sounds[2].name, "unload N2.mp3");
    EXPECT_EQ(sounds[3].what + " " + sounds[3].name, "unload 42.mp3");
    EXPECT_NEAR(sounds[0].time - start, 0.0, 0.02);
    EXPECT_NEAR(sounds[1].time - start, 1.0, 0.02);
    EXPECT_NEAR(sounds[2].time - start, 3.0, 0.02);
    EXPECT_NEAR(sounds[3].time - start, 3.0, 0.02);
}

TEST_F(NewNumsLayerTest, ColumnEdgesTakeTheirLettersOnStripAndBoard) {
    // A column holds 15 numbers, so each letter is tried with its first and last: 15 is still B
    // and 16 is already I.
    struct Case {
        int n;
        const char* ball;
        const char* sound;
        const char* disc;
    } cases[] = {
        {1, "NewNums_B.png", "B2.mp3", "AppearedNum_B.png"},  {15, "NewNums_B.png", "B2.mp3", "AppearedNum_B.png"},
        {16, "NewNums_I.png", "I2.mp3", "AppearedNum_I.png"}, {30, "NewNums_I.png", "I2.mp3", "AppearedNum_I.png"},
        {31, "NewNums_N.png", "N2.mp3", "AppearedNum_N.png"}, {45, "NewNums_N.png", "N2.mp3", "AppearedNum_N.png"},
        {46, "NewNums_G.png", "G2.mp3", "AppearedNum_G.png"}, {60, "NewNums_G.png", "G2.mp3", "AppearedNum_G.png"},
        {61, "NewNums_O.png", "O2.mp3", "AppearedNum_O.png"}, {75, "NewNums_O.png", "O2.mp3", "AppearedNum_O.png"},
    };
    for (const Case& c : cases) {
        sounds.clear();
        // The RefPtr keeps the ball alive across step(). Making the ball is enough to start its
        // letter sound, which is why getANewNode() is not needed here.
        eng::RefPtr<eng::Node> ball = strip->createANode(c.n);
        step(0.1);
        EXPECT_TRUE(findNode(ball.get(), [&](eng::Node* n) { return shows(n, c.ball); })) << c.n;
        ASSERT_FALSE(sounds.empty()) << c.n;
        EXPECT_EQ(sounds[0].name, c.sound) << c.n;

        board->getANewNum(c.n);
        eng::Vec2 cell = board->cellCentre(c.n);
        // The picture alone is not enough: when 15 is tested, the B disc of 1 is already on the
        // board, so the position must match too.
        eng::Node* disc = findNode(board, [&](eng::Node* n) { return shows(n, c.disc) && n->getPosition() == cell; });
        EXPECT_TRUE(disc) << c.n;
        // The sound sequence ends with unloads 3 s after the call. Waiting 3.6 s in total keeps
        // them out of the next case, whose first recorded sound must be its own letter.
        step(3.5);
    }
}

TEST_F(NewNumsLayerTest, StripKeepsTheNewestBallAndFourEarlierOnes) {
    // One number more than the strip holds, so exactly one ball is pushed off.
    const int numbers[] = {3, 20, 33, 50, 66, 12};
    std::vector<eng::Node*> firstFive;
    for (int i = 0; i < 6; ++i) {
        call(numbers[i]);
        if (i == 1) {
            // The second call moves the first ball 46.33 points right and shrinks it.
            step(0.55);
            // 19.27 + 46.33 = 65.6, the second place on the strip. The wait is split as 0.55 +
            // 5.45 so that this call also gets 6 s in total.
            EXPECT_NEAR(balls()[0]->getPositionX(), 19.27f + 46.33f, 1e-3);
            EXPECT_FLOAT_EQ(balls()[0]->getScale(), 0.7f);
            step(5.45);
        } else {
            step(6);
        }
        if (i == 4) firstFive = balls();
    }
    // The sixth call removes the first ball at once.
    std::vector<eng::Node*> now = balls();
    ASSERT_EQ(now.size(), 5u);
    EXPECT_EQ(strip->getNumsQueue()->getQueueArr().size(), 5u);
    // The newest ball is checked as well, so the node pushed off by the sixth call must not be the
    // one that shows 12.
    for (eng::Node* b : now) EXPECT_NE(b, firstFive[0]);
    // Oldest to newest. The older places lie 41 points apart, while the larger newest ball has
    // 46.33 points to its neighbour.
    const float xs[] = {188.6f, 147.6f, 106.6f, 65.6f, 19.27f};
    const int shownNumbers[] = {20, 33, 50, 66, 12};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(now[i]->getPositionX(), xs[i], 1e-3) << i;
        EXPECT_FLOAT_EQ(now[i]->getScale(), i == 4 ? 0.9f : 0.7f) << i;
        EXPECT_TRUE(labelWithText(now[i], std::to_string(shownNumbers[i]))) << i;
    }
}

// Balls pushed off the strip come back for later calls: each must show its new number and
// letter only, at the place and size a new ball takes.
TEST_F(NewNumsLayerTest, BallsPushedOffTheStripShowTheirNewNumberWhenTheyComeBack) {
    const int numbers[] = {3, 20, 33, 50, 66, 12, 29, 41, 58, 72, 1, 75, 46};
    const char* const pictures[] = {"NewNums_B.png", "NewNums_I.png", "NewNums_N.png", "NewNums_G.png",
                                    "NewNums_O.png"};
    std::vector<eng::Node*> seen;
    bool cameBack = false;
    for (size_t k = 0; k < std::size(numbers); ++k) {
        call(numbers[k]);
        step(6);
        std::vector<eng::Node*> now = balls();
        ASSERT_EQ(now.size(), std::min<size_t>(k + 1, 5)) << "after call " << k + 1;
        for (size_t i = 0; i < now.size(); ++i) {
            // Maps a place on the strip back to its call. After the sixth call k is 5 and five
            // balls are left, so i = 0 gives numbers[1], 20, and i = 4 gives numbers[5], 12.
            const int n = numbers[k + 1 - now.size() + i];
            eng::Node* ball = now[i];
            // Exactly one picture and one label: a reused ball that kept its old ones next to the
            // new would have more children.
            ASSERT_EQ(ball->getChildrenCount(), 2u) << n;
            EXPECT_TRUE(shows(ball->getChildByTag(NewNumsLayer::kBallPictureTag), pictures[(n - 1) / 15])) << n;
            EXPECT_EQ(textOf(ball->getChildByTag(NewNumsLayer::kBallLabelTag)), std::to_string(n)) << n;
            // restingX() counts from the newest ball, which is 0, while balls() starts with the
            // oldest, so the index is reversed.
            EXPECT_NEAR(ball->getPositionX(), NewNumsLayer::restingX(static_cast<int>(now.size() - 1 - i)), 1e-3) << n;
            EXPECT_FLOAT_EQ(ball->getScale(), i + 1 == now.size() ? 0.9f : 0.7f) << n;
        }
        eng::Node* newest = now.back();
        // The pointers in seen are only compared, never followed, so it does not matter what has
        // become of those balls.
        cameBack = cameBack || std::find(seen.begin(), seen.end(), newest) != seen.end();
        seen.push_back(newest);
    }
    EXPECT_TRUE(cameBack) << "a ball pushed off the strip is shown again";
}

TEST_F(NewNumsLayerTest, CallsFasterThanTheSlideStillEndInTheSamePlaces) {
    // Calls come 0.2 s apart while a ball takes about 0.5 s to appear, so new calls arrive while
    // earlier balls are still on their way.
    for (int n : {5, 25, 35, 55, 70, 9, 44}) {
        call(n);
        step(0.2);
    }
    // Gives the last ball time to appear and the slides time to settle before exact places are
    // compared.
    step(1);
    std::vector<eng::Node*> now = balls();
    ASSERT_EQ(now.size(), 5u) << "balls pushed out before they showed never appear";
    const float xs[] = {188.6f, 147.6f, 106.6f, 65.6f, 19.27f};
    const int shownNumbers[] = {35, 55, 70, 9, 44};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(now[i]->getPositionX(), xs[i], 1e-3) << i;
        EXPECT_TRUE(labelWithText(now[i], std::to_string(shownNumbers[i]))) << i;
    }
}

TEST_F(NewNumsLayerTest, NumbersOutsideOneToSeventyFiveChangeNothing) {
    // 0 and 76 are the nearest numbers outside the range, and -3 covers negative input.
    for (int n : {0, 76, -3}) call(n);
    // Long enough for a delayed ball or sound to turn up, so finding nothing means nothing was
    // started.
    step(4);
    EXPECT_TRUE(balls().empty());
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(board->getPassedNum(), 0);
}

TEST_F(NewNumsLayerTest, BoardLaysNumbersDownTheColumnsAndBlackensCalledOnes) {
    // Number n sits at index n - 1. Rows run downwards: from 1 to 15 is 14 steps of 7.5 points, 48
    // - 105 = -57. Columns are 14 points apart.
    const auto& labels = board->getAllNumsArr();
    ASSERT_EQ(labels.size(), 75u);
    EXPECT_EQ(labels[0]->getPosition(), eng::Vec2(-28, 48));
    EXPECT_EQ(labels[14]->getPosition(), eng::Vec2(-28, -57));
    EXPECT_EQ(labels[15]->getPosition(), eng::Vec2(-14, 48));
    EXPECT_EQ(labels[74]->getPosition(), eng::Vec2(28, -57));
    EXPECT_EQ(textOf(labels[37]), "38");

    const eng::Color3B white{255, 255, 255}, black{0, 0, 0};
    EXPECT_EQ(labels[37]->getColor(), white);
    board->getANewNum(38);
    EXPECT_EQ(labels[37]->getColor(), black);
    // The neighbour stays white, so only the label of the called number may change.
    EXPECT_EQ(labels[36]->getColor(), white);
    EXPECT_EQ(board->getPassedNum(), 1);
    // The disc lies beneath its number.
    eng::Node* disc = findNode(board, [&](eng::Node* n) { return shows(n, "AppearedNum_N.png"); });
    ASSERT_TRUE(disc);
    EXPECT_LT(disc->getZOrder(), labels[37]->getZOrder());

    // The board counts what it is given; the round never calls a number twice.
    board->getANewNum(38);
    EXPECT_EQ(board->getPassedNum(), 2);
}

TEST_F(NewNumsLayerTest, BoardShowsAndHides) {
    // Hide, show, hide: each call has to reverse the state left by the one before, so none can
    // pass by doing nothing.
    board->setLayerVisible(false);
    EXPECT_FALSE(board->isVisible());
    board->show();
    EXPECT_TRUE(board->isVisible());
    board->hidden();
    EXPECT_FALSE(board->isVisible());
}

}  // namespace
