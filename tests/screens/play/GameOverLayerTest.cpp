/*
 * Drives the end-of-round notice and the theme title on the fixture's scene, then reads back their
 * texts, bounds, opacity and scale. Each test puts its node up and steps time forward before
 * looking, because both appear through timed animations. Closing is timed too, so the delegate's
 * count is read once before and once after a further step.
 */
#include "play/GameOverLayer.h"

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "play/ThemeTitleLayer.h"
#include "screens/play/RoundDisplaysTestSupport.h"
#include "ui/ScaleSpriteMenuItem.h"

namespace {

using roundscreens::DisplayTest;

// Keeps a count instead of a flag, so a second report from a double tap would show.
struct Closes : DialogLayerDelegate {
    int closed = 0;
    void dialogLayerClosed(DialogLayer*) override { ++closed; }
    void gameDataChanged(DialogLayer*) override {}
};

using GameOverLayerTest = DisplayTest;

TEST_F(GameOverLayerTest, TellsHowManyBingosOrThatAllCardsAreBingoed) {
    struct Case {
        bool allBingoed;
        int bingos;
        const char* message;
        bool congratulations;
    } cases[] = {
        {false, 0, "You have 0 bingo", false},
        {false, 1, "You have 1 bingo", true},
        {false, 2, "You have 2 bingo", true},
        {true, 4, "All Bingoed", true},
    };
    for (const Case& c : cases) {
        GameOverLayer* notice = GameOverLayer::create(c.allBingoed, c.bingos);
        notice->showTheDialog();
        step(0.5);
        EXPECT_TRUE(labelWithText(notice, c.message)) << c.bingos;
        EXPECT_EQ(labelWithText(notice, "Congratulations") != nullptr, c.congratulations) << c.bingos;
        notice->removeFromParent();
    }
}

TEST_F(GameOverLayerTest, CongratulationsStaysInTheFrameAboveTheInnerPanel) {
    // Carries a node's content rectangle into world space, so that nodes with different parents
    // and scales can be compared.
    auto box = [](const eng::Node* n) {
        const eng::Size& s = n->getContentSize();
        return eng::applyTransform({0, 0, s.width, s.height}, n->nodeToWorldTransform());
    };
    GameOverLayer* notice = GameOverLayer::create(false, 2);
    notice->showTheDialog();
    step(0.5);
    eng::Node* title = labelWithText(notice, "Congratulations");
    ASSERT_TRUE(title);
    const eng::Node* panel = title->getParent();
    const eng::Node* inner = nullptr;
    // The inner panel is found by its traits, a sprite at z-order 1 beside the title; if several
    // match, the last one is taken.
    for (const eng::Node* c : panel->getChildren())
        if (c != title && c->getZOrder() == 1 && dynamic_cast<const eng::Sprite*>(c)) inner = c;
    ASSERT_TRUE(inner);
    const eng::Rect t = box(title), in = box(inner), frame = box(panel);
    EXPECT_GE(t.getMinY(), in.getMaxY()) << "the title reaches into the inner panel";
    EXPECT_LE(t.getMaxY(), frame.getMaxY());
}

TEST_F(GameOverLayerTest, OkClosesTheNoticeAndTellsTheDelegateOnce) {
    Closes closes;
    GameOverLayer* notice = GameOverLayer::create(false, 1);
    notice->setDelegate(&closes);
    notice->showTheDialog();
    step(0.5);
    ASSERT_TRUE(notice->getOkItem());
    // The centre is read once, up front, so the second tap lands on the same spot while the notice
    // is already closing.
    eng::Vec2 ok = worldCentreOf(notice->getOkItem());
    tap(ok);
    tap(ok);
    EXPECT_EQ(closes.closed, 0) << "the notice pops out first";
    step(0.5);
    EXPECT_EQ(closes.closed, 1);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(GameOverLayerTest, ThemeTitleIsHiddenUntilItPopsIn) {
    ThemeTitleLayer* title = ThemeTitleLayer::create("PARIS");
    title->setPosition(568 * ThemeTitleLayer::kPlaceX, 320 * ThemeTitleLayer::kPlaceY);
    scene_->addChild(title);
    step(0.5);
    EXPECT_EQ(title->getTitleLabel()->getOpacity(), 0);
    EXPECT_EQ(title->getTitleBkSprite()->getOpacity(), 0);
    EXPECT_EQ(textOf(title->getTitleLabel()), "PARIS");
    // The label's resting scale; while hidden it waits at 0.9 of this.
    const float base = CustomLabel::scaleFor(CustomLabel::AardvarkBold, 23);
    EXPECT_NEAR(title->getTitleLabel()->getScale(), 0.9f * base, 1e-5);

    title->show();
    // The pop overshoots: 0.1 s in, the label is larger than its resting scale, and by 0.3 s it
    // has settled back.
    step(0.1);
    EXPECT_GT(title->getTitleLabel()->getScale(), base);
    step(0.2);
    EXPECT_EQ(title->getTitleLabel()->getOpacity(), 255);
    EXPECT_EQ(title->getTitleBkSprite()->getOpacity(), 255);
    EXPECT_NEAR(title->getTitleLabel()->getScale(), base, 1e-5);
    EXPECT_NEAR(title->getTitleBkSprite()->getScale(), 0.73f, 1e-5);
}

}  // namespace
