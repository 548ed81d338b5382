/*
 * Checks the layer that presents the pieces a round has just brought in: a jigsaw starting from
 * the earlier copies, and a row of sprites that fades out as the new pieces fade in. Each test
 * prepares a city's record and an array of found counts, opens the layer, then moves time on with
 * step() and looks again. The record must already hold the found pieces when the layer is created,
 * because the earlier copies are worked out by subtraction and the layer pays nothing itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "home/CollectsNode.h"
#include "home/HaveNewCollectLayer.h"
#include "screens/home/CollectionsTestSupport.h"

namespace {

class NewPiecesTest : public CollectionsTest {
protected:
    // A round in city 6 found `found`; the record already holds them on top of `held`.
    HaveNewCollectLayer* afterRound(std::vector<int> held, const std::vector<int>& found) {
        // `held` is a copy, so the caller's vector keeps the old counts for comparison.
        for (size_t i = 0; i < held.size(); ++i) held[i] += found[i];
        cityWith(6, held);
        // create() gets a bare pointer without a length, so `found` needs one entry for each
        // piece.
        HaveNewCollectLayer* l = HaveNewCollectLayer::create(city(6), found.data());
        l->setDelegate(&hud);
        return open(l);
    }
    static std::vector<bool> piecesShown(CollectsNode* node) {
        std::vector<bool> out;
        for (int i = 0; i < GameTheme::kPieceCount; ++i) out.push_back(node->getPiece(i)->isVisible());
        return out;
    }
};

TEST_F(NewPiecesTest, TheJigsawShowsTheOldCopiesAndTheNewOnesLandAfterTwoSeconds) {
    const std::vector<int> held = {1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<int> found = {0, 1, 0, 1, 0, 0, 2, 0, 0, 0, 0, 0};
    HaveNewCollectLayer* l = afterRound(held, found);
    EXPECT_EQ(l->getFormerCopies(), held);
    // Copies are counted, not kinds: one of piece 1, one of piece 3 and two of piece 6 make 4.
    EXPECT_EQ(l->getNewCount(), 4);
    CollectsNode* node = l->getNode();
    // A piece held before shows its new count at once; a new one is there but transparent.
    EXPECT_EQ(node->getCopiesLabel(3)->getString(), "3");
    EXPECT_EQ(node->getPiece(1)->getOpacity(), 0);
    EXPECT_TRUE(node->getPiece(1)->isVisible());
    EXPECT_EQ(node->getCopiesLabel(6)->getString(), "2");
    // This label counts distinct pieces. Pieces 0 and 3 give 2; pieces 1 and 6 later raise it to
    // 4, though seven copies are held by then.
    EXPECT_EQ(node->getCountLabel()->getString(), "2/12");

    // Goes just past the delay and the fade together, so opacities are read at their end values.
    step(CollectsNode::kFadeDelay + CollectsNode::kFadeSeconds + 0.1);
    EXPECT_EQ(node->getPiece(1)->getOpacity(), 255);
    EXPECT_EQ(node->getCopiesLabel(6)->getOpacity(), 255);
    EXPECT_EQ(node->getCountLabel()->getString(), "4/12");
    for (eng::Sprite* s : l->getFlyingPieces()) EXPECT_EQ(s->getOpacity(), 0) << "the row has faded out";
    EXPECT_EQ(l->getCurTheme()->getCollectsArr(), (std::vector<int>{1, 1, 0, 3, 0, 0, 2, 0, 0, 0, 0, 0}))
        << "the screen only shows the pieces";

    // The second tap comes while the layer is already closing; the delegate must still hear a
    // single "closed".
    ASSERT_TRUE(tapNode(l->getContinueItem()));
    ASSERT_TRUE(tapNode(l->getContinueItem()));
    step(0.5);
    EXPECT_FALSE(onScreen(l));
    EXPECT_EQ(hud.events, std::vector<std::string>{"closed"});
}

TEST_F(NewPiecesTest, TheNewPiecesStandInACentredRowThatStaysOnTheBackground) {
    struct Case {
        const char* what;
        std::vector<int> found;
        size_t flying;
    } cases[] = {
        {"none", std::vector<int>(12, 0), 0},
        {"one", {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}, 1},
        {"three copies of two pieces", {0, 1, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0}, 3},
        {"all twelve", std::vector<int>(12, 1), 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HaveNewCollectLayer* l = afterRound(std::vector<int>(12, 0), c.found);
        const float width = l->getBackground()->getContentSize().width;
        const std::vector<eng::Sprite*>& row = l->getFlyingPieces();
        ASSERT_EQ(row.size(), c.flying);
        if (row.empty()) continue;
        // In a row symmetric about the middle, the first and last x add up to the full width.
        EXPECT_NEAR(row.front()->getPositionX() + row.back()->getPositionX(), width, 0.01) << "centred";
        const float gap = row.size() > 1 ? row[1]->getPositionX() - row[0]->getPositionX() : 0;
        // Three pieces at the usual gap stand at 0.38, 0.5 and 0.62 of the width. Twelve would
        // span 11 * 0.12 = 1.32 widths, so that row has to tighten and shrink.
        if (c.flying <= 3) {
            EXPECT_NEAR(gap, row.size() > 1 ? 0.12f * width : 0, 0.01) << "the usual gap";
            EXPECT_FLOAT_EQ(row[0]->getScale(), 0.6f);
        } else {
            EXPECT_GE(row.front()->getPositionX(), (0.5f - HaveNewCollectLayer::kRowHalfWidth) * width - 0.01);
            EXPECT_LT(row[0]->getScale(), 0.6f) << "closed up and shrunk, not piled up";
        }
        for (size_t k = 1; k < row.size(); ++k) {
            EXPECT_NEAR(row[k]->getPositionX() - row[k - 1]->getPositionX(), gap, 0.01);
        }
        // The row shows the pieces in piece order.
        if (c.flying == 3) {
            // Frame names count from one: the first sprite is piece 1, hence "_2.png", ahead of
            // the two copies of piece 7.
            EXPECT_TRUE(row[0]->isFrameDisplayed(
                eng::SpriteFrameCache::getInstance().getSpriteFrameByName(city(6)->getPuzzlePath() + "_2.png")));
        }
        l->closeLayer();
        step(0.5);
    }
}

TEST_F(NewPiecesTest, ARecordWithFewerCopiesThanFoundShowsNoneBeforeNeverBelowZero) {
    // A locked city refuses pieces the round still counted.
    GameTheme* t = city(9);
    ASSERT_TRUE(t->getIsLocked());
    const std::vector<int> found = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    // Piece 0 has 1 copy on record but 2 found, and piece 11 has 0 but 1 found. Plain subtraction
    // would give -1 for both; the layer must show 0.
    t->setCollectsArr({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    HaveNewCollectLayer* l = open(HaveNewCollectLayer::create(t, found.data()));
    EXPECT_EQ(l->getFormerCopies(), std::vector<int>(12, 0));
    for (int c : l->getNode()->getNodesArr()) EXPECT_GE(c, 0);
    step(3.0);
    // The jigsaw ends on 0 + 2 = 2 found copies, while the record keeps its 1.
    EXPECT_EQ(l->getNode()->getCopiesLabel(0)->getString(), "2");
    EXPECT_EQ(t->getCollectsArr().at(0), 1);
}

}  // namespace
