/*
 * Opens the level-up dialog over a prepared player and follows it through the video, the OK press
 * and the closing. A test sets video.ready and calls setPlayer, then openLevelUp, because the
 * dialog settles its level, bonus and button layout when it opens. A press on OK pays the bonus
 * and raises the level at once; the dialog then either shows the next level due or closes. The
 * fixture's hud records what the dialog reports, with "changed" for a paid level and "closed" at
 * the end.
 */
#include "home/LevelUpLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/input/MenuItem.h"
#include "screens/home/HomeDialogsTestSupport.h"
#include "ui/AlertLayer.h"

namespace {

class LevelUpLayerTest : public HomeDialogTest {
protected:
    // A player at `level` whose experience covers `due` more levels (0: none due).
    void setPlayer(int level, int due) {
        // Sets the experience to the exact threshold of the target level. Level 3 with 2 due gets
        // what level 5 needs, so two rises are possible and a third is not.
        data()->setCurLevel(level);
        data()->setExperiences(data()->getNeededExpForLevel(level + due));
    }
    LevelUpLayer* openLevelUp() {
        LevelUpLayer* l = LevelUpLayer::create();
        // Set before the dialog is shown, so that its reports land in the recorder from the start.
        l->setDelegate(&hud);
        return open(l);
    }
    // Gives the bonus line piece by piece: the amount, the addition earned by a video, and the
    // unit. The middle piece is empty until a video has been watched to its end.
    static std::vector<std::string> bonusPieces(LevelUpLayer* l) {
        std::vector<std::string> out;
        for (CustomLabel* piece : l->getBonusLabel()->getLabels()) out.push_back(piece->getString());
        return out;
    }
    float designWidth() const { return eng::Director::getInstance()->getWinSize().width; }

    // Lives as long as the test, so events from several dialogs pile up in it unless a test clears
    // them.
    DialogRecorder hud;
};

// The bonus is the level being left divided by 10, rounded down, plus 2: levels 1 to 9 pay 2,
// level 10 pays 3 and level 299 pays 31. A watched video doubles it, so level 20 pays 8.
TEST_F(LevelUpLayerTest, PaysTheBonusOfTheLevelLeftAndDoublesItAfterAVideo) {
    struct Case {
        int level;
        bool watched;
        std::vector<std::string> pieces;
        int paid;
    } cases[] = {
        {1, false, {"2", "", " Cashes"}, 2},     {9, false, {"2", "", " Cashes"}, 2},
        {10, false, {"3", "", " Cashes"}, 3},    {10, true, {"3", " +3", " Cashes"}, 6},
        {19, false, {"3", "", " Cashes"}, 3},    {20, true, {"4", " +4", " Cashes"}, 8},
        {290, false, {"31", "", " Cashes"}, 31}, {299, true, {"31", " +31", " Cashes"}, 62},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.watched ? " with video" : ""));
        // Ready in the unwatched cases too, which shows that merely being offered a video does not
        // change the payment.
        video.ready = true;
        setPlayer(c.level, 1);
        LevelUpLayer* l = openLevelUp();
        EXPECT_EQ(l->getLevelLabel()->getString(), std::to_string(c.level + 1));
        EXPECT_EQ(l->getExplainLabel()->getString(), "Level " + std::to_string(c.level + 1) + " Bonus");
        if (c.watched) {
            ASSERT_TRUE(tapNode(l->getVideoItem()));
            // The button goes as soon as the video starts, before any reward, so one level cannot
            // start two videos.
            EXPECT_FALSE(l->getVideoItem()->isVisible());
            video.finish();
            EXPECT_FALSE(l->getVideoItem()->isVisible());
            EXPECT_FLOAT_EQ(l->getOkItem()->getPosition().x, 0.5f * designWidth());
        }
        EXPECT_EQ(bonusPieces(l), c.pieces);
        const int before = cash();
        ASSERT_TRUE(tapNode(l->getOkItem()));
        EXPECT_EQ(cash() - before, c.paid);
        EXPECT_EQ(data()->getCurLevel(), c.level + 1);
        step(0.5);
        EXPECT_FALSE(onScreen(l));
    }
}

TEST_F(LevelUpLayerTest, ExperienceForTwoLevelsPaysThemOneAtATime) {
    video.ready = true;
    setPlayer(3, 2);
    LevelUpLayer* l = openLevelUp();
    step(0.5);
    EXPECT_EQ(sounds, std::vector<std::string>{"level_up.mp3"});
    EXPECT_EQ(l->getLevelLabel()->getString(), "4");
    ASSERT_TRUE(tapNode(l->getVideoItem()));
    video.finish();
    // Taken after the video, so the difference below comes from the OK press alone.
    const int start = cash();

    ASSERT_TRUE(tapNode(l->getOkItem()));
    EXPECT_EQ(cash() - start, 4);  // the doubled first level
    EXPECT_EQ(data()->getCurLevel(), 4);
    EXPECT_EQ(hud.events, std::vector<std::string>{"changed"});
    // The next level on show, single again, with the video offered again.
    step(0.5);
    ASSERT_TRUE(onScreen(l));
    EXPECT_FALSE(l->isClosing());
    EXPECT_EQ(l->getLevelLabel()->getString(), "5");
    EXPECT_EQ(bonusPieces(l), (std::vector<std::string>{"2", "", " Cashes"}));
    // The doubling belongs to the level it was earned on. If the factor stayed at 2, level 4 would
    // pay 4 and the total below would be 8 instead of 6.
    EXPECT_FLOAT_EQ(l->getFactor(), 1.0f);
    EXPECT_TRUE(l->getVideoItem()->isVisible());
    EXPECT_FLOAT_EQ(l->getOkItem()->getPosition().x, 0.35f * designWidth());

    ASSERT_TRUE(tapNode(l->getOkItem()));
    EXPECT_EQ(cash() - start, 6);
    EXPECT_EQ(data()->getCurLevel(), 5);
    step(0.5);
    EXPECT_FALSE(onScreen(l));
    EXPECT_EQ(hud.events, (std::vector<std::string>{"changed", "changed", "closed"}));

    // Each level was saved as it was paid.
    restartData();
    EXPECT_EQ(data()->getCurLevel(), 5);
    EXPECT_FALSE(data()->checkForLevelUp());
}

TEST_F(LevelUpLayerTest, RaisesNoLevelThatTheExperienceDoesNotCover) {
    struct Case {
        const char* what;
        int level;
        int due;  // levels the experience covers
        int paid;
        int levelAfter;
    } cases[] = {
        {"opened with nothing due", 5, 0, 0, 5},
        {"one level due stops there", 41, 1, 6, 42},
        {"at 299 the rise ends at 300", 299, 5, 31, 300},
        {"at 300 nothing is due", 300, 5, 0, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setPlayer(c.level, c.due);
        hud.events.clear();
        LevelUpLayer* l = openLevelUp();
        // The screen shows what the press will do.
        EXPECT_EQ(l->getLevelLabel()->getString(), std::to_string(c.levelAfter));
        EXPECT_EQ(bonusPieces(l).at(0), std::to_string(c.paid));
        const int before = cash();
        ASSERT_TRUE(tapNode(l->getOkItem()));
        step(0.5);
        EXPECT_EQ(cash() - before, c.paid);
        EXPECT_EQ(data()->getCurLevel(), c.levelAfter);
        EXPECT_FALSE(onScreen(l));
        // Looks at the last event alone, because the cases that pay report a change before they
        // close.
        EXPECT_EQ(hud.events.back(), "closed");
    }
}

TEST_F(LevelUpLayerTest, ASecondPressWhileClosingPaysNothing) {
    video.ready = true;
    setPlayer(12, 1);
    LevelUpLayer* l = openLevelUp();
    const int before = cash();
    ASSERT_TRUE(tapNode(l->getOkItem()));
    // The dialog counts as closing from within the first tap, although it stays on screen for the
    // animation. That flag is what must stop the later presses.
    ASSERT_TRUE(l->isClosing());
    ASSERT_TRUE(tapNode(l->getOkItem()));
    step(0.1);  // mid-animation, still touchable
    ASSERT_TRUE(onScreen(l));
    ASSERT_TRUE(tapNode(l->getOkItem()));
    // The video button is hidden by then, but its action must not start a video either.
    l->onTouchWatchVideo();
    step(0.5);
    EXPECT_EQ(cash() - before, 3);
    EXPECT_EQ(data()->getCurLevel(), 13);
    EXPECT_EQ(video.shows, 0);
    EXPECT_EQ(hud.events, (std::vector<std::string>{"changed", "closed"}));
}

TEST_F(LevelUpLayerTest, WithoutAVideoTheOkButtonIsCentredAndTheVideoPathAlerts) {
    setPlayer(7, 1);
    LevelUpLayer* l = openLevelUp();
    EXPECT_FALSE(l->getVideoItem()->isVisible());
    EXPECT_FLOAT_EQ(l->getOkItem()->getPosition().x, 0.5f * designWidth());

    // A video offered at opening that has gone when pressed: the alert, the screen as it was.
    video.ready = true;
    // Makes the dialog look at the video's readiness again. Setting the flag alone does not bring
    // the button back.
    l->updateLayer();
    ASSERT_TRUE(l->getVideoItem()->isVisible());
    video.ready = false;
    ASSERT_TRUE(tapNode(l->getVideoItem()));
    std::vector<AlertLayer*> alerts = childrenOf<AlertLayer>();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->getType(), kAlertNoVideo);
    EXPECT_EQ(alerts[0]->getZOrder(), 1001);
    // The failed press leaves the button and the single factor in place, so the player can try
    // again.
    EXPECT_TRUE(l->getVideoItem()->isVisible());
    EXPECT_FLOAT_EQ(l->getFactor(), 1.0f);
    EXPECT_EQ(video.shows, 0);
}

TEST_F(LevelUpLayerTest, AVideoClosedBeforeItsEndLeavesOkCentredAndPaysSingle) {
    video.ready = true;
    setPlayer(7, 1);
    LevelUpLayer* l = openLevelUp();
    ASSERT_LT(l->getOkItem()->getPosition().x, 0.5f * designWidth()) << "OK beside the video button";
    ASSERT_TRUE(tapNode(l->getVideoItem()));
    EXPECT_EQ(video.shows, 1);
    // The player closes the video: no reward comes.
    EXPECT_FALSE(l->getVideoItem()->isVisible());
    EXPECT_FLOAT_EQ(l->getOkItem()->getPosition().x, 0.5f * designWidth());
    EXPECT_FLOAT_EQ(l->getFactor(), 1.0f);
}

TEST_F(LevelUpLayerTest, AVideoThatEndsAfterItsLevelWasPaidDoublesNothing) {
    video.ready = true;
    // Levels 30 and 31 both pay 5. The late reward arrives when the dialog already shows level
    // 31's bonus, and must not be credited to it.
    setPlayer(30, 2);
    LevelUpLayer* l = openLevelUp();
    ASSERT_TRUE(tapNode(l->getVideoItem()));
    EXPECT_EQ(video.shows, 1);
    const int before = cash();
    ASSERT_TRUE(tapNode(l->getOkItem()));  // paid single while the video still ran
    video.finish();
    EXPECT_FLOAT_EQ(l->getFactor(), 1.0f);
    EXPECT_EQ(bonusPieces(l), (std::vector<std::string>{"5", "", " Cashes"}));
    ASSERT_TRUE(tapNode(l->getOkItem()));
    EXPECT_EQ(cash() - before, 5 + 5);
}

}  // namespace
