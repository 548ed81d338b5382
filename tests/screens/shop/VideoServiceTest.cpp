// The shop's two videos through the real video service and the desktop's house video
// network: the free cash and coins under the day's cap, and the power-up store's discount.
#include <gtest/gtest.h>

#include <string>

#include "screens/shop/ShopTestSupport.h"
#include "shop/BuyPowerUpLayer.h"
#include "shop/ProductPU.h"
#include "shop/ShopLayer.h"
#include "support/HouseVideoSupport.h"
#include "ui/AlertLayer.h"
#include "ui/CustomLabel.h"
#include "ui/DialogTableView.h"

namespace {

using namespace shoptest;
using Outcome = HouseVideoShell::Outcome;

class VideoServiceTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        eng::Director::getInstance()->setDrawingEnabled(false);
        videos.install();
    }
    HouseVideos videos;
    Opener opener;
};

TEST_F(VideoServiceTest, TheFreeVideoPaysOnlyWhenWatchedAndStopsAtTheDailyCap) {
    TarnConfig* settings = TarnConfig::sharedConfig();
    // Stops one short of the cap, leaving room for a single counted video. The early close
    // therefore has to go first and leave the count alone, or the watched one would already meet
    // the cap.
    for (int i = 0; i < TarnConfig::kDailyVideoCap - 1; ++i) settings->onHomeVideoCompleted();
    ShopLayer* shop = open(ShopLayer::create(kShopCoins), &opener);
    for (Outcome outcome : {Outcome::CloseEarly, Outcome::Complete}) {
        SCOPED_TRACE(outcome == Outcome::Complete ? "watched" : "closed early");
        videos.script(outcome);
        // Read again on each pass, so the differences below belong to this video alone.
        const int coins0 = coins(), cash0 = cash();
        ASSERT_TRUE(tapNode(shop->getFreeVideoItem()));
        ASSERT_TRUE(answer(true));
        HouseVideos::settle();
        EXPECT_TRUE(HouseVideos::gameRuns());
        const bool watched = outcome == Outcome::Complete;
        EXPECT_EQ(coins() - coins0, watched ? 500 : 0);
        EXPECT_EQ(cash() - cash0, watched ? 1 : 0);
        // The shop stays open through both passes, so its label has to follow the balance without
        // being rebuilt.
        EXPECT_EQ(textOf(shop->getCoinsLabel()), std::to_string(coins()));
        step(10);
    }
    // Cap - 1 videos from the loop plus the watched one make exactly the cap; the early close
    // added none. The next tap must therefore bring up the alert.
    EXPECT_EQ(settings->getHomeVideoCount(), TarnConfig::kDailyVideoCap);
    ASSERT_TRUE(tapNode(shop->getFreeVideoItem()));
    AlertLayer* alert = newest<AlertLayer>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getType(), kAlertTooManyVideos);
}

TEST_F(VideoServiceTest, TheStoresDiscountComesOnlyWithAWatchedVideo) {
    // The early close goes first, while no watched video has yet changed the factor: 1.0 is the
    // full price and 0.8 is a fifth off.
    for (Outcome outcome : {Outcome::CloseEarly, Outcome::Complete}) {
        SCOPED_TRACE(outcome == Outcome::Complete ? "watched" : "closed early");
        videos.script(outcome);
        BuyPowerUpLayer* store = open(BuyPowerUpLayer::create(), &opener);
        ASSERT_TRUE(tapCell(store->getBoxTable(), 2));
        ASSERT_TRUE(answer(true));
        HouseVideos::settle();
        EXPECT_TRUE(HouseVideos::gameRuns());
        EXPECT_DOUBLE_EQ(ProductPU::getFactor(2), outcome == Outcome::Complete ? 0.8 : 1.0);
        // The store is closed on each pass, and the next pass opens a new one.
        store->closeLayer();
        step(10);
    }
}

}  // namespace
