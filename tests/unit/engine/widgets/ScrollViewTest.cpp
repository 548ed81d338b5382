/*
 * Checks how a scrolling view and the table built on it respond to offsets set in code, touches
 * and wheel notches. Each test runs a scene, adds one view to it, drives that view and then reads
 * back its offset, its cells or the calls its delegate received. Offsets run from view size minus
 * content size up to 0, so a table shows its first cell at the lowest y, not at 0. Slides, glides
 * and spring-backs need time to pass, so step() must run before their end state is checked.
 */
#include "engine/widgets/ScrollView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/widgets/TableView.h"
#include "support/WidgetTestSupport.h"

using namespace eng;

namespace {

struct CountingDelegate : ScrollViewDelegate {
    int scrolls = 0;
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
};

// 10 cells of 100 x 40 in a 100 x 100 view; remembers what the table told it.
struct Source : TableViewDataSource, TableViewDelegate {
    // Can be changed in mid-test; the table is told through reloadData().
    unsigned count = 10;
    int created = 0;
    std::vector<std::string> events;
    Size cellSizeForTable(TableView*) override { return {100, 40}; }
    TableViewCell* tableCellAtIndex(TableView* t, unsigned idx) override {
        // Asks for a recycled cell first, so created counts only the times the table had none to
        // give back.
        TableViewCell* c = t->dequeueCell();
        if (!c) {
            c = TableViewCell::create();
            ++created;
        }
        // No index is set here, yet the touch callbacks below read getIdx(), so numbering the cell
        // is the table's job.
        return c;
    }
    unsigned numberOfCellsInTableView(TableView*) override { return count; }
    void tableCellTouched(TableView*, TableViewCell* c) override {
        events.push_back("touched " + std::to_string(c->getIdx()));
    }
    void tableCellHighlight(TableView*, TableViewCell* c) override {
        events.push_back("highlight " + std::to_string(c->getIdx()));
    }
    void tableCellUnhighlight(TableView*, TableViewCell* c) override {
        events.push_back("unhighlight " + std::to_string(c->getIdx()));
    }
};

}  // namespace

class ScrollViewTest : public WidgetTest {
protected:
    // The position is the lower left corner, so the view covers 50 to 150 on both axes. With 300
    // points of content in 100 points of view, each offset can run from 100 - 300 = -200 to 0.
    ScrollView* makeView(Scene* scene) {
        ScrollView* v = ScrollView::create({100, 100});
        v->setContentSize({300, 300});
        v->setPosition(50, 50);
        scene->addChild(v);
        return v;
    }
};

TEST_F(ScrollViewTest, OffsetsClampUnlessBouncingAndEveryChangeIsReported) {
    Scene* scene = Scene::create();
    runScene(scene);
    ScrollView* v = makeView(scene);
    CountingDelegate d;
    v->setDelegate(&d);
    EXPECT_EQ(v->getMinContainerOffset(), Vec2(-200, -200));
    EXPECT_EQ(v->getMaxContainerOffset(), Vec2(0, 0));
    v->setBounceable(false);
    // Both axes are out of range: x is raised from -500 to -200 and y is lowered from 40 to 0.
    v->setContentOffset({-500, 40});
    EXPECT_EQ(v->getContentOffset(), Vec2(-200, 0));
    v->setBounceable(true);
    // 50 points past the end, and kept as given, because bouncing lifts the clamp.
    v->setContentOffset({-250, 0});
    EXPECT_EQ(v->getContentOffset(), Vec2(-250, 0));
    // One report for each of the two setContentOffset calls; the clamped one counts once, and
    // switching bounce reports nothing.
    EXPECT_EQ(d.scrolls, 2);

    int before = d.scrolls;
    v->setContentOffsetInDuration({-100, -100}, 0.2f);
    EXPECT_TRUE(v->isAnimatingOffset());
    // Longer than the 0.2 s slide, so the slide is over when its end point is checked.
    step(0.3);
    EXPECT_FALSE(v->isAnimatingOffset());
    EXPECT_EQ(v->getContentOffset(), Vec2(-100, -100));
    EXPECT_GE(d.scrolls - before, 10);  // once per frame of the slide
}

TEST_F(ScrollViewTest, DragFollowsTheFingerOnItsAxisAndDecelerationEndsInsideTheBounds) {
    Scene* scene = Scene::create();
    runScene(scene);
    ScrollView* v = makeView(scene);
    v->setDirection(ScrollView::Direction::Horizontal);
    touchDown(0, {100, 100});
    EXPECT_FALSE(v->isDragging());
    touchMove(0, {90, 110});
    // The finger has gone from x 100 to 60, which gives the offset -40 with the first move
    // included. Its 20 points of upward travel are dropped because the direction is Horizontal.
    touchMove(0, {60, 120});
    EXPECT_TRUE(v->isDragging());
    EXPECT_EQ(v->getContentOffset(), Vec2(-40, 0));
    touchUp(0, {60, 120});
    EXPECT_TRUE(v->isDecelerating());
    step(5);
    EXPECT_FALSE(v->isDecelerating());
    Vec2 o = v->getContentOffset();
    EXPECT_LT(o.x, -40.0f);  // it glided on in the drag's direction
    EXPECT_GE(o.x, -200.0f);
    EXPECT_EQ(o.y, 0.0f);

    // A fling past the end springs back to it.
    touchDown(0, {140, 100});
    for (int x = 140; x >= 60; x -= 40) touchMove(0, {static_cast<float>(x), 100});
    // Asks for 30 points beyond the -200 end while the finger is still down, so it is the release
    // that has to settle the view at exactly -200.
    v->setContentOffset({-230, 0});
    touchUp(0, {60, 100});
    step(5);
    EXPECT_EQ(v->getContentOffset(), Vec2(-200, 0));
}

TEST_F(ScrollViewTest, TouchOutsideTheViewOrWhileDisabledIsNotTaken) {
    Scene* scene = Scene::create();
    runScene(scene);
    ScrollView* v = makeView(scene);
    touchDown(0, {20, 20});
    touchMove(0, {0, 0});
    touchUp(0, {0, 0});
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 0));
    // The next touch starts at (100, 100), inside the view, so this half tests the switch and not
    // the hit area.
    v->setTouchEnabled(false);
    touchDown(0, {100, 100});
    touchMove(0, {60, 60});
    touchUp(0, {60, 60});
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, WheelMovesAlongTheDirectionAndStopsAtTheEnds) {
    Scene* scene = Scene::create();
    runScene(scene);
    ScrollView* v = makeView(scene);
    CountingDelegate d;
    v->setDelegate(&d);
    TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
    // Hides the fixture's step() within this test. The cases below need a value from 10 to about
    // 66 points: 1.5 notches from -100 must not pass 0, while 10 notches must reach an end.
    const float step = ScrollView::kWheelStep;
    struct Case {
        ScrollView::Direction direction;
        Vec2 notches;
        Vec2 offset;  // starting from (-100, -100)
    } cases[] = {
        // A horizontal view takes the vertical wheel too: down goes on to the right.
        {ScrollView::Direction::Horizontal, {0, -1}, {-100 - step, -100}},
        {ScrollView::Direction::Horizontal, {1, 0}, {-100 - step, -100}},
        {ScrollView::Direction::Horizontal, {0, 1.5f}, {-100 + 1.5f * step, -100}},
        // Up shows what is above: the content moves down.
        {ScrollView::Direction::Vertical, {0, 1}, {-100, -100 - step}},
        {ScrollView::Direction::Both, {1, -1}, {-100 - step, -100 + step}},
        {ScrollView::Direction::None, {0, -1}, {-100, -100}},
        // Never past an end, with or without bounce.
        {ScrollView::Direction::Horizontal, {0, -10}, {-200, -100}},
        {ScrollView::Direction::Horizontal, {0, 10}, {0, -100}},
    };
    for (const Case& c : cases) {
        v->setDirection(c.direction);
        // Starts each case from the middle of the range, so no case depends on the one before.
        v->setContentOffset({-100, -100});
        // Expected to be taken in every case, even with direction None, where the offset then
        // stays as it was.
        EXPECT_TRUE(touches->mouseWheel({100, 100}, c.notches)) << c.notches.x << "," << c.notches.y;
        EXPECT_EQ(v->getContentOffset(), c.offset) << c.notches.x << "," << c.notches.y;
    }
    int before = d.scrolls;
    v->setDirection(ScrollView::Direction::Horizontal);
    v->setContentOffset({0, 0});
    // The offset is already 0 and this notch would raise it, so nothing moves and the delegate
    // hears nothing.
    EXPECT_TRUE(touches->mouseWheel({100, 100}, {0, 1})) << "taken at the end, so nothing beneath scrolls";
    EXPECT_EQ(d.scrolls, before + 1) << "only the setContentOffset above was a scroll";
    EXPECT_FALSE(touches->mouseWheel({20, 20}, {0, -1})) << "outside the view";
    v->setVisible(false);
    EXPECT_FALSE(touches->mouseWheel({100, 100}, {0, -1}));
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, WheelStopsAtTheFirstHandlerThatTakesIt) {
    struct Blocker : TouchDelegate {
        int seen = 0;
        // Counts and accepts in one expression: the incremented count is above 0, so the event is
        // always taken.
        bool onMouseWheel(Vec2, Vec2) override { return ++seen > 0; }
    } blocker;
    Scene* scene = Scene::create();
    runScene(scene);
    ScrollView* v = makeView(scene);
    v->setDirection(ScrollView::Direction::Horizontal);
    TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
    touches->addTargetedDelegate(&blocker, 0, true);  // newer, so served first
    EXPECT_TRUE(touches->mouseWheel({100, 100}, {0, -1}));
    EXPECT_EQ(blocker.seen, 1);
    EXPECT_EQ(v->getContentOffset(), Vec2(0, 0));
    // The blocker lives on this test's stack and was registered by address, so it has to be
    // removed before the test returns. With it gone, the same notch reaches the view.
    touches->removeDelegate(&blocker);
    touches->mouseWheel({100, 100}, {0, -1});
    EXPECT_EQ(v->getContentOffset(), Vec2(-ScrollView::kWheelStep, 0));
}

TEST_F(ScrollViewTest, ClipRectFollowsAScaledAncestor) {
    Scene* scene = Scene::create();
    runScene(scene);
    Node* dialog = Node::create();
    dialog->setPosition(100, 60);
    // Halves the child's position and size: x is 100 + 20 * 0.5 = 110, y is 60 + 10 * 0.5 = 65,
    // and 100 x 80 becomes 50 x 40.
    dialog->setScale(0.5f);
    scene->addChild(dialog);
    ScrollView* v = ScrollView::create({100, 80});
    v->setPosition(20, 10);
    dialog->addChild(v);
    AffineTransform world = Director::getInstance()->getRootTransform() * v->nodeToWorldTransform();
    Rect clip = v->computeClipRect(world);
    // World: origin (110, 65), size 50 x 40 points; window pixels at scale 2, y down from 640.
    EXPECT_FLOAT_EQ(clip.origin.x, 220.0f);
    EXPECT_FLOAT_EQ(clip.size.width, 100.0f);
    EXPECT_FLOAT_EQ(clip.size.height, 80.0f);
    // The top edge is at 65 + 40 = 105 points, or 210 pixels from the bottom, which is 430 counted
    // down from 640.
    EXPECT_FLOAT_EQ(clip.origin.y, 640.0f - 2 * (65 + 40));
    // Unlike the clip rectangle, this one is in points, so the width is 50 and not 100.
    Rect view = v->getViewRect();
    EXPECT_FLOAT_EQ(view.origin.x, 110.0f);
    EXPECT_FLOAT_EQ(view.size.width, 50.0f);
}

class TableViewTest : public WidgetTest {
protected:
    // At position (0, 0) the view covers 0 to 100 in world points, so touch positions can be read
    // as positions in the view. Cells are not loaded here; each test calls reloadData() itself.
    TableView* makeTable(Scene* scene, Source& s) {
        TableView* t = TableView::create(&s, {100, 100});
        t->setTableDelegate(&s);
        t->setPosition(0, 0);
        scene->addChild(t);
        return t;
    }
};

TEST_F(TableViewTest, FillsTopDownAndShowsOnlyTheCellsInView) {
    Scene* scene = Scene::create();
    runScene(scene);
    Source s;
    TableView* t = makeTable(scene, s);
    t->reloadData();
    EXPECT_EQ(t->getContainerSize().height, 400.0f);
    // The view shows the top 100 points: cells 0 to 2.
    ASSERT_NE(t->cellAtIndex(0), nullptr);
    EXPECT_EQ(t->cellAtIndex(3), nullptr);
    // 100 points hold two and a half cells of 40, and the half-shown cell 2 counts as in use.
    EXPECT_EQ(t->getCellsInUseCount(), 3u);
    // Cell positions are relative to the container, which moves with the offset, so they are
    // converted before being compared with the view. Cell 0 lies at 360 in the container, and the
    // offset of -300 brings it to 60.
    Vec2 top = t->getContainer()->convertToWorldSpace(t->cellAtIndex(0)->getPosition());
    Vec2 next = t->getContainer()->convertToWorldSpace(t->cellAtIndex(1)->getPosition());
    EXPECT_GT(top.y, next.y);
    EXPECT_FLOAT_EQ(top.y, 60.0f);  // cell 0's bottom 40 points under the view's top
}

TEST_F(TableViewTest, ScrollingRecyclesCellsInsteadOfMakingNewOnes) {
    Scene* scene = Scene::create();
    runScene(scene);
    Source s;
    TableView* t = makeTable(scene, s);
    t->reloadData();
    int createdAtStart = s.created;
    // Goes from the top (-300) to the last cell (0) in steps shorter than a cell, so cells enter
    // and leave one at a time.
    for (float y = t->getMinContainerOffset().y; y <= 0; y += 10) t->setContentOffset({0, y});
    EXPECT_NE(t->cellAtIndex(9), nullptr);
    EXPECT_EQ(t->cellAtIndex(0), nullptr);
    // Three cells fill the view at the start, but 30 points further down it spans 30 to 130 and
    // touches cells 0 to 3. Four is the most it ever needs, hence one extra.
    EXPECT_LE(s.created, createdAtStart + 1);
    EXPECT_LE(t->getCellsInUseCount() + t->getCellsFreeCount(), 4u);
    // Two cells are 80 points high, less than the view, which leaves a 20-point gap that must fall
    // below them.
    s.count = 2;
    t->reloadData();
    EXPECT_EQ(t->getCellsInUseCount(), 2u);
    // Short content rests against the view's top.
    EXPECT_FLOAT_EQ(t->getContainer()->convertToWorldSpace(t->cellAtIndex(0)->getPosition()).y, 60.0f);
}

TEST_F(TableViewTest, TapReportsTheCellAndADragOnlyScrolls) {
    Scene* scene = Scene::create();
    runScene(scene);
    Source s;
    TableView* t = makeTable(scene, s);
    t->reloadData();
    tap({50, 70});  // cell 0 (top 40 points)
    EXPECT_EQ(s.events, (std::vector<std::string>{"highlight 0", "unhighlight 0", "touched 0"}));
    s.events.clear();
    touchDown(0, {50, 30});  // cell 1 spans 20..60
    touchMove(0, {50, 60});
    touchUp(0, {50, 60});
    EXPECT_EQ(s.events, (std::vector<std::string>{"highlight 1", "unhighlight 1"}));
}

// What a dialog's table does: scroll on moves without dropping the highlight, and decide at
// the end whether it was a tap.
namespace {
class TapOrDragTable : public TableView {
public:
    // The data source is set before updateContentSize(), since the content size depends on its
    // cell count and cell size. finishCreate() gets the table and the result whether or not the
    // init succeeded.
    static TapOrDragTable* create(TableViewDataSource* ds, Size view) {
        auto* t = new TapOrDragTable();
        t->setDataSource(ds);
        bool ok = t->initWithViewSize(view);
        if (ok) t->updateContentSize();
        return finishCreate(t, ok);
    }
    bool onTouchBegan(Touch* touch) override {
        // Kept for onTouchEnded, which judges the whole gesture by its start and end points.
        began_ = touch->getLocation();
        return TableView::onTouchBegan(touch);
    }
    // Skips TableView's own handling of moves, which would end the highlight as soon as a drag
    // began.
    void onTouchMoved(Touch* touch) override { ScrollView::onTouchMoved(touch); }
    void onTouchEnded(Touch* touch) override {
        Vec2 d = touch->getLocation() - began_;
        // Adds the distances on both axes, and exactly 35 is still a tap: a move of (20, 15) gives
        // 35 and selects, while (30, -10) gives 40 and only scrolls.
        if (std::fabs(d.x) + std::fabs(d.y) <= 35) {
            TableView::onTouchEnded(touch);
            return;
        }
        // The cell must be reported before it is cleared on the next line, because the callback
        // needs it. It is null when the touch met no cell.
        if (getTouchedCell() && getTableDelegate()) getTableDelegate()->tableCellUnhighlight(this, getTouchedCell());
        setTouchedCell(nullptr);
        ScrollView::onTouchEnded(touch);
    }

private:
    Vec2 began_;
};
}  // namespace

TEST_F(TableViewTest, SubclassCanRouteEachTouchStageSeparately) {
    Scene* scene = Scene::create();
    runScene(scene);
    Source s;
    TapOrDragTable* t = TapOrDragTable::create(&s, {100, 100});
    t->setTableDelegate(&s);
    t->setDirection(ScrollView::Direction::Both);
    scene->addChild(t);
    t->reloadData();
    struct Case {
        Vec2 move;
        std::vector<std::string> events;
    } cases[] = {
        {{20, 15}, {"highlight 0", "unhighlight 0", "touched 0"}},
        {{30, -10}, {"highlight 0", "unhighlight 0"}},
    };
    for (const Case& c : cases) {
        // The previous case may have scrolled the table; at the top, cell 0 spans 60 to 100, so
        // the touch at y 75 lands on it.
        t->setContentOffset({0, t->getMinContainerOffset().y});  // back to the top
        s.events.clear();
        Vec2 start(40, 75);
        touchDown(0, start);
        touchMove(0, start + c.move * 0.5f);
        touchMove(0, start + c.move);
        touchUp(0, start + c.move);
        EXPECT_EQ(s.events, c.events) << c.move.x << "," << c.move.y;
        // Lets the glide after the release run out, so that it does not move the table during the
        // next case.
        step(2);
    }
}
