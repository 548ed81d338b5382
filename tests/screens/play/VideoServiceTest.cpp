// The round rewards screen's video through the real video service and the desktop's house
// video network: a fifth more of the round when watched, nothing when closed early, and no
// video button once the day's round-over videos are used up.
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/GameData.h"
#include "data/UserInfo.h"
#include "play/RewardsLayer.h"
#include "screens/play/RoundScreenSupport.h"
#include "support/HouseVideoSupport.h"
#include "ui/DialogMenu.h"
#include "ui/ScaleSpriteMenuItem.h"
#include "ui/TarnConfig.h"
#include "ui/UniversalAttentionLayer.h"

namespace {

using Outcome = HouseVideoShell::Outcome;

class VideoServiceTest : public RoundScreenTest {
protected:
    // The base set-up comes first, since it creates the scene and the in-memory inventory that the
    // rewards and the video work on.
    void SetUp() override {
        RoundScreenTest::SetUp();
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("AllCollects.plist"));
        eng::Director::getInstance()->setDrawingEnabled(false);
        videos.install();
    }
    // Opens the dialog on a fixed reward in city 1 and waits 1.5 s so that it can be tapped. The
    // 150 coins are what the expected bonus is worked out from.
    RewardsLayer* openRewards() {
        GameRewards r;
        r.coins = 150;
        r.cash = 10;
        r.exp = 60;
        RewardsLayer* layer = RewardsLayer::create(r, false, data()->getThemeByIndex(1));
        layer->showTheDialog();
        step(1.5);
        return layer;
    }
    // Finds the question by type among the scene's direct children; null means that none is open.
    UniversalAttentionLayer* question() const {
        for (eng::Node* c : scene()->getChildren()) {
            if (auto* q = dynamic_cast<UniversalAttentionLayer*>(c)) return q;
        }
        return nullptr;
    }
    static int coins() { return DataManager::sharedDataManager()->getMyInfo()->getTotalCoins(); }

    HouseVideos videos;
};

TEST_F(VideoServiceTest, TheRewardsVideoPaysAFifthMoreOnlyWhenWatchedUnderTheDailyCap) {
    TarnConfig* settings = TarnConfig::sharedConfig();
    // Uses up all but one of the day's videos, so a single completed one reaches the cap.
    for (int i = 0; i < TarnConfig::kDailyVideoCap - 1; ++i) settings->onRoundOverVideoCompleted();
    // The order matters: the video closed early must not use up the last place, or the button
    // would be missing when the second pass asks for it.
    for (Outcome outcome : {Outcome::CloseEarly, Outcome::Complete}) {
        SCOPED_TRACE(outcome == Outcome::Complete ? "watched" : "closed early");
        videos.script(outcome);
        RewardsLayer* layer = openRewards();
        ASSERT_TRUE(layer->getVideoItem()->isVisible());
        const int coins0 = coins();
        ASSERT_TRUE(tapNode(layer->getVideoItem()));
        step(0.3);
        UniversalAttentionLayer* ask = question();
        ASSERT_NE(ask, nullptr);
        ASSERT_TRUE(tapNode(ask->getRightMenu()->getChildren().at(0)));
        HouseVideos::settle();
        EXPECT_TRUE(HouseVideos::gameRuns());
        const bool watched = outcome == Outcome::Complete;
        // A fifth of the 150 coins is 30.
        EXPECT_EQ(coins() - coins0, watched ? 30 : 0);
        EXPECT_EQ(layer->getVideoItem()->isVisible(), !watched);
        layer->closeLayer();
        // Gives the closed dialog time to leave before the next one opens.
        step(10);
    }
    // The cap less one from the loop above, plus the one watched; the video closed early added
    // nothing.
    EXPECT_EQ(settings->getRoundOverVideoCount(), TarnConfig::kDailyVideoCap);
    // The home videos are counted apart: this cap leaves them alone.
    EXPECT_TRUE(settings->homeVideoAllowCheck());
    RewardsLayer* layer = openRewards();
    EXPECT_FALSE(layer->getVideoItem()->isVisible());
}

}  // namespace
