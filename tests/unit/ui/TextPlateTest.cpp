/*
 * Builds small scenes holding a label and its plate, steps a frame and checks what results. The
 * first test reads a pixel beside the letters to judge contrast, the second changes a label bit by
 * bit and checks that its plate follows, and the third measures a plate against the ink of a label
 * in a roomy box. Boxes are compared in world coordinates, so the scales of parent nodes count.
 * Each change is followed by a step before the plate is checked.
 */
#include "ui/TextPlate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/text/LabelTTF.h"
#include "ui/CustomLabel.h"
#include "unit/ui/UiTestSupport.h"

namespace {

using TextPlateTest = UiTest;

// The cream of the game's panels, which white lettering fails on.
constexpr eng::Color4B kCream{250, 238, 205, 255};

// Relative luminance as WCAG defines it: each sRGB channel is made linear before weighting, so
// black gives 0 and white 1. Alpha plays no part, so colours are taken as opaque.
double luminance(const eng::Color4B& c) {
    auto linear = [](uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// The order of the arguments does not matter, since the lighter colour goes on top. White on
// kCream gives about 1.05 / 0.909 = 1.16, far under the 4.5 asked for below.
double contrast(const eng::Color4B& a, const eng::Color4B& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Covers the whole content size, so for a label with a fixed size it includes the empty room
// around the letters.
eng::Rect worldBox(const eng::Node* n) {
    return eng::applyTransform(eng::Rect(0, 0, n->getContentSize().width, n->getContentSize().height),
                               n->nodeToWorldTransform());
}

TEST_F(TextPlateTest, LightTextOnCreamStandsOnAReadablePlateAndDarkTextNeedsNone) {
    struct Case {
        eng::Color3B text;
        bool plated;
    } cases[] = {
        {{255, 255, 255}, true},                      // the panels' white lettering
        {{53, 195, 53}, true},                        // the support link's green
        {{255, 230, 120}, true}, {{0, 0, 0}, false},  // a called number on its disc
        {{180, 30, 30}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.text.r) << "," << int(c.text.g) << "," << int(c.text.b));
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(eng::LayerColor::create(kCream));
        CustomLabel* label = CustomLabel::create("Collection", 12, CustomLabel::AardvarkBold);
        ASSERT_NE(label, nullptr);
        label->setColor(c.text);
        label->setPosition(284, 160);
        scene->addChild(label, 1);
        TextPlate* plate = TextPlate::under(label);
        ASSERT_NE(plate, nullptr);
        runScene(scene);
        step(1 / 60.0);
        EXPECT_EQ(plate->isVisible(), c.plated);
        // Just outside the letters, where the eye reads the text's edge against its ground.
        const eng::Rect text = worldBox(label);
        const eng::Color4B ground = pixelAtPoint({text.getMinX() - 1, text.getMidY()});
        const eng::Color4B fill{c.text.r, c.text.g, c.text.b, 255};
        if (c.plated) {
            EXPECT_GE(contrast(fill, ground), 4.5);
        } else {
            // The cream must come through unchanged, so even a faint plate fails here.
            EXPECT_EQ(ground, kCream);
        }
    }
}

TEST_F(TextPlateTest, ThePlateFollowsItsLabelsTextScaleColourAndOpacity) {
    eng::Scene* scene = eng::Scene::create();
    eng::Node* board = eng::Node::create();
    board->setScale(0.5f);  // the margin stays in points however the label is scaled
    scene->addChild(board);
    CustomLabel* label = CustomLabel::create("8/12", 12, CustomLabel::AardvarkBold);
    ASSERT_NE(label, nullptr);
    label->setPosition(200, 200);
    board->addChild(label, 1);
    TextPlate* plate = TextPlate::under(label);
    ASSERT_NE(plate, nullptr);
    runScene(scene);
    step(1 / 60.0);

    auto expectAround = [&](const char* when) {
        const eng::Rect text = worldBox(label), p = worldBox(plate);
        EXPECT_NEAR(p.getMinX(), text.getMinX() - TextPlate::kMargin, 0.01) << when;
        EXPECT_NEAR(p.getMaxX(), text.getMaxX() + TextPlate::kMargin, 0.01) << when;
        EXPECT_NEAR(p.getMinY(), text.getMinY() - TextPlate::kMargin, 0.01) << when;
        EXPECT_NEAR(p.getMaxY(), text.getMaxY() + TextPlate::kMargin, 0.01) << when;
    };
    expectAround("at first");
    label->setString("12/12");
    step(1 / 60.0);
    expectAround("after a longer text");

    label->setOpacity(100);
    step(1 / 60.0);
    // Multiplying first matters in integer arithmetic: 100 / 255 on its own would be 0.
    EXPECT_EQ(plate->getOpacity(), 100 * TextPlate::kColor.a / 255) << "a fading label fades its plate";
    label->setColor({0, 0, 0});
    step(1 / 60.0);
    EXPECT_FALSE(plate->isVisible()) << "text turned dark stands without a plate";
    // White again, so that a plate would be due and hiding the label is the one reason left for it
    // to vanish.
    label->setColor({255, 255, 255});
    label->setVisible(false);
    step(1 / 60.0);
    EXPECT_FALSE(plate->isVisible()) << "a hidden label leaves no plate behind";
}

TEST_F(TextPlateTest, APlateBesideItsLabelHugsTheInkOfAFixedSizeBox) {
    eng::Scene* scene = eng::Scene::create();
    // A digit of size 5 in a 15 by 15 box keeps the ink much narrower than the content size, which
    // tells the two measures apart.
    eng::LabelTTF* label =
        eng::LabelTTF::create("7", "Arial", 5, {15, 15}, eng::TextHAlignment::Center, eng::TextVAlignment::Center);
    ASSERT_NE(label, nullptr);
    label->setPosition(100, 100);
    scene->addChild(label, 1);
    TextPlate* plate = TextPlate::beside(label, 0);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->getParent(), scene);
    runScene(scene);
    step(1 / 60.0);
    // The ink rectangle is in the label's own space and needs the label's transform before it can
    // be compared with worldBox.
    const eng::Rect ink = eng::applyTransform(label->getInkRect(), label->nodeToWorldTransform());
    const eng::Rect p = worldBox(plate);
    EXPECT_NEAR(p.size.width, ink.size.width + 2 * TextPlate::kMargin, 0.01);
    EXPECT_LT(p.size.width, label->getContentSize().width) << "not the whole empty cell";
    EXPECT_EQ(TextPlate::beside(eng::LabelTTF::create("8", "Arial", 5), 0), nullptr) << "no parent to stand in";
}

}  // namespace
