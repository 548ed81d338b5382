// A card cell as the player touches it: daubs, wrong touches, wild mode, markers, hints.
#include <utility>

#include "engine/core/Random.h"
#include "engine/text/LabelTTF.h"
#include "screens/play/CardTestSupport.h"
#include "ui/CustomLabel.h"
#include "ui/SimpleAlert.h"

namespace {

// The seed is fixed and the helpers find cells by asking the card, so a test names no fixed number
// or position. Markers sit on different cells from card to card, which is why plain cells are
// searched for and not assumed.
class CellTest : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        eng::seedRandom(7);
    }
    // The cells other than the centre that carry no marker, row by row.
    std::vector<std::pair<int, int>> plainCells() const {
        // Marked cells are left out because a daub there can have another kind than CellNormal. A
        // new card has two markers, so 22 of the 25 cells remain, and entries 0 and 1 are two
        // different cells.
        std::vector<std::pair<int, int>> out;
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c)
                if (!(r == 2 && c == 2) && card_->getCurCard()->getPowerup(r, c) == 0) out.emplace_back(r, c);
        return out;
    }
    std::pair<int, int> plainCell() const { return plainCells().front(); }
    // A daub lives in three places: the cell's flag, its sprite and the card model's tag. All
    // three must agree, so a daub that reaches the screen but not the model counts as no daub.
    bool daubed(int r, int c) const {
        GameCell* x = cell(r, c);
        return x->getIsSelected() && x->getDaubedSprite()->isVisible() && card_->getCurCard()->getTagflag(r, c) == 1;
    }
    // Searches only the scene's direct children, and gives null when no notice is open. The wild
    // mode test relies on that null to see the notice gone.
    SimpleAlert* openNotice() const {
        for (eng::Node* n : scene()->getChildren())
            if (auto* a = dynamic_cast<SimpleAlert*>(n)) return a;
        return nullptr;
    }
};

TEST_F(CellTest, TouchingACalledNumberDaubsItOnceWithTheDaubSound) {
    show(Card::create());
    auto [r, c] = plainCell();
    call(number(r, c));
    touchCell(r, c);
    EXPECT_TRUE(daubed(r, c));
    EXPECT_EQ(cell(r, c)->getNumLabel()->getColor(), (eng::Color3B{255, 255, 255}));
    ASSERT_EQ(round_.daubs.size(), 1u);
    EXPECT_EQ(round_.daubs[0].bonus, 0);
    EXPECT_EQ(round_.daubs[0].exp, 5);  // the first city's base experience
    EXPECT_EQ(round_.daubs[0].kind, CellNormal);
    EXPECT_EQ(sounds, std::vector<std::string>{"daub.mp3"});

    // The second touch must add nothing in the round, on the card, in its rewards or in the
    // sounds. Otherwise tapping one cell again would earn its experience twice.
    touchCell(r, c);
    EXPECT_EQ(round_.daubs.size(), 1u);
    EXPECT_EQ(card_->getDaubs(), 1);
    EXPECT_EQ(card_->getCardRewards().daubCount, 1);
    EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(CellTest, TouchingAnUncalledNumberOnlyPlaysTheWrongSound) {
    show(Card::create());
    auto [r, c] = plainCell();
    // The called number must differ from the cell's own. 75 does unless the cell holds 75, and
    // then 74 is called.
    call(number(r, c) == 75 ? 74 : 75);  // some other number is called
    touchCell(r, c);
    EXPECT_FALSE(daubed(r, c));
    EXPECT_FALSE(cell(r, c)->getIsValidDoub());
    EXPECT_TRUE(round_.daubs.empty());
    EXPECT_EQ(sounds, std::vector<std::string>{"undaub2.mp3"});
    EXPECT_EQ(card_->getCurState(), CardPlaying);
}

TEST_F(CellTest, WildModeDaubsAnUncalledNumberOnceAndThenEnds) {
    show(Card::create());
    card_->getANewPowerUp(8);
    EXPECT_TRUE(card_->isInPowerUpCustomDaub());
    auto [r, c] = plainCell();
    touchCell(r, c);
    EXPECT_TRUE(daubed(r, c));
    EXPECT_FALSE(card_->isInPowerUpCustomDaub());

    // The next uncalled number is refused again.
    auto [r2, c2] = plainCells()[1];
    // Entry 1 is a cell that has not been touched yet, so the refusal shows that wild mode has
    // ended and not that the cell was already daubed.
    touchCell(r2, c2);
    EXPECT_FALSE(daubed(r2, c2));
    EXPECT_EQ(round_.daubs.size(), 1u);
}

TEST_F(CellTest, WildModeCannotDaubAnInstantWinCellAndSaysSo) {
    show(Card::create());
    // Power-up 9 turns a cell into an instant win. It has to come before the wild power-up, so
    // that there is such a cell to refuse.
    card_->getANewPowerUp(9);
    GameCell* instant = nullptr;
    for (GameCell* x : card_->getCellsArr())
        if (x->getCellProperty() == CellInstantWin) instant = x;
    ASSERT_NE(instant, nullptr);
    card_->getANewPowerUp(8);
    // The cell keeps its row in x and its column in y, the order touchCell takes them in.
    touchCell(static_cast<int>(instant->getMyPos().x), static_cast<int>(instant->getMyPos().y));
    EXPECT_FALSE(instant->getIsValidDoub());
    EXPECT_TRUE(round_.bingos.empty());
    SimpleAlert* notice = openNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getTextLabel()->getString(), "Wild can not be uesed\n on Instant Win Number!");
    EXPECT_TRUE(card_->isInPowerUpCustomDaub());  // the wild daub is still to be used
    step(1.6);
    EXPECT_EQ(openNotice(), nullptr);
}

TEST_F(CellTest, TheCentreIsDaubedFromTheStartAndIgnoresTouches) {
    show(Card::create());
    GameCell* centre = cell(2, 2);
    EXPECT_EQ(centre->getCellProperty(), CellFree);
    EXPECT_TRUE(centre->getIsValidDoub());
    EXPECT_TRUE(centre->getDaubedSprite()->isVisible());
    EXPECT_EQ(centre->getNumLabel()->getString(), "B");
    EXPECT_EQ(card_->getCurCard()->getTagflag(2, 2), 1);
    card_->getANewPowerUp(8);  // not even wild mode lets it be touched
    touchCell(2, 2);
    EXPECT_TRUE(round_.daubs.empty());
    EXPECT_TRUE(sounds.empty());
}

TEST_F(CellTest, ACellBuiltOnACollectMarkerStartsAsACollectCell) {
    Card* model = Card::create();
    show(model);
    int markers = 0;
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            // Marker value 3 stands for a collect cell. The scan reads the model and then checks
            // the cell at the same place, so both must agree on row and column.
            if (model->getPowerup(r, c) != 3) continue;
            ++markers;
            GameCell* x = cell(r, c);
            EXPECT_EQ(x->getCellProperty(), CellCollect);
            EXPECT_FALSE(x->getAlreadyPowerUped());
            EXPECT_TRUE(shows(x->getPowerUpSprite(), "UIPowerUp_Puzzle.png"));
            EXPECT_EQ(x->getPowerUpSprite()->getOpacity(), 150);
        }
    }
    EXPECT_EQ(markers, 2);
    EXPECT_EQ(model->getPowerup(2, 2), 0);
}

TEST_F(CellTest, KindsAndPowerUpsMapBothWays) {
    const GameCellProperties byIndex[] = {CellNormal,   CellXp,       CellCoin,     CellCollect, CellCash,
                                          CellFreeDaub, CellFreeDaub, CellFreeDaub, CellNormal,  CellInstantWin,
                                          CellNormal,   CellNormal,   CellNormal};
    for (int i = 0; i <= 12; ++i) EXPECT_EQ(GameCell::getCellPropertyByPowerUpIndex(i), byIndex[i]) << i;
    EXPECT_EQ(GameCell::getCellPropertyByPowerUpIndex(-1), CellNormal);
    // The way back loses detail: power-ups 5, 6 and 7 all become CellFreeDaub, and the largest
    // index that comes back is 5. A kind without a power-up gives 0.
    const int byKind[] = {0, 0, 0, 1, 2, 3, 4, 5, 0};  // kinds 0 to 8
    for (int k = 0; k <= 8; ++k)
        EXPECT_EQ(GameCell::getPowerUpIndexByCellProperty(static_cast<GameCellProperties>(k)), byKind[k]) << k;
    EXPECT_EQ(GameCell::makePowerUpSpriteWithIndex(0), nullptr);
    EXPECT_EQ(GameCell::makePowerUpSpriteWithIndex(12), nullptr);
    eng::Sprite* wild = GameCell::makePowerUpSpriteWithIndex(8);
    ASSERT_NE(wild, nullptr);
    EXPECT_FLOAT_EQ(wild->getScale(), 0.7f);
    EXPECT_TRUE(shows(wild, "wild.png"));
}

TEST_F(CellTest, TheDaubAlertBlinksCalledNumbersUntilTheyAreDaubed) {
    show(Card::create());
    auto [r, c] = plainCell();
    // The alert starts before the number is called, so the call itself has to start the blinking.
    card_->startAlertActions();
    call(number(r, c));
    GameCell* hinted = cell(r, c);
    EXPECT_TRUE(hinted->isTipRunning());
    int blinking = 0;
    for (GameCell* x : card_->getCellsArr()) blinking += x->isTipRunning() ? 1 : 0;
    EXPECT_EQ(blinking, 1);  // only the called number

    touchCell(r, c);
    EXPECT_FALSE(hinted->isTipRunning());
    EXPECT_EQ(hinted->getNumLabel()->getColor(), (eng::Color3B{255, 255, 255}));

    // Another called number blinks until the alert period ends; then it is black again.
    auto other = plainCells()[1];
    call(number(other.first, other.second));
    EXPECT_TRUE(cell(other.first, other.second)->isTipRunning());
    // Half a second lets the blinking run, so the black label below shows that stopping puts the
    // colour back.
    step(0.5);
    card_->stopAlertActions();
    EXPECT_FALSE(cell(other.first, other.second)->isTipRunning());
    EXPECT_EQ(cell(other.first, other.second)->getNumLabel()->getColor(), (eng::Color3B{0, 0, 0}));
}

}  // namespace
