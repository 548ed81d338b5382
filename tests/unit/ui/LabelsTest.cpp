/*
 * Builds the text nodes headless and reads back what they settled on: font file, scale, size,
 * colour, opacity and the position of their pieces. The sequence and the stroke label are
 * composites, so their tests compare the outer node with the inner labels it hands out. The fade
 * and the menu item need a running scene, which step() then moves forward in time. Expected widths
 * are taken from the labels themselves, so they hold for other glyph sizes too.
 */
#include <gtest/gtest.h>

#include "engine/actions/FadeOut.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/Menu.h"
#include "ui/CustomLabel.h"
#include "ui/GameItemLabel.h"
#include "ui/StrokeLabel.h"
#include "ui/StrokeLabelSequence.h"
#include "unit/ui/UiTestSupport.h"

namespace {

using LabelsTest = UiTest;

// A bare font name chooses between two files: up to 25 it takes the plain one and divides by 20
// (25 / 20 = 1.25), above that the 60 file and divides by 30. A font given by path keeps its file
// and has its own divisor, so the 60 file at size 30 gives 30 / 20 = 1.5 here, not 1. Size -1
// means unscaled.
TEST_F(LabelsTest, CustomLabelPicksTheFontFileAndScaleForTheSize) {
    struct Case {
        const char* font;
        float size;
        const char* file;
        float scale;
    } cases[] = {
        {"AardvarkBold", 26, "fonts/AardvarkBold60.fnt", 26.0f / 30},
        {"AardvarkBold", 25, "fonts/AardvarkBold.fnt", 25.0f / 20},
        {"AardvarkBold", 20, "fonts/AardvarkBold.fnt", 1.0f},
        {"AardvarkBold", -1, "fonts/AardvarkBold.fnt", 1.0f},
        {"fonts/butter35.fnt", 35, "fonts/butter35.fnt", 2.0f},
        {"fonts/AardvarkBold160.fnt", 40, "fonts/AardvarkBold160.fnt", 0.5f},
        {"fonts/AardvarkBold60.fnt", 30, "fonts/AardvarkBold60.fnt", 1.5f},
    };
    for (const Case& c : cases) {
        CustomLabel* l = CustomLabel::create("12", c.size, c.font);
        ASSERT_NE(l, nullptr) << c.font;
        EXPECT_EQ(l->getFntFile(), c.file) << c.font << " " << c.size;
        EXPECT_FLOAT_EQ(l->getScale(), c.scale) << c.font << " " << c.size;
        EXPECT_EQ(l->getAlignment(), eng::TextHAlignment::Center);
    }
}

TEST_F(LabelsTest, CustomLabelWithAMissingFontFails) {
    EXPECT_EQ(CustomLabel::create("x", 20, "fonts/none.fnt"), nullptr);
}

TEST_F(LabelsTest, SequenceLaysPiecesSideBySideAndKeepsTextsPastTheList) {
    auto* seq = StrokeLabelSequence<CustomLabel>::create(3, CustomLabel::AardvarkBold, 20, 1, {0, 0, 0});
    ASSERT_NE(seq, nullptr);
    // The first call fills all three pieces so that the second can show a null text leaving the
    // "!" in place.
    seq->setString("10", " Coins", "!");
    seq->setString("25", " Cash", nullptr);
    EXPECT_EQ(seq->getLabel(0)->getString(), "25");
    EXPECT_EQ(seq->getLabel(1)->getString(), " Cash");
    EXPECT_EQ(seq->getLabel(2)->getString(), "!") << "a missing text keeps the old one";
    // A label's content size does not include its own scale, so each offset and the total width
    // are the summed raw widths times s.
    float s = seq->getLabel(0)->getScale();
    float w0 = seq->getLabel(0)->getContentSize().width;
    float w1 = seq->getLabel(1)->getContentSize().width;
    float w2 = seq->getLabel(2)->getContentSize().width;
    EXPECT_FLOAT_EQ(seq->getLabel(1)->getPositionX(), s * w0);
    EXPECT_FLOAT_EQ(seq->getLabel(2)->getPositionX(), s * (w0 + w1));
    EXPECT_FLOAT_EQ(seq->getContentSize().width, s * (w0 + w1 + w2));
    EXPECT_FLOAT_EQ(seq->getContentSize().height, s * seq->getLabel(0)->getContentSize().height);
    // The sequence has no joined text of its own to report; the texts are read from the pieces.
    EXPECT_EQ(seq->getString(), "");

    // The single string form sets the first piece and empties the second, yet the third still
    // keeps its text.
    seq->setString(std::string("7"));
    EXPECT_EQ(seq->getLabel(0)->getString(), "7");
    EXPECT_EQ(seq->getLabel(1)->getString(), "");
    EXPECT_EQ(seq->getLabel(2)->getString(), "!");
}

TEST_F(LabelsTest, StrokeLabelFadesWithoutItsShadowAndGrowsWithItsText) {
    runScene(eng::Scene::create());
    StrokeLabel* l = StrokeLabel::create("Bob", CustomLabel::AardvarkBold, 20, 1, {0, 0, 0});
    ASSERT_NE(l, nullptr);
    eng::Director::getInstance()->getRunningScene()->addChild(l);
    EXPECT_EQ(l->getContentSize(), l->getLabel()->getContentSize());
    // The shadow sits half a point right and one point down, and its negative z order draws it
    // behind the front label.
    EXPECT_EQ(l->getShadow()->getPosition(), eng::Vec2(0.5f, -1.0f));
    EXPECT_EQ(l->getShadow()->getColor(), (eng::Color3B{0, 0, 0}));
    EXPECT_EQ(l->getShadow()->getZOrder(), -1);

    float before = l->getContentSize().width;
    l->setString("Bob the Builder");
    EXPECT_GT(l->getContentSize().width, before);
    EXPECT_EQ(l->getContentSize(), l->getLabel()->getContentSize());
    EXPECT_EQ(l->getShadow()->getString(), "Bob the Builder");
    EXPECT_EQ(l->getStrokeSprite()->getString(), "Bob the Builder");

    // The copies show the text the front label drew, not a drawing of their own.
    for (eng::LabelTTF* copy : {l->getShadow(), l->getStrokeSprite()}) {
        EXPECT_EQ(copy->getTexture(), l->getLabel()->getTexture());
        EXPECT_EQ(copy->getContentSize(), l->getLabel()->getContentSize());
        EXPECT_EQ(copy->getTextRect(), l->getLabel()->getTextRect());
    }
    ASSERT_NE(l->getLabel()->getTexture(), nullptr);

    // The colour goes to the front label alone and is read back from the outer node; the stroke
    // stays black.
    l->setColor({255, 255, 0});
    EXPECT_EQ(l->getLabel()->getColor(), (eng::Color3B{255, 255, 0}));
    EXPECT_EQ(l->getStrokeSprite()->getColor(), (eng::Color3B{0, 0, 0}));
    EXPECT_EQ(l->getColor(), (eng::Color3B{255, 255, 0}));

    l->runAction(eng::FadeOut::create(0.5f));
    // One second is well past the half-second fade, so the opacities are final. The stroke fades
    // with the text while the shadow stays at 255.
    step(1.0);
    EXPECT_EQ(l->getLabel()->getOpacity(), 0);
    EXPECT_EQ(l->getStrokeSprite()->getOpacity(), 0);
    EXPECT_EQ(l->getShadow()->getOpacity(), 255);
    EXPECT_EQ(l->getOpacity(), 0);
}

TEST_F(LabelsTest, GameItemLabelFiresWithoutZooming) {
    auto* scene = eng::Scene::create();
    runScene(scene);
    Presses* p = Presses::create();
    // create() returns an autoreleased object, so this reference keeps the target alive until the
    // last check.
    eng::RefPtr<Presses> keep(p);
    CustomLabel* text = CustomLabel::create("42", 30, CustomLabel::AardvarkBold);
    GameItemLabel* item = GameItemLabel::create(text, p, menu_selector(Presses::press));
    item->setPosition(200, 200);
    scene->addChild(eng::Menu::createWithItem(item));
    touchDown(0, {200, 200});
    // The finger stays down for 0.3 seconds, long enough for a zoom or a tint to show before the
    // checks.
    step(0.3);
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
    EXPECT_EQ(text->getColor(), eng::Color3B::white());
    touchUp(0, {200, 200});
    EXPECT_EQ(p->count, 1);
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
}

}  // namespace
