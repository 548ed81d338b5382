#include "play/GenPowerUpLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/PowerUpConfig.h"
#include "round/BingoUtility.h"
#include "screens/play/RoundScreenSupport.h"
#include "shop/BuyPowerUpLayer.h"
#include "ui/CustomLabel.h"
#include "ui/HorizontalProgressBar.h"
#include "ui/ScaleSpriteMenuItem.h"

namespace {

// Stands in for the round layer: records the power-ups used and the purchases heard.
struct FakeRound : GenPowerUpDelegate {
    std::vector<int> used;
    int purchases = 0;
    void usePowerUp(GenPowerUpLayer* meter) override { used.push_back(meter->getCurPUIndex()); }
    void addDoubleAlertTime(GenPowerUpLayer*) override { ++purchases; }
};

class GenPowerUpLayerTest : public RoundScreenTest {
protected:
    // The player's stock becomes exactly these counts, in this order.
    void setStock(std::initializer_list<std::pair<const char*, int>> counts) {
        auto& dict = data()->getPowerUpDict();
        dict = {};
        for (const auto& [key, n] : counts) dict.set(key, n);
    }
    // A meter on screen with its first offer made, as the round does when cards are bought.
    GenPowerUpLayer* openMeter() {
        meter_ = GenPowerUpLayer::create();
        meter_->setDelegate(&round_);
        scene()->addChild(meter_);
        meter_->productAPowerUp();
        meter_->changePUSprite(meter_->getCurPUIndex());
        return meter_;
    }
    void daub(int n = 1) {
        for (int i = 0; i < n; ++i) meter_->addADaub();
    }
    float percent() const { return meter_->getPuProgress()->getPercentage(); }
    int stockOf(int index) { return data()->getPUCountByKey(BingoUtility::getPUKeyByIndex(index)); }
    // The offer is drawn at random from the kinds owned: draw until it is `index`.
    void offer(int index) {
        for (int i = 0; i < 200 && meter_->getCurPUIndex() != index; ++i) meter_->productAPowerUp();
        ASSERT_EQ(meter_->getCurPUIndex(), index);
        meter_->changePUSprite(index);
    }
    // Daubs the meter full and waits until it is ready.
    void chargeFully() {
        daub(meter_->daubsToFill());
        step(meter_->chargeSeconds() + 0.1);
    }

    FakeRound round_;
    GenPowerUpLayer* meter_ = nullptr;
};

TEST_F(GenPowerUpLayerTest, StartsChargingWithNothingOnOfferAndUseDisabled) {
    GenPowerUpLayer* m = GenPowerUpLayer::create();
    scene()->addChild(m);
    EXPECT_EQ(m->getCurState(), MeterCharging);
    EXPECT_EQ(m->getCurPUIndex(), 0);
    EXPECT_EQ(m->getDaubesCount(), 0);
    EXPECT_FALSE(m->getPuButtonItem()->isEnabled());
    EXPECT_EQ(m->getUseLabel()->getColor(), (eng::Color3B{166, 166, 166}));
    EXPECT_EQ(m->getPUCountLabel()->getString(), "12");  // a new record owns 4 + 4 + 4
    EXPECT_EQ(m->getShownBuyButton()->getScale(), 1.0f);
    EXPECT_EQ(m->getMeterNode()->getPosition(), eng::Vec2(568 - 80, 320 - 30));
    EXPECT_FLOAT_EQ(m->getMeterNode()->getScale(), 0.8f);
    m->show();
    step(0.3);
    EXPECT_FLOAT_EQ(m->getMeterNode()->getScale(), 1.0f);
}

TEST_F(GenPowerUpLayerTest, ChargeReadyUseCoolDownWithEachPowerUp) {
    for (int index = 1; index <= kPowerUpCount; ++index) {
        SCOPED_TRACE(PowerUpConfig[index].key);
        round_ = {};
        sounds.clear();
        setStock({{PowerUpConfig[index].key, 2}});
        openMeter();
        ASSERT_EQ(meter_->getCurPUIndex(), index);
        ASSERT_NE(meter_->getPUSprite(), nullptr);

        // Three quick daubs need the full four seconds.
        daub(3);
        step(3.9);
        EXPECT_EQ(meter_->getCurState(), MeterCharging);
        EXPECT_GT(percent(), 90);
        EXPECT_LT(percent(), 100);
        step(0.2);
        ASSERT_EQ(meter_->getCurState(), MeterReady);
        EXPECT_EQ(percent(), 100);
        EXPECT_EQ(meter_->getDaubesCount(), 0);
        EXPECT_TRUE(meter_->getPuButtonItem()->isEnabled());
        EXPECT_EQ(meter_->getUseLabel()->getColor(), (eng::Color3B{255, 255, 255}));
        EXPECT_EQ(sounds, std::vector<std::string>{"PU_Pre_full.mp3"});
        // Daubs while ready are not kept for the next charge.
        daub(2);
        EXPECT_EQ(meter_->getDaubesCount(), 0);

        step(0.5);  // the wiggle ends
        ASSERT_TRUE(tapNode(meter_->getPuButtonItem()));
        tapNode(meter_->getPuButtonItem());  // the button is already off: one use only
        EXPECT_EQ(round_.used, std::vector<int>{index});
        EXPECT_EQ(stockOf(index), 1);
        EXPECT_EQ(meter_->getPUCountLabel()->getString(), "1");
        EXPECT_EQ(meter_->getCurState(), MeterCoolingDown);
        EXPECT_TRUE(meter_->getCdSprite()->isVisible());
        EXPECT_EQ(meter_->getPuProgress()->getSprite(), meter_->getCdUpSprite());
        EXPECT_FALSE(meter_->getPuButtonItem()->isEnabled());
        EXPECT_FLOAT_EQ(meter_->getPuButtonItem()->getScale(), 1.0f);

        // Double Winnings and Super Charger are not offered again; the others are.
        const bool once = index == 10 || index == 11;
        EXPECT_EQ(meter_->getCurPUIndex(), once ? 0 : index);
        EXPECT_EQ(meter_->getPUSprite() != nullptr, !once);

        const double coolDown = index == 11 ? 1.0 : 12.0;
        step(coolDown - 0.1);
        daub(3);  // not counted while cooling down
        EXPECT_EQ(meter_->getCurState(), MeterCoolingDown);
        EXPECT_GT(percent(), 0);
        step(0.2);
        EXPECT_EQ(meter_->getCurState(), MeterCharging);
        EXPECT_EQ(meter_->getDaubesCount(), 0);
        EXPECT_EQ(percent(), 0);
        EXPECT_FALSE(meter_->getCdSprite()->isVisible());
        EXPECT_EQ(meter_->getPuProgress()->getSprite(), meter_->getPrepareUpSprite());
        EXPECT_EQ(meter_->getCoolDownDuration(), index == 11 ? 6.0 : 12.0);
        meter_->removeFromParent();
        step(0.1);
    }
}

TEST_F(GenPowerUpLayerTest, NothingIsSpentOrChargedAfterTheRoundEnds) {
    setStock({{PowerUpConfig[1].key, 3}});
    openMeter();
    chargeFully();
    ASSERT_EQ(meter_->getCurState(), MeterReady);
    meter_->endRound();
    meter_->usePU();  // a direct call, past the disabled button
    EXPECT_TRUE(round_.used.empty());
    EXPECT_EQ(stockOf(1), 3);
    EXPECT_FALSE(meter_->getPuButtonItem()->isEnabled());

    // A meter still charging at the end never fills up after it.
    round_ = {};
    meter_->removeFromParent();
    openMeter();
    daub(3);
    step(1.0);
    meter_->endRound();
    step(5.0);
    EXPECT_NE(meter_->getCurState(), MeterReady);
    EXPECT_FALSE(meter_->getPuButtonItem()->isEnabled());
    meter_->usePU();
    EXPECT_TRUE(round_.used.empty());
    EXPECT_EQ(stockOf(1), 3);
}

TEST_F(GenPowerUpLayerTest, BarNeverRunsAheadOfTheDaubs) {
    openMeter();
    daub();
    step(1.2);
    EXPECT_TRUE(meter_->isPreparing());
    EXPECT_LT(percent(), 100.0f / 3);
    step(0.3);
    EXPECT_FALSE(meter_->isPreparing());
    EXPECT_FLOAT_EQ(percent(), 100.0f / 3);
    step(5);
    EXPECT_FLOAT_EQ(percent(), 100.0f / 3);
    // The time already charged counts: two more daubs need the remaining two thirds.
    daub(2);
    step(2.6);
    EXPECT_EQ(meter_->getCurState(), MeterCharging);
    step(0.1);
    EXPECT_EQ(meter_->getCurState(), MeterReady);
}

TEST_F(GenPowerUpLayerTest, SuperChargerMakesTwoDaubsAndTwoSecondsEnough) {
    setStock({{"PowerUpSuperCharge", 1}, {"PowerUpXp", 3}});
    openMeter();
    offer(11);
    chargeFully();
    meter_->usePU();
    ASSERT_TRUE(meter_->isSuperCharge());
    EXPECT_EQ(meter_->getShownBuyButton()->getScale(), 0.7f);
    step(1.1);
    ASSERT_EQ(meter_->getCurState(), MeterCharging);
    daub(2);
    step(1.9);
    EXPECT_EQ(meter_->getCurState(), MeterCharging);
    step(0.2);
    ASSERT_EQ(meter_->getCurState(), MeterReady);
    meter_->usePU();
    step(5.9);
    EXPECT_EQ(meter_->getCurState(), MeterCoolingDown);
    step(0.2);
    EXPECT_EQ(meter_->getCurState(), MeterCharging);
}

TEST_F(GenPowerUpLayerTest, DoubleWinningsIsOfferedOnceARound) {
    setStock({{"PowerUpDoubleWin", 5}, {"PowerUpCoin", 40}});
    openMeter();
    offer(10);
    chargeFully();
    meter_->usePU();
    ASSERT_TRUE(meter_->isAlreadyDoubleWin());
    std::vector<int> offered;
    for (int round = 0; round < 20; ++round) {
        step(12.2);
        chargeFully();
        offered.push_back(meter_->getCurPUIndex());
        meter_->usePU();
    }
    EXPECT_EQ(offered, std::vector<int>(20, 2));
    EXPECT_EQ(std::count(round_.used.begin(), round_.used.end(), 10), 1);
    // A purchase that brings more Double Winnings does not bring it back either.
    setStock({{"PowerUpDoubleWin", 4}});
    meter_->setCurPUIndex(0);
    data()->addAPUByKey("PowerUpDoubleWin");
    meter_->gameDataChanged(nullptr);
    EXPECT_EQ(meter_->getCurPUIndex(), 0);
    EXPECT_EQ(meter_->getPUCountLabel()->getString(), "5");
}

TEST_F(GenPowerUpLayerTest, UsingTheLastPowerUpLeavesNothingOnOffer) {
    setStock({{"PowerUpCash", 1}});
    openMeter();
    chargeFully();
    meter_->usePU();
    EXPECT_EQ(meter_->getCurPUIndex(), 0);
    EXPECT_EQ(meter_->getPUSprite(), nullptr);
    EXPECT_EQ(meter_->getPUCountLabel()->getString(), "0");
}

// A meter that filled with daubs while the player owned nothing stayed full and idle for the
// rest of the round: daubs were ignored once full, and a purchase only refreshed the offer.
TEST_F(GenPowerUpLayerTest, MeterFilledWithoutStockChargesOnceThereIsStock) {
    enum Trigger { Purchase, NextDaub };
    for (Trigger trigger : {Purchase, NextDaub}) {
        SCOPED_TRACE(trigger == Purchase ? "purchase" : "next daub");
        round_ = {};
        setStock({});
        openMeter();
        daub(3);
        step(5);
        EXPECT_EQ(meter_->getDaubesCount(), 3);
        EXPECT_EQ(percent(), 0);
        EXPECT_FALSE(meter_->isPreparing());
        EXPECT_EQ(meter_->getCurPUIndex(), 0);

        data()->addAPUByKey("PowerUpCoin");
        if (trigger == Purchase) {
            meter_->gameDataChanged(nullptr);
            EXPECT_EQ(round_.purchases, 1);
            EXPECT_EQ(meter_->getPUCountLabel()->getString(), "1");
            EXPECT_EQ(meter_->getCurPUIndex(), 2);
            EXPECT_NE(meter_->getPUSprite(), nullptr);
        } else {
            meter_->productAPowerUp();
            daub();
        }
        EXPECT_TRUE(meter_->isPreparing());
        step(4.1);
        EXPECT_EQ(meter_->getCurState(), MeterReady);
        meter_->usePU();
        EXPECT_EQ(round_.used, std::vector<int>{2});
        meter_->removeFromParent();
        step(0.1);
    }
}

TEST_F(GenPowerUpLayerTest, PurchaseMidRoundMovesTheBarWithTheNextDaub) {
    setStock({});
    openMeter();
    daub();
    step(2);
    data()->addAPUByKey("PowerUpXp");
    meter_->gameDataChanged(nullptr);
    EXPECT_EQ(meter_->getCurPUIndex(), 1);
    daub();
    step(3);
    EXPECT_FLOAT_EQ(percent(), 200.0f / 3);
    daub();
    step(1.5);
    EXPECT_EQ(meter_->getCurState(), MeterReady);
}

TEST_F(GenPowerUpLayerTest, BuyButtonFitsTheMode) {
    struct Case {
        bool super;
        bool wild;
        const char* picture;  // of the one button shown
        float scale;
    } cases[] = {
        {false, false, "GenPowerUp_BuyButton.png", 1.0f},
        {true, false, "super_charger.png", 0.7f},
        {false, true, "wild.png", 0.7f},
        {true, true, "wild.png", 0.7f},
    };
    openMeter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        meter_->setSuperCharge(c.super);
        meter_->setInWild(c.wild);
        step(0.45);
        ScaleSpriteMenuItem* b = meter_->getShownBuyButton();
        ASSERT_NE(b, nullptr);
        auto* image = static_cast<eng::Sprite*>(b->getNormalImage());
        EXPECT_EQ(image->displayFrame(), eng::SpriteFrameCache::getInstance().getSpriteFrameByName(c.picture));
        EXPECT_EQ(b->isActionRunningWithTag(GenPowerUpLayer::kWildPulseTag), c.wild);
        if (c.wild) {
            EXPECT_GT(b->getScale(), 0.7f);
        } else {
            EXPECT_FLOAT_EQ(b->getScale(), c.scale);
        }
        meter_->setInWild(false);
        EXPECT_FALSE(b->isActionRunningWithTag(GenPowerUpLayer::kWildPulseTag));
        EXPECT_FLOAT_EQ(b->getScale(), c.scale);
        EXPECT_EQ(b->isVisible(), !c.wild);
    }
    // Setting wild twice starts one pulse, not two.
    meter_->setInWild(true);
    meter_->setInWild(true);
    EXPECT_EQ(meter_->getShownBuyButton()->numberOfRunningActions(), 1u);
}

TEST_F(GenPowerUpLayerTest, BuyButtonOpensThePowerUpStoreReportingToTheMeter) {
    openMeter();
    ASSERT_TRUE(tapNode(meter_->getShownBuyButton()));
    step(0.3);
    BuyPowerUpLayer* store = BuyPowerUpLayer::currentBuyPowerUpLayer;
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getDelegate(), meter_);
    EXPECT_EQ(meter_->getCurState(), MeterCharging);

    // A box bought there reaches the meter's count and the round.
    const int owned = data()->getTotalPUCount();
    store->buyByIdx(1);
    EXPECT_EQ(meter_->getPUCountLabel()->getString(), std::to_string(owned + 3));
    EXPECT_GE(round_.purchases, 1);
}

TEST_F(GenPowerUpLayerTest, AMeterOutlivingItsOwnerCallsNobody) {
    openMeter();
    {
        FakeRound shortLived;
        meter_->setDelegate(&shortLived);
    }
    EXPECT_EQ(meter_->getDelegate(), nullptr);
    chargeFully();
    meter_->usePU();
    EXPECT_EQ(meter_->getCurState(), MeterCoolingDown);
}

}  // namespace

namespace {

eng::Rect worldBox(const eng::Node* n) {
    const eng::Size& s = n->getContentSize();
    return eng::applyTransform({0, 0, s.width, s.height}, n->nodeToWorldTransform());
}

}  // namespace

// The cool-down clock covered the "U" of USE, the stock count sat on the Super Charger's
// battery, and a full meter with nothing to offer showed a grey USE and no reason.
TEST_F(GenPowerUpLayerTest, TheMetersWordsStayClearOfItsPicturesAndSayWhenNothingIsOnOffer) {
    setStock({{"PowerUpCoin", 3}});
    openMeter();
    chargeFully();
    EXPECT_EQ(meter_->getUseLabel()->getString(), "USE");
    meter_->usePU();
    ASSERT_TRUE(meter_->getCdSprite()->isVisible());
    const eng::Rect cover = worldBox(meter_->getCdSprite());
    // The clock is painted in the cover's left 14 of its 52 points.
    const float clockEnd = cover.getMinX() + cover.size.width * 14 / 52;
    const eng::Rect use = worldBox(meter_->getUseLabel());
    EXPECT_GE(use.getMinX(), clockEnd) << "the clock covers the word";
    EXPECT_LE(use.getMaxX(), cover.getMaxX());
    EXPECT_GT(meter_->getUseLabel()->getZOrder(), meter_->getCdSprite()->getZOrder());

    meter_->setSuperCharge(true);
    eng::Rect battery = worldBox(meter_->getShownBuyButton());
    // The battery fills the middle half of its picture's width.
    battery.origin.x += battery.size.width / 4;
    battery.size.width /= 2;
    EXPECT_FALSE(worldBox(meter_->getPUCountLabel()).intersectsRect(battery)) << "the count sits on the battery";

    // Nothing owned any more: the meter fills and says why USE stays off.
    setStock({});
    meter_->productAPowerUp();
    meter_->changePUSprite(meter_->getCurPUIndex());
    step(GenPowerUpLayer::kCoolDownSeconds + 0.1);
    daub(meter_->daubsToFill());
    step(5);
    EXPECT_EQ(meter_->getCurPUIndex(), 0);
    EXPECT_EQ(meter_->getUseLabel()->getString(), GenPowerUpLayer::kNothingOnOffer);
    EXPECT_FALSE(meter_->getPuButtonItem()->isEnabled());
    const eng::Rect none = worldBox(meter_->getUseLabel());
    EXPECT_GE(none.getMinX(), clockEnd);
    EXPECT_LE(none.getMaxX(), worldBox(meter_->getPuButtonItem()).getMaxX());
}
