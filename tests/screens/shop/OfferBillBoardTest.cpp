/*
 * Taps the offer billboards in a headless scene and checks what they sell and show. The fixture
 * stands in for the offer controller through OfferService hooks: a completed purchase stores the
 * current day, and the billboard's next tap reads that day back to decide between a sale and a
 * refusal. The wall clock is overridden, so a test moves to the next day by advancing it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/MenuItem.h"
#include "screens/shop/ShopTestSupport.h"
#include "shop/PowerupOfferBillBoard.h"
#include "shop/ShopOfferBillBoard.h"
#include "ui/PromptLayer.h"

namespace {

using namespace shoptest;

class OfferBillBoardTest : public ShopTest {
protected:
    // A controller that remembers the day each offer was bought on.
    void controller() {
        OfferService::Hooks hooks;
        // The day is asked for by short item name, while onPurchaseComplete receives the full
        // product id. Other items report 0, the same value as boughtOn before a sale.
        hooks.buyDay = [this](const std::string& item) { return item == "powerupoffer200" ? boughtOn : 0; };
        hooks.curDay = [] { return Utils::getDays(); };
        hooks.onPurchaseComplete = [this](const std::string& id, const std::string&) {
            bought.push_back(id);
            boughtOn = Utils::getDays();
            return true;
        };
        OfferService::get().setHooks(hooks);
    }
    int64_t boughtOn = 0;
    std::vector<std::string> bought;
};

TEST_F(OfferBillBoardTest, ThePowerUpOfferIsSoldOnceADay) {
    controller();
    PowerupOfferBillBoard* board = PowerupOfferBillBoard::create();
    board->setPosition(100, 100);
    scene()->addChild(board, 10);
    for (const char* text : {"4.99", "+8H", "+10"}) EXPECT_TRUE(shows(board, text)) << text;
    EXPECT_EQ(board->getOfferType(), OfferService::kPowerUpOffer);

    // Two answers are queued for two taps, so the one left over shows that the refused tap never
    // reached the store.
    testStore().scriptAnswers({Answer::Complete, Answer::Complete});
    ASSERT_TRUE(tapNode(board->getBuyItem()));
    EXPECT_EQ(bought, std::vector<std::string>{"com.brightrun.pelora.powerupoffer200"});
    ASSERT_TRUE(tapNode(board->getBuyItem()));
    EXPECT_EQ(bought.size(), 1u);
    EXPECT_EQ(testStore().getScriptedAnswersLeft(), 1u) << "no second purchase was started";
    PromptLayer* prompt = newest<PromptLayer>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(shows(prompt, "This item can not be bought more than once in one day."));
    prompt->closeLayer();
    step(0.5);

    // A full day later the current day no longer equals boughtOn, and the answer left in the
    // script completes this purchase.
    eng::WallClock::advance(24 * 3600);
    ASSERT_TRUE(tapNode(board->getBuyItem()));
    EXPECT_EQ(bought.size(), 2u) << "the next day it is for sale again";
    EXPECT_EQ(soundCount("click.wav"), 3u);
}

TEST_F(OfferBillBoardTest, TheShopsBillboardsShowWhatTheirOfferBrings) {
    struct Case {
        int type;
        std::vector<const char*> texts;
    } cases[] = {
        {OfferService::kCoinOffer, {"USD 1.99", "+4H", "+4400"}},
        {OfferService::kCashOffer, {"USD 1.99", "+4H", "+40"}},
    };
    for (const Case& c : cases) {
        ShopOfferBillBoard* board = ShopOfferBillBoard::create(c.type);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->getContentSize(), eng::Size(130, 137));
        for (const char* text : c.texts) EXPECT_TRUE(shows(board, text)) << c.type << " " << text;
    }
}

}  // namespace
