// One round through every after-round screen with the real screens: the notice, the
// rewards, the new pieces, the new star, the level-up, then the next purchase panel.
#include <numeric>
#include <vector>

#include "engine/render/SpriteFrameCache.h"
#include "home/HaveANewStarRewardsLayer.h"
#include "home/HaveNewCollectLayer.h"
#include "home/LevelUpLayer.h"
#include "play/GameOverLayer.h"
#include "play/RewardsLayer.h"
#include "screens/play/FlowTestSupport.h"
#include "ui/ScaleSpriteMenuItem.h"

namespace {

class AfterRoundScreensTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("AllCollects.plist"));
    }
    template <class T>
    T* screen() {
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
    data()->addExp(data()->getNeededExpForLevel(2));
    game()->noMoreBingoes();
    toGameOver();

    ASSERT_TRUE(screen<GameOverLayer>());
    closeAfterRoundScreen();
    ASSERT_TRUE(screen<RewardsLayer>());
    const GameRewards round = flow_->getRewards();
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
    ASSERT_TRUE(star->getHeading());
    EXPECT_EQ(star->getHeading()->getString(), "SWITZERLAND IS OPENED");
    const CollectRewards price = city->getCollectRewards();
    const int cash = info()->getTotalCashs();
    ASSERT_TRUE(tapNode(star->getContinueItem()));
    ASSERT_TRUE(tapNode(star->getContinueItem()));
    EXPECT_EQ(info()->getTotalCashs(), cash + price.cash) << "paid once";
    EXPECT_EQ(city->getStarCount(), 1);
    EXPECT_FALSE(theme(2)->getIsLocked());
    ASSERT_TRUE(savedRecord());
    EXPECT_EQ(savedRecord()->getThemeByIndex(1)->getStarCount(), 1) << "saved before the flow goes on";
    step(0.3);

    LevelUpLayer* up = screen<LevelUpLayer>();
    ASSERT_TRUE(up);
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
    ASSERT_TRUE(tapNode(pieces->getContinueItem()));
    step(0.3);
    EXPECT_EQ(flow_->getAfterRoundScreen(), kNoAfterRoundScreen);
    ASSERT_TRUE(game());
    EXPECT_EQ(game()->getCurGameState(), GameReady);
}

}  // namespace
