/*
 * Exercises a scrolling table inside a shown dialog: which touches count as a tap on a row, how
 * the clip rectangle follows the dialog's scale, and what the second factory builds. The fixture
 * hangs the table under a background node of the dialog, with Rows as both data source and
 * delegate. Touches sent by a test reach the table, which calls back into Rows, and the test
 * compares the recorded events.
 */
#include "ui/DialogTableView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/widgets/TableViewCell.h"
#include "unit/ui/UiTestSupport.h"

namespace {

// Ten rows of 200 x 40 points; records what the table reports.
struct Rows : eng::TableViewDataSource, eng::TableViewDelegate {
    std::vector<std::string> events;
    eng::Size cellSizeForTable(eng::TableView*) override { return {200, 40}; }
    unsigned numberOfCellsInTableView(eng::TableView*) override { return 10; }
    // A new cell is made only when the table has none to reuse.
    eng::TableViewCell* tableCellAtIndex(eng::TableView* t, unsigned) override {
        eng::TableViewCell* c = t->dequeueCell();
        return c ? c : eng::TableViewCell::create();
    }
    void tableCellTouched(eng::TableView*, eng::TableViewCell* c) override {
        events.push_back("touched " + std::to_string(c->getIdx()));
    }
    void tableCellHighlight(eng::TableView*, eng::TableViewCell* c) override {
        events.push_back("highlight " + std::to_string(c->getIdx()));
    }
    void tableCellUnhighlight(eng::TableView*, eng::TableViewCell* c) override {
        events.push_back("unhighlight " + std::to_string(c->getIdx()));
    }
};

class DialogTableViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        runScene(eng::Scene::create());
        dialog_ = DialogLayer::create();
        background_ = eng::Node::create();
        dialog_->addChild(background_);
        table_ = DialogTableView::create(&rows_, {200, 120});
        table_->setDelegate(&rows_);
        table_->setDirection(eng::ScrollView::Direction::Vertical);
        table_->setPosition(100, 50);
        table_->reloadData();
        background_->addChild(table_);
        dialog_->showTheDialog();
        step(0.05);
    }
    // The table gets this by address as source and delegate, so it lives in the fixture and not in
    // SetUp.
    Rows rows_;
    DialogLayer* dialog_ = nullptr;
    eng::Node* background_ = nullptr;
    DialogTableView* table_ = nullptr;
};

// The distance is |dx| + |dy| and exactly 35 still taps: (20, 15) gives 35 and touches the row,
// while (-18, -18) gives 36 and does not, though its straight-line length is about 25.5. The end
// points all stay inside row 0, so distance alone decides.
TEST_F(DialogTableViewTest, TapVersusDragFollowsTheThirtyFivePointRule) {
    // The top row (index 0) fills y 130..170 in the world.
    const eng::Vec2 start{150, 150};
    struct Case {
        eng::Vec2 move;
        std::vector<std::string> events;
    } cases[] = {
        {{20, 15}, {"highlight 0", "unhighlight 0", "touched 0"}},
        {{0, 0}, {"highlight 0", "unhighlight 0", "touched 0"}},
        {{30, 10}, {"highlight 0", "unhighlight 0"}},
        {{-18, -18}, {"highlight 0", "unhighlight 0"}},
    };
    for (const Case& c : cases) {
        rows_.events.clear();
        // An earlier drag may have scrolled the table; the minimum offset, 120 - 400 = -280,
        // brings row 0 back to the top.
        table_->setContentOffset(table_->getMinContainerOffset());
        touchDown(0, start);
        // The move arrives in two halves: (30, 10) comes as (15, 5) twice, 20 each, so judging
        // single steps would miss the total of 40.
        touchMove(0, start + c.move * 0.5f);
        touchMove(0, start + c.move);
        EXPECT_EQ(rows_.events, std::vector<std::string>{"highlight 0"})
            << "a drag keeps the highlight while the finger moves";
        touchUp(0, start + c.move);
        EXPECT_EQ(rows_.events, c.events) << c.move.x << "," << c.move.y;
        step(2.0);
    }
}

TEST_F(DialogTableViewTest, ClippingFollowsTheDialogsScale) {
    eng::AffineTransform unused;
    eng::Rect full = table_->computeClipRect(unused);
    EXPECT_FLOAT_EQ(full.size.width, 400);  // 200 points at 2 pixels a point
    EXPECT_FLOAT_EQ(full.size.height, 240);
    // With the centre at (284, 160), x becomes 284 + 0.5 * (100 - 284) = 192 and y becomes 160 +
    // 0.5 * (50 - 160) = 105.
    dialog_->setScale(0.5f);
    eng::Rect half = table_->computeClipRect(unused);
    EXPECT_FLOAT_EQ(half.size.width, 200);
    EXPECT_FLOAT_EQ(half.size.height, 120);
    // The corner moves with the dialog's scaling about the screen centre: (100, 50) becomes
    // (192, 105) in points.
    eng::Rect expected =
        eng::applyTransform(eng::Rect(192, 105, 100, 60), eng::Director::getInstance()->getRootTransform());
    EXPECT_NEAR(half.origin.x, expected.origin.x, 0.01);
    EXPECT_NEAR(half.origin.y, expected.origin.y, 0.01);
}

TEST_F(DialogTableViewTest, FactorFormBuildsTheSameTable) {
    Rows other;
    DialogTableView* t = DialogTableView::createWithFactor(&other, {200, 120}, nullptr, 7);
    ASSERT_NE(t, nullptr);
    // 10 rows of 40 points, laid out without a reloadData call from the test.
    EXPECT_FLOAT_EQ(t->getContainerSize().height, 400);
}

}  // namespace
