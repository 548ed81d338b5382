/*
 * Drives the confirmation that the desktop store puts up before a test purchase. A purchase
 * started through IosUtility opens a TestPurchaseLayer after a short step, and the tests then
 * press its menus or take it away. Only the Buy button may change the balance, and a scripted
 * answer skips the layer altogether.
 */
#include "ui/TestPurchaseLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/IosUtility.h"
#include "screens/shop/ShopTestSupport.h"
#include "ui/PromptLayer.h"
#include "ui/TestPurchaseConfirmer.h"

namespace {

using namespace shoptest;

class TestPurchaseLayerTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // Comes after the base SetUp so that the confirmer is added to the test state prepared
        // there.
        TestPurchaseConfirmer::install();
    }
    TestPurchaseLayer* confirmation() { return newest<TestPurchaseLayer>(); }
    // Taps the menu's first child, the button itself, so the menu must have at least one child.
    bool press(DialogMenu* menu) { return tapNode(menu->getChildren().at(0)); }
};

TEST_F(TestPurchaseLayerTest, ThePlayerSeesTheItemItsPriceAndThatNoMoneyIsCharged) {
    const int before = cash();
    IosUtility::buyCash(3, nullptr);
    step(0.3);
    TestPurchaseLayer* layer = confirmation();
    ASSERT_NE(layer, nullptr);
    for (const char* text :
         {"TEST PURCHASE", "260 cash", "USD 19.99", "Test purchase: no money is charged", "Buy", "Cancel"}) {
        EXPECT_TRUE(shows(layer, text)) << text;
    }
    ASSERT_TRUE(press(layer->getBuyMenu()));
    ASSERT_TRUE(press(layer->getBuyMenu()));  // again, while it pops out
    // Two taps, one payment: the balance grows by 260, not 520.
    EXPECT_EQ(cash(), before + 260);
    step(0.5);
    EXPECT_EQ(confirmation(), nullptr);
}

TEST_F(TestPurchaseLayerTest, CancelClosingOrLosingTheConfirmationBuysNothing) {
    const int before = coins();
    struct Case {
        const char* how;
        std::function<void(TestPurchaseLayer*)> act;
    } cases[] = {
        {"Cancel", [this](TestPurchaseLayer* l) { press(l->getCancelMenu()); }},
        {"the close button", [](TestPurchaseLayer* l) { l->closeLayer(); }},
        {"every dialog removed", [this](TestPurchaseLayer*) { closeEveryDialog(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        IosUtility::buyCoin(5, nullptr);
        step(0.3);
        TestPurchaseLayer* layer = confirmation();
        ASSERT_NE(layer, nullptr);
        c.act(layer);
        step(0.5);
        // However the layer goes away, the purchase must be answered; each case starts a new one
        // with the same store.
        EXPECT_FALSE(testStore().isPurchaseOpen());
        EXPECT_EQ(coins(), before);
    }
}

TEST_F(TestPurchaseLayerTest, AFailedPurchaseSaysSoInTheGamesOwnPrompt) {
    testStore().scriptAnswers({Answer::Fail});
    IosUtility::buyPowerup(4, nullptr);
    step(0.3);
    PromptLayer* prompt = newest<PromptLayer>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(shows(prompt, DesktopStore::kFailedText));
    EXPECT_EQ(confirmation(), nullptr) << "a scripted answer asks no one";
}

}  // namespace
