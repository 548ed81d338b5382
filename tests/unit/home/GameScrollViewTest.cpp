/*
 * Drives a paged scroll view with drags, page buttons and wheel turns, and checks where it comes
 * to rest and when its listener hears of a new page. Tests build a view with themePages or
 * cardPages, feed it input, step time so that animated moves can end, then read offset and index.
 * Theme pages run sideways and page n rests at x = -260 * n. Card pages are stacked: the upper has
 * index 1 and rests at y = -h, the lower has index 0 and rests at y = 0.
 */
#include "home/GameScrollView.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/input/MenuItem.h"
#include "engine/input/TouchDispatcher.h"
#include "support/HeadlessTest.h"
#include "ui/MenuEx.h"

namespace {

// Notes the page during the call, since a later look at the view would miss pages it only passed.
// The two kinds of view report their page through different getters.
struct PageEvents : GameScrollViewDelegate {
    std::vector<int> pages;
    bool sawAnimating = false;
    void indexChanged(GameScrollView* v) override {
        pages.push_back(v->getMyType() == kScrollViewCardPages ? v->getIndex() : v->getCurThemeIndex());
        sawAnimating = sawAnimating || v->isAnimating;
    }
};

std::vector<eng::Node*> nodes(int n) {
    std::vector<eng::Node*> v;
    for (int i = 0; i < n; ++i) {
        eng::Node* node = eng::Node::create();
        node->setContentSize({100, 100});
        v.push_back(node);
    }
    return v;
}

class GameScrollViewTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        scene_ = eng::Scene::create();
        runScene(scene_);
    }
    // Horizontal pages of 260 x 284 points laid out the way the collections screen does.
    GameScrollView* themePages(int count, int start) {
        GameScrollView* v = GameScrollView::createWithArray(nodes(count), kScrollViewHorizontalPages, start);
        v->setNodesCount(count);
        v->setNodeWidth(260);
        v->setNodeHeight(284);
        v->setViewSize({260, 284});
        eng::Layer* content = eng::Layer::create();
        content->setContentSize({260.0f * static_cast<float>(count), 284});
        v->setContainer(content);
        v->setDirection(eng::ScrollView::Direction::Horizontal);
        v->setDelegate(v);
        // The content jumps to the start page before pageIndex is read from it and before the
        // listener is attached, so this jump is not reported to events_.
        v->setContentOffset({-260.0f * static_cast<float>(start), 0});
        v->pageIndex = v->getCurThemeIndex();
        v->indexDelegate = &events_;
        v->setPosition(100, 20);
        scene_->addChild(v);
        return v;
    }
    GameScrollView* cardPages(int count) {
        GameScrollView* v = GameScrollView::createWithArray(nodes(count), kScrollViewCardPages, 1);
        v->indexDelegate = &events_;
        scene_->addChild(v);
        return v;
    }
    // A finger that goes down at `from`, slides by `by` in a few moves and lifts there.
    void drag(eng::Vec2 from, eng::Vec2 by) {
        // For by.x = -70 the finger stands at -17.5, -35, -52.5 and -70, with a frame after each.
        // The last move already reaches the lifting point, so the lift adds no distance.
        touchDown(0, from);
        for (int i = 1; i <= 4; ++i) {
            touchMove(0, from + by * (static_cast<float>(i) / 4));
            stepFrames(1);
        }
        touchUp(0, from + by);
    }
    eng::Scene* scene_ = nullptr;
    PageEvents events_;
};

TEST_F(GameScrollViewTest, ThemePagesSettleByTheQuarterPageRule) {
    struct Case {
        float fingerDx;  // the content follows the finger
        int page;
    } cases[] = {
        {-70, 2},  // 70 towards the next page: on
        {-60, 1},  // 60: back
        {65, 0},   // exactly a quarter towards the previous page: back one page
        {64, 1},   // one point less: returns
        {0, 1},
    };
    for (const Case& c : cases) {
        // Page 1 rests at -260 and a quarter page is 65 points. A drag of -70 leaves the content
        // at -330, which settles at -520; a drag of 65 leaves it at -195, which settles at 0.
        GameScrollView* v = themePages(4, 1);
        drag({230, 150}, {c.fingerDx, 0});
        step(1.0);
        EXPECT_EQ(v->getCurThemeIndex(), c.page) << c.fingerDx;
        EXPECT_FLOAT_EQ(v->getContentOffset().x, -260.0f * static_cast<float>(c.page)) << c.fingerDx;
        EXPECT_FALSE(v->isTouching) << c.fingerDx;
        v->removeFromParentAndCleanup(true);
        stepFrames(1);
    }
}

TEST_F(GameScrollViewTest, ListenerHearsEachPageCrossingAtTheMiddleNotAtTheEnd) {
    GameScrollView* v = themePages(4, 0);
    v->go2NextOrPre(true);
    // The checks fall 0.05, 0.15 and 0.35 seconds after the press. The middle, -130, is passed
    // between the first two, so the page is heard in mid-move and not again at rest.
    step(0.05);
    EXPECT_TRUE(events_.pages.empty()) << "a quarter of the way";
    step(0.1);
    EXPECT_EQ(events_.pages, std::vector<int>{1});
    EXPECT_TRUE(v->isAnimating);
    step(0.2);
    EXPECT_FALSE(v->isAnimating);
    EXPECT_EQ(events_.pages, std::vector<int>{1});
    EXPECT_FLOAT_EQ(v->getContentOffset().x, -260);
}

TEST_F(GameScrollViewTest, PageButtonsAreRefusedAtTheEndsAndWhileMoving) {
    GameScrollView* v = themePages(3, 0);
    v->go2NextOrPre(false);
    step(0.3);
    EXPECT_FLOAT_EQ(v->getContentOffset().x, 0) << "no page before the first";
    v->go2NextOrPre(true);
    step(0.05);
    v->go2NextOrPre(true);  // still moving: ignored
    step(0.3);
    EXPECT_EQ(v->getCurThemeIndex(), 1);
    v->go2NextOrPre(true);
    step(0.3);
    v->go2NextOrPre(true);
    step(0.3);
    EXPECT_EQ(v->getCurThemeIndex(), 2) << "no page after the last";
}

TEST_F(GameScrollViewTest, WheelTurnsWholePages) {
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    GameScrollView* v = themePages(3, 0);
    // Even -0.2 moves the content a full 260 points. The result tells whether a view took the
    // turn; this one covers x from 100 to 360, so a turn at x = 50 is not taken.
    EXPECT_TRUE(touches->mouseWheel({230, 150}, {0, -0.2f})) << "even a small turn of a smooth wheel";
    step(0.3);
    EXPECT_FLOAT_EQ(v->getContentOffset().x, -260);
    touches->mouseWheel({230, 150}, {0, 1});
    step(0.3);
    EXPECT_FLOAT_EQ(v->getContentOffset().x, 0);
    EXPECT_FALSE(touches->mouseWheel({50, 150}, {0, -1})) << "left of the view";
    v->removeFromParentAndCleanup(true);

    GameScrollView* cards = cardPages(4);
    step(0.2);
    touches->mouseWheel(worldCentreOf(cards), {0, -1});
    step(0.2);
    EXPECT_EQ(cards->getIndex(), 0) << "down shows the lower page";
    touches->mouseWheel(worldCentreOf(cards), {0, 1});
    step(0.2);
    EXPECT_EQ(cards->getIndex(), 1);
    EXPECT_FLOAT_EQ(cards->getContentOffset().y, -cards->getNodeHeight());
}

TEST_F(GameScrollViewTest, IndexFormulasChangeAtHalfAPage) {
    GameScrollView* v = themePages(4, 0);
    struct Case {
        float x;
        int index;
    } cases[] = {{0, 0}, {-129, 0}, {-130, 1}, {-260, 1}, {-391, 2}, {-780, 3}};
    // The nearest page wins and an exact half goes to the higher one: 129 / 260 is below 0.5 and
    // gives 0, 130 / 260 is 0.5 and gives 1, 391 / 260 is about 1.504 and gives 2.
    for (const Case& c : cases) {
        v->setContentOffset({c.x, 0});
        EXPECT_EQ(v->getCurThemeIndex(), c.index) << c.x;
    }
}

TEST_F(GameScrollViewTest, CardPagesOpenOnTheUpperPageWithCardsZeroAndOne) {
    GameScrollView* v = cardPages(4);
    // This counts pages of two cards, not the four nodes passed in. A page is 454.4 by 268.8, so
    // card 1 stands at (340.8, 403.2) and card 2 at (113.6, 134.4).
    EXPECT_EQ(v->getNodesCount(), 2);
    float h = v->getNodeHeight();
    EXPECT_FLOAT_EQ(h, 0.84f * 320);
    EXPECT_FLOAT_EQ(v->getNodeWidth(), 0.8f * 568);
    // Items 0 and 1 on the upper page, 2 and 3 below.
    EXPECT_EQ(v->getSubNodes()[1]->getPosition(), eng::Vec2(0.75f * v->getNodeWidth(), 1.5f * h));
    EXPECT_EQ(v->getSubNodes()[2]->getPosition(), eng::Vec2(0.25f * v->getNodeWidth(), 0.5f * h));
    step(0.2);
    EXPECT_FLOAT_EQ(v->getContentOffset().y, -h);
    EXPECT_EQ(v->getIndex(), 1);
    EXPECT_EQ(v->pageIndex, 1);
    EXPECT_FALSE(v->isAnimating);
    EXPECT_TRUE(events_.pages.empty()) << "moves of the page buttons are silent on card pages";

    v->go2NextOrPre(true);
    step(0.2);
    EXPECT_FLOAT_EQ(v->getContentOffset().y, -h) << "the upper page is the last";
    v->go2NextOrPre(false);
    v->go2NextOrPre(false);
    step(0.2);
    EXPECT_FLOAT_EQ(v->getContentOffset().y, 0);
    EXPECT_EQ(v->pageIndex, 0);
}

TEST_F(GameScrollViewTest, CardPagesSettleAfterDragsOnEitherSideOfTheQuarter) {
    GameScrollView* v = cardPages(3);
    step(0.2);
    float h = v->getNodeHeight();
    // Pulling the content down moves towards the lower page (index 0).
    drag({200, 150}, {0, 50});
    // A quarter page is 67.2 points. After 50 the content goes back from -218.8 to -268.8; after
    // 100 it stands at -168.8 and goes on to 0. Unlike button moves, a drag that changes the page
    // is reported.
    step(1.0);
    EXPECT_FLOAT_EQ(v->getContentOffset().y, -h) << "50 points is less than a quarter page";
    EXPECT_TRUE(events_.pages.empty());
    drag({200, 150}, {0, 100});
    step(1.0);
    EXPECT_FLOAT_EQ(v->getContentOffset().y, 0);
    EXPECT_EQ(events_.pages, std::vector<int>{0});
    drag({200, 150}, {0, -100});
    step(1.0);
    EXPECT_FLOAT_EQ(v->getContentOffset().y, -h);
    EXPECT_EQ(events_.pages, (std::vector<int>{0, 1}));
    EXPECT_FALSE(v->isTouching);
}

TEST_F(GameScrollViewTest, SinglePageOfCardsHasNoTouchAndRestsOnTheCards) {
    for (int count : {1, 2}) {
        GameScrollView* v = cardPages(count);
        step(0.3);
        EXPECT_FALSE(v->isTouchEnabled()) << count;
        // Even a single page of cards lies in the upper half of the content, so at offset 0 the
        // view would show the empty lower half.
        EXPECT_FLOAT_EQ(v->getContentOffset().y, -v->getNodeHeight()) << count;
        v->removeFromParentAndCleanup(true);
    }
}

TEST_F(GameScrollViewTest, SinglePageOfCardsRefusesToMoveToTheEmptyLowerPage) {
    for (int count : {1, 2}) {
        GameScrollView* v = cardPages(count);
        step(0.3);
        v->go2NextOrPre(false);
        EXPECT_FALSE(v->isAnimating) << count;
        // Looking after every frame also catches a move that sets out and comes back, which one
        // check at the end would miss.
        for (int frame = 0; frame < 12; ++frame) {
            stepFrames(1);
            EXPECT_FLOAT_EQ(v->getContentOffset().y, -v->getNodeHeight()) << count << " cards, frame " << frame;
        }
        v->removeFromParentAndCleanup(true);
    }
}

TEST_F(GameScrollViewTest, ButtonsOnCardsStillGetTapsButNotDrags) {
    GameScrollView* v = cardPages(4);
    step(0.2);
    int taps = 0;
    auto* item = eng::MenuItem::create([&taps](eng::Ref*) { ++taps; });
    item->setContentSize({80, 80});
    MenuEx* menu = MenuEx::create();
    menu->addChild(item);
    v->getSubNodes()[0]->addChild(menu);
    eng::Vec2 at = v->getSubNodes()[0]->convertToWorldSpace({0, 0});
    tap(at);
    EXPECT_EQ(taps, 1);
    // Sliding 40 points turns the press into a scroll, so the item must not fire. That is under
    // the quarter page of 67.2, so no page change is involved.
    drag(at, {0, 40});
    EXPECT_EQ(taps, 1);
    step(1.0);
}

}  // namespace
