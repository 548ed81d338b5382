// The round on screen, started directly with loadCards: layout and paging, the call clock,
// daubs and claims through the room and the rules, power-ups, and one end of round.
#include <algorithm>
#include <string>

#include "engine/core/Random.h"
#include "home/GameScrollView.h"
#include "home/SettingLayer.h"
#include "platform/DesktopStore.h"
#include "platform/IosUtility.h"
#include "play/AppearedNumsLayer.h"
#include "play/GameInfoLayer.h"
#include "play/GenPowerUpLayer.h"
#include "play/PreviewCardNode.h"
#include "play/PreviewCardsLayer.h"
#include "play/Under2CardsLoader.h"
#include "play/WaitingLayer.h"
#include "screens/play/GameLayerTestSupport.h"
#include "shop/ShopLayer.h"
#include "shop/StoreEventHandler.h"
#include "ui/CustomLabel.h"
#include "ui/ScaleSpriteMenuItem.h"

namespace {

// Most tests start a round with play, pass the countdown and then act through touches, claims or
// applyPowerUp. The results are read from the cards, the room, the player's record and the
// recorded sounds, reports and flow calls. Those lists keep growing, so a test clears them just
// before the step it measures.
class RoundTest : public GameLayerTest {
protected:
    void SetUp() override {
        GameLayerTest::SetUp();
        // Seeding after the base set-up gives the same sequence whatever that set-up has already
        // drawn.
        eng::seedRandom(2024);
    }
    // Null means that the countdown has closed, which the call clock test uses to tell the two
    // phases apart.
    WaitingLayer* countdown() const {
        for (eng::Node* n : scene()->getChildren())
            if (auto* w = dynamic_cast<WaitingLayer*>(n)) return w;
        return nullptr;
    }
    // Reads the model's tags and so includes the centre, which is tagged from the start: an
    // untouched card gives 1. The card's own getDaubs starts at 0 and counts differently.
    int cardsDaubed(CardLayer* c) const {
        int n = 0;
        for (int r = 0; r < 5; ++r)
            for (int col = 0; col < 5; ++col) n += c->getCurCard()->getTagflag(r, col) == 1 ? 1 : 0;
        return n;
    }
    // A new card already carries two collection markers, so value 3 gives 2 before a power-up is
    // used, while 1, 2, 4 and 9 give 0.
    int markers(CardLayer* c, int value) const {
        int n = 0;
        for (int r = 0; r < 5; ++r)
            for (int col = 0; col < 5; ++col) n += c->getCurCard()->getPowerup(r, col) == value ? 1 : 0;
        return n;
    }
};

// Nothing is bought here, so the layer stays in GameReady with no cards. The panel's place is a
// share of the 568 by 320 screen: 0.4 of the width is 227.2 and 0.41 of the height is 131.2.
TEST_F(RoundTest, ARoundBeginsWithThePurchasePanelOnScreen) {
    GameLayer* ready = GameLayer::createWithTheme(theme(1));
    scene()->addChild(ready);
    EXPECT_EQ(ready->getCurGameState(), GameReady);
    ASSERT_NE(ready->getBuyCardLayer(), nullptr);
    const eng::Vec2 panel = ready->getBuyCardLayer()->convertToWorldSpace({0, 0});
    EXPECT_NEAR(panel.x, 0.4 * 568, 0.01);
    EXPECT_NEAR(panel.y, 0.41 * 320, 0.01);
    ASSERT_NE(ready->getCashLabel(), nullptr);
    EXPECT_EQ(ready->getCashLabel()->getString(), std::to_string(info()->getTotalCashs()));
    EXPECT_NE(ready->getWinPatternsLayer(), nullptr);
    EXPECT_NE(ready->getTitleLayer(), nullptr);
    EXPECT_EQ(ready->getCards().size(), 0u);
    EXPECT_EQ(ready->getBaseFactor(), 1);
}

TEST_F(RoundTest, TheAddCashButtonOpensTheCashShopWhoseSalesShowAtOnce) {
    StoreEventHandler::install();
    GameLayer* ready = GameLayer::createWithTheme(theme(1));
    scene()->addChild(ready);
    step(0.1);
    ASSERT_NE(ready->getAddCashMenu(), nullptr);
    ASSERT_TRUE(tapNode(ready->getAddCashMenu()->getChildren().at(0)));
    step(0.3);
    ShopLayer* shop = ShopLayer::currentShopLayerPointer;
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getCurType(), kShopCash);
    // The layer must be the shop's delegate, as that is how it hears of a sale and refreshes its
    // cash label.
    EXPECT_EQ(shop->getDelegate(), ready);
    const int before = info()->getTotalCashs();
    // The answer is scripted before the purchase, so the store completes it inside buyCash. The
    // label is then read without a step in between, which is what makes the sale show at once.
    DesktopStore::current()->scriptAnswers({DesktopStore::Answer::Complete});
    IosUtility::buyCash(1, shop);
    EXPECT_EQ(ready->getCashLabel()->getString(), std::to_string(before + 55));
}

TEST_F(RoundTest, OneCardSitsInTheMiddleWithTheBigBingoButton) {
    play(1);
    EXPECT_EQ(layer_->getCurGameState(), GamePlaying);
    EXPECT_EQ(flow_.starts, 1);
    // One or two cards go into this holder and have no pages or previews. From three cards on the
    // scroll view and the previews take its place, so exactly one of the two loaders exists.
    ASSERT_NE(layer_->getU2CardsLoader(), nullptr);
    EXPECT_EQ(layer_->getCardsLoader(), nullptr);
    EXPECT_EQ(layer_->getPreviewLayer(), nullptr);
    EXPECT_EQ(layer_->getBuyCardLayer(), nullptr);
    EXPECT_EQ(layer_->getWinPatternsLayer(), nullptr);
    EXPECT_EQ(layer_->getTitleLayer(), nullptr);
    EXPECT_EQ(layer_->getAddCashBk(), nullptr);
    fastForward(0.7);  // the cards come down
    // The holder stands 8 points left, so that a second card would clear the info panel.
    EXPECT_EQ(layer_->getU2CardsLoader()->getPosition(), (eng::Vec2{-8, 0}));
    const eng::Vec2 centre = card(0)->convertToWorldSpaceAR({0, 0});
    // 0.4 of 568 is 227.2, less the 8 points the holder is moved left.
    EXPECT_NEAR(centre.x, 219.2, 0.01);
    EXPECT_NEAR(centre.y, 136, 0.01);
    ScaleSpriteMenuItem* bingo = card(0)->getBingoItem();
    ASSERT_TRUE(bingo->isVisible());
    // The button's position is relative to its parent, so it is taken to world space through the
    // parent before it is compared with the screen corner.
    const eng::Vec2 at = bingo->getParent()->convertToWorldSpace(bingo->getPosition());
    EXPECT_NEAR(at.x, 568 - 80, 0.01);
    EXPECT_NEAR(at.y, 40, 0.01);
    EXPECT_EQ(reported("PlayGameTimes"), 1);
    EXPECT_EQ(reported("PlayCardCounts"), 1);
    EXPECT_EQ(layer_->getMyRoom()->getTotalBingoNum(), 13);
}

TEST_F(RoundTest, TwoCardsStandSideBySideWithoutPreviews) {
    play(2);
    fastForward(0.7);
    ASSERT_NE(layer_->getU2CardsLoader(), nullptr);
    EXPECT_EQ(layer_->getPreviewLayer(), nullptr);
    EXPECT_EQ(card(0)->getMyPreviewCard(), nullptr);
    // The two centres are 227.2 points apart and their middle is 219.2, the very place where a
    // single card stands.
    const float xs[] = {105.6f, 332.8f};
    for (size_t i = 0; i < 2; ++i) {
        const eng::Vec2 c = card(i)->convertToWorldSpaceAR({0, 0});
        EXPECT_NEAR(c.x, xs[i], 0.01) << i;
        EXPECT_NEAR(c.y, 136, 0.01) << i;
        EXPECT_EQ(card(i)->getCardIndex(), static_cast<int>(i) + 1);
        EXPECT_EQ(card(i)->getBingoItem()->getPosition(), (eng::Vec2{100, 15}));  // inside the card
    }
    // The right-hand card ends left of the round info panel (130 points wide, centred 70
    // points in from the right edge).
    EXPECT_LE(card(1)->convertToWorldSpace({200, 0}).x, 568 - 70 - 65);
}

TEST_F(RoundTest, FourCardsTakeTwoPagesAndThePreviewsShowTheOtherPage) {
    play(4);
    fastForward(0.7);
    GameScrollView* pages = layer_->getCardsLoader();
    PreviewCardsLayer* previews = layer_->getPreviewLayer();
    ASSERT_NE(pages, nullptr);
    ASSERT_NE(previews, nullptr);
    EXPECT_EQ(layer_->getU2CardsLoader(), nullptr);
    // Index 1 is the page with the first two cards and index 0 the page with the rest. The layer,
    // the scroll view and the previews each keep an index, and all three must match once a turn is
    // complete.
    EXPECT_EQ(layer_->getCardIndex(), 1);
    EXPECT_EQ(pages->getIndex(), 1);
    EXPECT_EQ(previews->getCurIndex(), 1);
    ASSERT_EQ(previews->getNodesArr().size(), 4u);
    // Card and preview must be the same pair by position, or a daub would show on the preview of
    // another card.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(card(i)->getMyPreviewCard(), previews->getNodesArr()[i].get());
    // Cards 1 and 2 are on screen, the previews show cards 3 and 4.
    EXPECT_NEAR(card(0)->convertToWorldSpaceAR({0, 0}).y, 134.4, 0.01);
    EXPECT_TRUE(previews->getNodesArr()[2]->isVisible());
    EXPECT_FALSE(previews->getNodesArr()[0]->isVisible());

    // The preview button turns the page.
    sounds.clear();
    // The layer and the previews switch in the same call, while the scroll view needs its 0.3 s to
    // arrive, so its index is read only after that.
    previews->menuClicked(nullptr);
    EXPECT_EQ(layer_->getCardIndex(), 0);
    EXPECT_EQ(previews->getCurIndex(), 0);
    EXPECT_TRUE(previews->getNodesArr()[0]->isVisible());
    fastForward(0.3);
    EXPECT_EQ(pages->getIndex(), 0);
    EXPECT_NEAR(card(2)->convertToWorldSpaceAR({0, 0}).y, 134.4, 0.01);

    // A swipe down brings the first page back, and the previews follow.
    sounds.clear();
    // The finger goes from 220 down to 80 in steps of 10, with a frame after each move, so the
    // pages see a drag spread over 14 frames and not one jump.
    touchDown(0, {227, 220});
    for (int y = 210; y >= 80; y -= 10) {
        touchMove(0, {227, static_cast<float>(y)});
        stepFrames(1);
    }
    touchUp(0, {227, 80});
    fastForward(0.5);
    EXPECT_EQ(pages->getIndex(), 1);
    EXPECT_EQ(layer_->getCardIndex(), 1);
    EXPECT_EQ(previews->getCurIndex(), 1);
    // Turning the page makes its sound once, although many moves led to it.
    EXPECT_EQ(soundCount("ScrollIndexChange.mp3"), 1u);
    // The swipe daubed nothing on the way.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(card(i)->getDaubs(), 0);
}

TEST_F(RoundTest, ThreeCardsShowTheThirdAloneOnTheSecondPage) {
    play(3);
    PreviewCardsLayer* previews = layer_->getPreviewLayer();
    ASSERT_NE(previews, nullptr);
    ASSERT_EQ(previews->getNodesArr().size(), 3u);
    EXPECT_TRUE(previews->getNodesArr()[2]->isVisible());
    // A third card has no partner, so its preview takes the left place and not the middle; left
    // means a negative x inside the previews layer.
    EXPECT_LT(previews->getNodesArr()[2]->getPositionX(), 0);  // the left place
}

TEST_F(RoundTest, TheFirstCallComesOneSecondAfterTheCountdownThenOneEverySixSeconds) {
    play(2);
    ASSERT_NE(countdown(), nullptr);
    // The checks sit close to both sides of each moment. The countdown closes at 6 s, the first
    // call is due at 7 s and the second at 13 s, so the samples at 6.9, 7.05, 12.85 and 13.05 s
    // see 0, 1, 1 and 2 calls.
    fastForward(5.9);
    EXPECT_NE(countdown(), nullptr);
    fastForward(1.0);  // the countdown closed at 6 s
    EXPECT_EQ(countdown(), nullptr);
    EXPECT_EQ(layer_->getCalledCount(), 0);
    fastForward(0.15);
    EXPECT_EQ(layer_->getCalledCount(), 1);
    fastForward(5.8);
    EXPECT_EQ(layer_->getCalledCount(), 1);
    fastForward(0.2);
    EXPECT_EQ(layer_->getCalledCount(), 2);
    // This ends at 73.05 s. Calls from 7 to 73 s, six seconds apart, make 12.
    fastForward(60);
    EXPECT_EQ(layer_->getCalledCount(), 12);
    // Every call reached the board and the strip.
    EXPECT_EQ(layer_->getAppNumsLayer()->getPassedNum(), 12);
    for (int n : calls()) EXPECT_TRUE(called(n)) << n;
}

TEST_F(RoundTest, TouchesDuringTheCountdownReachNoCard) {
    play(1);
    fastForward(0.7);
    // With wild mode on, only the countdown can be the reason why the first touch fails. The same
    // kind of touch works as soon as it has passed.
    card(0)->getANewPowerUp(8);  // wild: any touched cell would be daubed
    touch(uncalledCell(card(0)));
    EXPECT_EQ(card(0)->getDaubs(), 0);
    passCountdown();
    touch(uncalledCell(card(0)));
    EXPECT_EQ(card(0)->getDaubs(), 1);
}

TEST_F(RoundTest, ADaubOfACalledNumberCreditsThePlayerAndChargesTheMeter) {
    play(1);
    passCountdown();
    // A touch daubs only a called number, so the clock has to run until one of the calls is on
    // this card.
    ASSERT_TRUE(callUntilOnCard(card(0)));
    const int expBefore = data()->getExperiences();
    // Reports from the start of the round are dropped here, so that the daub's own report is the
    // only one counted.
    reports.clear();
    touch(undaubedCalledCell(card(0)));
    EXPECT_EQ(card(0)->getDaubs(), 1);
    EXPECT_EQ(data()->getExperiences(), expBefore + 5);
    EXPECT_EQ(reported("TotalDaubs"), 1);
    ASSERT_NE(layer_->getPuGener(), nullptr);
    EXPECT_EQ(layer_->getPuGener()->getDaubesCount(), 1);
}

TEST_F(RoundTest, AWrongTouchCostsNothingButItsSound) {
    play(1);
    passCountdown();
    const int expBefore = data()->getExperiences();
    reports.clear();
    sounds.clear();
    touch(uncalledCell(card(0)));
    EXPECT_EQ(card(0)->getDaubs(), 0);
    EXPECT_EQ(data()->getExperiences(), expBefore);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(sounds, std::vector<std::string>{"undaub2.mp3"});
    EXPECT_EQ(layer_->getPuGener()->getDaubesCount(), 0);
}

TEST_F(RoundTest, AGoodBingoIsRankedPaidAndEndsTheRoundOfItsOnlyCard) {
    play(1);
    passCountdown();
    const int cashBefore = info()->getTotalCashs();
    reports.clear();
    sounds.clear();
    completeRow(card(0), 1);
    // The real button is tapped here, so the whole way from the touch to the room's ranking is
    // covered.
    tapNode(card(0)->getBingoItem());
    EXPECT_EQ(card(0)->getCurState(), CardBingoed);
    EXPECT_EQ(card(0)->getGoodBingoOrder(), 1);
    EXPECT_EQ(layer_->getMyRoom()->getCurBingoNum(), 1);
    EXPECT_EQ(info()->getTotalCashs(), cashBefore + 1);  // first place in the first city
    EXPECT_EQ(reportedValues("BestBingoRank"), std::vector<int>{1});
    EXPECT_EQ(reportedValues("BingoUsedNum"), std::vector<int>{1});
    EXPECT_EQ(reported("BingoTimesInH"), 1);
    // The only card has its bingo: the round is over at once.
    EXPECT_EQ(layer_->getCurGameState(), GameAllCardsBingoed);
    EXPECT_EQ(soundCount("RoundOver.mp3"), 1u);
    const GameRewards record = layer_->getRewards();
    EXPECT_EQ(record.bingoCount, 1);
    EXPECT_EQ(record.bestOrder, 1);
    EXPECT_EQ(record.coins, 150);
    // The state changes at once, but the flow hears of the end only after a pause of about two
    // seconds. Code that waits for gameOver must not take the new state as its signal.
    EXPECT_TRUE(flow_.gameOvers.empty());
    fastForward(2.1);
    EXPECT_EQ(flow_.gameOvers.size(), 1u);
    // The room's own end, 0.5 s after the bingo, changed nothing.
    layer_->noMoreBingoes();
    EXPECT_EQ(layer_->getCurGameState(), GameAllCardsBingoed);
    // Daubs are reported once per card at the end, so a second report here would mean that the
    // round had ended twice.
    EXPECT_EQ(reportCount("DaubsInOneCard"), 1u);
}

TEST_F(RoundTest, ABadBingoReportsNothingAndLocksTheCardForItsPenalty) {
    play(2);
    passCountdown();
    reports.clear();
    // No row is complete, so the claim is refused: the room's count stays at 0 and only this card
    // is locked, while the round goes on.
    claim(card(1));
    EXPECT_EQ(card(1)->getCurState(), CardPenalty);
    EXPECT_EQ(layer_->getMyRoom()->getCurBingoNum(), 0);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(layer_->getCurGameState(), GamePlaying);
    fastForward(4.1);
    EXPECT_EQ(card(1)->getCurState(), CardPlaying);
}

TEST_F(RoundTest, EveryPowerUpKindLandsOnEveryCardWithItsSounds) {
    // The kind's own sound must come first and the shared one second, as the list is compared in
    // order.
    const struct {
        int index;
        const char* sound;
    } cases[] = {{1, "PU_use_exp.mp3"},  {2, "PU_use_coins.mp3"}, {3, "PU_use_collection.mp3"}, {4, "PU_use_cash.mp3"},
                 {5, "PU_use_daub.mp3"}, {6, "PU_use_exp.mp3"},   {7, "PU_use_daub.mp3"},       {8, "PU_use_daub.mp3"},
                 {9, "PU_use_exp.mp3"},  {10, "PU_use_exp.mp3"},  {11, "PU_use_exp.mp3"}};
    for (auto& k : cases) {
        // A new round for each kind keeps marks, wild mode and the doubled rate of one from
        // reaching the next. The layer is removed at the end of the pass for the same reason.
        play(2);
        passCountdown();
        sounds.clear();
        reports.clear();
        layer_->applyPowerUp(k.index);
        EXPECT_EQ(sounds, (std::vector<std::string>{k.sound, "PU_use.mp3"})) << k.index;
        EXPECT_EQ(reported("UsePUCounts"), 1) << k.index;
        for (size_t i = 0; i < 2; ++i) {
            CardLayer* c = card(i);
            const int daubed = cardsDaubed(c);
            switch (k.index) {
                case 1:
                case 2:
                case 4: EXPECT_EQ(markers(c, k.index), 1) << k.index; break;
                // Two markers from the start and the one this power-up adds.
                case 3: EXPECT_EQ(markers(c, 3), 3) << k.index; break;
                case 5:
                case 6:
                // The centre counts as one, and kinds 5, 6 and 7 daub one, two and three cells
                // more: kind 6 gives 1 + 6 - 4 = 3.
                case 7: EXPECT_EQ(daubed, 1 + k.index - 4) << k.index; break;
                case 8: EXPECT_TRUE(c->isInPowerUpCustomDaub()); break;
                case 9: EXPECT_EQ(markers(c, 9), 1) << k.index; break;
                default: EXPECT_EQ(daubed, 1) << k.index; break;  // nothing on the cards
            }
        }
        GenPowerUpLayer* meter = layer_->getPuGener();
        ASSERT_NE(meter, nullptr);
        EXPECT_EQ(meter->isSuperCharge(), k.index == 11) << k.index;
        EXPECT_EQ(meter->isAlreadyDoubleWin(), k.index == 10) << k.index;
        EXPECT_EQ(meter->isInWild(), k.index == 8) << k.index;
        // Only kind 10 doubles the winnings; 11 changes the meter's charging and leaves the rate
        // at 1.
        EXPECT_DOUBLE_EQ(layer_->getRewards().rewardRate, k.index == 10 ? 2.0 : 1.0) << k.index;
        layer_->removeFromParent();
        fastForward(0.1);
    }
}

TEST_F(RoundTest, WildModeLetsEachCardDaubOneUncalledNumber) {
    play(2);
    passCountdown();
    layer_->applyPowerUp(8);
    fastForward(0.7);
    for (size_t i = 0; i < 2; ++i) {
        touch(uncalledCell(card(i)));
        EXPECT_EQ(card(i)->getDaubs(), 1) << i;
        // Wild mode is kept per card. Using it up on the first card leaves the second wild, so the
        // meter is still wild for i = 0 and no longer for i = 1.
        EXPECT_FALSE(card(i)->isInPowerUpCustomDaub()) << i;
        // The meter leaves its wild state once no card is wild any more.
        EXPECT_EQ(layer_->getPuGener()->isInWild(), i == 0) << i;
        touch(uncalledCell(card(i)));
        EXPECT_EQ(card(i)->getDaubs(), 1) << i;
    }
}

TEST_F(RoundTest, The13BingoRoomOf52CardsEndsWhenItHasNoBingoLeft) {
    play(4, 1, 1, 52);
    EXPECT_EQ(layer_->getMyRoom()->getTotalCardsNum(), 52);
    EXPECT_EQ(layer_->getMyRoom()->getTotalBingoNum(), 13);
    // Calling all 75 numbers takes 74 pauses of six seconds, 444 s, after the first call at 7 s.
    // 470 s is therefore enough for a whole round, and reaching it means that the round never
    // ended.
    ASSERT_TRUE(fastForwardUntil([&] { return layer_->getCurGameState() != GamePlaying; }, 470));
    EXPECT_EQ(layer_->getCurGameState(), GameNoBingosLeft);
    EXPECT_EQ(layer_->getMyRoom()->getCurBingoNum(), 13);
    EXPECT_EQ(layer_->getLeftBingos(), 0);
    // The sound follows the player's own result and not the end state: without a bingo it is this
    // one, while a player who has bingos hears RoundOver.mp3 even when the room has run out.
    EXPECT_EQ(soundCount("RoundOverNoBingo.mp3"), 1u);
    EXPECT_EQ(soundCount("RoundOver.mp3"), 0u);
    EXPECT_EQ(reportCount("DaubsInOneCard"), 4u);
    const int calledAtEnd = layer_->getCalledCount();
    // Thirty seconds would bring five more calls if the clock were still running.
    fastForward(30);
    EXPECT_EQ(layer_->getCalledCount(), calledAtEnd);  // no call after the end
    EXPECT_EQ(flow_.gameOvers.size(), 1u);
}

TEST_F(RoundTest, ThePlayersLastCardEndsTheRoundAtOnce) {
    play(2);
    passCountdown();
    completeRow(card(0), 0);
    claim(card(0));
    // One card is still open, so the first bingo must not end the round. The second claim ends it
    // in the same call, without waiting for the room's pause.
    EXPECT_EQ(layer_->getCurGameState(), GamePlaying);
    completeRow(card(1), 4);
    claim(card(1));
    EXPECT_EQ(layer_->getCurGameState(), GameAllCardsBingoed);
    EXPECT_EQ(layer_->getRewards().bingoCount, 2);
    EXPECT_EQ(layer_->getRewards().bestOrder, 1);
    fastForward(3);
    EXPECT_EQ(layer_->getCurGameState(), GameAllCardsBingoed);
    EXPECT_EQ(flow_.gameOvers.size(), 1u);
}

TEST_F(RoundTest, TwoBingos03SecondsApartTakingTheLastOneEndTheRoundOnce) {
    play(3);
    passCountdown();
    Room* room = layer_->getMyRoom();
    // With 11 taken, the next two claims get places 12 and 13, and the second of them empties the
    // room.
    room->setCurBingoNum(11);  // two of the 13 left
    completeRow(card(0), 0);
    claim(card(0));
    fastForward(0.3);
    completeRow(card(1), 0);
    claim(card(1));  // takes the last bingo while card 3 is still open
    // The room counts a bingo at once and ends the round only after its half-second pause. In
    // between the state is still GamePlaying with no bingo left, and a claim made then must win
    // nothing.
    EXPECT_EQ(room->getCurBingoNum(), 13);
    EXPECT_EQ(card(1)->getGoodBingoOrder(), 13);
    EXPECT_EQ(layer_->getCurGameState(), GamePlaying);
    completeRow(card(2), 0);
    claim(card(2));  // no bingo left: only the notice
    EXPECT_EQ(card(2)->getCurState(), CardPlaying);

    // The room ends the round when the later of the two bingo pauses is over.
    fastForward(0.3);
    EXPECT_EQ(layer_->getCurGameState(), GamePlaying);
    fastForward(0.25);
    EXPECT_EQ(layer_->getCurGameState(), GameNoBingosLeft);
    // Any later end is ignored.
    layer_->noMoreBingoes();
    // The first end state is final. Another state is passed on purpose, so that an overwrite would
    // show in the check below.
    layer_->gameOverWithState(GameAllCardsBingoed);
    EXPECT_EQ(layer_->getCurGameState(), GameNoBingosLeft);
    fastForward(3);
    EXPECT_EQ(flow_.gameOvers.size(), 1u);
    EXPECT_EQ(reportCount("DaubsInOneCard"), 3u);
    const GameRewards record = layer_->getRewards();
    EXPECT_EQ(record.bingoCount, 2);
    // A lower place is better, so of 12 and 13 the record keeps 12.
    EXPECT_EQ(record.bestOrder, 12);
    EXPECT_EQ(record.coins, 2 * 30);  // two later places in the first city
    EXPECT_EQ(soundCount("RoundOver.mp3"), 1u);
}

TEST_F(RoundTest, AfterTheEndTheCardsTakeNoDaubsOrClaimsAndTheMeterNoUse) {
    play(2);
    passCountdown();
    // The called cell is found before the round ends. It would take a daub while playing, so the
    // refusal later can only come from the end.
    ASSERT_TRUE(callUntilOnCard(card(1)));
    GameCell* waiting = undaubedCalledCell(card(1));
    completeRow(card(0), 2);
    claim(card(0));
    // The room is filled by hand and the end reported directly, which gives GameNoBingosLeft
    // without waiting for the other players.
    layer_->getMyRoom()->setCurBingoNum(13);
    layer_->noMoreBingoes();
    ASSERT_EQ(layer_->getCurGameState(), GameNoBingosLeft);
    // This is a copy, so the comparison at the end shows whether anything was credited after the
    // round was over.
    const GameRewards record = layer_->getRewards();
    const int calledAtEnd = layer_->getCalledCount();
    reports.clear();
    fastForward(12);  // two calls would have come
    EXPECT_EQ(layer_->getCalledCount(), calledAtEnd);
    touch(waiting);
    EXPECT_FALSE(waiting->getIsValidDoub());
    completeRow(card(1), 3);
    claim(card(1));
    // Both power-up ways are tried: through the layer, and straight on the card, where wild mode
    // would otherwise let an uncalled cell be daubed.
    layer_->applyPowerUp(5);
    card(1)->getANewPowerUp(8);
    touch(uncalledCell(card(1)));
    EXPECT_EQ(card(1)->getDaubs(), 0);
    EXPECT_EQ(card(1)->getCurState(), CardPlaying);
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(layer_->getPuGener()->getPuButtonItem()->isEnabled());
    EXPECT_EQ(layer_->getRewards().bingoCount, record.bingoCount);
    EXPECT_EQ(layer_->getRewards().daubCount, record.daubCount);
}

TEST_F(RoundTest, BingoUsedNumCountsTheCallOfAnInstantWin) {
    play(1);
    passCountdown();
    layer_->applyPowerUp(9);
    GameCell* instant = nullptr;
    for (GameCell* c : card(0)->getCellsArr())
        if (c->getCellProperty() == CellInstantWin) instant = c;
    ASSERT_NE(instant, nullptr);
    const int number = instant->getMyNum();
    // The test neither touches the cell nor claims, so the call alone has to win. 460 s covers all
    // 75 calls, so the number is sure to come up.
    ASSERT_TRUE(fastForwardUntil([&] { return called(number); }, 460));
    // The report counts calls from 1 and the list from 0: a number found at index 2 was the third
    // call, so 3 is expected.
    const int position = static_cast<int>(std::find(calls().begin(), calls().end(), number) - calls().begin()) + 1;
    ASSERT_EQ(reportedValues("BingoUsedNum").size(), 1u);
    EXPECT_EQ(reportedValues("BingoUsedNum")[0], position);
    // The kind is a set of bits and may hold other patterns too, so only the instant win bit is
    // compared.
    EXPECT_EQ(card(0)->getBingoKind() & kPatternInstantWin, kPatternInstantWin);
}

TEST_F(RoundTest, TheBoardButtonSwapsTheBoardForThePreviewsAndTheInfoPanel) {
    // Four cards are needed here, as a round of one or two has no previews to hide.
    play(4);
    passCountdown();
    ScaleSpriteMenuItem* open = layer_->getAppAllItem();
    ScaleSpriteMenuItem* close = layer_->getAppCloseItem();
    EXPECT_FALSE(layer_->getAppNumsLayer()->isVisible());
    EXPECT_FALSE(close->isVisible());
    // The board takes the room of the previews and the info panel, so they are hidden together and
    // come back together. The open and close buttons trade places, and just one of them is visible
    // at a time.
    tapNode(open);
    EXPECT_TRUE(layer_->isBoardOpen());
    EXPECT_TRUE(layer_->getAppNumsLayer()->isVisible());
    EXPECT_FALSE(layer_->getPreviewLayer()->isVisible());
    EXPECT_FALSE(layer_->getMyInfoLayer()->isVisible());
    EXPECT_FALSE(open->isVisible());
    EXPECT_TRUE(close->isVisible());
    tapNode(close);
    EXPECT_FALSE(layer_->isBoardOpen());
    EXPECT_FALSE(layer_->getAppNumsLayer()->isVisible());
    EXPECT_TRUE(layer_->getPreviewLayer()->isVisible());
    EXPECT_TRUE(layer_->getMyInfoLayer()->isVisible());
    EXPECT_TRUE(open->isVisible());
}

TEST_F(RoundTest, TheSettingsButtonOpensTheSettingsOfARound) {
    play(1);
    passCountdown();
    tapNode(layer_->getSettingItem());
    SettingLayer* settings = nullptr;
    for (eng::Node* n : scene()->getChildren())
        if (auto* s = dynamic_cast<SettingLayer*>(n)) settings = s;
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getType(), kSettingLayerInGame);
}

TEST_F(RoundTest, TheHomeButtonAsksTheFlowWhilePlayingAndGoesHomeOtherwise) {
    int home = 0;
    // The second route is the way home and is only counted, so no other scene replaces the one
    // under test.
    SceneRouter::get().setRoutes([](GameTheme*) {}, [&](GameTheme*) { ++home; });
    GameLayer* ready = GameLayer::createWithTheme(theme(1));
    ready->setDelegate(&flow_);
    scene()->addChild(ready);
    // Before a round is played there is nothing to lose, so the button goes home without asking
    // the delegate.
    ready->backButton(nullptr);
    EXPECT_EQ(home, 1);
    EXPECT_EQ(flow_.quits, 0);
    ready->removeFromParent();

    play(1);
    passCountdown();
    layer_->backButton(nullptr);
    // While playing, the choice is the delegate's: it is asked once, and the home count stays at
    // the 1 from before.
    EXPECT_EQ(flow_.quits, 1);
    EXPECT_EQ(home, 1);
}

}  // namespace
