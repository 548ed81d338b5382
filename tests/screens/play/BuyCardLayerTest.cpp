/*
 * Drives the card purchase panel with taps and direct calls, and checks its prices, locks,
 * entrance and payments. A fake round layer takes the place of the real one and records the
 * panel's calls, so a test can tell a purchase from a refusal and see the order of the steps. The
 * fixture opens a panel for a given city and level and finds its buttons by tag. The level has to
 * be set before the panel is created, because the highest open factor is chosen at opening. The
 * failing purchases cover a locked factor, too little cash and a spend that cannot be saved.
 */
#include "play/BuyCardLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/GameTheme.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/render/Sprite.h"
#include "platform/DesktopStore.h"
#include "platform/IosUtility.h"
#include "platform/MemoryStoreInventory.h"
#include "platform/StoreInventory.h"
#include "screens/play/RoundScreenSupport.h"
#include "shop/ShopLayer.h"
#include "shop/StoreEventHandler.h"
#include "ui/CustomLabel.h"
#include "ui/PromptLayer.h"

namespace {

// True when the node and all its ancestors are visible.
bool shown(const eng::Node* n) {
    // The walk starts at the node itself and ends past the root, so one hidden ancestor is enough
    // to give false. A null node gives true.
    for (; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

// Stands in for the round layer: records what the panel asks of it, in order.
struct FakeRound : BuyCardLayerOwner, DialogLayerDelegate {
    // One list for all the calls, so a comparison with it checks their order and number, and that
    // nothing else was asked.
    std::vector<std::string> calls;
    int count = 0;
    double factor = 0;
    void loadCards(int c, double f) override {
        calls.push_back("loadCards");
        count = c;
        factor = f;
    }
    void updateUI() override { calls.push_back("updateUI"); }
    void dialogLayerClosed(DialogLayer*) override {}
    void gameDataChanged(DialogLayer*) override { calls.push_back("gameDataChanged"); }
};

class BuyCardLayerTest : public RoundScreenTest {
protected:
    // A panel for city `theme` and a player of `level`, on screen after its entrance.
    BuyCardLayer* openPanel(int theme, int level) {
        data()->setCurLevel(level);
        BuyCardLayer* panel = BuyCardLayer::create(&round_, data()->getThemeByIndex(theme));
        if (!panel) return nullptr;
        panel->setPosition(568 * 0.4f, 320 * 0.41f);
        scene()->addChild(panel);
        panel->show();
        // Longer than the entrance, whose last card is in place by 1.1 seconds in the entrance
        // test below; a shorter wait could leave later cards hidden when a test taps them.
        step(1.2);
        return panel;
    }
    // Choices count from 1 as the player sees them: choice 3 is entry 2 of the array, but its tag
    // is the base plus 3. The buttons sit in the card node's first child, which is its menu.
    static eng::MenuItem* cardButton(BuyCardLayer* panel, int i) {
        return static_cast<eng::MenuItem*>(
            panel->getCardsArr()[i - 1]->getChildren().front()->getChildByTag(BuyCardLayer::kCardButtonTag + i));
    }
    static eng::MenuItem* cashButton(BuyCardLayer* panel, int i) {
        return static_cast<eng::MenuItem*>(
            panel->getCardsArr()[i - 1]->getChildren().front()->getChildByTag(BuyCardLayer::kCashButtonTag + i));
    }
    // Only addresses are compared and the node is never read, so the question can be asked about a
    // panel that has already taken itself off the scene.
    bool onScreen(const eng::Node* n) const {
        for (const eng::Node* c : scene()->getChildren()) {
            if (c == n) return true;
        }
        return false;
    }
    PromptLayer* openPrompt() const {
        for (eng::Node* c : scene()->getChildren()) {
            if (auto* p = dynamic_cast<PromptLayer*>(c)) return p;
        }
        return nullptr;
    }

    FakeRound round_;
};

// What the panel shows for one factor: prices, whether it can be bought, and the tip.
void expectFactorShown(BuyCardLayer* panel, int base, int factor, bool unlocked, int tipLevel) {
    // An ASSERT in a helper leaves only the helper; the calling test goes on. It stops here
    // because each check below would fail too if the factor were wrong.
    ASSERT_EQ(panel->getBaseFactor(), factor);
    for (int i = 1; i <= 4; ++i) {
        // Price is count times base times factor: with base 2 and factor 4 the four labels read 8,
        // 16, 24 and 32. The text is checked for a locked factor as well, although the label is
        // then hidden.
        EXPECT_EQ(panel->getPriceLabArr()[i - 1]->getString(), std::to_string(i * base * factor)) << i;
        EXPECT_EQ(panel->getPriceLabArr()[i - 1]->isVisible(), unlocked) << i;
        auto* menu = static_cast<eng::Menu*>(panel->getCardsArr()[i - 1]->getChildren().front());
        EXPECT_EQ(menu->isEnabled(), unlocked) << i;
        EXPECT_EQ(shown(menu->getChildByTag(BuyCardLayer::kCashButtonTag + i)), unlocked) << i;
        eng::Node* lock =
            menu->getChildByTag(BuyCardLayer::kCardButtonTag + i)->getChildByTag(BuyCardLayer::kCardLockTag);
        EXPECT_EQ(lock->isVisible(), !unlocked) << i;
    }
    for (int j = 1; j <= 5; ++j) {
        // The gauge fills up to the chosen factor, locked or not: at factor 3 marks 1 to 3 show
        // and 4 and 5 do not.
        EXPECT_EQ(panel->getBackSprite()->getChildByTag(BuyCardLayer::kGaugeTag + j)->isVisible(), j <= factor) << j;
    }
    EXPECT_EQ(panel->getTipSprite()->isVisible(), !unlocked);
    if (!unlocked) {
        EXPECT_EQ(panel->getTipLabel()->getString(), "Unlocks at level " + std::to_string(tipLevel));
    }
}

TEST_F(BuyCardLayerTest, UnlocksAndPricesFollowLevelAndCity) {
    struct Case {
        // The rows sit mostly on either side of a threshold. In city 1, level 2 still has factor 1
        // and level 3 opens factor 2, while level 12 stays at 2 and level 13 opens 3.
        int theme;
        int level;
        int base;       // cash per card at factor 1
        int unlocked;   // the highest factor, chosen at opening
        int nextLevel;  // the level the next factor needs (0 when all five are open)
    } cases[] = {
        {1, 1, 1, 1, 3},   {1, 2, 1, 1, 3},    {1, 3, 1, 2, 13},  {1, 12, 1, 2, 13},
        {1, 13, 1, 3, 23}, {1, 33, 1, 5, 0},   {2, 5, 1, 1, 6},   {2, 25, 1, 3, 26},
        {2, 26, 1, 4, 36}, {2, 36, 1, 5, 0},   {3, 29, 2, 4, 39}, {5, 44, 3, 4, 45},
        {10, 1, 5, 1, 30}, {10, 59, 5, 4, 60}, {10, 60, 5, 5, 0}, {10, 300, 5, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("theme " + std::to_string(c.theme) + " level " + std::to_string(c.level));
        BuyCardLayer* panel = openPanel(c.theme, c.level);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getMaxBaseFactor(), c.unlocked);
        EXPECT_EQ(panel->getCardPriceBase(), c.base);
        expectFactorShown(panel, c.base, c.unlocked, true, 0);
        for (int j = 1; j <= 5; ++j) {
            EXPECT_EQ(panel->getBackSprite()->getChildByTag(BuyCardLayer::kGaugeLockTag + j)->isVisible(),
                      j > c.unlocked)
                << j;
        }
        if (c.nextLevel) {
            // One step past the highest open factor. The panel lets the player choose it, to see
            // what it needs, but must show it as locked. Rows with all five open have no such
            // step.
            panel->addBaseFactorValue();
            expectFactorShown(panel, c.base, c.unlocked + 1, false, c.nextLevel);
            // The gauge locks keep showing what the level opens, not what is chosen.
            EXPECT_TRUE(
                panel->getBackSprite()->getChildByTag(BuyCardLayer::kGaugeLockTag + c.unlocked + 1)->isVisible());
        }
        panel->removeFromParent();
    }
}

TEST_F(BuyCardLayerTest, PlusStopsAtFiveAndMinusAtOne) {
    BuyCardLayer* panel = openPanel(1, 1);
    // Seven presses are more than the four that lead from 1 to 5, so the extra ones run against
    // the limit; the seven back down do the same at 1.
    for (int i = 0; i < 7; ++i) panel->addBaseFactorValue();
    EXPECT_EQ(panel->getBaseFactor(), 5);
    EXPECT_EQ(panel->getTipLabel()->getString(), "Unlocks at level 33");
    for (int i = 0; i < 7; ++i) panel->reduceBaseFactorValue();
    expectFactorShown(panel, 1, 1, true, 0);
}

TEST_F(BuyCardLayerTest, PayingTakesTheCashOnceAndStartsTheRound) {
    // City 3 asks 2 cash a card: three cards at factor 4 cost 24.
    BuyCardLayer* panel = openPanel(3, 29);
    ASSERT_EQ(panel->getBaseFactor(), 4);
    info()->addCash(100);
    // Read after the cash is added, so the check does not depend on what the player started with.
    const int before = info()->getTotalCashs();
    ASSERT_TRUE(tapNode(cardButton(panel, 3)));
    // A second tap where the button was finds nothing left to buy.
    tapNode(cardButton(panel, 3));
    EXPECT_EQ(info()->getTotalCashs(), before - 24);
    // Exactly one of each: the display is refreshed before the cards are loaded, and the second
    // tap has added no further calls.
    EXPECT_EQ(round_.calls, (std::vector<std::string>{"updateUI", "loadCards"}));
    EXPECT_EQ(round_.count, 3);
    EXPECT_EQ(round_.factor, 4.0);
    EXPECT_FALSE(onScreen(panel));
}

TEST_F(BuyCardLayerTest, EitherButtonOfAChoiceBuysItsCount) {
    for (int which = 0; which < 2; ++which) {
        // The fake is cleared in place and keeps its address, which the panels hold. Without this
        // the count of 2 from the first pass would satisfy the second even if its button did
        // nothing.
        round_ = {};
        info()->addCash(50);
        BuyCardLayer* panel = openPanel(1, 1);
        const int before = info()->getTotalCashs();
        ASSERT_TRUE(tapNode(which == 0 ? cardButton(panel, 2) : cashButton(panel, 2)));
        EXPECT_EQ(round_.count, 2) << which;
        EXPECT_EQ(info()->getTotalCashs(), before - 2) << which;
    }
}

// Cash held, but the spend cannot be kept: more cash would not help, so no shop.
TEST_F(BuyCardLayerTest, ASpendThatCannotBeSavedSaysSoAndOpensNoCashShop) {
    // Giving still works and only taking fails, so the player really holds the 30 cash and the
    // refusal can come only from the spend.
    struct RefusingInventory : MemoryStoreInventory {
        bool take(const std::string&, int64_t) override { return false; }
    };
    auto refusing = std::make_unique<RefusingInventory>();
    refusing->give(StoreInventory::kCashesId, 30);
    StoreInventory::setInstance(std::move(refusing));
    StoreEventHandler::install();
    BuyCardLayer* panel = openPanel(1, 1);
    ASSERT_TRUE(tapNode(cardButton(panel, 4)));
    step(0.5);
    EXPECT_TRUE(round_.calls.empty());
    EXPECT_EQ(info()->getTotalCashs(), 30);
    EXPECT_EQ(ShopLayer::currentShopLayerPointer, nullptr);
    EXPECT_TRUE(logContains("4 cash needed, 30 held, but the spend could not be saved ("));
}

TEST_F(BuyCardLayerTest, TooLittleCashKeepsThePanelAndOpensTheCashShop) {
    StoreEventHandler::install();
    BuyCardLayer* panel = openPanel(1, 1);
    // Spends all but 3 cash, one short of the 4 that four cards cost at base 1 and factor 1.
    ASSERT_TRUE(info()->consumeCash(info()->getTotalCashs() - 3));
    ASSERT_EQ(info()->getTotalCashs(), 3);
    ASSERT_TRUE(tapNode(cardButton(panel, 4)));
    step(0.5);
    EXPECT_TRUE(round_.calls.empty());
    EXPECT_EQ(info()->getTotalCashs(), 3);
    EXPECT_TRUE(onScreen(panel));
    ShopLayer* shop = ShopLayer::currentShopLayerPointer;
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getCurType(), kShopCash);
    // The shop reports to the round layer, not to the panel that opened it, which is why the
    // purchase below appears in the fake's list.
    EXPECT_EQ(shop->getDelegate(), &round_);
    EXPECT_TRUE(logContains("4 cash needed, 3 held"));

    // A pack bought there reaches the round layer, and the cards can be paid.
    DesktopStore::current()->scriptAnswers({DesktopStore::Answer::Complete});
    IosUtility::buyCash(0, shop);
    // The pack adds 20 to the 3 held. The four cards then take 4, which leaves the 19 checked at
    // the end.
    EXPECT_EQ(info()->getTotalCashs(), 23);
    EXPECT_EQ(round_.calls, std::vector<std::string>{"gameDataChanged"});
    shop->closeLayer();
    step(0.5);
    ASSERT_TRUE(tapNode(cardButton(panel, 4)));
    EXPECT_EQ(round_.count, 4);
    EXPECT_EQ(info()->getTotalCashs(), 19);
}

TEST_F(BuyCardLayerTest, LockedFactorBuysNothing) {
    info()->addCash(500);
    BuyCardLayer* panel = openPanel(2, 26);
    // Level 26 in city 2 opens factor 4, so one step up chooses factor 5, which needs level 36.
    panel->addBaseFactorValue();
    const int before = info()->getTotalCashs();
    tapNode(cardButton(panel, 1));
    // The tap above only shows that the disabled menu lets nothing through. The direct call goes
    // past the menu and checks that the purchase itself refuses a locked factor, even with plenty
    // of cash.
    EXPECT_FALSE(panel->buyCardByNum(1));
    EXPECT_TRUE(round_.calls.empty());
    EXPECT_EQ(info()->getTotalCashs(), before);
    EXPECT_EQ(openPrompt(), nullptr);
}

TEST_F(BuyCardLayerTest, EntranceShowsCardsOneAfterAnother) {
    data()->setCurLevel(1);
    // Built by hand because openPanel would step past the entrance, which is what is being watched
    // here.
    BuyCardLayer* panel = BuyCardLayer::create(&round_, data()->getThemeByIndex(1));
    scene()->addChild(panel);
    EXPECT_EQ(panel->getBackSprite()->getOpacity(), 0);
    panel->show();
    step(0.5);
    EXPECT_EQ(panel->getBackSprite()->getOpacity(), 255);
    EXPECT_TRUE(panel->getCardsArr()[1]->isVisible());
    EXPECT_FALSE(panel->getCardsArr()[3]->isVisible());
    // This makes 1.1 seconds since show(). At 0.5 the second card was out and the fourth was not;
    // now all of them must be visible and at full size.
    step(0.6);
    for (eng::Node* card : panel->getCardsArr()) {
        EXPECT_TRUE(card->isVisible());
        EXPECT_FLOAT_EQ(card->getScale(), 1.0f);
    }
}

}  // namespace
