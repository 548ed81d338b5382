// A finger on a phone is wider than a cell: a tap anywhere on a cell's square, in the
// gap between two squares, or beside the grid up to half a gap, presses the nearest cell
// and no other.
#include <random>

#include "engine/input/MenuItem.h"
#include "screens/play/FlowTestSupport.h"

namespace {

class CellTouchTest : public FlowTest {
protected:
    // The cell whose number item is selected while a finger is down.
    GameCell* pressedCell(CardLayer* c) const {
        for (GameCell* x : c->getCellsArr()) {
            MenuEx* m = x->getNumButton();
            if (m && !m->getChildren().empty())
                if (auto* item = dynamic_cast<eng::MenuItem*>(m->getChildren()[0]); item && item->isSelected())
                    return x;
        }
        return nullptr;
    }
    // A point of the cell's square, in world space, at fractions of its side from its centre.
    static eng::Vec2 onSquare(CardLayer* c, int row, int col, float fx, float fy) {
        const eng::Vec2 centre = c->cellAt(row, col)->getPosition();
        const float half = CardLayer::kCellStep / 2;
        return c->convertToWorldSpace(centre + eng::Vec2(fx * half, fy * half));
    }
};

TEST_F(CellTouchTest, ATapAnywhereOnACellsSquarePressesThatCell) {
    start();
    ASSERT_TRUE(buy(4));
    passCountdown();
    std::mt19937 random(27);
    std::uniform_real_distribution<float> within(-0.98f, 0.98f);
    int landed = 0, taps = 0;
    for (size_t k = 0; k < 2; ++k) {
        CardLayer* c = card(k);
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 5; ++col) {
                if (row == 2 && col == 2) continue;  // the free centre takes no touch
                for (int i = 0; i < 8; ++i) {
                    const eng::Vec2 p = onSquare(c, row, col, within(random), within(random));
                    touchDown(1, p);
                    landed += pressedCell(c) == c->cellAt(row, col) ? 1 : 0;
                    ++taps;
                    touchCancel(1, p);
                }
            }
    }
    EXPECT_EQ(landed, taps);
}

TEST_F(CellTouchTest, ATapBesideTheOuterCellsPressesTheNearestWithinHalfAGap) {
    start();
    ASSERT_TRUE(buy(4));
    passCountdown();
    CardLayer* c = card(0);
    struct Case {
        int row, col;
        float fx, fy;
        bool presses;
    } cases[] = {
        {0, 0, -1.07f, 0, true},    // left of the top-left cell, within half a gap
        {0, 4, 1.07f, 0.5f, true},  // right of the top-right cell
        {0, 2, 0.3f, 1.07f, true},  // above the top row
        {4, 2, 0, -1.07f, true},    // below the bottom row
        {0, 0, -1.2f, 0, false},    // farther out is the card's border, not a cell
        {4, 4, 0.5f, -1.2f, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.row << "," << k.col << " at " << k.fx << "," << k.fy);
        const eng::Vec2 p = onSquare(c, k.row, k.col, k.fx, k.fy);
        touchDown(1, p);
        EXPECT_EQ(pressedCell(c), k.presses ? c->cellAt(k.row, k.col) : nullptr);
        touchCancel(1, p);
    }
}

}  // namespace
