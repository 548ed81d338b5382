/*
 * Checks what becomes of a purchase after the store reports it. Purchases enter either straight
 * through StoreEventHandler::onMarketPurchase or through IosUtility::buyItem with an answer queued
 * on the test store. The tests then compare three places: the record in memory, the record as
 * saved, and the inventory's pending list. A purchase leaves the pending list when its goods have
 * been kept; otherwise it waits there, and installing the handler again delivers it. The purchase
 * id held in the record is what stops a second payment for the same purchase.
 */
#include "shop/StoreEventHandler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/DesktopStoreInventory.h"
#include "platform/IosUtility.h"
#include "platform/MemoryStoreInventory.h"
#include "screens/shop/ShopTestSupport.h"
#include "shop/BuyPowerUpAction.h"
#include "shop/BuyPowerUpLayer.h"
#include "shop/PowerUpDelivery.h"
#include "shop/ShopLayer.h"
#include "ui/CustomLabel.h"
#include "ui/DialogTableView.h"
#include "ui/HudRefresh.h"
#include "ui/PromptLayer.h"

namespace {

using namespace shoptest;

// An inventory whose first `failures` attempts to forget a purchase cannot be stored, as
// when the game stops between keeping the goods and telling the store.
class ForgetfulInventory : public MemoryStoreInventory {
public:
    int failures = 0;
    // A refused call returns before the base class is reached, so the purchase stays pending. The
    // count drops each time: with failures = 1 the first call returns false and the second really
    // finishes the purchase.
    bool finishPurchase(const std::string& id) override {
        if (failures > 0) {
            --failures;
            return false;
        }
        return MemoryStoreInventory::finishPurchase(id);
    }
};

class StoreEventHandlerTest : public ShopTest {
protected:
    int total() { return data()->getTotalPUCount(); }
    int savedTotal() { return savedRecord()->getTotalPUCount(); }
    void buy(const std::string& item, Answer a = Answer::Complete) {
        // The answer has to be queued before buyItem, because the purchase is answered inside that
        // call; tests read the totals right after buy().
        testStore().scriptAnswers({a});
        IosUtility::buyItem(item);
    }
    // The record's folder is replaced by something no save can be written to.
    void breakTheSave() {
        ASSERT_TRUE(DataManager::sharedDataManager()->saveDatas());
        const std::string save = GameData::getGameSavingFilePath();
        std::filesystem::remove(save);
        // A directory standing under the save's own file name makes writing a file to that path
        // fail.
        std::filesystem::create_directories(save);
    }
    // Takes the directory away so that the path is free for a file again. The record that
    // breakTheSave removed is not put back.
    void mendTheSave() { std::filesystem::remove_all(GameData::getGameSavingFilePath()); }
    // Moves the inventory to a file in its own folder, so that breaking the record's path does not
    // stop purchases from being stored as pending. Call it before breakTheSave and before the
    // handler is installed for the test.
    void keepInventoryApart() {
        std::filesystem::create_directories(dataDir() + "store");
        StoreInventory::setInstance(std::make_unique<DesktopStoreInventory>(dataDir() + "store/StoreInventory.json"));
    }
};

// Both dialogs stay open through the loop, so each product has its own screen to go to and the HUD
// should stay untouched. The route column selects which of the checks expects a change; the others
// must then see none.
TEST_F(StoreEventHandlerTest, EveryProductGoesWhereItsIdSays) {
    std::vector<std::string> toController;
    OfferService::Hooks hooks;
    // Answers true, as a controller that took the offer would. The collected ids show which
    // products came this way.
    hooks.onPurchaseComplete = [&](const std::string& id, const std::string&) {
        toController.push_back(id);
        return true;
    };
    OfferService::get().setHooks(hooks);
    int hud = 0;
    HudRefresh::setHook([&] { ++hud; });
    Opener opener;
    BuyPowerUpLayer* store = open(BuyPowerUpLayer::create(), &opener);
    ShopLayer* shop = open(ShopLayer::create(kShopCoins), &opener);
    struct Case {
        const char* id;
        const char* route;  // controller, box4, box5, daub, shop, hud
    } cases[] = {
        {"com.brightrun.pelora.powerupoffer200", "controller"},
        {"com.brightrun.pelora.cashoffer200", "controller"},
        {"com.brightrun.pelora.coinoffer200", "controller"},
        {"com.brightrun.pelora.powerup5", "box5"},
        {"com.brightrun.pelora.powerup4", "box4"},
        {"com.brightrun.pelora.powerup9", "box4"},
        {"com.brightrun.pelora.daubalert", "daub"},
        {"com.brightrun.pelora.coins3", "shop"},
        {"tapjoyfree_77", "shop"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Counts build up from case to case, so each check compares with a snapshot taken just
        // before its own purchase.
        const size_t heard = toController.size();
        const int stock = total();
        const int expiry = data()->getdaubRemindExpire();
        const size_t changes = opener.changes();
        // Every case gets a fresh purchase id, p1 to p9. A repeated id would count as already
        // delivered and add nothing to the stock.
        EXPECT_TRUE(StoreEventHandler::get().onMarketPurchase(c.id, "p" + std::to_string(++n)));
        const std::string route = c.route;
        EXPECT_EQ(toController.size() - heard, route == "controller" ? 1u : 0u);
        // powerup5 adds 20, while powerup4 and powerup9 both take the box4 route and add 5.
        // Products on the other routes must leave the stock alone.
        EXPECT_EQ(total() - stock, route == "box5" ? 20 : route == "box4" ? 5 : 0);
        EXPECT_EQ(data()->getdaubRemindExpire() > expiry, route == "daub");
        if (route == "shop") {
            EXPECT_EQ(opener.changes(), changes + 1);
        }
        step(5.0);  // any delivery lands
        EXPECT_TRUE(onScreen(store));
        EXPECT_TRUE(onScreen(shop));
    }
    EXPECT_EQ(hud, 0) << "with a shop on screen the shop refreshes, not the HUD";

    // With no shop or store on screen, the HUD is what is left to refresh.
    closeEveryDialog();
    EXPECT_TRUE(StoreEventHandler::get().onMarketPurchase("tapjoyfree_78", "p99"));
    EXPECT_EQ(hud, 1);
}

// Each product is bought with no dialog open, so the goods have to go straight into the record and
// be saved there before the purchase leaves the pending list.
TEST_F(StoreEventHandlerTest, APowerUpProductWithNoStoreOnScreenStillReachesTheStock) {
    struct Case {
        const char* item;
        int powerUps;
        int hours;
    } cases[] = {{"powerup4", 5, 0}, {"powerup5", 20, 0}, {"daubalert", 0, 4}};
    int hud = 0;
    HudRefresh::setHook([&] { ++hud; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const int before = total();
        const int expiry = data()->getdaubRemindExpire();
        buy(c.item);
        EXPECT_EQ(total(), before + c.powerUps);
        EXPECT_EQ(savedTotal(), before + c.powerUps);
        if (c.hours) {
            // The hours run from the later of the old expiry and the present clock. With no alert
            // running (expiry 0) at kNoon, daubalert gives kNoon + 4 * 3600 = kNoon + 14400.
            EXPECT_EQ(data()->getdaubRemindExpire(), std::max<int64_t>(expiry, kNoon) + c.hours * 3600);
        }
        EXPECT_TRUE(childrenOf<BuyPowerUpAction>().empty()) << "no store, no animation";
        EXPECT_TRUE(StoreInventory::getInstance().getPendingPurchases().empty());
    }
    // One refresh for each of the three purchases.
    EXPECT_EQ(hud, 3);
}

// The round flow removes every dialog at the end of a round, the power-up store with it,
// while the store's answer is still to come.
TEST_F(StoreEventHandlerTest, ABoxInFlightWhenTheRoundClosesEveryDialogIsDelivered) {
    Opener meter;
    BuyPowerUpLayer* store = open(BuyPowerUpLayer::create(), &meter);
    // Answer::Later keeps the purchase open after the tap, which leaves room to remove the dialogs
    // before the answer comes.
    testStore().scriptAnswers({Answer::Later});
    ASSERT_TRUE(tapCell(store->getBoxTable(), 5));
    ASSERT_TRUE(testStore().isPurchaseOpen());
    closeEveryDialog();
    step(0.5);
    // The static pointer has to be cleared by now, or the late answer would be sent to a layer
    // that is gone.
    EXPECT_EQ(BuyPowerUpLayer::currentBuyPowerUpLayer, nullptr);
    const int before = total();
    testStore().answerOpenPurchase(Answer::Complete);
    EXPECT_EQ(total(), before + 20);
    EXPECT_EQ(savedTotal(), before + 20);
    EXPECT_TRUE(childrenOf<BuyPowerUpAction>().empty());
    // A restart goes through the pending purchases again, so a box left pending by mistake would
    // show up as a second 20.
    restartGame();
    EXPECT_EQ(total(), before + 20) << "delivered once";
}

TEST_F(StoreEventHandlerTest, APurchaseCompletedWhileTheGameClosesIsDeliveredOnceAtTheNextStart) {
    const int before = total();
    // With no handler installed nobody takes the purchases, so both stay in the inventory's
    // pending list.
    StoreEventHandler::uninstall();  // the game is closing
    buy("powerup5");
    buy("coins1");
    EXPECT_EQ(total(), before);
    EXPECT_EQ(StoreInventory::getInstance().getPendingPurchases().size(), 2u);
    // Read after the purchases on purpose: the coins of coins1 are added when the purchase is
    // recorded, not when the handler delivers it, so the restart must not change this number.
    const int coinsRecorded = coins();

    restartGame();
    EXPECT_EQ(total(), before + 20);
    EXPECT_EQ(savedTotal(), before + 20);
    EXPECT_EQ(coins(), coinsRecorded) << "the pack was credited with its record, once";
    EXPECT_TRUE(StoreInventory::getInstance().getPendingPurchases().empty());
    // The second start finds nothing pending. The stock must hold still, and the list of delivered
    // ids must be empty too, so it does not grow for ever.
    restartGame();
    EXPECT_EQ(total(), before + 20);
    EXPECT_TRUE(data()->getDeliveredPurchases().empty()) << "the record lets go of what the store let go of";
}

// Covers the gap between saving the goods and finishing the purchase. The first finish is refused,
// which leaves the purchase both delivered and pending; the next install must settle that without
// paying twice.
TEST_F(StoreEventHandlerTest, GoodsKeptBeforeTheStoreHeardOfItAreNotPaidAgain) {
    auto inventory = std::make_unique<ForgetfulInventory>();
    // The inventory is handed over by std::move below, so this plain pointer is the test's way to
    // reach it afterwards. It stays valid because the instance is not replaced again before the
    // checks.
    ForgetfulInventory* raw = inventory.get();
    raw->failures = 1;
    StoreInventory::setInstance(std::move(inventory));
    StoreEventHandler::install();
    const int before = total();
    buy("powerup4");
    EXPECT_EQ(total(), before + 5);
    ASSERT_EQ(raw->getPendingPurchases().size(), 1u) << "the store did not hear that it was kept";
    const std::string id = raw->getPendingPurchases()[0].purchaseId;
    EXPECT_TRUE(savedRecord()->hasDeliveredPurchase(id));

    // The next start: the store delivers it again, the record knows it.
    DataManager::purgeForTests();
    StoreService::resetForTests();
    // The same inventory is still in place with its pending purchase, and failures is now 0. The
    // record knows the id, so the handler adds nothing and this time the finish succeeds.
    StoreEventHandler::install();
    EXPECT_EQ(total(), before + 5);
    EXPECT_TRUE(raw->getPendingPurchases().empty());
    // Once the store has let the purchase go, the id has no more use and leaves the record.
    EXPECT_FALSE(data()->hasDeliveredPurchase(id));
}

TEST_F(StoreEventHandlerTest, APurchaseThatCannotBeSavedIsNotCreditedAndSaysSo) {
    keepInventoryApart();
    StoreEventHandler::install();
    const int before = total();
    breakTheSave();
    buy("powerup5");
    // The stock in memory must not show the 20 either, or the player could spend goods that the
    // next start would not find.
    EXPECT_EQ(total(), before);
    PromptLayer* prompt = newest<PromptLayer>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(shows(prompt, PowerUpDelivery::kNotSavedText));
    EXPECT_EQ(StoreInventory::getInstance().getPendingPurchases().size(), 1u) << "kept for the next start";

    mendTheSave();
    closeEveryDialog();
    // Drops the record and the store service but keeps the inventory, whose pending purchase is
    // then delivered to a record that can be saved again.
    DataManager::purgeForTests();
    StoreService::resetForTests();
    StoreEventHandler::install();
    EXPECT_EQ(total(), before + 20);
    EXPECT_EQ(savedTotal(), before + 20);
    EXPECT_TRUE(StoreInventory::getInstance().getPendingPurchases().empty());
}

TEST_F(StoreEventHandlerTest, CancelledAndFailedPurchasesChangeNothing) {
    const int before = total();
    const int coinsBefore = coins();
    // Two answers for four items make eight purchases, covering a box, a coin pack, the daub alert
    // and an offer.
    for (Answer a : {Answer::Cancel, Answer::Fail}) {
        for (const char* item : {"powerup5", "coins6", "daubalert", "powerupoffer200"}) {
            buy(item, a);
            EXPECT_EQ(total(), before) << item;
            EXPECT_EQ(coins(), coinsBefore) << item;
            EXPECT_EQ(data()->getdaubRemindExpire(), 0) << item;
        }
    }
    EXPECT_TRUE(StoreInventory::getInstance().getPendingPurchases().empty());
}

TEST_F(StoreEventHandlerTest, AnOfferWaitsWithTheStoreUntilSomeoneCreditsIt) {
    ShopLayer* shop = open(ShopLayer::create(kShopCash));
    const int cashBefore = cash();
    buy("cashoffer200");
    // The cash arrives although no controller is set, yet the purchase stays pending until a
    // controller accepts the offer.
    EXPECT_EQ(cash(), cashBefore + 40) << "the store credits the offer's cash";
    EXPECT_EQ(textOf(shop->getCashLabel()), std::to_string(cashBefore + 40));
    EXPECT_TRUE(logContains("no controller credits com.brightrun.pelora.cashoffer200"));
    ASSERT_EQ(StoreInventory::getInstance().getPendingPurchases().size(), 1u);

    // Once the controller is there, the next start hands the offer to it.
    std::vector<std::string> credited;
    restartGame();
    OfferService::Hooks hooks;
    hooks.onPurchaseComplete = [&](const std::string& id, const std::string&) {
        credited.push_back(id);
        return true;
    };
    OfferService::get().setHooks(hooks);
    // Installing again offers the pending purchase to the hook just set. It answers true, so the
    // purchase is finished, and the cash stays at +40 because it was credited with the purchase
    // itself.
    StoreEventHandler::install();
    EXPECT_EQ(credited, std::vector<std::string>{"com.brightrun.pelora.cashoffer200"});
    EXPECT_EQ(cash(), cashBefore + 40);
    EXPECT_TRUE(StoreInventory::getInstance().getPendingPurchases().empty());
}

TEST_F(StoreEventHandlerTest, ThePowerUpOffersBoxesReachTheStockOnceWithNoStoreOnScreen) {
    const int before = total();
    EXPECT_TRUE(PowerUpDelivery::deliverBoxes(2, "desktop-7"));
    EXPECT_EQ(total(), before + 10);
    // Two boxes of 5 gave 10 the first time. The repeat still returns true, telling the caller
    // that the boxes are delivered, although nothing is added.
    EXPECT_TRUE(PowerUpDelivery::deliverBoxes(2, "desktop-7"));
    EXPECT_EQ(total(), before + 10) << "the same purchase delivered again";
    EXPECT_EQ(savedTotal(), before + 10);
}

}  // namespace
