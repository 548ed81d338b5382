/*
 * Runs the power-up store from opening to delivery: what the boxes show, how coins, real money and
 * videos pay for them, and what is left after a failure or a closing. The tests set balances,
 * discounts, offers and scripted store answers first, then tap cells or call the store, and
 * compare the live record with the saved one. A bought box is added to the record at once, while
 * the icon row catches up only when the delivery animation lands, so tests that read the row
 * afterwards step past the flight. The last test leaves the screen aside and checks the odds of
 * the draws.
 */
#include "shop/BuyPowerUpLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/PowerUpConfig.h"
#include "engine/core/Random.h"
#include "engine/text/LabelAtlas.h"
#include "platform/DesktopStoreInventory.h"
#include "screens/shop/ShopTestSupport.h"
#include "shop/BuyPowerUpAction.h"
#include "shop/PowerUpIcon.h"
#include "shop/PowerUpStoreIcons.h"
#include "shop/PowerupOfferBillBoard.h"
#include "shop/ShopLayer.h"
#include "shop/WhatsPowersLayer.h"
#include "ui/AlertLayer.h"
#include "ui/CustomLabel.h"
#include "ui/DialogTableView.h"
#include "ui/PromptLayer.h"

namespace {

using namespace shoptest;

class BuyPowerUpLayerTest : public ShopTest {
protected:
    BuyPowerUpLayer* openStore() { return open(BuyPowerUpLayer::create(), &opener); }
    // Scrolls the row to the table's left edge before asking for its cell, because a cell out of
    // view may not exist. The offset is the negative of the cell's x. The pointer is best used
    // before the table is scrolled again.
    eng::TableViewCell* box(BuyPowerUpLayer* store, unsigned row) {
        DialogTableView* table = store->getBoxTable();
        table->setContentOffset({-table->offsetFromIndex(row).x, 0});
        return table->cellAtIndex(row);
    }
    // A label that is missing and one that is merely invisible give the same answer, since the
    // player sees no difference.
    static std::string text(eng::TableViewCell* cell, int tag) {
        eng::Node* n = cell->getChildByTag(tag);
        return n && n->isVisible() ? textOf(n) : "<hidden>";
    }
    static bool visible(eng::TableViewCell* cell, int tag) {
        eng::Node* n = cell->getChildByTag(tag);
        return n && n->isVisible();
    }
    // Expects the tag to be present in the cell; unlike the two helpers above, it does not check
    // for null.
    static eng::Color3B colorOf(eng::TableViewCell* cell, int tag) { return cell->getChildByTag(tag)->getColor(); }
    // The icon row's count of a slot, as shown.
    std::string shownCount(BuyPowerUpLayer* store, int slot) {
        // Does not scroll: a slot out of view gives the off-screen text, so tests that need a far
        // slot must move the row first.
        DialogTableView* row = store->getIconTable();
        auto* icon = dynamic_cast<PowerUpIcon*>(row->cellAtIndex(static_cast<unsigned>(slot)));
        return icon ? textOf(icon->getCountLabel()) : "<off screen>";
    }
    // Reads the player's record, not the screen; during a delivery the two differ.
    int stockOf(int index) { return data()->getPUCountByKey(PowerUpConfig[index].key); }
    // Finishes the delivery animation on top, if any.
    void landEverything() { step(6.0); }

    Opener opener;
};

TEST_F(BuyPowerUpLayerTest, TheBoxesShowTheirPricesCountsAndBackings) {
    BuyPowerUpLayer* store = openStore();
    struct Row {
        std::string count;
        std::string price;
        bool realMoney;
    } rows[] = {
        {"<hidden>", "0.99", true}, {"x3", "500", false}, {"x5", "1250", false},
        {"x25", "5000", false},     {"x5", "4.99", true}, {"x20", "14.99", true},
    };
    for (unsigned r = 0; r < 6; ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        eng::TableViewCell* cell = box(store, r);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(text(cell, BuyPowerUpLayer::kCountTag), rows[r].count);
        EXPECT_EQ(text(cell, BuyPowerUpLayer::kPriceTag), rows[r].price);
        EXPECT_FALSE(visible(cell, BuyPowerUpLayer::kOldPriceTag));
        EXPECT_FALSE(visible(cell, BuyPowerUpLayer::kStrikeTag));
        EXPECT_FALSE(visible(cell, BuyPowerUpLayer::kVideoBadgeTag)) << "no video is ready";
        auto* hours = dynamic_cast<eng::LabelAtlas*>(cell->getChildByTag(BuyPowerUpLayer::kHoursTag));
        EXPECT_EQ(hours != nullptr, r == 0) << "only the daub alert shows its four hours";
        if (hours) {
            EXPECT_EQ(hours->getString(), "4");
        }
    }
    // The icon row holds the nine power-ups a box can hold, with the counts owned.
    EXPECT_EQ(shownCount(store, 0), std::to_string(stockOf(1)));
    // Slots are positions in the row and differ from power-up indexes: slot 0 holds index 1 and
    // slot 8 holds index 8.
    EXPECT_EQ(PowerUpStoreIcons::at(0).index, 1);
    EXPECT_EQ(PowerUpStoreIcons::at(8).index, 8);
    // Slot 0 is also the answer for a power-up that is not in the row, so a result of 0 does not
    // prove that it is there.
    EXPECT_EQ(PowerUpStoreIcons::slotOf(2), 0) << "coins never come from a box";
}

TEST_F(BuyPowerUpLayerTest, ADiscountedBoxShowsBothPricesAndIsSpentByTheBuy) {
    // The factor multiplies the price: 1250 x 0.8 = 1000, which 3000 coins cover.
    ProductPU::setFactor(2, 0.8);
    setCoins(3000);
    BuyPowerUpLayer* store = openStore();
    eng::TableViewCell* cell = box(store, 2);
    EXPECT_EQ(text(cell, BuyPowerUpLayer::kPriceTag), "1000");
    EXPECT_EQ(colorOf(cell, BuyPowerUpLayer::kPriceTag), (eng::Color3B{0, 255, 0}));
    EXPECT_EQ(text(cell, BuyPowerUpLayer::kOldPriceTag), "1250");
    EXPECT_TRUE(visible(cell, BuyPowerUpLayer::kStrikeTag));

    ASSERT_TRUE(tapCell(store->getBoxTable(), 2));
    UniversalAttentionLayer* ask = newest<UniversalAttentionLayer>();
    ASSERT_NE(ask, nullptr);
    EXPECT_TRUE(shows(ask, BuyPowerUpLayer::kBuyQuestion));
    const int before = data()->getTotalPUCount();
    ASSERT_TRUE(answer(true));
    ASSERT_TRUE(answer(true));  // pressed again while the question pops out: one box
    // 3000 less a single payment of 1000; a second purchase from the repeated press would show
    // both here and in the power-up count.
    EXPECT_EQ(coins(), 2000);
    EXPECT_EQ(data()->getTotalPUCount(), before + 5);
    EXPECT_EQ(savedRecord()->getTotalPUCount(), before + 5) << "the box is saved at once";
    EXPECT_DOUBLE_EQ(ProductPU::getFactor(2), 1.0);
    // The stored setting is checked as well as the value in memory, so a spent discount cannot
    // return at the next start.
    EXPECT_DOUBLE_EQ(eng::SettingsStore::getInstance().getDoubleForKey("BuyPowerUpLayer1Discount"), 1.0);
    landEverything();

    // The cell is fetched again because the purchase changes what the box shows.
    cell = box(store, 2);
    EXPECT_EQ(text(cell, BuyPowerUpLayer::kPriceTag), "1250");
    EXPECT_EQ(colorOf(cell, BuyPowerUpLayer::kPriceTag), (eng::Color3B{255, 255, 255}));
    EXPECT_FALSE(visible(cell, BuyPowerUpLayer::kOldPriceTag));
}

TEST_F(BuyPowerUpLayerTest, AVideoDiscountsACoinBoxOnceAndIsKeptAcrossARestart) {
    // Set before the store opens, so the boxes are built with a video on offer.
    video.ready = true;
    BuyPowerUpLayer* store = openStore();
    for (unsigned r = 0; r < 6; ++r) {
        // Rows 1 to 3 are the ones priced in coins; the real-money boxes 0, 4 and 5 get no badge.
        EXPECT_EQ(visible(box(store, r), BuyPowerUpLayer::kVideoBadgeTag), r >= 1 && r <= 3) << "row " << r;
    }
    ASSERT_TRUE(tapCell(store->getBoxTable(), 3));
    UniversalAttentionLayer* ask = newest<UniversalAttentionLayer>();
    ASSERT_NE(ask, nullptr);
    EXPECT_TRUE(shows(ask, BuyPowerUpLayer::kVideoQuestion));
    EXPECT_TRUE(shows(ask, "Watch"));
    EXPECT_TRUE(shows(ask, "Buy Now"));
    ASSERT_TRUE(answer(true));
    EXPECT_EQ(video.shows, 1);
    // The discount is granted when the video finishes, not when it starts: 5000 x 0.8 = 4000.
    video.finish();
    step(0.5);
    EXPECT_DOUBLE_EQ(ProductPU::getFactor(3), 0.8);
    eng::TableViewCell* cell = box(store, 3);
    EXPECT_EQ(text(cell, BuyPowerUpLayer::kPriceTag), "4000");
    EXPECT_FALSE(visible(cell, BuyPowerUpLayer::kVideoBadgeTag)) << "one discount at a time";

    // The discount must come back from storage after the restart, and only for the box it was
    // given to.
    restartGame();
    EXPECT_DOUBLE_EQ(ProductPU::getFactor(3), 0.8);
    EXPECT_DOUBLE_EQ(ProductPU::getFactor(1), 1.0);
}

TEST_F(BuyPowerUpLayerTest, TooFewCoinsOpenTheCoinsShopAndSpendTheDiscount) {
    ProductPU::setFactor(1, 0.8);
    // Box 1 costs 500 x 0.8 = 400 with its discount, so 350 coins fall short even of the reduced
    // price.
    setCoins(350);
    BuyPowerUpLayer* store = openStore();
    const int before = data()->getTotalPUCount();
    // Goes straight to the purchase, without the question that a tap on the cell would open.
    store->buyByIdx(1);
    step(0.5);
    ShopLayer* shop = newest<ShopLayer>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getCurType(), kShopCoins);
    EXPECT_EQ(shop->getDelegate(), &opener) << "the shop reports to the store's opener";
    EXPECT_EQ(coins(), 350);
    EXPECT_EQ(data()->getTotalPUCount(), before);
    // The discount is used up although nothing was bought, unlike when saving fails, where it is
    // kept.
    EXPECT_DOUBLE_EQ(ProductPU::getFactor(1), 1.0);
}

TEST_F(BuyPowerUpLayerTest, ACoinBoxWhosePowerUpsCannotBeSavedCostsNothing) {
    // The currencies stay writable; the record's folder goes away.
    std::filesystem::create_directories(dataDir() + "store");
    // The currencies move to a file in a folder of their own, so blocking the record's file leaves
    // them writable. This has to come before setCoins, or the balance would go to the inventory
    // being replaced.
    StoreInventory::setInstance(std::make_unique<DesktopStoreInventory>(dataDir() + "store/StoreInventory.json"));
    ProductPU::setFactor(3, 0.8);
    // Enough for the 4000 coins that the box costs at its discount, so the purchase can fail only
    // at the saving.
    setCoins(6000);
    BuyPowerUpLayer* store = openStore();
    const int before = data()->getTotalPUCount();
    const std::string save = GameData::getGameSavingFilePath();
    // Saving works up to this point, which shows that the failure below comes from the blocked
    // path.
    ASSERT_TRUE(DataManager::sharedDataManager()->saveDatas());
    std::filesystem::remove(save);
    std::filesystem::create_directories(save);  // a folder where the file should be: no save can land

    store->buyByIdx(3);
    step(0.5);
    // Coins, power-ups and discount all stay as they were; the player gets a message and no
    // delivery animation starts.
    EXPECT_EQ(coins(), 6000);
    EXPECT_EQ(data()->getTotalPUCount(), before);
    EXPECT_DOUBLE_EQ(ProductPU::getFactor(3), 0.8) << "the discount waits for a buy that works";
    PromptLayer* prompt = newest<PromptLayer>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(shows(prompt, BuyPowerUpLayer::kCoinsNotSavedText));
    EXPECT_TRUE(childrenOf<BuyPowerUpAction>().empty());
}

TEST_F(BuyPowerUpLayerTest, ARealMoneyBoxFliesIntoTheRowAndIsCountedInAsItLands) {
    BuyPowerUpLayer* store = openStore();
    std::map<int, int> before;
    for (int k = 1; k <= kPowerUpCount; ++k) before[k] = stockOf(k);
    testStore().scriptAnswers({Answer::Complete});
    // A fixed seed makes the split between the two kinds the same on each run; the checks
    // themselves accept any split of five.
    eng::seedRandom(11);
    ASSERT_TRUE(tapCell(store->getBoxTable(), 4));
    // Box 4 holds instant wins and super chargers only.
    const int wins = stockOf(9) - before[9], chargers = stockOf(11) - before[11];
    EXPECT_EQ(wins + chargers, 5);
    EXPECT_EQ(savedRecord()->getTotalPUCount(), data()->getTotalPUCount());
    // Holds a reference, so the animation can still be asked about after the store has removed it.
    eng::RefPtr<BuyPowerUpAction> flight(newest<BuyPowerUpAction>());
    ASSERT_TRUE(flight);
    // The opener hears of the purchase as soon as it is recorded, and at least once more by the
    // time the flight is over.
    EXPECT_EQ(opener.changes(), 1u);
    // Until they land, the row shows what the player had.
    store->getIconTable()->setContentOffset({-store->getIconTable()->offsetFromIndex(5).x, 0});
    // Even a refresh during the flight must keep the old count, although the record already holds
    // the new one.
    store->update();
    EXPECT_EQ(shownCount(store, 5), std::to_string(before[11]));
    landEverything();
    EXPECT_EQ(shownCount(store, 5), std::to_string(stockOf(11)));
    EXPECT_EQ(shownCount(store, 6), std::to_string(stockOf(9)));
    EXPECT_FALSE(onScreen(flight.get())) << "the store closes the animation at its end";
    EXPECT_GE(opener.changes(), 2u);
    // With the goods saved, no purchase may stay pending, or it could be delivered a second time.
    EXPECT_TRUE(StoreInventory::getInstance().getPendingPurchases().empty());
}

TEST_F(BuyPowerUpLayerTest, TheDaubAlertTwiceExtendsEightHoursAndThanksEachTime) {
    BuyPowerUpLayer* store = openStore();
    for (int i = 1; i <= 2; ++i) {
        testStore().scriptAnswers({Answer::Complete});
        ASSERT_TRUE(tapCell(store->getBoxTable(), 0));
        // Each purchase adds 14400 s, four hours, to the time already bought: the second ends at
        // noon plus 28800 s, not four hours from now again.
        EXPECT_EQ(data()->getdaubRemindExpire(), kNoon + i * 14400);
        AlertLayer* thanks = newest<AlertLayer>();
        ASSERT_NE(thanks, nullptr);
        EXPECT_EQ(thanks->getType(), kAlertPurchaseSucceeded);
        EXPECT_TRUE(childrenOf<BuyPowerUpAction>().empty());
        // The first message is closed so that the second tap reaches the table and the next search
        // finds a new message.
        thanks->closeLayer();
        step(0.5);
    }
    EXPECT_EQ(savedRecord()->getdaubRemindExpire(), kNoon + 28800);
}

TEST_F(BuyPowerUpLayerTest, ThePowerUpOfferNarrowsTheBoxesAndComesAndGoes) {
    setOffer(OfferService::kPowerUpOffer);
    BuyPowerUpLayer* store = openStore();
    DialogTableView* boxes = store->getBoxTable();
    auto* board =
        dynamic_cast<PowerupOfferBillBoard*>(store->getBackGround()->getChildByTag(BuyPowerUpLayer::kBillBoardTag));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getPosition(), eng::Vec2(12, 86));
    // The billboard takes the left side: the table's x goes from 12 to 135 and its width from 380
    // to 260.
    EXPECT_EQ(boxes->getPosition(), eng::Vec2(135, 84));
    EXPECT_FLOAT_EQ(boxes->getViewSize().width, 260);
    for (const char* shown : {"4.99", "+8H", "+10"}) EXPECT_TRUE(shows(board, shown)) << shown;
    EXPECT_TRUE(store->getOfferBadge()->isVisible());

    setOffer(OfferService::kCoinOffer);
    // The open store must react to the change itself: the billboard goes, and the table gets back
    // its full width and place.
    store->onOfferChanged();
    EXPECT_EQ(store->getBackGround()->getChildByTag(BuyPowerUpLayer::kBillBoardTag), nullptr);
    EXPECT_EQ(boxes->getPosition(), eng::Vec2(12, 84));
    EXPECT_FLOAT_EQ(boxes->getViewSize().width, 380);
    EXPECT_FALSE(store->getOfferBadge()->isVisible());
}

TEST_F(BuyPowerUpLayerTest, ABoxPressedWhileTheStoreClosesIsNotBought) {
    BuyPowerUpLayer* store = openStore();
    // With this answer a purchase that had started would still be open, so the check below would
    // catch it.
    testStore().scriptAnswers({Answer::Later});
    const int owned = data()->getTotalPUCount();
    // No time is stepped after this call, so the boxes are still there to be tapped while the
    // store is closing.
    store->closeLayer();
    // One real-money box and one coin box, because they start differently: the first would open a
    // purchase, the second a question.
    ASSERT_TRUE(tapCell(store->getBoxTable(), 4));
    ASSERT_TRUE(tapCell(store->getBoxTable(), 1));
    EXPECT_FALSE(testStore().isPurchaseOpen());
    EXPECT_EQ(data()->getTotalPUCount(), owned);
    EXPECT_EQ(newest<UniversalAttentionLayer>(), nullptr);
}

TEST_F(BuyPowerUpLayerTest, TouchingAnIconOpensTheHelp) {
    BuyPowerUpLayer* store = openStore();
    ASSERT_TRUE(tapCell(store->getIconTable(), 2));
    step(0.3);
    EXPECT_NE(newest<WhatsPowersLayer>(), nullptr);
}

// Chi-square with the degrees of freedom of each box (categories - 1), at p = 0.001.
TEST_F(BuyPowerUpLayerTest, BoxesFollowTheirOddsOverManyDraws) {
    struct Box {
        int product;
        std::map<int, int> weights;  // power-up index to weight; every other index weighs 0
        double bound;
    } boxes[] = {
        {1, {{1, 5}, {3, 5}, {5, 5}, {6, 1}, {10, 1}}, 18.47},
        {2, {{1, 25}, {3, 25}, {5, 25}, {6, 5}, {9, 1}, {10, 5}, {11, 5}}, 22.46},
        {3, {{1, 10}, {3, 10}, {5, 10}, {6, 2}, {9, 1}, {10, 2}, {11, 2}}, 22.46},
        {4, {{9, 2}, {11, 5}}, 10.83},
        {5, {{7, 5}, {8, 2}, {9, 20}, {11, 50}}, 16.27},
    };
    // The fixed seed makes the result repeatable, so a box whose odds are right cannot fail now
    // and then by chance.
    eng::seedRandom(20240612);
    for (const Box& b : boxes) {
        SCOPED_TRACE("box " + std::to_string(b.product));
        GameData::PowerUpCounts total{};
        int drawn = 0;
        // Counts power-ups, not boxes, as a box holds several; the total may pass 20000 by part of
        // the last box, so the sums below use the actual number.
        while (drawn < 20000) {
            GameData::PowerUpCounts counts = data()->buyPU(b.product);
            for (size_t k = 0; k < counts.size(); ++k) {
                total[k] += counts[k];
                drawn += counts[k];
            }
        }
        int weightSum = 0;
        for (const auto& [k, w] : b.weights) weightSum += w;
        double chi = 0;
        for (size_t k = 0; k < total.size(); ++k) {
            auto it = b.weights.find(static_cast<int>(k));
            if (it == b.weights.end()) {
                // A kind without weight must never appear. It is left out of the sum, where its
                // expected count of zero would be a divisor.
                EXPECT_EQ(total[k], 0) << "index " << k << " has no weight in this box";
                continue;
            }
            // The kind's share of all draws: in box 4 the weights are 2 and 5, so 20000 draws
            // should give about 5714 instant wins and 14286 super chargers.
            const double expected = static_cast<double>(drawn) * it->second / weightSum;
            chi += (total[k] - expected) * (total[k] - expected) / expected;
        }
        EXPECT_LT(chi, b.bound);
    }
}

}  // namespace
