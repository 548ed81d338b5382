/*
 * Checks the win-pattern node, which draws one of thirteen patterns as dots on a five by five
 * grid, and the panel that runs three such nodes side by side. Dot positions are turned back into
 * grid cells, so the patterns can be compared as sets, whatever the dots' order. The cycles are
 * sampled half-way between ticks, which keeps a frame's difference from changing the result.
 */
#include "play/WinPatternsLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "play/WinPatternNode.h"
#include "screens/play/RoundDisplaysTestSupport.h"

namespace {

using roundscreens::DisplayTest;

class WinPatternsLayerTest : public DisplayTest {
protected:
    // The cells the node's dots stand on, as (x, y) grid points.
    static std::set<std::pair<int, int>> cells(WinPatternNode* node, float step) {
        std::set<std::pair<int, int>> out;
        for (eng::Node* d : node->getDots()) {
            eng::Vec2 p = d->getPosition();
            // Undoes the node's layout, where the centre cell is the origin and y points up. With
            // a step of 8, a dot at (-16, 16) becomes column 0, row 0. Rounding absorbs the float
            // error of a step such as 5.25.
            out.insert({static_cast<int>(std::lround((p.x + 2 * step) / step)),
                        static_cast<int>(std::lround((2 * step - p.y) / step))});
        }
        return out;
    }
};

TEST_F(WinPatternsLayerTest, PatternsAreTheColumnsRowsDiagonalsAndCorners) {
    WinPatternNode* node = WinPatternNode::create(1, PatterNodeLarge);
    scene_->addChild(node);
    using Cells = std::set<std::pair<int, int>>;
    struct Case {
        int index;
        Cells cells;
    } cases[] = {
        {1, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}},  {5, {{4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}}},
        {6, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},  {10, {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}},
        {11, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}}, {12, {{0, 4}, {1, 3}, {2, 2}, {3, 1}, {4, 0}}},
        {13, {{0, 0}, {0, 4}, {4, 0}, {4, 4}}},         {8, {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}},
    };
    for (const Case& c : cases) {
        // One node serves all the cases, so dots left over from the pattern before would show up
        // in the set and in the count.
        node->updateWithIndex(c.index);
        EXPECT_EQ(node->getKindIndex(), c.index);
        EXPECT_EQ(cells(node, 8), c.cells) << c.index;
        // Only the pattern's own dots show; the previous pattern's are gone.
        int drawn = 0;
        for (eng::Node* child : node->getChildren()) drawn += child->isVisible() ? 1 : 0;
        // One visible child is not a dot, hence the extra one: the corners give 5, a full line
        // gives 6.
        EXPECT_EQ(drawn, 1 + static_cast<int>(c.cells.size())) << c.index;
    }
    // Column 0 of the large grid stands 16 points left of the centre, row 0 16 above.
    node->updateWithIndex(1);
    EXPECT_EQ(node->getDots()[0]->getPosition(), eng::Vec2(-16, 16));
}

TEST_F(WinPatternsLayerTest, ThePatternShownOrOneOutsideOneToThirteenChangesNothing) {
    WinPatternNode* node = WinPatternNode::create(13, PatterNodeSmall);
    scene_->addChild(node);
    // A copy of the pointers, so the comparison below also fails if the same pattern is rebuilt
    // with new dots.
    std::vector<eng::Node*> before = node->getDots();
    ASSERT_EQ(before.size(), 4u);
    // 13 is the pattern already shown; 0, 14 and -1 lie just outside the range or below it.
    for (int index : {13, 0, 14, -1}) {
        node->updateWithIndex(index);
        EXPECT_EQ(node->getDots(), before) << index;
        EXPECT_EQ(node->getKindIndex(), 13);
    }
    // The small grid's step is 5.25 points.
    node->updateWithIndex(6);
    EXPECT_EQ(node->getDots().size(), 5u);
    // The last dot of the top row is in column 4, two steps right of the centre: 10.5 points.
    EXPECT_NEAR(node->getDots()[4]->getPositionX(), 2 * 5.25f, 1e-4);
}

TEST_F(WinPatternsLayerTest, ANodesOwnCycleHoldsTheCornersTwoSecondsAndLastsFourteen) {
    WinPatternNode* node = WinPatternNode::create(1, PatterNodeSmall);
    scene_->addChild(node);
    node->startUpdate();
    // Moves the samples to the middle of each second; the first is taken at 1.5 s, when pattern 2
    // is already showing.
    step(0.5);
    std::vector<int> shown;
    for (int i = 0; i < 16; ++i) {
        step(1);
        // Only the corners have four cells, so the drawn dots themselves, not just the index,
        // confirm pattern 13.
        shown.push_back(static_cast<int>(cells(node, 5.25f).size() == 4 ? 13 : node->getKindIndex()));
    }
    // Twelve patterns of one second and the corners for two make the fourteen seconds, after which
    // 1 returns.
    EXPECT_EQ(shown, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 13, 1, 2, 3}));
}

TEST_F(WinPatternsLayerTest, PanelCyclesColumnsRowsAndDiagonalsEverySecond) {
    WinPatternsLayer* panel = WinPatternsLayer::create();
    scene_->addChild(panel);
    // The panel cycles without a start call, unlike a node used on its own.
    WinPatternNode* nodes[] = {panel->getPatternNode1(), panel->getPatternNode2(), panel->getPatternNode3()};
    EXPECT_EQ(nodes[0]->getPosition(), eng::Vec2(-23.5f, 18));
    EXPECT_EQ(nodes[1]->getPosition(), eng::Vec2(26, 18));
    EXPECT_EQ(nodes[2]->getPosition(), eng::Vec2(3, -34.5f));
    EXPECT_EQ(nodes[0]->getParent()->getPosition(), eng::Vec2(568 - 80, 320 - 187));

    std::vector<std::vector<int>> seen;
    step(0.5);
    for (int i = 0; i < 7; ++i) {
        seen.push_back({nodes[0]->getKindIndex(), nodes[1]->getKindIndex(), nodes[2]->getKindIndex()});
        step(1);
    }
    // The first two nodes repeat after five seconds and the third after three, so seven samples
    // show each of them wrapping round.
    std::vector<std::vector<int>> expected = {{1, 6, 11},  {2, 7, 12}, {3, 8, 13}, {4, 9, 11},
                                              {5, 10, 12}, {1, 6, 13}, {2, 7, 11}};
    EXPECT_EQ(seen, expected);

    // Stopped at 7.5 s, when the first node has wrapped and shows 3. Had it gone on for three more
    // seconds, it would show 1.
    panel->stopTimer();
    step(3);
    EXPECT_EQ(nodes[0]->getKindIndex(), 3);
}

}  // namespace
