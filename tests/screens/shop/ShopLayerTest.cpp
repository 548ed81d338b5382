/*
 * Drives the shop dialog headless: each test opens it over a scene, taps its tabs, packs, offer
 * board or video button, then checks both what it shows and what the player's record holds.
 * Purchases run through a test store that answers from a script, so the answers have to be queued
 * before the tap that starts a purchase. Time moves only when a test says so: step() lets dialogs
 * pop in and out, while the wall clock, which sale ends and days depend on, is advanced
 * separately. A dialog pointer stays usable after the dialog has left the scene, because the
 * fixture keeps a reference to it.
 */
#include "shop/ShopLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/MenuItem.h"
#include "engine/input/MenuItemSprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "platform/StoreCatalogue.h"
#include "screens/shop/ShopTestSupport.h"
#include "shop/ShopOfferBillBoard.h"
#include "ui/AlertLayer.h"
#include "ui/Click.h"
#include "ui/CustomLabel.h"
#include "ui/DialogTableView.h"
#include "ui/HudRefresh.h"
#include "ui/PromptLayer.h"

namespace {

using namespace shoptest;

class ShopLayerTest : public ShopTest {
protected:
    // The same opener is the delegate of every shop a test opens, so its events and change count
    // add up over all of them.
    ShopLayer* openShop(ShopLayerType type) { return open(ShopLayer::create(type), &opener); }
    // The amount and price texts of the packs on show, left to right.
    static std::vector<std::string> packTexts(DialogTableView* table) {
        std::vector<std::string> out;
        for (unsigned i = 0; i < ShopLayer::kCellCount; ++i) {
            table->setContentOffset({-table->offsetFromIndex(i).x, 0});
            eng::TableViewCell* cell = table->cellAtIndex(i);
            if (!cell) {
                out.push_back("<none>");
                continue;
            }
            out.push_back(textOf(cell->getChildByTag(ShopLayer::kAmountTag)) + " " +
                          textOf(cell->getChildByTag(ShopLayer::kTitleTag)) + " " +
                          textOf(cell->getChildByTag(ShopLayer::kPriceTag)));
        }
        // Back to the first pack, so reading the texts leaves the table as a newly opened tab has
        // it.
        table->setContentOffset({0, 0});
        return out;
    }
    Opener opener;
};

TEST_F(ShopLayerTest, EachTabShowsItsSixPacksAndDisablesItsOwnButton) {
    ShopLayer* shop = openShop(kShopCash);
    ASSERT_NE(shop->getCashView(), nullptr);
    EXPECT_EQ(shop->getCoinView(), nullptr) << "only the open tab's table exists";
    EXPECT_EQ(packTexts(shop->getCashView()),
              (std::vector<std::string>{"20 CASHES USD 1.99", "55 CASHES USD 4.99", "120 CASHES USD 9.99",
                                        "260 CASHES USD 19.99", "700 CASHES USD 49.99", "1500 CASHES USD 99.99"}));
    EXPECT_FALSE(shop->getAddCashItem()->isEnabled());
    EXPECT_TRUE(shop->getAddCoinItem()->isEnabled());
    // The open tab's button is disabled, so pressing it does nothing.
    tapNode(shop->getAddCashItem());
    EXPECT_EQ(shop->getCurType(), kShopCash);

    ASSERT_TRUE(tapNode(shop->getAddCoinItem()));
    EXPECT_EQ(shop->getCurType(), kShopCoins);
    // Switching tabs drops the old table, so a view pointer fetched before the switch must not be
    // used after it.
    EXPECT_EQ(shop->getCashView(), nullptr);
    ASSERT_NE(shop->getCoinView(), nullptr);
    EXPECT_EQ(packTexts(shop->getCoinView()),
              (std::vector<std::string>{"2200 COINS USD 1.99", "6000 COINS USD 4.99", "13000 COINS USD 9.99",
                                        "30000 COINS USD 19.99", "90000 COINS USD 49.99", "200000 COINS USD 99.99"}));
    EXPECT_FALSE(shop->getAddCoinItem()->isEnabled());
    EXPECT_TRUE(shop->getAddCashItem()->isEnabled());
    // Two taps but one click: the press on the disabled tab made no sound either.
    EXPECT_EQ(soundCount("click.wav"), 1u);
}

TEST_F(ShopLayerTest, TheOpenTabIsTheBrightOne) {
    // The picture a tab shows now: the orange one is bright, the grey one dim.
    auto showsFrame = [](eng::MenuItem* tab, const char* frame) {
        auto* item = dynamic_cast<eng::MenuItemSprite*>(tab);
        if (!item) return false;
        // A menu item has one picture per state, and the first visible one decides. The open tab
        // is disabled, so looking at the normal picture alone would miss what the player sees.
        for (eng::Node* image : {item->getNormalImage(), item->getSelectedImage(), item->getDisabledImage()}) {
            auto* sprite = dynamic_cast<eng::Sprite*>(image);
            if (sprite && sprite->isVisible())
                return sprite->isFrameDisplayed(eng::SpriteFrameCache::getInstance().getSpriteFrameByName(frame));
        }
        return false;
    };
    for (ShopLayerType type : {kShopCash, kShopCoins}) {
        SCOPED_TRACE(type);
        ShopLayer* shop = openShop(type);
        eng::MenuItem* open = type == kShopCash ? shop->getAddCashItem() : shop->getAddCoinItem();
        eng::MenuItem* closed = type == kShopCash ? shop->getAddCoinItem() : shop->getAddCashItem();
        EXPECT_TRUE(showsFrame(open, "UIShop_ButtonUp.png"));
        EXPECT_TRUE(showsFrame(closed, "UIShop_ButtonDown.png"));
        shop->closeLayer();
        // Lets the closed shop pop out before the next type is opened.
        step(0.3);
    }
}

TEST_F(ShopLayerTest, ThePacksShownAreThePacksTheStoreCredits) {
    for (int i = 0; i < 12; ++i) {
        // Follows the order of kPacks, six coin packs and then six cash packs: i = 2 gives
        // "coins3", i = 8 gives "cash3".
        const std::string item = (i < 6 ? "coins" : "cash") + std::to_string(i % 6 + 1);
        const StoreItem* sold = StoreCatalogue::find(item);
        ASSERT_NE(sold, nullptr) << item;
        EXPECT_EQ(sold->amount, ShopLayer::kPacks[i].amount) << item;
        // The shop's price is compared as a float, so the catalogue's is narrowed first; 1.99 held
        // as a double is not exactly the float 1.99.
        EXPECT_FLOAT_EQ(static_cast<float>(sold->priceUsd), ShopLayer::kPacks[i].price) << item;
    }
}

TEST_F(ShopLayerTest, ABoughtPackIsCreditedOnceAndTheBalancesRefresh) {
    ShopLayer* shop = openShop(kShopCoins);
    const int before = coins();
    testStore().scriptAnswers({Answer::Complete});
    // Index 2 is the third coin pack, the one that shows 13000 COINS.
    ASSERT_TRUE(tapCell(shop->getCoinView(), 2));
    EXPECT_EQ(coins(), before + 13000);
    EXPECT_EQ(textOf(shop->getCoinsLabel()), std::to_string(before + 13000));
    EXPECT_EQ(opener.changes(), 1u);
    EXPECT_TRUE(StoreInventory::getInstance().getPendingPurchases().empty()) << "delivered, so forgotten";

    // Cancelled and failed purchases change nothing.
    for (Answer a : {Answer::Cancel, Answer::Fail}) {
        testStore().scriptAnswers({a});
        ASSERT_TRUE(tapCell(shop->getCoinView(), 0));
        EXPECT_EQ(coins(), before + 13000);
        // Still the one change from the completed purchase, so the opener isn't told of a
        // cancelled or failed one.
        EXPECT_EQ(opener.changes(), 1u);
    }

    ASSERT_TRUE(tapNode(shop->getAddCashItem()));
    const int cashBefore = cash();
    testStore().scriptAnswers({Answer::Complete});
    ASSERT_TRUE(tapCell(shop->getCashView(), 5));
    EXPECT_EQ(cash(), cashBefore + 1500);
    EXPECT_EQ(textOf(shop->getCashLabel()), std::to_string(cashBefore + 1500));

    // A restart delivers nothing again.
    restartGame();
    // The restart reads the record and the inventory from the data folder again, so equal balances
    // show that the credits were saved as well as not repeated. The fixture has let go of the shop
    // by now, so it must not be touched from here on.
    EXPECT_EQ(coins(), before + 13000);
    EXPECT_EQ(cash(), cashBefore + 1500);
}

TEST_F(ShopLayerTest, TheOfferOfTheOpenTabsCurrencyStandsAtTheLeftOfThePacks) {
    // The sale ends 2 hours and 5 seconds after the fixture's clock, which is the 02:00:05
    // expected below.
    setOffer(OfferService::kCoinOffer, kNoon + 2 * 3600 + 5);
    ShopLayer* shop = openShop(kShopCoins);
    eng::Node* board = shop->getBackGround()->getChildByTag(ShopLayer::kBillBoardTag);
    ASSERT_NE(dynamic_cast<ShopOfferBillBoard*>(board), nullptr);
    EXPECT_EQ(board->getPosition(), eng::Vec2(12, 68));
    EXPECT_TRUE(shows(board, "+4H"));
    // Twice the 2200 coins that the ordinary USD 1.99 pack gives.
    EXPECT_TRUE(shows(board, "+4400"));
    EXPECT_TRUE(shows(board, "USD 1.99"));
    // The board takes its room from the table, which starts at 145 instead of 12 and is 285 wide
    // instead of 414.
    EXPECT_FLOAT_EQ(shop->getCoinView()->getViewSize().width, 285);
    EXPECT_FLOAT_EQ(shop->getCoinView()->getPositionX(), 145);
    EXPECT_TRUE(shop->getOfferBadge()->isVisible());
    // The sale lasts to the end of the offer's block: its clock counts down to it.
    EXPECT_EQ(textOf(shop->getOfferTime()->getNormalLabel()), "02:00:05");
    // 7205 seconds less 65 leaves 7140, which is 01:59:00. Moving the clock doesn't touch the
    // label; the step after it gives the shop the time to rewrite it.
    eng::WallClock::advance(65);
    step(1.0);
    EXPECT_EQ(textOf(shop->getOfferTime()->getNormalLabel()), "01:59:00");

    // The offer is for coins, so the cash tab has neither board nor badge and its table gets the
    // full width back.
    ASSERT_TRUE(tapNode(shop->getAddCashItem()));
    EXPECT_EQ(shop->getBackGround()->getChildByTag(ShopLayer::kBillBoardTag), nullptr);
    EXPECT_FLOAT_EQ(shop->getCashView()->getViewSize().width, 414);
    EXPECT_FLOAT_EQ(shop->getCashView()->getPositionX(), 12);
    EXPECT_FALSE(shop->getOfferBadge()->isVisible());

    // The controller turns the offer to cash while the shop stays open.
    setOffer(OfferService::kCashOffer);
    // setOffer only replaces the hooks; an open shop rebuilds its board when it is told of the
    // change. The board is then looked up again, since the earlier one is gone.
    shop->onOfferChanged();
    board = shop->getBackGround()->getChildByTag(ShopLayer::kBillBoardTag);
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(shows(board, "+40"));
    EXPECT_FLOAT_EQ(shop->getCashView()->getPositionX(), 145);
    // The sale period is over: no offer.
    setOffer(OfferService::kNoOffer);
    shop->onOfferChanged();
    EXPECT_EQ(shop->getBackGround()->getChildByTag(ShopLayer::kBillBoardTag), nullptr);
    EXPECT_FLOAT_EQ(shop->getCashView()->getViewSize().width, 414);
}

TEST_F(ShopLayerTest, AnOfferIsSoldOnceADay) {
    // The day of the last purchase, kept here in place of the game's record; 0 stands for never
    // bought. The hooks below capture it and the list by reference.
    int64_t boughtOn = 0;
    std::vector<std::string> credited;
    OfferService::Hooks hooks;
    hooks.curOfferType = [] { return OfferService::kCoinOffer; };
    hooks.offerExpire = [] { return kNoon + 3600; };
    // Asked by the short item name, while the completion hook is given the full product id.
    hooks.buyDay = [&](const std::string& item) { return item == "coinoffer200" ? boughtOn : 0; };
    hooks.curDay = [] { return Utils::getDays(); };
    // Only notes the sale and its day. The coins checked below therefore come from the store's own
    // delivery, not from this hook.
    hooks.onPurchaseComplete = [&](const std::string& productId, const std::string&) {
        credited.push_back(productId);
        boughtOn = Utils::getDays();
        return true;
    };
    OfferService::get().setHooks(hooks);
    ShopLayer* shop = openShop(kShopCoins);
    auto* board = dynamic_cast<ShopOfferBillBoard*>(shop->getBackGround()->getChildByTag(ShopLayer::kBillBoardTag));
    ASSERT_NE(board, nullptr);
    const int before = coins();
    testStore().scriptAnswers({Answer::Complete});
    ASSERT_TRUE(tapNode(board->getBuyItem()));
    EXPECT_EQ(credited, std::vector<std::string>{"com.brightrun.pelora.coinoffer200"});
    EXPECT_EQ(coins(), before + 4400) << "the store credits the offer's coins";

    // Queued so that a purchase started by mistake would use it up; one answer left over proves
    // that none was.
    testStore().scriptAnswers({Answer::Complete});
    ASSERT_TRUE(tapNode(board->getBuyItem()));
    EXPECT_EQ(credited.size(), 1u);
    EXPECT_EQ(testStore().getScriptedAnswersLeft(), 1u) << "no purchase was started";
    PromptLayer* prompt = newest<PromptLayer>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(shows(prompt, "You can only buy this item once a day!"));

    prompt->closeLayer();
    step(0.5);

    // The next day it is for sale again.
    eng::WallClock::advance(24 * 3600);
    // Takes the answer left from the refused attempt, so no new one is queued.
    ASSERT_TRUE(tapNode(board->getBuyItem()));
    EXPECT_EQ(credited.size(), 2u);
}

TEST_F(ShopLayerTest, TheFreeVideoPaysOneCashAnd500CoinsOnce) {
    int hudRefreshes = 0;
    HudRefresh::setHook([&] { ++hudRefreshes; });
    // The fixture's ad source hands out the fake video only while this is set.
    video.ready = true;
    ShopLayer* shop = openShop(kShopCoins);
    const int coinsBefore = coins(), cashBefore = cash();
    ASSERT_TRUE(tapNode(shop->getFreeVideoItem()));
    UniversalAttentionLayer* ask = newest<UniversalAttentionLayer>();
    ASSERT_NE(ask, nullptr);
    EXPECT_TRUE(shows(ask, ShopLayer::kVideoQuestion));
    ASSERT_TRUE(answer(true));
    ASSERT_TRUE(answer(true));  // a second press while the question pops out
    // Both presses reached the question, but only the first may start a video, or the reward could
    // be earned twice.
    EXPECT_EQ(video.shows, 1);
    EXPECT_EQ(coins(), coinsBefore) << "paid when watched, not when started";
    video.finish();
    EXPECT_EQ(coins(), coinsBefore + 500);
    EXPECT_EQ(cash(), cashBefore + 1);
    EXPECT_EQ(textOf(shop->getCoinsLabel()), std::to_string(coinsBefore + 500));
    EXPECT_EQ(textOf(shop->getCashLabel()), std::to_string(cashBefore + 1));
    EXPECT_EQ(hudRefreshes, 1);
    EXPECT_EQ(TarnConfig::sharedConfig()->getHomeVideoCount(), 1);
}

TEST_F(ShopLayerTest, TheFreeVideoIsRefusedByTheDailyCapOrWithoutAVideo) {
    ShopLayer* shop = openShop(kShopCash);
    struct Case {
        int watchedToday;
        // In the second case a video is ready, so only the cap can be the reason for the refusal.
        bool ready;
        kAlertType alert;
    } cases[] = {{0, false, kAlertNoVideo}, {TarnConfig::kDailyVideoCap, true, kAlertTooManyVideos}};
    for (const Case& c : cases) {
        video.ready = c.ready;
        // Tops the count up from where it stands: no rounds in the first case, as many as the cap
        // still allows in the second.
        for (int i = TarnConfig::sharedConfig()->getHomeVideoCount(); i < c.watchedToday; ++i) {
            TarnConfig::sharedConfig()->onHomeVideoCompleted();
        }
        ASSERT_TRUE(tapNode(shop->getFreeVideoItem()));
        AlertLayer* alert = newest<AlertLayer>();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->getType(), c.alert);
        EXPECT_EQ(newest<UniversalAttentionLayer>(), nullptr);
        alert->closeLayer();
        step(0.5);
    }
    EXPECT_EQ(video.shows, 0);
}

// The shop stays touchable while it pops out.
TEST_F(ShopLayerTest, ABuyPressedWhileTheShopClosesBuysNothing) {
    setOffer(OfferService::kCoinOffer);
    video.ready = true;
    ShopLayer* shop = openShop(kShopCoins);
    auto* board = dynamic_cast<ShopOfferBillBoard*>(shop->getBackGround()->getChildByTag(ShopLayer::kBillBoardTag));
    ASSERT_NE(board, nullptr);
    // A purchase answered later would stay open, so one started by the taps below would show in
    // isPurchaseOpen().
    testStore().scriptAnswers({Answer::Later});
    // No step follows, so the shop is closing but still on the scene when the three taps reach it.
    shop->close();
    ASSERT_TRUE(tapCell(shop->getCoinView(), 1));
    ASSERT_TRUE(tapNode(board->getBuyItem()));
    ASSERT_TRUE(tapNode(shop->getFreeVideoItem()));
    EXPECT_FALSE(testStore().isPurchaseOpen());
    EXPECT_EQ(newest<UniversalAttentionLayer>(), nullptr);
    step(0.5);
    EXPECT_FALSE(onScreen(shop));
}

TEST_F(ShopLayerTest, TheStoreHearsOfTheFirstShopOfARunOnly) {
    openShop(kShopCoins)->closeLayer();
    step(0.5);
    ShopLayer* second = openShop(kShopCash);
    // The second shop is already open here, yet the count stays at one.
    EXPECT_EQ(testStore().getStoreOpenings(), 1);
    // The static pointer follows the shop on show and is null again once that one has closed, so
    // other code can't reach a shop that has left.
    EXPECT_EQ(ShopLayer::currentShopLayerPointer, second);
    second->closeLayer();
    step(0.5);
    EXPECT_EQ(ShopLayer::currentShopLayerPointer, nullptr);
    EXPECT_EQ(opener.events, (std::vector<std::string>{"closed", "closed"}));
}

}  // namespace
