// One round through every after-round screen with the real screens: the notice, the
// rewards, the new pieces, the new star, the level-up, then the next purchase panel.
#include <functional>
#include <numeric>
#include <vector>

#include "engine/render/SpriteFrameCache.h"
#include "home/HaveANewStarRewardsLayer.h"
#include "home/HaveNewCollectLayer.h"
#include "home/LevelUpLayer.h"
#include "play/GameOverLayer.h"
#include "play/RewardsLayer.h"
#include "screens/play/FlowTestSupport.h"
#include "ui/InputGuard.h"
#include "ui/ScaleSpriteMenuItem.h"

namespace {

// The flow owns the current after-round dialog, and these tests walk it by asking screen() for the
// type expected next, pressing its button and stepping time until the flow has moved on. The
// sprite frames are loaded up front, and a failed load stops the set-up.
class AfterRoundScreensTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("AllCollects.plist"));
    }
    template <class T>
    T* screen() {
        // The result is null when there is no flow, no dialog, or a dialog of another type, so a
        // single ASSERT_TRUE on it checks both that a screen is up and that it is the right one.
        return dynamic_cast<T*>(flow_ ? flow_->getAfterRoundDialog() : nullptr);
    }
};

TEST_F(AfterRoundScreensTest, ARoundThatCompletesTheCollectionAndALevelShowsEveryScreenInTurn) {
    start();
    GameTheme* city = theme(1);
    ASSERT_TRUE(buy(1));
    passCountdown();
    ASSERT_TRUE(daubOne(card(0), 3));  // a collection marker
    // The rest of the collection was held before the round.
    for (int id = 0; id < 12; ++id) city->addACollect(id);
    // The experience is added while the round is still running, so the level-up is already due
    // when the round ends and its screen takes its turn after the pieces and the star.
    data()->addExp(data()->getNeededExpForLevel(2));
    game()->noMoreBingoes();
    toGameOver();

    ASSERT_TRUE(screen<GameOverLayer>());
    closeAfterRoundScreen();
    ASSERT_TRUE(screen<RewardsLayer>());
    // Copied while the rewards screen is up, because the numbers are needed on the next screen,
    // after this one has closed.
    const GameRewards round = flow_->getRewards();
    // The entries are counts for each piece, so their sum is the number of pieces found. The
    // marker daubed above guarantees at least one, and the next screen must announce and fly
    // exactly as many.
    const int found = std::accumulate(std::begin(round.collects), std::end(round.collects), 0);
    ASSERT_GE(found, 1);
    closeAfterRoundScreen();

    HaveNewCollectLayer* pieces = screen<HaveNewCollectLayer>();
    ASSERT_TRUE(pieces);
    EXPECT_EQ(pieces->getCurTheme(), city);
    EXPECT_EQ(pieces->getNewCount(), found);
    EXPECT_EQ(pieces->getFlyingPieces().size(), static_cast<size_t>(found));
    step(3.0);
    ASSERT_TRUE(tapNode(pieces->getContinueItem()));
    step(0.3);

    HaveANewStarRewardsLayer* star = screen<HaveANewStarRewardsLayer>();
    ASSERT_TRUE(star);
    // A new screen ignores taps until this time has passed; without the step the Continue taps
    // below would do nothing.
    step(InputGuard::kHoldSeconds);
    ASSERT_TRUE(star->getHeading());
    EXPECT_EQ(star->getHeading()->getString(), "SWITZERLAND IS OPENED");
    const CollectRewards price = city->getCollectRewards();
    const int cash = info()->getTotalCashs();
    // Two taps with no time between them: the second still reaches the button while the screen is
    // on its way out, and the reward must not be paid again.
    ASSERT_TRUE(tapNode(star->getContinueItem()));
    ASSERT_TRUE(tapNode(star->getContinueItem()));
    EXPECT_EQ(info()->getTotalCashs(), cash + price.cash) << "paid once";
    EXPECT_EQ(city->getStarCount(), 1);
    EXPECT_FALSE(theme(2)->getIsLocked());
    // No time has passed since the tap, so the record found here was saved by the tap itself and
    // not by a later step of the flow.
    ASSERT_TRUE(savedRecord());
    EXPECT_EQ(savedRecord()->getThemeByIndex(1)->getStarCount(), 1) << "saved before the flow goes on";
    step(0.3);

    LevelUpLayer* up = screen<LevelUpLayer>();
    ASSERT_TRUE(up);
    step(InputGuard::kHoldSeconds);
    // The round's own experience may add to what was given, so the number of levels due is not
    // fixed. OK is tapped until the screen closes, and only a rise in level is checked.
    const int level = data()->getCurLevel();
    while (screen<LevelUpLayer>() == up && !up->isClosing()) ASSERT_TRUE(tapNode(up->getOkItem()));
    EXPECT_GT(data()->getCurLevel(), level);
    step(0.3);

    EXPECT_EQ(flow_->getAfterRoundScreen(), kNoAfterRoundScreen);
    ASSERT_TRUE(game());
    EXPECT_EQ(game()->getCurGameState(), GameReady);
    EXPECT_TRUE(game()->getBuyCardLayer());
    EXPECT_EQ(dialogsOnScene(), 0);
}

TEST_F(AfterRoundScreensTest, StrayTapsAndHeldKeysCannotSkipTheScreensAfterARound) {
    start();
    ASSERT_TRUE(buy(1));
    passCountdown();
    game()->noMoreBingoes();
    toGameOver();

    struct Screen {
        const char* name;
        // A function rather than a pointer, because the rewards screen does not exist yet when the
        // table is built; each button is looked up when its turn comes.
        std::function<eng::MenuItem*()> button;
    } screens[] = {
        {"round over", [this] { return screen<GameOverLayer>() ? screen<GameOverLayer>()->getOkItem() : nullptr; }},
        {"rewards", [this] { return screen<RewardsLayer>() ? screen<RewardsLayer>()->getContinueItem() : nullptr; }},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        DialogLayer* shown = flow_->getAfterRoundDialog();
        eng::MenuItem* button = s.button();
        ASSERT_TRUE(button);
        // The finger and the Space key of the round's last moments.
        tapNode(button);
        pressKey(eng::KeyCode::Space);
        pressKey(eng::KeyCode::Enter);
        // Well inside the hold, so the tap and both keys must have been refused: same dialog, not
        // closing, button dimmed.
        step(0.1);
        EXPECT_EQ(flow_->getAfterRoundDialog(), shown);
        EXPECT_FALSE(shown->isClosing());
        EXPECT_EQ(button->getColor(), InputGuard::kDimmed) << "it shows it took nothing";
        step(InputGuard::kHoldSeconds);
        EXPECT_EQ(button->getColor(), (eng::Color3B{255, 255, 255}));
        // A key held down since the round repeats nothing into the screen.
        app().keyDown(eng::KeyCode::Enter, true);
        app().keyUp(eng::KeyCode::Enter);
        step(0.1);
        // The hold is over by now, so it is the repeat mark on the key press, not the guard, that
        // must keep the dialog open.
        EXPECT_FALSE(shown->isClosing());
        // A fresh tap on the same button closes the dialog, which proves that the refusals above
        // were not due to a dead button.
        ASSERT_TRUE(tapNode(button));
        EXPECT_TRUE(shown->isClosing());
        step(0.3);
    }
    EXPECT_NE(flow_->getAfterRoundScreen(), kRoundOverScreen);
}

// The same marker as in the first test, but with no pieces held beforehand and no added
// experience, so neither the star nor the level-up screen comes between the pieces and the next
// purchase panel.
TEST_F(AfterRoundScreensTest, PiecesWithoutACompleteCollectionGoStraightOnToTheNextRound) {
    start();
    ASSERT_TRUE(buy(1));
    passCountdown();
    ASSERT_TRUE(daubOne(card(0), 3));
    game()->noMoreBingoes();
    toGameOver();
    closeAfterRoundScreen();
    closeAfterRoundScreen();
    HaveNewCollectLayer* pieces = screen<HaveNewCollectLayer>();
    ASSERT_TRUE(pieces);
    step(InputGuard::kHoldSeconds);
    ASSERT_TRUE(tapNode(pieces->getContinueItem()));
    step(0.3);
    EXPECT_EQ(flow_->getAfterRoundScreen(), kNoAfterRoundScreen);
    ASSERT_TRUE(game());
    EXPECT_EQ(game()->getCurGameState(), GameReady);
}

}  // namespace
