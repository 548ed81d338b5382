/*
 * Checks the countdown panel shown before a round by stepping the clock and reading its text, its
 * presence on the scene, the sounds played and the calls its delegate receives. The panel ticks
 * once a second, shows zero for a full second and only then closes, so a count of n ends n + 1
 * seconds after opening. While it is open it also keeps touches from what lies beneath.
 */
#include "play/WaitingLayer.h"

#include <gtest/gtest.h>

#include "engine/input/Menu.h"
#include "engine/input/MenuItemSprite.h"
#include "screens/play/RoundDisplaysTestSupport.h"

namespace {

using roundscreens::DisplayTest;

// Counts the closings and notes the director's time of the latest, so a test can check both that
// it happened once and when.
struct Closes : DialogLayerDelegate {
    int closed = 0;
    double at = -1;
    void dialogLayerClosed(DialogLayer*) override {
        ++closed;
        at = eng::Director::getInstance()->getTotalTime();
    }
    void gameDataChanged(DialogLayer*) override {}
};

class WaitingLayerTest : public DisplayTest {
protected:
    // The delegate is set before the dialog is shown, so no closing can be missed, and one frame
    // is run before the first look.
    WaitingLayer* open(int seconds) {
        WaitingLayer* w = WaitingLayer::create(seconds);
        w->setDelegate(&closes);
        w->showTheDialog();
        stepFrames(1);
        return w;
    }
    std::string clockText(WaitingLayer* w) { return textOf(w->getBonusClick()->getNormalLabel()); }
    // Compares addresses only, so it can be asked about a panel that has already closed.
    bool onScreen(eng::Node* n) const {
        for (eng::Node* c : scene_->getChildren())
            if (c == n) return true;
        return false;
    }
    Closes closes;
};

TEST_F(WaitingLayerTest, CountsDownFromFiveOneSecondEachAndClosesAfterZero) {
    WaitingLayer* w = open(5);
    ASSERT_TRUE(labelWithText(w, "Game Starts In"));
    // Sample each second half-way through, so the frame a tick lands on does not matter.
    step(0.5);
    for (const char* expected : {"00:05", "00:04", "00:03", "00:02", "00:01", "00:00"}) {
        EXPECT_EQ(clockText(w), expected) << "at " << now();
        EXPECT_TRUE(onScreen(w));
        EXPECT_EQ(closes.closed, 0);
        step(1);
    }
    // Six seconds after opening the panel has gone and told its delegate once.
    EXPECT_FALSE(onScreen(w));
    EXPECT_EQ(closes.closed, 1);
    // This is the director's own time, not time since opening, so 6.0 relies on the panel being
    // opened near the clock's start.
    EXPECT_NEAR(closes.at, 6.0, 0.05);
    step(3);
    EXPECT_EQ(closes.closed, 1);
}

TEST_F(WaitingLayerTest, StartSoundPlaysOnceAsTheCountReachesThreeNeverAtStart) {
    // The sound comes on the change from four to three: a count of 8 reaches three after 5 s,
    // while one that starts at 3 or below never makes that change.
    struct Case {
        int seconds;
        int plays;
        double soundAt;  // seconds after opening, when played
    } cases[] = {{0, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 1, 1.0}, {5, 1, 2.0}, {8, 1, 5.0}};
    for (const Case& c : cases) {
        sounds.clear();
        const double opened = now();
        open(c.seconds);
        // The panel closes one second after reaching zero; the other half second is margin.
        step(c.seconds + 1.5);
        EXPECT_EQ(closes.closed, 1) << c.seconds;
        closes.closed = 0;
        ASSERT_EQ(countPlayed(WaitingLayer::kStartSound), c.plays) << c.seconds;
        if (c.plays) {
            EXPECT_NEAR(sounds[0].time - opened, c.soundAt, 0.05) << c.seconds;
        }
    }
}

TEST_F(WaitingLayerTest, ZeroSecondsShowsZeroAndClosesOnTheFirstTick) {
    WaitingLayer* w = open(0);
    EXPECT_EQ(clockText(w), "00:00");
    // The first tick comes at 1 s, between the checks at about 0.9 s and 1.1 s.
    step(0.9);
    EXPECT_EQ(closes.closed, 0);
    step(0.2);
    EXPECT_EQ(closes.closed, 1);
}

TEST_F(WaitingLayerTest, SwallowsEveryTouchUntilItCloses) {
    // A button under the whole screen, as the cards' cells and the round's buttons are.
    int presses = 0;
    eng::Sprite* picture = eng::Sprite::createWithName("WaitingLayer_Bk.png");
    eng::MenuItemSprite* item = eng::MenuItemSprite::create(picture, nullptr);
    item->setCallback([&](eng::Ref*) { ++presses; });
    item->setPosition(284, 160);
    scene_->addChild(eng::Menu::createWithItem(item));
    stepFrames(1);
    tap({284, 160});
    // Without this first press, an unchanged count later could just mean that the button never
    // worked.
    ASSERT_EQ(presses, 1) << "the button works on its own";

    open(5);
    for (eng::Vec2 p : {eng::Vec2{284, 160}, eng::Vec2{5, 5}, eng::Vec2{560, 310}}) tap(p);
    step(3);
    tap({284, 160});
    EXPECT_EQ(presses, 1);
    // Brings the time since opening to about 6.5 s, past the closing at 6 s, so the next tap must
    // reach the button again.
    step(3.5);
    ASSERT_EQ(closes.closed, 1);
    tap({284, 160});
    EXPECT_EQ(presses, 2);
}

}  // namespace
