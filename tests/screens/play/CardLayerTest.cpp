// A card view in play: layout, what daubs pay, bingo claims good and bad, the penalty clock,
// power-ups landing, and the end of the round.
#include <cstdio>
#include <string>

#include "engine/core/Random.h"
#include "screens/play/CardTestSupport.h"
#include "ui/Click.h"
#include "ui/CustomLabel.h"

namespace {

// Adds a fixed random seed and board searches to the shared card fixture. The counting helpers
// read the Card model while findKind reads the cell views, so a test that uses both checks that
// view and model agree.
class CardLayerTest : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        // Seeding after the base set-up gives the test body the same random sequence however many
        // draws the set-up made.
        eng::seedRandom(11);
    }
    // Counts cells by the marker stored in the model. Passing 0 counts the unmarked cells.
    int countMarkers(int value) const {
        int n = 0;
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c) n += card_->getCurCard()->getPowerup(r, c) == value ? 1 : 0;
        return n;
    }
    // The centre counts too, so a fresh card gives 1 and a full one 25.
    int countDaubed() const {
        int n = 0;
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c) n += card_->getCurCard()->getTagflag(r, c) == 1 ? 1 : 0;
        return n;
    }
    // Returns the first match in getCellsArr order, or null when no cell view has that kind.
    GameCell* findKind(GameCellProperties kind) const {
        for (GameCell* x : card_->getCellsArr())
            if (x->getCellProperty() == kind) return x;
        return nullptr;
    }
    // Looks only at direct children of the card and needs the whole text to match.
    bool showsLabel(const std::string& text) const {
        for (eng::Node* n : card_->getChildren())
            if (auto* l = dynamic_cast<CustomLabel*>(n); l && l->getString() == text) return true;
        return false;
    }
    // Children that are not sprites become null in the cast, which shows() answers with false.
    bool hasChildShowing(const char* frame) const {
        for (eng::Node* n : card_->getChildren())
            if (shows(dynamic_cast<eng::Sprite*>(n), frame)) return true;
        return false;
    }
    // A model daubed everywhere except the listed cells (the centre is always daubed).
    static Card* daubedExcept(std::initializer_list<std::pair<int, int>> open) {
        Card* card = Card::create();
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c) card->tagflags[r][c] = 1;
        for (auto [r, c] : open) card->tagflags[r][c] = 0;
        return card;
    }
    // Claims with no pattern on a card that has none.
    void badClaim() {
        // A failed ASSERT returns from this helper only. The button is then not pressed, but the
        // calling test carries on.
        ASSERT_EQ(card_->getCurCard()->hasWinPattern(), 0);
        pressBingo();
    }
};

TEST_F(CardLayerTest, CardNumberSitsLeftOnOddCardsAndRightOnEvenOnes) {
    const struct {
        int index;
        float fraction;
    } cases[] = {{1, 0.077f}, {2, 0.917f}, {3, 0.077f}, {4, 0.917f}};
    for (auto& k : cases) {
        show(Card::create(), k.index);
        char name[40];
        std::snprintf(name, sizeof name, "CardLayer_CardNum_%d.png", k.index);
        const eng::Sprite* found = nullptr;
        // The number sprite is a grandchild of the card, so the search goes one level deeper than
        // hasChildShowing does.
        for (eng::Node* bk : card_->getChildren())
            for (eng::Node* n : bk->getChildren())
                if (shows(dynamic_cast<eng::Sprite*>(n), name)) found = static_cast<eng::Sprite*>(n);
        ASSERT_NE(found, nullptr) << k.index;
        EXPECT_NEAR(found->getPositionX(), k.fraction * card_->getBkContentSize().width, 0.01) << k.index;
        // Takes the card off the scene before the next pass adds another at the same position. The
        // card_ reference keeps the object alive until show() replaces it.
        card_->removeFromParent();
    }
}

TEST_F(CardLayerTest, CellsStand38PointsApartFromTheTopLeftCell) {
    show(Card::create());
    EXPECT_EQ(card_->getContentSize(), (eng::Size{200, 260}));
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            // The last column stands at 24 + 38 * 4 = 176 and the last row at 202 - 38 * 4 = 50.
            // Rows go down the screen while y grows upwards, hence the minus.
            EXPECT_FLOAT_EQ(cell(r, c)->getPositionX(), 24 + 38.0f * c);
            EXPECT_FLOAT_EQ(cell(r, c)->getPositionY(), 202 - 38.0f * r);
        }
    }
    EXPECT_EQ(card_->getBingoItem()->getPosition(), (eng::Vec2{100, 15}));
    // The order is fixed: top left, top right, bottom left, bottom right.
    const auto& corners = card_->getCornerNums();
    EXPECT_EQ(corners[0], number(0, 0));
    EXPECT_EQ(corners[1], number(0, 4));
    EXPECT_EQ(corners[2], number(4, 0));
    EXPECT_EQ(corners[3], number(4, 4));
}

TEST_F(CardLayerTest, ADaubPaysByTheCellKindAndTheCardFactor) {
    // The factor multiplies the base amounts: at factor 3 a cash cell tells the loop bonus 1 * 3 =
    // 3 and experience 5 * 3 = 15. For the experience cell the bonus is experience as well, so the
    // tally holds 5 + 5 = 10 while the loop hears the two parts separately.
    const struct {
        int marker;
        double factor;
        GameCellProperties kind;
        int bonus, exp;                     // told to the round loop
        int coins, cash, tallyExp, pieces;  // on the card's tally
    } cases[] = {
        {0, 1, CellNormal, 0, 5, 0, 0, 5, 0}, {2, 2, CellCoin, 20, 10, 20, 0, 10, 0},   // 10 base coins at factor 2
        {1, 1, CellXp, 5, 5, 0, 0, 10, 0},                                              // 5 base experience, paid twice
        {4, 3, CellCash, 3, 15, 0, 3, 15, 0}, {3, 2, CellCollect, 1, 10, 0, 0, 10, 1},  // the piece is not multiplied
    };
    for (auto& k : cases) {
        // A fresh recorder makes daubs[0] belong to this case. It is assigned in place, so the
        // address handed to each card by show() stays valid.
        round_ = RecordingRound();
        called_.clear();
        Card* model = Card::create();
        model->factor = k.factor;
        model->setPowerup(0, 0, k.marker);
        show(model);
        // Only the difference is compared later, so the check does not depend on how many pieces
        // the theme already holds.
        const int piecesBefore = theme(1)->getCollectsCount();
        call(number(0, 0));
        touchCell(0, 0);
        ASSERT_EQ(round_.daubs.size(), 1u) << k.marker;
        EXPECT_EQ(round_.daubs[0].kind, k.kind) << k.marker;
        EXPECT_EQ(round_.daubs[0].bonus, k.bonus) << k.marker;
        EXPECT_EQ(round_.daubs[0].exp, k.exp) << k.marker;
        const GameRewards& tally = card_->getCardRewards();
        EXPECT_EQ(tally.coins, k.coins) << k.marker;
        EXPECT_EQ(tally.cash, k.cash) << k.marker;
        EXPECT_EQ(tally.exp, k.tallyExp) << k.marker;
        int pieces = 0;
        // Summing over all entries makes the check independent of which piece was drawn.
        for (int n : tally.collects) pieces += n;
        EXPECT_EQ(pieces, k.pieces) << k.marker;
        EXPECT_EQ(theme(1)->getCollectsCount() - piecesBefore, k.pieces) << k.marker;  // a new city piece
        EXPECT_EQ(tally.daubCount, 1);
        card_->removeFromParent();
    }
}

TEST_F(CardLayerTest, ARowThroughTheCentreTakesFourDaubsThenThePulseStarts) {
    show(Card::create());
    // With the free centre these three daubs fill four of the five cells in row 2, one short of a
    // pattern.
    for (int c : {0, 1, 3}) {
        call(number(2, c));
        touchCell(2, c);
    }
    EXPECT_FALSE(card_->isBingoButtonPulsing());
    call(number(2, 4));
    touchCell(2, 4);
    EXPECT_TRUE(card_->isBingoButtonPulsing());
    EXPECT_TRUE(card_->getBingoItem()->isActionRunningWithTag(CardLayer::kBingoPulseTag));
    // The card still holds its row here. The pulse stops only because the room has run out of
    // bingos.
    card_->onLeftBingosChanged(0);
    EXPECT_FALSE(card_->getBingoItem()->isActionRunningWithTag(CardLayer::kBingoPulseTag));
}

TEST_F(CardLayerTest, NoPulseWhenTheRoomHasNoBingoLeft) {
    show(Card::create());
    // Nothing calls onLeftBingosChanged in this test, so the card can learn of the zero only by
    // asking its delegate through getLeftBingos.
    round_.left = 0;
    daubRow(2);
    EXPECT_NE(card_->getCurCard()->hasWinPattern(), 0);
    EXPECT_FALSE(card_->isBingoButtonPulsing());
}

TEST_F(CardLayerTest, AGoodBingoIsRankedPaidAndTakesNoMoreClaims) {
    show(Card::create());
    daubRow(0);
    // Drops the sounds of the daubs, so that the press click is the first entry below.
    sounds.clear();
    pressBingo();
    // RecordingRound answers the claim by ranking the card inside getABingo, so the tally is
    // already filled in when pressBingo returns.
    ASSERT_EQ(round_.bingos, std::vector<int>{kPatternRow});
    EXPECT_EQ(card_->getCurState(), CardBingoed);
    const GameRewards& tally = card_->getCardRewards();
    EXPECT_EQ(tally.bingoCount, 1);
    EXPECT_EQ(tally.bestOrder, 1);
    EXPECT_EQ(card_->getGoodBingoOrder(), 1);
    EXPECT_EQ(tally.coins, 150);  // first place in the first city at factor 1
    EXPECT_EQ(tally.cash, 1);
    EXPECT_TRUE(hasChildShowing("CardLayer_GoodBingo.png"));
    EXPECT_FALSE(card_->isBingoButtonPulsing());
    ASSERT_EQ(sounds.size(), 2u);  // the press click and the word
    EXPECT_TRUE(sounds[1] == "good_bingo_word1.mp3" || sounds[1] == "good_bingo_word2.mp3") << sounds[1];

    // The direct call skips the menu item and the tap goes through it, so both ways to a second
    // claim are covered.
    card_->bingoButton(nullptr);
    pressBingo();
    EXPECT_EQ(round_.bingos.size(), 1u);
    // The card takes no more daubs either.
    call(number(4, 4));
    touchCell(4, 4);
    EXPECT_EQ(card_->getCurCard()->getTagflag(4, 4), 0);
}

TEST_F(CardLayerTest, BadBingosLockTheCardFor3Then5Then7Seconds) {
    show(Card::create());
    // The lock grows by two seconds up to 7, and the fourth entry checks that it stays there.
    const int lockSeconds[] = {3, 5, 7, 7};
    for (int i = 0; i < 4; ++i) {
        const int n = lockSeconds[i];
        sounds.clear();
        badClaim();
        EXPECT_TRUE(round_.bingos.empty());
        EXPECT_EQ(card_->getCurState(), CardPenalty) << i;
        EXPECT_EQ(card_->getBadBingoCount(), i + 1);
        ASSERT_NE(card_->getBadBingoClick(), nullptr);
        char shown[8];
        std::snprintf(shown, sizeof shown, "00:0%d", n);
        auto* label = dynamic_cast<eng::LabelProtocol*>(card_->getBadBingoClick()->getNormalLabel());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), shown) << i;
        EXPECT_TRUE(hasChildShowing("CardLayer_BadBingo.png"));
        EXPECT_NE(card_->getChildByTag(CardLayer::kSnowTagFirst + 2), nullptr);
        // Guards the index below: size() is unsigned, so subtracting 2 from a shorter list would
        // wrap round.
        ASSERT_GE(sounds.size(), 2u);
        EXPECT_EQ(sounds[sounds.size() - 2], "bad_bingo.mp3");

        // Locked: a called number cannot be daubed and the button claims nothing.
        const int r = i, c = 0;
        call(number(r, c));
        touchCell(r, c);
        EXPECT_EQ(card_->getCurCard()->getTagflag(r, c), 0) << i;
        card_->bingoButton(nullptr);
        EXPECT_EQ(card_->getBadBingoCount(), i + 1);

        // The clock shows n down to 0, and the card is back the moment it shows 00:00.
        fastForward(n - 0.5);
        EXPECT_EQ(card_->getCurState(), CardPenalty) << i;
        // This must be the last read of label: it is a plain pointer into the penalty item, which
        // is gone once the lock ends.
        EXPECT_EQ(label->getString(), "00:01") << i;
        fastForward(0.6);
        EXPECT_EQ(card_->getCurState(), CardPlaying) << i;
        EXPECT_EQ(card_->getBadBingoClick(), nullptr);
        EXPECT_FALSE(hasChildShowing("CardLayer_BadBingo.png"));
        EXPECT_EQ(card_->getChildByTag(CardLayer::kSnowTagFirst), nullptr);
        // The number is not called again. A call that came during the lock still counts
        // afterwards.
        touchCell(r, c);
        EXPECT_EQ(card_->getCurCard()->getTagflag(r, c), 1) << i;
    }
}

TEST_F(CardLayerTest, AClaimAfterTheRoomsLastBingoOnlySaysRoundOver) {
    show(Card::create());
    daubRow(1);
    // Set after the daubs and without telling the card, as if another card took the last bingo
    // just before the press. The claim must cost nothing: no penalty and no change of state.
    round_.left = 0;
    pressBingo();
    EXPECT_TRUE(round_.bingos.empty());
    EXPECT_EQ(card_->getCurState(), CardPlaying);
    EXPECT_TRUE(showsLabel("Round Over"));
    step(1.6);
    EXPECT_FALSE(showsLabel("Round Over"));
}

TEST_F(CardLayerTest, TheInstantWinCellDaubsItselfWhenCalledAndClaimsAtOnce) {
    show(Card::create());
    card_->getANewPowerUp(9);
    EXPECT_EQ(countMarkers(9), 1);
    GameCell* instant = findKind(CellInstantWin);
    ASSERT_NE(instant, nullptr);
    // Power-up 9 has to pick a number that is still to come, since the cell daubs itself on the
    // call.
    EXPECT_FALSE(card_->isNumAppeared(instant->getMyNum()));
    sounds.clear();
    // There is no touch here, so the call alone must lead to both the daub and the claim.
    call(instant->getMyNum());
    EXPECT_TRUE(instant->getIsValidDoub());
    ASSERT_EQ(round_.bingos.size(), 1u);
    // The claim joins the instant win bit with whatever ordinary patterns the card holds at that
    // moment.
    EXPECT_EQ(round_.bingos[0], kPatternInstantWin | card_->getCurCard()->hasWinPattern());
    EXPECT_TRUE(round_.bingos[0] & kPatternInstantWin);
    EXPECT_EQ(card_->getCurState(), CardBingoed);
    ASSERT_FALSE(sounds.empty());
    // The daub sounding first shows that the cell is daubed before the claim is made.
    EXPECT_EQ(sounds[0], "daub.mp3");
}

TEST_F(CardLayerTest, AnInstantWinCellTakenByAFreeDaubPaysOnlyOnce) {
    show(Card::create());
    card_->getANewPowerUp(9);
    GameCell* instant = findKind(CellInstantWin);
    ASSERT_NE(instant, nullptr);
    // Daubs the cell although its number was never called, and the claim follows at once. The
    // later call of the same number must then find nothing left to pay.
    instant->setDaubedByPowerupItem();
    ASSERT_EQ(round_.daubs.size(), 1u);
    ASSERT_EQ(round_.bingos.size(), 1u);
    call(instant->getMyNum());
    EXPECT_EQ(round_.daubs.size(), 1u);
    EXPECT_EQ(card_->getDaubs(), 1);
}

TEST_F(CardLayerTest, MarkerPowerUpsPreferUnmarkedCells) {
    for (int index = 1; index <= 4; ++index) {
        show(Card::create());
        // A new card already carries collect markers, so index 3 is measured against this count.
        // For the other indexes an unchanged count proves that the new marker did not replace a
        // collect marker.
        const int collectMarkers = countMarkers(3);
        card_->getANewPowerUp(index);
        EXPECT_EQ(countMarkers(index), index == 3 ? collectMarkers + 1 : 1) << index;
        if (index != 3) {
            EXPECT_EQ(countMarkers(3), collectMarkers) << index;
        }
        // The counts above read the model; this checks that a cell view took on the matching kind
        // as well.
        GameCell* marked = findKind(GameCell::getCellPropertyByPowerUpIndex(index));
        ASSERT_NE(marked, nullptr) << index;
        card_->removeFromParent();
    }
    // With every unmarked cell daubed, the marker goes over an old one.
    Card* model = daubedExcept({{0, 0}});
    model->setPowerup(0, 0, 3);
    show(model);
    card_->getANewPowerUp(1);
    EXPECT_EQ(model->getPowerup(0, 0), 1);
    EXPECT_EQ(cell(0, 0)->getCellProperty(), CellXp);
}

TEST_F(CardLayerTest, FreeDaubsDaubUncalledCellsAndStopWhenNoneIsLeft) {
    const struct {
        int index;
        int daubs;
    } cases[] = {{5, 1}, {6, 2}, {7, 3}};
    for (auto& k : cases) {
        round_ = RecordingRound();
        show(Card::create());
        card_->getANewPowerUp(k.index);
        // The 1 is the centre: index 7 daubs three cells and gives 4. No number has been called,
        // so these daubs do not depend on calls.
        EXPECT_EQ(countDaubed(), 1 + k.daubs) << k.index;
        EXPECT_EQ(static_cast<int>(round_.daubs.size()), k.daubs) << k.index;
        // Unmarked cells go first: the two collect markers are still there.
        EXPECT_EQ(countMarkers(3), 2) << k.index;
        card_->removeFromParent();
    }
    round_ = RecordingRound();
    // Two cells are open for three free daubs. Both are taken, 23 + 2 = 25, and the third daub is
    // dropped without being reported.
    show(daubedExcept({{0, 0}, {4, 4}}));
    card_->getANewPowerUp(7);
    EXPECT_EQ(countDaubed(), 25);
    EXPECT_EQ(round_.daubs.size(), 2u);
}

TEST_F(CardLayerTest, FreeDaubsThatHitAnInstantWinStillLandAndPayEveryDaub) {
    // Three open cells, all marked, so the free daubs take them in a random order; over
    // these seeds the instant win comes first, in the middle and last.
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        eng::seedRandom(seed);
        round_ = RecordingRound();
        const std::pair<int, int> open[] = {{0, 0}, {1, 1}, {4, 4}};
        Card* model = daubedExcept({open[0], open[1], open[2]});
        show(model);
        // Clears the three open cells so that power-up 9 chooses among them on equal terms.
        for (auto [r, c] : open) model->setPowerup(r, c, 0);
        card_->getANewPowerUp(9);
        // Marks the two cells the instant win did not take. Left unmarked, they would be daubed
        // first and the instant win would come last for every seed.
        for (auto [r, c] : open)
            if (model->getPowerup(r, c) == 0) model->setPowerup(r, c, 3);
        ASSERT_EQ(countMarkers(9), 1);
        card_->getANewPowerUp(7);
        EXPECT_EQ(countDaubed(), 25);
        // The instant win turns the card to CardBingoed, which refuses touches, yet free daubs
        // still to come from the same power-up must land and pay. The full card must not add a
        // second claim either.
        EXPECT_EQ(round_.daubs.size(), 3u);
        EXPECT_EQ(card_->getCardRewards().daubCount, 3);
        ASSERT_EQ(round_.bingos.size(), 1u);
        EXPECT_TRUE(round_.bingos[0] & kPatternInstantWin);
        EXPECT_EQ(card_->getCurState(), CardBingoed);
        card_->removeFromParent();
    }
}

TEST_F(CardLayerTest, InstantWinFindsNoPlaceWhenEveryFreeNumberWasCalled) {
    show(Card::create());
    // Filled directly instead of through call(), so cardTimer does not run. The card sees the
    // numbers because show() gave it the address of this list.
    for (int n = 1; n <= 75; ++n) called_.push_back(n);
    card_->getANewPowerUp(9);
    EXPECT_EQ(countMarkers(9), 0);
    EXPECT_EQ(findKind(CellInstantWin), nullptr);
}

TEST_F(CardLayerTest, APowerUpDuringThePenaltyIsLostForTheCard) {
    show(Card::create());
    badClaim();
    ASSERT_EQ(card_->getCurState(), CardPenalty);
    // Tries a marker, a free daub and the instant win along with index 8. Afterwards there may be
    // no new marker, only the centre daubed and no custom daub waiting.
    for (int index : {2, 5, 8, 9}) card_->getANewPowerUp(index);
    EXPECT_EQ(countMarkers(2), 0);
    EXPECT_EQ(countMarkers(9), 0);
    EXPECT_EQ(countDaubed(), 1);
    EXPECT_FALSE(card_->isInPowerUpCustomDaub());
}

TEST_F(CardLayerTest, AfterTheRoundEndsTheCardTakesNothingAndStaysLocked) {
    show(Card::create());
    badClaim();
    daubRow(3);  // refused while locked
    card_->endRound();
    // A first penalty lasts 3 seconds, so 8 is well past it. The state does return to CardPlaying,
    // which means the refusals below come from the ended round and not from the lock.
    fastForward(8);  // the penalty runs out after the end
    EXPECT_EQ(card_->getCurState(), CardPlaying);
    const int daubed = countDaubed();
    daubRow(3);
    EXPECT_EQ(countDaubed(), daubed);
    card_->getANewPowerUp(5);
    card_->getANewPowerUp(2);
    EXPECT_EQ(countDaubed(), daubed);
    EXPECT_EQ(countMarkers(2), 0);
    // Even a card holding a pattern claims nothing now.
    for (int c = 0; c < 5; ++c) card_->getCurCard()->setTagflag(3, c, 1);
    // Called directly because the menu item is disabled, as checked below, and a tap would not
    // show whether the handler itself refuses the claim.
    card_->bingoButton(nullptr);
    EXPECT_TRUE(round_.bingos.empty());
    EXPECT_FALSE(card_->getBingoItem()->isEnabled());
}

}  // namespace
