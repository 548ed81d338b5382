#include "shop/BuyPowerUpAction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/LayerColor.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "screens/shop/ShopTestSupport.h"
#include "shop/BuyPowerUpDelegate.h"
#include "ui/CustomLabel.h"

namespace {

using namespace shoptest;

// The store's side of the animation, with the times at which it heard each call.
struct Listener : BuyPowerUpDelegate {
    std::vector<std::string> landed;
    std::vector<double> landedAt;
    int ends = 0;
    double endedAt = -1;
    double now = 0;
    void onePowerUpAdded(const std::string& name) override {
        landed.push_back(name);
        landedAt.push_back(now);
    }
    void actionEnded(BuyPowerUpAction* action) override {
        ++ends;
        endedAt = now;
        action->closeLayer();
    }
};

class BuyPowerUpActionTest : public ShopTest {
protected:
    BuyPowerUpAction* fly(const GameData::PowerUpCounts& counts, int first = 0, int last = 8) {
        BuyPowerUpAction* a = BuyPowerUpAction::create(kStart, kEnd, counts, 80, first, last);
        a->setBPUDelegate(&listener);
        kept = a;
        scene()->addChild(a, 2000);
        return a;
    }
    // Steps in frames, telling the listener the time.
    void run(double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            stepFrames(1);
            listener.now += 1.0 / 60;
        }
    }
    std::vector<std::string> flyerCounts(BuyPowerUpAction* a) const {
        std::vector<std::string> out;
        for (eng::Node* c : a->getChildren()) {
            if (eng::Node* label = c->getChildByTag(BuyPowerUpAction::kCountLabelTag)) out.push_back(textOf(label));
        }
        return out;
    }

    static constexpr eng::Vec2 kStart{300, 200};
    static constexpr eng::Vec2 kEnd{60, 40};
    Listener listener;
    eng::RefPtr<BuyPowerUpAction> kept;
};

TEST_F(BuyPowerUpActionTest, EachKindFliesFourTenthsOfASecondAfterTheLastWithItsCount) {
    GameData::PowerUpCounts counts{};
    counts[1] = 10;  // Xp
    counts[3] = 12;  // Gather
    counts[11] = 3;  // Super charger
    BuyPowerUpAction* a = fly(counts);
    run(0.38);
    EXPECT_EQ(a->getFlyerCount(), 0);
    run(0.05);
    EXPECT_EQ(flyerCounts(a), std::vector<std::string>{"x10"});
    run(0.4);
    EXPECT_EQ(flyerCounts(a), (std::vector<std::string>{"x10", "x12"}));
    run(0.4);
    EXPECT_EQ(flyerCounts(a), (std::vector<std::string>{"x10", "x12", "x3"}));
    EXPECT_EQ(soundCount("Buy_Pu_fly.mp3"), 3u);
    run(2.5);
    EXPECT_EQ(listener.landed, (std::vector<std::string>{"PowerUpXp", "PowerUpGather", "PowerUpSuperCharge"}));
    ASSERT_EQ(listener.landedAt.size(), 3u);
    EXPECT_NEAR(listener.landedAt[0], 1.4, 0.04);
    EXPECT_NEAR(listener.landedAt[2], 2.2, 0.04);
    // The end comes 0.4 s after the last kind left and a second more: 0.4 x (3 + 1) + 1.0.
    EXPECT_EQ(listener.ends, 1);
    EXPECT_NEAR(listener.endedAt, 2.6, 0.04);
    EXPECT_EQ(a->getFlyerCount(), 0);
}

TEST_F(BuyPowerUpActionTest, AFlyerLandsOnItsSlotOrHalfASlotBeyondTheRowsVisibleEnd) {
    // Slots 2 to 5 on screen; the row's slot 0 stands at kEnd.
    BuyPowerUpAction* a = fly({}, 2, 5);
    struct Case {
        int powerUp;
        float slots;
    } cases[] = {
        {1, 1.5f},   // Xp, slot 0: scrolled out to the left
        {5, 2.0f},   // single daub, slot 2
        {11, 5.0f},  // super charger, slot 5
        {9, 5.5f},   // instant win, slot 6: out to the right
        {8, 5.5f},   // wild, slot 8
        {2, 1.5f},   // coins are not in the row: slot 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(a->targetOf(c.powerUp), kEnd + eng::Vec2(c.slots * 80, 0)) << "power-up " << c.powerUp;
    }
    // And a flyer really goes there: just before it lands (it leaves at 0.4 s and flies a
    // second) it is nearly there and nearly grown.
    GameData::PowerUpCounts counts{};
    counts[9] = 2;
    BuyPowerUpAction* b = fly(counts, 2, 5);
    run(1.37);
    ASSERT_EQ(b->getFlyerCount(), 1);
    eng::Node* flyer = nullptr;
    for (eng::Node* c : b->getChildren()) {
        if (c->getChildByTag(BuyPowerUpAction::kCountLabelTag)) flyer = c;
    }
    ASSERT_NE(flyer, nullptr);
    EXPECT_NEAR(flyer->getScale(), 1.0f, 0.03);
    EXPECT_NEAR(b->convertToWorldSpace(flyer->getPosition()).x, kEnd.x + 5.5f * 80, 8);
}

TEST_F(BuyPowerUpActionTest, NothingToFlyEndsAfterOneAndAHalfSteps) {
    fly({});
    run(1.35);
    EXPECT_EQ(listener.ends, 0);
    run(0.1);
    EXPECT_EQ(listener.ends, 1);
    EXPECT_NEAR(listener.endedAt, 1.4, 0.04);
    run(2.0);
    EXPECT_EQ(listener.ends, 1);
}

TEST_F(BuyPowerUpActionTest, TouchesDuringTheFlightReachNothingBeneath) {
    int pressed = 0;
    eng::MenuItem* button = eng::MenuItem::create([&](eng::Ref*) { ++pressed; });
    button->setContentSize({100, 100});
    eng::Menu* menu = eng::Menu::createWithItem(button);
    menu->setPosition(0, 0);
    button->setPosition(200, 160);
    scene()->addChild(menu, 10);
    run(0.1);
    tap({200, 160});
    ASSERT_EQ(pressed, 1);
    GameData::PowerUpCounts counts{};
    counts[5] = 1;
    fly(counts);
    run(0.5);
    tap({200, 160});
    EXPECT_EQ(pressed, 1);
    run(3.0);
    tap({200, 160});
    EXPECT_EQ(pressed, 2) << "the animation has gone";
}

}  // namespace
