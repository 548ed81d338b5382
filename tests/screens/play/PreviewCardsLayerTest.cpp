/*
 * Checks the miniature bingo cards and the layer that shows them two to a page. The card tests
 * drive a single node and count its daub dots, blinking alert dots and mask. The layer tests build
 * three or four cards and read which are shown and which of the two page buttons is up. The button
 * does not turn the page itself: it asks the delegate, which sets the index and then calls
 * indexChanged(), so without a delegate a tap changes nothing.
 */
#include "play/PreviewCardsLayer.h"

#include <gtest/gtest.h>

#include "engine/input/Menu.h"
#include "engine/input/MenuItemSprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "play/PreviewCardNode.h"
#include "play/PreviewLayerDelegate.h"
#include "round/Card.h"
#include "screens/play/RoundDisplaysTestSupport.h"

namespace {

using roundscreens::DisplayTest;

// The round loop's part: flip the page it is asked to flip.
struct Pager : PreviewLayerDelegate {
    int asked = 0;
    void changeTheIndex(PreviewCardsLayer* layer) override {
        ++asked;
        // With only pages 0 and 1, 1 - index swaps them. The index is set first so that
        // indexChanged() works with the new page.
        layer->setCurIndex(1 - layer->getCurIndex());
        layer->indexChanged();
    }
};

class PreviewCardsLayerTest : public DisplayTest {
protected:
    // The page is passed on unchecked, because some tests hand in 7 or -2 on purpose.
    PreviewCardsLayer* build(int cards, int page) {
        std::vector<PreviewCardNode*> nodes;
        for (int i = 0; i < cards; ++i) nodes.push_back(PreviewCardNode::create());
        PreviewCardsLayer* layer = PreviewCardsLayer::create(nodes, page);
        scene_->addChild(layer, 5);
        stepFrames(1);
        return layer;
    }
    // One flag per card in card order, whatever the page: index 2 is the third card even when it
    // stands alone on its page.
    static std::vector<bool> visibility(PreviewCardsLayer* layer) {
        std::vector<bool> v;
        for (const auto& n : layer->getNodesArr()) v.push_back(shown(n.get()));
        return v;
    }
    // Relies on one of the two menus being up: if the first is not shown, the second is taken
    // without a check.
    eng::Node* visibleButton(PreviewCardsLayer* layer) {
        return shown(layer->getMenuIndex1()) ? layer->getMenuIndex1()->getChildren()[0]
                                             : layer->getMenuIndex2()->getChildren()[0];
    }
};

TEST_F(PreviewCardsLayerTest, AFreshMiniatureShowsOnlyTheFreeCentre) {
    PreviewCardNode* node = PreviewCardNode::create();
    // The free centre counts as a daub, so later tests expect one dot more than they set.
    EXPECT_EQ(node->countDaubDots(), 1);
    ASSERT_TRUE(node->getDaubDot(2, 2));
    EXPECT_EQ(node->getDaubDot(2, 2)->getPosition(), eng::Vec2(0.25f, 0.25f));
    EXPECT_EQ(node->getDaubDot(2, 2)->getPosition(), node->cellPosition(2, 2));
    // From cell (0, 0) to the centre is 10.5 points right and 10.5 down, which is 5.25 points per
    // cell.
    EXPECT_EQ(node->cellPosition(0, 0), eng::Vec2(-10.25f, 10.75f));
    EXPECT_EQ(node->countAlertDots(), 0);
    EXPECT_FALSE(node->hasBingoMask());
}

TEST_F(PreviewCardsLayerTest, DaubingABlinkingCellReplacesTheBlinkWithASteadyDot) {
    PreviewCardNode* node = PreviewCardNode::create();
    scene_->addChild(node);
    node->cardAlert(0, 3, true);
    ASSERT_TRUE(node->getAlertDot(0, 3));
    EXPECT_TRUE(shows(node->getAlertDot(0, 3), "WinPatternNode_Point.png"));
    // It fades out over 0.5 s, back in over 0.4 s and rests 1.1 s: a blink every 2 s.
    step(0.5);
    EXPECT_LT(node->getAlertDot(0, 3)->getOpacity(), 10);
    // 0.95 s into the blink the dot is in its rest, which lasts from 0.9 s to 2 s, so it must be
    // fully opaque.
    step(0.45);
    EXPECT_EQ(node->getAlertDot(0, 3)->getOpacity(), 255);
    // Now at 2.55 s, 0.55 s into the second blink and just past its darkest point. A blink that
    // ran only once would still read 255.
    step(1.6);
    EXPECT_LT(node->getAlertDot(0, 3)->getOpacity(), 200);

    node->cardChanged(0, 3, true);
    EXPECT_FALSE(node->getAlertDot(0, 3));
    ASSERT_TRUE(node->getDaubDot(0, 3));
    EXPECT_TRUE(shows(node->getDaubDot(0, 3), "PreviewCard_Point.png"));
    EXPECT_EQ(node->countDaubDots(), 2);
    // Counting children shows that the alert dot has left the node, not merely that getAlertDot()
    // no longer finds it.
    EXPECT_EQ(node->getChildrenCount(), 3u) << "card, centre dot, new dot";
}

TEST_F(PreviewCardsLayerTest, AlertsAndDaubsOnDaubedCellsChangeNothingVisible) {
    PreviewCardNode* node = PreviewCardNode::create();
    node->cardChanged(4, 0, true);
    eng::Sprite* dot = node->getDaubDot(4, 0);
    // Switching the alert off for a daubed cell, or daubing it again, leaves it as it is.
    node->cardAlert(4, 0, false);
    node->cardChanged(4, 0, true);
    // The same pointer means that the dot was kept, not taken away and drawn again.
    EXPECT_EQ(node->getDaubDot(4, 0), dot);
    EXPECT_EQ(node->getChildrenCount(), 3u);
    // A second daub leaves an alert dot that came after the first in place.
    node->cardAlert(4, 0, true);
    node->cardChanged(4, 0, true);
    EXPECT_TRUE(node->getAlertDot(4, 0));
    // Undaubing removes the dot.
    node->cardChanged(1, 1, false);
    node->cardChanged(4, 0, false);
    EXPECT_FALSE(node->getDaubDot(4, 0));
    EXPECT_EQ(node->countDaubDots(), 1);
}

TEST_F(PreviewCardsLayerTest, AGoodBingoLaysTheMaskOverTheMiniatureOnce) {
    PreviewCardNode* node = PreviewCardNode::create();
    node->goodBingo();
    node->goodBingo();
    int masks = 0;
    // The masks are counted among the children, since hasBingoMask() could not tell one mask from
    // two.
    for (eng::Node* c : node->getChildren()) {
        if (shows(c, "GameInfo_WinPattern_BingoMask.png")) {
            ++masks;
            EXPECT_EQ(c->getZOrder(), PreviewCardNode::kMaskZOrder);
        }
    }
    EXPECT_EQ(masks, 1);
}

TEST_F(PreviewCardsLayerTest, MiniatureFollowsTheCardModel) {
    eng::RefPtr<Card> card = Card::create();
    card->setTagflag(0, 0, 1);
    card->setTagflag(3, 4, 1);
    card->setTagflag(1, 2, 2);  // not a daub
    PreviewCardNode* node = PreviewCardNode::create();
    node->showCard(card.get());
    // The free centre plus the two cells flagged 1. The cell flagged 2 adds nothing.
    EXPECT_EQ(node->countDaubDots(), 3);
    EXPECT_TRUE(node->getDaubDot(3, 4));
    EXPECT_FALSE(node->getDaubDot(1, 2));
}

TEST_F(PreviewCardsLayerTest, PagesShowTheirTwoCardsAndTheirButton) {
    // A page out of range goes to the nearest one: 7 shows page 1 and -2 shows page 0. With three
    // cards, page 1 holds the third card alone.
    struct Case {
        int cards, page;
        std::vector<bool> visible;
        bool firstButton;
    } cases[] = {
        {4, 0, {true, true, false, false}, true},  {4, 1, {false, false, true, true}, false},
        {3, 1, {false, false, true}, false},       {4, 7, {false, false, true, true}, false},
        {4, -2, {true, true, false, false}, true},
    };
    for (const Case& c : cases) {
        PreviewCardsLayer* layer = build(c.cards, c.page);
        EXPECT_EQ(visibility(layer), c.visible) << c.cards << " cards, page " << c.page;
        EXPECT_EQ(shown(layer->getMenuIndex1()), c.firstButton);
        EXPECT_EQ(shown(layer->getMenuIndex2()), !c.firstButton);
        layer->removeFromParent();
    }
}

TEST_F(PreviewCardsLayerTest, TheSecondPagesButtonNamesTheCardsOnIt) {
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    // The picture depends on the card count: with four cards the second page holds two cards, with
    // three it holds only card 3.
    struct Case {
        int cards;
        const char* picture;
    } cases[] = {{4, "PreviewCard_Button_2.png"}, {3, "PreviewCard_Button_3.png"}};
    for (const Case& c : cases) {
        PreviewCardsLayer* layer = build(c.cards, 1);
        auto* item = dynamic_cast<eng::MenuItemSprite*>(visibleButton(layer));
        ASSERT_NE(item, nullptr);
        auto* face = dynamic_cast<eng::Sprite*>(item->getNormalImage());
        ASSERT_NE(face, nullptr);
        // The frame has to exist before it is compared below, so a missing picture stops the test
        // here with its name.
        ASSERT_NE(frames.getSpriteFrameByName(c.picture), nullptr) << c.picture;
        EXPECT_TRUE(face->isFrameDisplayed(frames.getSpriteFrameByName(c.picture))) << c.cards << " cards";
        layer->removeFromParent();
    }
}

TEST_F(PreviewCardsLayerTest, CardsOneAndThreeStandLeftTwoAndFourRight) {
    PreviewCardsLayer* layer = build(3, 1);
    const auto& nodes = layer->getNodesArr();
    EXPECT_EQ(nodes[0]->getPosition(), eng::Vec2(-16.5f, -13.5f));
    EXPECT_EQ(nodes[1]->getPosition(), eng::Vec2(16.5f, -13.5f));
    // Cards 1 and 3 have the same place because the pages lie on top of each other and only one is
    // shown at a time.
    EXPECT_EQ(nodes[2]->getPosition(), eng::Vec2(-16.5f, -13.5f));
    EXPECT_EQ(nodes[2]->getParent()->getPosition(), eng::Vec2(568 - 70, 40));
    // Page 1 of three cards: card 3 on the left, nothing on the right.
    eng::Vec2 right = nodes[1]->convertToWorldSpace({0, 0});
    for (const auto& n : nodes) {
        if (shown(n.get())) {
            EXPECT_NE(n->convertToWorldSpace({0, 0}), right);
        }
    }
}

TEST_F(PreviewCardsLayerTest, TheButtonAsksTheRoundToSwitchPagesWithItsSound) {
    PreviewCardsLayer* layer = build(4, 1);
    // The layer is given only a pointer, so the pager has to outlive both taps.
    Pager pager;
    layer->setDelegate(&pager);
    ASSERT_TRUE(tapNode(visibleButton(layer)));
    stepFrames(1);
    EXPECT_EQ(pager.asked, 1);
    EXPECT_EQ(layer->getCurIndex(), 0);
    EXPECT_EQ(visibility(layer), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(countPlayed(PreviewCardsLayer::kPageSound), 1);

    // The button is looked up again, because after the page change the other menu is the one on
    // screen.
    ASSERT_TRUE(tapNode(visibleButton(layer)));
    stepFrames(1);
    EXPECT_EQ(layer->getCurIndex(), 1);
    EXPECT_EQ(pager.asked, 2);
}

TEST_F(PreviewCardsLayerTest, TheButtonWithoutAListenerDoesNothingAndStaysSilent) {
    PreviewCardsLayer* layer = build(4, 1);
    sounds.clear();
    // The tap itself must succeed, otherwise an unchanged page and silence would prove nothing
    // about the missing listener.
    ASSERT_TRUE(tapNode(visibleButton(layer)));
    stepFrames(1);
    EXPECT_EQ(layer->getCurIndex(), 1);
    EXPECT_EQ(countPlayed(PreviewCardsLayer::kPageSound), 0);
}

}  // namespace
