// The round flow: rounds one after another in one scene, the second share of a doubled
// round, the record saved at the end, the after-round screens in their order, the quit
// confirmation, and nothing leaving a round between its end and its rewards.
#include <cmath>
#include <vector>

#include "engine/core/NotificationCenter.h"
#include "engine/core/RefPtr.h"
#include "home/LevelUpLayer.h"
#include "platform/DesktopStore.h"
#include "platform/GoogleAdsCpp.h"
#include "platform/GoogleAdsUtils.h"
#include "play/GameOverLayer.h"
#include "play/GenPowerUpLayer.h"
#include "play/RewardsLayer.h"
#include "play/Under2CardsLoader.h"
#include "screens/play/FlowTestSupport.h"
#include "shop/BuyPowerUpAction.h"
#include "shop/BuyPowerUpLayer.h"
#include "shop/StoreEventHandler.h"
#include "ui/AttentionLayer.h"
#include "ui/ScaleSpriteMenuItem.h"
#include "ui/UniversalAttentionLayer.h"

namespace {

// A controller whose screens of new pieces and of a new star are stand-ins (plain dialogs),
// as the real ones will slot in; `built` false makes them unavailable, so the flow skips them.
class StandInFlow : public GameControler {
public:
    static StandInFlow* create(GameTheme* theme, bool built) {
        auto* f = new (std::nothrow) StandInFlow();
        if (f) f->built_ = built;
        return eng::finishCreate(f, f && f->initWithTheme(theme));
    }

protected:
    DialogLayer* makeCollectsScreen() override { return built_ ? DialogLayer::create() : nullptr; }
    DialogLayer* makeNewStarScreen() override { return built_ ? DialogLayer::create() : nullptr; }

private:
    bool built_ = false;
};

struct Closes : DialogLayerDelegate {
    int closed = 0;
    void dialogLayerClosed(DialogLayer*) override { ++closed; }
    void gameDataChanged(DialogLayer*) override {}
};

// A video that is watched as soon as it is shown.
struct InstantVideo : GoogleAdsCpp {
    void show() override {
        if (rewardCallback) rewardCallback();
    }
};

using GameControlerTest = FlowTest;

TEST_F(GameControlerTest, StartsAtThePurchasePanelOverTheCityWithTheRoundMusic) {
    int music = 0;
    UiServices::SoundHooks hooks;
    hooks.playEffect = [](const std::string&) {};
    hooks.unloadEffect = [](const std::string&) {};
    hooks.playMusicHome = [] {};
    hooks.playMusicGame = [&] { ++music; };
    UiServices::get().setSoundHooks(std::move(hooks));
    eng::Scene* s = GameControler::sceneWithTheme(theme(1));
    ASSERT_NE(s, nullptr);
    runScene(s);
    step(1.2);
    flow_ = dynamic_cast<GameControler*>(s->getChildren().at(0));
    ASSERT_TRUE(flow_);
    EXPECT_EQ(music, 1);
    ASSERT_TRUE(game());
    EXPECT_EQ(game()->getCurGameState(), GameReady);
    EXPECT_EQ(game()->getDelegate(), flow_.get());
    ASSERT_TRUE(game()->getBuyCardLayer());
    EXPECT_TRUE(game()->getHomeItem()->isVisible());
    EXPECT_FLOAT_EQ(game()->getHomeItem()->getScale(), 1);
    ASSERT_TRUE(buy(2));
    fastForward(0.05);
    EXPECT_FLOAT_EQ(game()->getU2CardsLoader()->getPositionY(), 320) << "the cards wait above the screen";
    fastForward(0.2 + 0.45);
    EXPECT_FLOAT_EQ(game()->getU2CardsLoader()->getPositionY(), 0) << "and come down 0.2 s after they are built";
}

// The game goes away (window closed, sent to the background) in the seconds between a
// doubled round's end and its notice: the second share is paid before the record is saved,
// and the notice that may still come pays nothing more.
TEST_F(GameControlerTest, GoingAwayBeforeTheNoticeStillPaysTheSecondShareOnce) {
    start();
    ASSERT_TRUE(buy(1));
    passCountdown();
    ASSERT_TRUE(daubOne(card(0)));
    game()->applyPowerUp(10);
    bingo(card(0));
    ASSERT_EQ(game()->getCurGameState(), GameAllCardsBingoed);
    const GameRewards round = game()->getRewards();
    ASSERT_EQ(round.rewardRate, 2.0);
    ASSERT_GT(round.coins, 0);
    const int coins = info()->getTotalCoins(), cash = info()->getTotalCashs(), exp = data()->getExperiences();

    eng::NotificationCenter::getInstance().postNotification(UiServices::kEventWillSaveForBackground);
    EXPECT_EQ(info()->getTotalCoins(), coins + round.coins);
    EXPECT_EQ(info()->getTotalCashs(), cash + round.cash);
    EXPECT_EQ(data()->getExperiences(), exp + round.exp);
    eng::NotificationCenter::getInstance().postNotification(UiServices::kEventWillSaveForBackground);
    EXPECT_EQ(info()->getTotalCoins(), coins + round.coins) << "a second notice pays nothing";

    toGameOver();
    ASSERT_TRUE(dialogOnScene<GameOverLayer>());
    EXPECT_EQ(info()->getTotalCoins(), coins + round.coins) << "the notice pays nothing more";
    EXPECT_EQ(data()->getExperiences(), exp + round.exp);
}

// While the round runs, going away pays no share: the round is not over.
TEST_F(GameControlerTest, GoingAwayDuringTheRoundPaysNoShare) {
    start();
    ASSERT_TRUE(buy(1));
    passCountdown();
    ASSERT_TRUE(daubOne(card(0)));
    game()->applyPowerUp(10);
    const int coins = info()->getTotalCoins();
    eng::NotificationCenter::getInstance().postNotification(UiServices::kEventWillSaveForBackground);
    EXPECT_EQ(info()->getTotalCoins(), coins);
    EXPECT_EQ(game()->getCurGameState(), GamePlaying);
}

// A doubled round: the controller pays the second share once, before the notice, and the
// save file holds the round with it; the rewards screen's video bonus is saved too.
TEST_F(GameControlerTest, DoubleWinningsPaysTheSecondShareOnceAndTheRecordIsSaved) {
    start();
    ASSERT_TRUE(buy(1));
    passCountdown();
    ASSERT_TRUE(daubOne(card(0)));
    ASSERT_TRUE(daubOne(card(0)));
    game()->applyPowerUp(10);
    bingo(card(0));
    ASSERT_EQ(game()->getCurGameState(), GameAllCardsBingoed);
    const GameRewards round = game()->getRewards();
    ASSERT_EQ(round.rewardRate, 2.0);
    ASSERT_GT(round.coins, 0);
    ASSERT_GT(round.cash, 0);
    ASSERT_GT(round.exp, 0);
    const int coins = info()->getTotalCoins(), cash = info()->getTotalCashs(), exp = data()->getExperiences();

    toGameOver();
    ASSERT_TRUE(dialogOnScene<GameOverLayer>());
    EXPECT_EQ(info()->getTotalCoins(), coins + round.coins);
    EXPECT_EQ(info()->getTotalCashs(), cash + round.cash);
    EXPECT_EQ(data()->getExperiences(), exp + round.exp);
    eng::RefPtr<GameData> saved = savedRecord();
    ASSERT_TRUE(saved) << "the round's end saves the record";
    EXPECT_EQ(saved->getExperiences(), exp + round.exp);
    EXPECT_EQ(statistic(saved, "PlayGameTimes"), 1);
    EXPECT_EQ(statistic(saved, "TotalBingoTimes"), 1);
    EXPECT_EQ(statistic(saved, "TotalDaubs"), round.daubCount);

    flow_->gameOver(game());  // a second report of the same end
    EXPECT_EQ(info()->getTotalCoins(), coins + round.coins);
    closeAfterRoundScreen();
    auto* rewards = dynamic_cast<RewardsLayer*>(flow_->getAfterRoundDialog());
    ASSERT_TRUE(rewards);
    EXPECT_EQ(game(), nullptr) << "the round layer goes when the rewards come";
    EXPECT_EQ(info()->getTotalCashs(), cash + round.cash) << "the rewards screen pays nothing more by itself";

    InstantVideo video;
    GoogleAdsUtils::setRewardedAdSource([&video]() -> GoogleAdsCpp* { return &video; });
    rewards->onTouchWatchVideo(nullptr);
    auto* offer = dialogOnScene<UniversalAttentionLayer>();
    ASSERT_TRUE(offer);
    offer->cancelButton();  // "Okay"
    const int bonus = static_cast<int>(std::ceil(2.0 * round.exp * 0.2));
    EXPECT_EQ(data()->getExperiences(), exp + round.exp + bonus);
    EXPECT_EQ(savedRecord()->getExperiences(), exp + round.exp + bonus) << "the video bonus is saved";
    GoogleAdsUtils::setRewardedAdSource({});
}

struct OrderCase {
    const char* name;
    bool pieces;  // the round found collection pieces
    bool star;    // the city's collection is complete at the end
    bool level;   // the experience covers the next level
    bool built;   // the pieces and new-star screens can be opened
    std::vector<AfterRoundScreen> order;
};

class AfterRoundOrderTest : public FlowTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(AfterRoundOrderTest, ScreensComeInOrderThenTheNextPurchasePanel) {
    const OrderCase& c = GetParam();
    start(StandInFlow::create(theme(1), c.built));
    ASSERT_TRUE(buy(1));
    passCountdown();
    // Held, so that the next round's layer cannot be made at the same address.
    eng::RefPtr<GameLayer> played = game();
    if (c.pieces) {
        ASSERT_TRUE(daubOne(card(0), 3));  // a collection marker
    }
    if (c.star)
        for (int id = 0; id < 12; ++id) theme(1)->addACollect(id);
    if (c.level) data()->addExp(data()->getNeededExpForLevel(2));
    ASSERT_EQ(data()->checkForLevelUp(), c.level);
    game()->noMoreBingoes();
    toGameOver();

    std::vector<AfterRoundScreen> seen;
    for (int i = 0; i < 8 && flow_->getAfterRoundScreen() != kNoAfterRoundScreen; ++i) {
        seen.push_back(flow_->getAfterRoundScreen());
        ASSERT_TRUE(flow_->getAfterRoundDialog());
        EXPECT_EQ(flow_->getAfterRoundDialog()->getParent(), running());
        EXPECT_EQ(dialogsOnScene(), 1) << "one screen at a time";
        closeAfterRoundScreen();
    }
    EXPECT_EQ(seen, c.order);
    ASSERT_TRUE(game());
    EXPECT_NE(game(), played.get());
    EXPECT_EQ(game()->getCurGameState(), GameReady);
    EXPECT_TRUE(game()->getBuyCardLayer());
    EXPECT_EQ(flow_->getRewards().rewardRate, 1.0);
    EXPECT_EQ(flow_->getRewards().coins, 0) << "the next round starts from an empty record";
}

constexpr AfterRoundScreen RO = kRoundOverScreen, RW = kRewardsScreen, PC = kCollectsScreen, ST = kNewStarScreen,
                           LV = kLevelUpScreen;
INSTANTIATE_TEST_SUITE_P(
    Flow, AfterRoundOrderTest,
    ::testing::Values(OrderCase{"NothingNew", false, false, false, true, {RO, RW}},
                      OrderCase{"Pieces", true, false, false, true, {RO, RW, PC}},
                      OrderCase{"PiecesScreenNotBuilt", true, false, false, false, {RO, RW}},
                      OrderCase{"PiecesStarLevel", true, true, true, true, {RO, RW, PC, ST, LV}},
                      OrderCase{"PiecesStarLevelScreensNotBuilt", true, true, true, false, {RO, RW, LV}},
                      OrderCase{"StarWithoutPiecesIsNotShown", false, true, true, true, {RO, RW, LV}},
                      OrderCase{"LevelOnly", false, false, true, false, {RO, RW, LV}}),
    [](const auto& param) { return std::string(param.param.name); });

// Whatever is open when the round ends goes before the notice: a dialog the player left
// open, and a quit confirmation, answered "Leave" after the end or left unanswered. Neither
// drops the round: its second share is paid and the notice comes.
TEST_F(GameControlerTest, DialogsOpenAtTheEndCloseFirstAndAQuitThenLeavesNothing) {
    enum Left { kOtherDialog, kQuitUnanswered, kQuitLeaveAfterEnd };
    for (Left left : {kOtherDialog, kQuitUnanswered, kQuitLeaveAfterEnd}) {
        SCOPED_TRACE(left);
        start();
        ASSERT_TRUE(buy(1));
        passCountdown();
        ASSERT_TRUE(daubOne(card(0)));
        game()->applyPowerUp(10);
        eng::RefPtr<GameLayer> played = game();
        Closes closes;
        eng::RefPtr<DialogLayer> open;
        if (left == kOtherDialog) {
            open = DialogLayer::create();
            open->setDelegate(&closes);
            open->showTheDialog();
        } else {
            ASSERT_TRUE(tapNode(game()->getHomeItem()));
            step(0.3);
            open = flow_->getQuitDialog();
            ASSERT_TRUE(open);
        }
        bingo(card(0));
        ASSERT_EQ(game()->getCurGameState(), GameAllCardsBingoed);
        const int exp = data()->getExperiences();
        const int roundExp = game()->getRewards().exp;
        if (left == kQuitLeaveAfterEnd) {
            ASSERT_TRUE(tapNode(flow_->getQuitDialog()->getLeaveLabel()));
            step(0.3);
            EXPECT_EQ(game(), played.get()) << "the round that ended stays";
        }
        toGameOver();
        EXPECT_EQ(open->getParent(), nullptr);
        EXPECT_EQ(closes.closed, 0);
        EXPECT_EQ(flow_->getQuitDialog(), nullptr);
        EXPECT_EQ(dialogsOnScene(), 1);
        EXPECT_TRUE(dialogOnScene<GameOverLayer>());
        EXPECT_EQ(flow_->getAfterRoundScreen(), kRoundOverScreen);
        EXPECT_EQ(data()->getExperiences(), exp + roundExp) << "the second share is paid";
        flow_->getAfterRoundDialog()->removeFromParent();
        flow_ = nullptr;
        step(0.1);
    }
}

// The meter's store is one of the dialogs the end of a round closes; a box bought there
// whose store answer comes after that still reaches the player.
TEST_F(GameControlerTest, ABoxStillInFlightWhenTheRoundEndsIsDeliveredAndSaved) {
    StoreEventHandler::install();
    start();
    ASSERT_TRUE(buy(1));
    passCountdown();
    ASSERT_TRUE(tapNode(game()->getPuGener()->getShownBuyButton()));
    step(0.3);
    BuyPowerUpLayer* store = BuyPowerUpLayer::currentBuyPowerUpLayer;
    ASSERT_NE(store, nullptr);
    DesktopStore::current()->scriptAnswers({DesktopStore::Answer::Later});
    store->buyByIdx(5);
    ASSERT_TRUE(DesktopStore::current()->isPurchaseOpen());

    bingo(card(0));
    toGameOver();
    EXPECT_EQ(BuyPowerUpLayer::currentBuyPowerUpLayer, nullptr) << "closed with every other dialog";
    const int owned = data()->getTotalPUCount();
    DesktopStore::current()->answerOpenPurchase(DesktopStore::Answer::Complete);
    EXPECT_EQ(data()->getTotalPUCount(), owned + 20);
    eng::RefPtr<GameData> saved = GameData::loadDataFromFileImp(GameData::getGameSavingFilePath());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->getTotalPUCount(), owned + 20);
    EXPECT_EQ(dialogOnScene<BuyPowerUpAction>(), nullptr) << "no store on screen, no animation";
    EXPECT_TRUE(dialogOnScene<GameOverLayer>());
}

TEST_F(GameControlerTest, QuitConfirmationLeavesTheRoundOrLetsItGoOn) {
    for (bool leave : {false, true}) {
        SCOPED_TRACE(leave ? "leave" : "cancel");
        start();
        ASSERT_TRUE(buy(2));
        passCountdown();
        ASSERT_TRUE(daubOne(card(0)));
        eng::RefPtr<GameLayer> played = game();
        const int calls = played->getCalledCount();
        const int coins = info()->getTotalCoins(), exp = data()->getExperiences();
        ASSERT_TRUE(tapNode(game()->getHomeItem()));
        step(0.3);
        AttentionLayer* confirm = flow_->getQuitDialog();
        ASSERT_TRUE(confirm);
        ASSERT_TRUE(dialogOnScene<AttentionLayer>());
        flow_->quitWhenPlay(played.get());
        EXPECT_EQ(dialogsOnScene(), 1) << "one confirmation at a time";
        ASSERT_TRUE(tapNode(leave ? confirm->getLeaveLabel() : confirm->getCancelLabel()));
        step(0.3);
        EXPECT_FALSE(dialogOnScene<AttentionLayer>());
        EXPECT_EQ(flow_->getQuitDialog(), nullptr);
        if (leave) {
            ASSERT_TRUE(game());
            EXPECT_NE(game(), played.get());
            EXPECT_EQ(game()->getCurGameState(), GameReady);
            EXPECT_TRUE(game()->getCards().empty());
            EXPECT_EQ(info()->getTotalCoins(), coins) << "what the round credited stays";
            ASSERT_TRUE(savedRecord());
            EXPECT_EQ(savedRecord()->getExperiences(), exp);
        } else {
            EXPECT_EQ(game(), played.get());
            EXPECT_EQ(game()->getCurGameState(), GamePlaying);
            fastForward(6.1);
            EXPECT_GT(game()->getCalledCount(), calls) << "the calls go on";
        }
        flow_ = nullptr;
        step(0.1);
    }
}

// From the round's end until its rewards screen the home button does nothing; at the next
// round's purchase panel it goes home again.
TEST_F(GameControlerTest, HomeButtonAfterTheRoundEndedWaitsForTheRewards) {
    int home = 0;
    SceneRouter::get().setRoutes([](GameTheme*) {}, [&](GameTheme*) { ++home; });
    start();
    ASSERT_TRUE(buy(1));
    passCountdown();
    game()->noMoreBingoes();
    ASSERT_EQ(game()->getCurGameState(), GameNoBingosLeft);
    ASSERT_TRUE(tapNode(game()->getHomeItem()));
    step(0.3);
    EXPECT_EQ(home, 0);
    EXPECT_EQ(flow_->getQuitDialog(), nullptr);
    toGameOver();
    ASSERT_TRUE(tapNode(game()->getHomeItem()));  // under the notice
    EXPECT_EQ(home, 0);
    EXPECT_EQ(flow_->getAfterRoundScreen(), kRoundOverScreen);
    closeAfterRoundScreen();
    EXPECT_EQ(flow_->getAfterRoundScreen(), kRewardsScreen);
    closeAfterRoundScreen();
    ASSERT_TRUE(game());
    ASSERT_EQ(game()->getCurGameState(), GameReady);
    step(0.3);
    ASSERT_TRUE(tapNode(game()->getHomeItem()));
    EXPECT_EQ(home, 1);
}

TEST_F(GameControlerTest, NoticeTellsWhetherEveryCardIsBingoed) {
    struct Case {
        int cards;
        int bingos;  // cards claimed before the end; all of them ends the round at once
        const char* message;
    } cases[] = {{2, 2, "All Bingoed"}, {1, 1, "All Bingoed"}, {2, 1, "You have 1 bingo"}, {1, 0, "You have 0 bingo"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        start();
        ASSERT_TRUE(buy(c.cards));
        passCountdown();
        for (int i = 0; i < c.bingos; ++i) bingo(card(static_cast<size_t>(i)));
        if (c.bingos < c.cards) game()->noMoreBingoes();
        toGameOver();
        auto* notice = dialogOnScene<GameOverLayer>();
        ASSERT_TRUE(notice);
        EXPECT_TRUE(labelWithText(notice, c.message));
        EXPECT_EQ(flow_->getRewards().bingoCount, c.bingos);
        notice->removeFromParent();
        flow_ = nullptr;
        step(0.1);
    }
}

}  // namespace
