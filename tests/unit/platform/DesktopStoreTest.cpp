/*
 * Runs purchases through the desktop store and checks what the player, the game and the inventory
 * file get to see. A purchase starts at IosUtility::buyItem and takes its answer from the script,
 * else from the installed confirmer, else completes by default. It is then recorded in the file
 * together with its credit, and only after that is the listener called; the listener's result
 * decides whether the purchase leaves the pending list. Store, inventory and confirmer are reached
 * through static access, and simulateRestart stands for a new start of the game over the same
 * file.
 */
#include "platform/DesktopStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/DesktopStoreInventory.h"
#include "platform/IosUtility.h"
#include "platform/PurchaseConfirmer.h"
#include "platform/StoreCatalogue.h"
#include "platform/StoreEventListener.h"
#include "platform/StoreInventory.h"
#include "platform/StoreService.h"
#include "support/DataFolderTest.h"

namespace {

using Answer = DesktopStore::Answer;

// What the game heard, and what the inventory file held at that moment.
struct RecordingListener : StoreEventListener {
    explicit RecordingListener(std::string file) : inventoryFile(std::move(file)) {}
    // Returning true tells the store that the goods are kept, so the purchase leaves the pending
    // list; false leaves it there to be offered again after a restart.
    bool onMarketPurchase(const std::string& productId, const std::string& purchaseId) override {
        heard.push_back(productId);
        ids.push_back(purchaseId);
        // Read inside the call, because a read after the purchase could not tell whether the file
        // was written before or after the game heard.
        fileWhenHeard = datatest::readAll(inventoryFile);
        return keep;
    }
    std::string inventoryFile;
    std::vector<std::string> heard;
    std::vector<std::string> ids;
    std::string fileWhenHeard;
    bool keep = true;
};

// The player in front of the confirmation: the test answers for them.
struct FakeConfirmer : PurchaseConfirmer {
    // Keeps the answer function without calling it, so the purchase stays open until the test
    // calls pending, as with a player who has yet to choose.
    void confirm(const std::string& title, const std::string& price, std::function<void(bool)> answer) override {
        asked.push_back(title + " / " + price);
        pending = std::move(answer);
    }
    void tell(const std::string& message) override { told.push_back(message); }
    std::vector<std::string> asked;
    std::vector<std::string> told;
    std::function<void(bool)> pending;
};

class DesktopStoreTest : public datatest::DataFolderTest {
protected:
    std::string inventoryFile() const { return path(DesktopStoreInventory::kFileName); }
    // Looked up at every use, since a restart replaces the store and a reference kept across it
    // would refer to one that is gone.
    DesktopStore& store() { return *DesktopStore::current(); }
    FakeConfirmer& installConfirmer() {
        auto c = std::make_unique<FakeConfirmer>();
        // The pointer is taken before the move, which leaves the unique_ptr empty. The confirmer
        // is handed over to PurchaseConfirmer, so the returned reference must not be used after
        // another one is installed.
        FakeConfirmer* raw = c.get();
        PurchaseConfirmer::install(std::move(c));
        return *raw;
    }
    void buy(const std::string& item) { IosUtility::buyItem(item); }
};

TEST_F(DesktopStoreTest, CompletedPurchaseIsOnDiskBeforeTheGameHearsOfIt) {
    RecordingListener game(inventoryFile());
    store().setEventListener(&game);
    store().scriptAnswers({Answer::Complete});
    buy("coins2");
    ASSERT_EQ(game.heard, std::vector<std::string>{"com.brightrun.pelora.coins2"});
    // coins2 credits 6000. Credit and purchase id are both in the file while the listener runs, so
    // a stop at this point would lose neither the coins nor the record that delivery is still due.
    EXPECT_NE(game.fileWhenHeard.find("\"currency_coins\": 6000"), std::string::npos) << game.fileWhenHeard;
    EXPECT_NE(game.fileWhenHeard.find(game.ids[0]), std::string::npos) << game.fileWhenHeard;
    // Delivered: no longer pending, the credit stays.
    EXPECT_TRUE(StoreInventory::getInstance().getPendingPurchases().empty());
    EXPECT_EQ(IosUtility::getTotalCoins(), 6000);
}

TEST_F(DesktopStoreTest, EveryPurchaseIsDeliveredExactlyOnceAcrossRestarts) {
    // Completed while the game could not listen (it was closing): nothing is lost.
    store().scriptAnswers({Answer::Complete});
    buy("powerup5");
    buy("cash3");  // the first one is over, so a second purchase is taken
    {
        RecordingListener game(inventoryFile());
        game.keep = false;  // the game could not keep the goods yet (its save failed)
        datatest::simulateRestart();
        // Attaching a listener is what delivers the pending purchases, in the order they were
        // bought. With keep = false both stay pending for the next start.
        store().setEventListener(&game);
        EXPECT_EQ(game.heard,
                  (std::vector<std::string>{"com.brightrun.pelora.powerup5", "com.brightrun.pelora.cash3"}));
        // The store would otherwise still point to game after it leaves this block.
        store().setEventListener(nullptr);
    }
    // cash3 gives 120, credited when it was recorded. Offering the purchase again to a later
    // listener adds nothing, or this total would grow with each start.
    EXPECT_EQ(IosUtility::getTotalCashs(), 120) << "the pack is credited once, when it is recorded";
    RecordingListener game(inventoryFile());
    datatest::simulateRestart();
    store().setEventListener(&game);
    EXPECT_EQ(game.heard.size(), 2u);
    const std::vector<std::string> ids = game.ids;
    EXPECT_NE(ids[0], ids[1]);

    RecordingListener later(inventoryFile());
    datatest::simulateRestart();
    store().setEventListener(&later);
    EXPECT_TRUE(later.heard.empty());
    EXPECT_EQ(IosUtility::getTotalCashs(), 120);

    // Ids stay unique after a restart.
    store().scriptAnswers({Answer::Complete});
    buy("daubalert");
    // Both earlier purchases have left the pending list, so a numbering that looked only at that
    // list could hand out their ids again.
    ASSERT_EQ(later.ids.size(), 1u);
    EXPECT_NE(later.ids[0], ids[0]);
    EXPECT_NE(later.ids[0], ids[1]);
}

TEST_F(DesktopStoreTest, CancelledAndFailedPurchasesChangeNothing) {
    ASSERT_TRUE(IosUtility::addCoin(10));
    const std::string before = datatest::readAll(inventoryFile());
    FakeConfirmer& player = installConfirmer();
    RecordingListener game(inventoryFile());
    store().setEventListener(&game);
    struct Case {
        Answer answer;
        std::vector<std::string> told;
    } cases[] = {
        {Answer::Cancel, {}},
        {Answer::Fail, {DesktopStore::kFailedText}},
    };
    for (const Case& c : cases) {
        player.told.clear();
        store().scriptAnswers({c.answer});
        buy("coins6");
        EXPECT_FALSE(store().isPurchaseOpen());
        EXPECT_TRUE(game.heard.empty());
        EXPECT_EQ(player.told, c.told);
        EXPECT_TRUE(player.asked.empty()) << "a scripted answer is taken before the player is asked";
        EXPECT_EQ(datatest::readAll(inventoryFile()), before);
    }
    // The player's own Cancel is the same.
    buy("coins6");
    // Calling an empty std::function throws, so the test stops here if the player was never asked.
    // The script is used up by now, which is why the question reaches the confirmer.
    ASSERT_TRUE(player.pending);
    player.pending(false);
    EXPECT_TRUE(game.heard.empty());
    EXPECT_EQ(datatest::readAll(inventoryFile()), before);
}

TEST_F(DesktopStoreTest, ThePlayerIsShownTheItemAndItsPriceAndAnswersOnce) {
    FakeConfirmer& player = installConfirmer();
    RecordingListener game(inventoryFile());
    store().setEventListener(&game);
    buy("cashoffer200");
    ASSERT_EQ(player.asked, std::vector<std::string>{"Cash offer: 40 cash and 4 hours of daub alert / USD 1.99"});
    EXPECT_TRUE(store().isPurchaseOpen());
    // A second press while the confirmation is up buys nothing more.
    buy("cashoffer200");
    buy("coins1");
    EXPECT_EQ(player.asked.size(), 1u);

    // A copy, because the next purchase overwrites pending. The second call finds the purchase
    // closed: one delivery, and 40 cash rather than 80.
    std::function<void(bool)> answer = player.pending;
    answer(true);
    answer(true);
    EXPECT_EQ(game.heard.size(), 1u);
    EXPECT_EQ(IosUtility::getTotalCashs(), 40);

    // An answer that comes after the store has gone (a restart) is ignored.
    buy("coins1");
    answer = player.pending;
    datatest::simulateRestart();
    answer(true);
    // The total stays 0 rather than 2200: the late answer must neither touch the old store nor be
    // taken up by the new one.
    EXPECT_EQ(IosUtility::getTotalCoins(), 0);
}

TEST_F(DesktopStoreTest, ALaterAnswerHoldsThePurchaseUntilItComes) {
    RecordingListener game(inventoryFile());
    store().setEventListener(&game);
    store().scriptAnswers({Answer::Later, Answer::Complete});
    buy("powerup4");
    EXPECT_TRUE(store().isPurchaseOpen());
    EXPECT_EQ(store().getOpenProductId(), "com.brightrun.pelora.powerup4");
    buy("coins1");  // refused: the scripted Complete waits for the next purchase
    EXPECT_EQ(store().getScriptedAnswersLeft(), 1u);
    EXPECT_TRUE(game.heard.empty());
    store().answerOpenPurchase(Answer::Complete);
    store().answerOpenPurchase(Answer::Complete);
    EXPECT_EQ(game.heard, std::vector<std::string>{"com.brightrun.pelora.powerup4"});
    EXPECT_FALSE(store().isPurchaseOpen());
}

TEST_F(DesktopStoreTest, APurchaseThatCannotBeRecordedIsNotChargedAndSaysSo) {
    std::filesystem::create_directories(path("profile"));
    StoreInventory::setInstance(std::make_unique<DesktopStoreInventory>(path("profile/StoreInventory.json")));
    ASSERT_TRUE(IosUtility::addCash(5));
    // The 5 cash are saved while the folder exists; without it the next write fails. The purchase
    // must then be undone in memory as well, leaving 5 rather than 5 + 1500, with nothing pending.
    std::filesystem::remove_all(path("profile"));
    FakeConfirmer& player = installConfirmer();
    RecordingListener game(inventoryFile());
    store().setEventListener(&game);
    store().scriptAnswers({Answer::Complete});
    buy("cash6");
    EXPECT_TRUE(game.heard.empty());
    EXPECT_EQ(player.told, std::vector<std::string>{DesktopStore::kNotRecordedText});
    EXPECT_EQ(IosUtility::getTotalCashs(), 5);
    EXPECT_TRUE(StoreInventory::getInstance().getPendingPurchases().empty());
    EXPECT_FALSE(store().isPurchaseOpen());
}

TEST_F(DesktopStoreTest, AnItemOutsideTheCatalogueIsRefused) {
    RecordingListener game(inventoryFile());
    store().setEventListener(&game);
    store().scriptAnswers({Answer::Complete});
    buy("coins7");
    EXPECT_FALSE(store().isPurchaseOpen());
    EXPECT_TRUE(game.heard.empty());
    // The scripted answer is still there: an unknown item is turned away before an answer is
    // taken.
    EXPECT_EQ(store().getScriptedAnswersLeft(), 1u);
}

TEST_F(DesktopStoreTest, HeadlessWithoutScriptOrPlayerThePurchaseCompletes) {
    RecordingListener game(inventoryFile());
    store().setEventListener(&game);
    buy("coins1");
    EXPECT_EQ(game.heard.size(), 1u);
    EXPECT_EQ(IosUtility::getTotalCoins(), 2200);
}

TEST_F(DesktopStoreTest, PendingPurchasesRoundTripThroughTheFile) {
    // Written before the inventory is first used in this test, so that the totals and the pending
    // list come from this text.
    datatest::writeAll(inventoryFile(),
                       "{\"currency_coins\": 7, \"purchaseCount\": 1, \"pendingPurchases\": ["
                       "{\"purchaseId\": \"desktop-2\", \"productId\": \"com.brightrun.pelora.powerup4\"},"
                       "{\"purchaseId\": \"\", \"productId\": \"x\"}, 5]}");
    datatest::LogCapture log;
    std::vector<StorePurchase> pending = StoreInventory::getInstance().getPendingPurchases();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].purchaseId, "desktop-2");
    // Of the three entries only the first is usable. Each of the others is logged and skipped, and
    // the rest of the file still counts.
    EXPECT_EQ(log.countContaining("without its ids"), 2u);
    EXPECT_EQ(IosUtility::getTotalCoins(), 7);
    // The next id passes the one a hand edit left in the list.
    std::string id =
        StoreInventory::getInstance().recordPurchase("com.brightrun.pelora.coins1", StoreInventory::kCoinsId, 2200);
    // The stored count of 1 would lead to desktop-2, which is taken, so the number goes on to 3
    // and the count is saved as 3.
    EXPECT_EQ(id, "desktop-3");
    auto& desk = dynamic_cast<DesktopStoreInventory&>(StoreInventory::getInstance());
    // The comparison covers key order and indentation too. Coins are 7 + 2200 = 2207, and the
    // skipped entries are not written back.
    EXPECT_EQ(desk.toJsonText(),
              "{\n"
              "    \"currency_coins\": 2207,\n"
              "    \"purchaseCount\": 3,\n"
              "    \"pendingPurchases\": [\n"
              "        {\n"
              "            \"purchaseId\": \"desktop-2\",\n"
              "            \"productId\": \"com.brightrun.pelora.powerup4\"\n"
              "        },\n"
              "        {\n"
              "            \"purchaseId\": \"desktop-3\",\n"
              "            \"productId\": \"com.brightrun.pelora.coins1\"\n"
              "        }\n"
              "    ]\n"
              "}\n");
    datatest::simulateRestart();
    DesktopStoreInventory::Contents read;
    ASSERT_TRUE(DesktopStoreInventory::parseJsonText(datatest::readAll(inventoryFile()), read, "again"));
    EXPECT_EQ(read.pending.size(), 2u);
    EXPECT_EQ(read.purchaseCount, 3);
    // Finishing removes the entry, so a repeat finds nothing and returns false, while desktop-3
    // stays pending.
    EXPECT_TRUE(StoreInventory::getInstance().finishPurchase("desktop-2"));
    EXPECT_FALSE(StoreInventory::getInstance().finishPurchase("desktop-2"));
    EXPECT_EQ(StoreInventory::getInstance().getPendingPurchases().size(), 1u);
}

TEST_F(DesktopStoreTest, StoreOpeningIsCounted) {
    store().storeOpening();
    EXPECT_EQ(store().getStoreOpenings(), 1);
}

// What the buy operations ask of the store service.
struct RecordingService : StoreService {
    void buyMarketItem(const std::string& productId) override { bought.push_back(productId); }
    void storeOpening() override {}
    void setEventListener(StoreEventListener* l) override { listener = l; }
    StoreEventListener* getEventListener() const override { return listener; }
    std::vector<std::string> bought;
    StoreEventListener* listener = nullptr;
};

TEST_F(DesktopStoreTest, EveryProductIdTheGameBuysIsInTheCatalogue) {
    auto service = std::make_unique<RecordingService>();
    RecordingService* raw = service.get();
    StoreService::setInstance(std::move(service));
    // Indexes count from 0 while the product names count from 1, so index 0 buys coins1. Powerup 6
    // is the one sold as daubalert.
    for (int i = 0; i < 6; ++i) IosUtility::buyCoin(i, nullptr);
    for (int i = 0; i < 6; ++i) IosUtility::buyCash(i, nullptr);
    for (int p : {4, 5, 6}) IosUtility::buyPowerup(p, nullptr);
    for (const char* offer : {"coinoffer200", "cashoffer200", "powerupoffer200"}) IosUtility::buyItem(offer);
    const std::string p = "com.brightrun.pelora.";
    const std::vector<std::string> expected = {
        p + "coins1",   p + "coins2",   p + "coins3",    p + "coins4",       p + "coins5",       p + "coins6",
        p + "cash1",    p + "cash2",    p + "cash3",     p + "cash4",        p + "cash5",        p + "cash6",
        p + "powerup4", p + "powerup5", p + "daubalert", p + "coinoffer200", p + "cashoffer200", p + "powerupoffer200",
    };
    EXPECT_EQ(raw->bought, expected);
    for (const std::string& id : raw->bought) EXPECT_NE(StoreCatalogue::find(id), nullptr) << id;
    // The 18 expected ids are all different and each was found, so an equal size means the
    // catalogue holds nothing else.
    EXPECT_EQ(StoreCatalogue::items().size(), expected.size()) << "nothing in the catalogue that no one buys";
}

TEST_F(DesktopStoreTest, TheCatalogueCreditsThePacksAmounts) {
    struct Case {
        const char* item;
        const char* currency;
        int amount;
        const char* price;
    } cases[] = {
        {"coins1", StoreInventory::kCoinsId, 2200, "USD 1.99"},
        {"coins2", StoreInventory::kCoinsId, 6000, "USD 4.99"},
        {"coins3", StoreInventory::kCoinsId, 13000, "USD 9.99"},
        {"coins4", StoreInventory::kCoinsId, 30000, "USD 19.99"},
        {"coins5", StoreInventory::kCoinsId, 90000, "USD 49.99"},
        {"coins6", StoreInventory::kCoinsId, 200000, "USD 99.99"},
        {"cash1", StoreInventory::kCashesId, 20, "USD 1.99"},
        {"cash2", StoreInventory::kCashesId, 55, "USD 4.99"},
        {"cash3", StoreInventory::kCashesId, 120, "USD 9.99"},
        {"cash4", StoreInventory::kCashesId, 260, "USD 19.99"},
        {"cash5", StoreInventory::kCashesId, 700, "USD 49.99"},
        {"cash6", StoreInventory::kCashesId, 1500, "USD 99.99"},
        {"coinoffer200", StoreInventory::kCoinsId, 4400, "USD 1.99"},
        {"cashoffer200", StoreInventory::kCashesId, 40, "USD 1.99"},
        {"powerupoffer200", "", 0, "USD 4.99"},
        {"powerup4", "", 0, "USD 4.99"},
        {"powerup5", "", 0, "USD 14.99"},
        {"daubalert", "", 0, "USD 0.99"},
    };
    for (const Case& c : cases) {
        // The short name is used here and the full product id in the test above, and both must
        // lead to an item. The null check stops the test before the reads that follow.
        const StoreItem* item = StoreCatalogue::find(c.item);
        ASSERT_NE(item, nullptr) << c.item;
        EXPECT_EQ(item->currencyId, c.currency) << c.item;
        EXPECT_EQ(item->amount, c.amount) << c.item;
        EXPECT_EQ(StoreCatalogue::priceText(*item), c.price) << c.item;
        EXPECT_FALSE(item->title.empty()) << c.item;
    }
}

}  // namespace
