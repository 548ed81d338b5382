/*
 * Checks when the director draws a frame and when it leaves the last picture standing. build()
 * runs a small scene and switches to the WhenChanged policy, and stepDraws() advances one frame
 * and compares the drawn-frame counter before and after. The tests then change a node, run an
 * action, make a fingerprinting pass or switch to OnDemand, and look at the counter, the clock or
 * a pixel. The director outlives a single test, so its policy has to be put back each time.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/MoveBy.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/io/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/LabelTTF.h"
#include "support/WidgetTestSupport.h"

using namespace eng;

namespace {

// Handles to the nodes of the running scene, so that a case can alter exactly one of them. They
// are usable only while that scene lives, so a new one is built for each use.
struct Stage {
    Scene* scene = nullptr;
    Sprite* sprite = nullptr;
    LayerColor* layer = nullptr;
    LabelTTF* label = nullptr;
    RenderTexture* canvas = nullptr;
};

// Frames of a window: each step draws only when the picture would differ.
class UnchangedFrameTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The list is read, extended and written back, because setting the fixture folder alone
        // would drop the roots that are already there.
        std::vector<std::string> roots = FileUtils::getInstance().getResourceRoots();
        roots.push_back(fixturePath("sheets"));
        FileUtils::getInstance().setResourceRoots(roots);
        // A fatal failure in SetUp keeps the test body from running, and build() needs the frames
        // from this sheet.
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("TestSheet.plist"));
    }
    void TearDown() override {
        // Without this, the next test would start with the WhenChanged or OnDemand policy left by
        // this one.
        Director::getInstance()->setDrawPolicy(Director::DrawPolicy::EveryFrame);
        WidgetTest::TearDown();
    }

    Stage build() {
        Stage s;
        s.scene = Scene::create();
        s.layer = LayerColor::create({0, 0, 120, 255}, 100, 100);
        s.scene->addChild(s.layer);
        s.sprite = Sprite::createWithSpriteFrameName("red.png");
        s.sprite->setPosition(200, 150);
        // Order 1 makes the -1 of the "a new order" case a real change.
        s.scene->addChild(s.sprite, 1);
        s.label = LabelTTF::create("Bingo", "Arial", 12);
        s.label->setPosition(300, 200);
        s.scene->addChild(s.label);
        s.canvas = RenderTexture::create(20, 20);
        s.canvas->setPosition(400, 100);
        s.scene->addChild(s.canvas);
        runScene(s.scene);
        // The policy is switched once the scene is running. Callers then step once before they
        // judge whether an idle frame is drawn.
        Director::getInstance()->setDrawPolicy(Director::DrawPolicy::WhenChanged);
        return s;
    }

    // Whether one more frame was drawn.
    static bool stepDraws() {
        Director* d = Director::getInstance();
        const uint64_t before = d->getDrawnFrames();
        d->step(HeadlessApplication::kFrameSeconds);
        // The flag and the counter must tell the same story at every step, so this is checked
        // wherever the helper is used.
        EXPECT_EQ(d->wasFrameDrawn(), d->getDrawnFrames() != before);
        return d->getDrawnFrames() != before;
    }
};

// Each case runs the same sequence on a new scene: one step to settle, two that must not draw, the
// change, one that must draw, and one that must not.
TEST_F(UnchangedFrameTest, AnIdleSceneIsNotRedrawnAndEveryKindOfChangeIs) {
    struct Case {
        const char* what;
        std::function<void(Stage&)> change;
    } cases[] = {
        {"a move", [](Stage& s) { s.sprite->setPosition(210, 150); }},
        {"a move of under a pixel that lands elsewhere", [](Stage& s) { s.sprite->setPositionX(200.6f); }},
        {"a scale", [](Stage& s) { s.sprite->setScale(1.5f); }},
        {"a turn", [](Stage& s) { s.sprite->setRotation(30); }},
        {"an opacity", [](Stage& s) { s.layer->setOpacity(100); }},
        {"a colour",
         [](Stage& s) {
             s.sprite->setColor({10, 200, 10});
         }},
        {"hidden", [](Stage& s) { s.sprite->setVisible(false); }},
        {"another frame", [](Stage& s) { s.sprite->setSpriteFrame("rot.png"); }},
        {"a label's text", [](Stage& s) { s.label->setString("Bingo!"); }},
        {"a new child",
         [](Stage& s) {
             s.scene->addChild(LayerColor::create({9, 9, 9, 255}, 4, 4));
         }},
        {"a child taken away", [](Stage& s) { s.layer->removeFromParent(); }},
        {"a new order", [](Stage& s) { s.sprite->setZOrder(-1); }},
        {"a picture drawn into a texture",
         [](Stage& s) {
             // No position, colour or order changes here, only the pixels in the canvas's texture,
             // so comparing node properties alone would miss it.
             s.canvas->beginWithClear({0, 255, 0, 255});
             s.canvas->end();
         }},
        {"a new frame size", [](Stage&) { Director::getInstance()->setFrameSize(1000, 640); }},
        {"a redraw asked for", [](Stage&) { Director::getInstance()->requestRedraw(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage s = build();
        // The result is ignored, as this step only gets the new scene on screen before the idle
        // checks.
        stepDraws();
        EXPECT_FALSE(stepDraws()) << "nothing changed";
        EXPECT_FALSE(stepDraws());
        c.change(s);
        EXPECT_TRUE(stepDraws());
        // A second idle step shows that the change was drawn once and did not leave the scene
        // redrawing for good.
        EXPECT_FALSE(stepDraws()) << "the change is on screen";
        // One case sets 1000 x 640 on the shared director, so the size is set again before the
        // next case builds its scene.
        Director::getInstance()->setFrameSize(1136, 640);
        Director::getInstance()->setDrawPolicy(Director::DrawPolicy::EveryFrame);
        Director::getInstance()->reset();
    }
}

TEST_F(UnchangedFrameTest, AnActionIsDrawnEveryFrameItMovesAndTheClockRunsAsBefore) {
    Stage s = build();
    stepDraws();
    const double start = Director::getInstance()->getTotalTime();
    s.sprite->runAction(MoveBy::create(0.5f, {60, 0}));
    int drawn = 0;
    for (int i = 0; i < 60; ++i) drawn += stepDraws() ? 1 : 0;
    // The clock must run on through steps that draw nothing: 60 steps of 1/60 s add up to one
    // second.
    EXPECT_NEAR(Director::getInstance()->getTotalTime() - start, 1.0, 1e-4);
    // The move lasts 0.5 s, which is 30 of the 60 steps. The range of 28 to 31 leaves room for the
    // frames at its start and end.
    EXPECT_GE(drawn, 28);
    EXPECT_LE(drawn, 31);
    EXPECT_FLOAT_EQ(s.sprite->getPositionX(), 260);
    // The last drawn frame shows where the sprite ended.
    EXPECT_FALSE(pixelAtPoint({260, 150}) == pixelAtPoint({200, 150}));
}

TEST_F(UnchangedFrameTest, TellingAFrameApartLeavesThePictureAndTheCountersAlone) {
    Stage s = build();
    stepDraws();
    Renderer& r = *app().getRenderer();
    const Color4B before = pixelAtPoint({200, 150});
    const unsigned calls = r.getDrawCalls(), quads = r.getQuadCount();
    // With no quads drawn, the equal counts expected below would prove nothing.
    ASSERT_GT(quads, 0u);
    // Black makes a real draw visible: if the fingerprinting pass painted, the pixel read
    // afterwards would no longer match.
    s.sprite->setColor({0, 0, 0});
    Director::getInstance()->setDrawPolicy(Director::DrawPolicy::EveryFrame);
    r.setFingerprinting(true);
    Director::getInstance()->drawScene();
    r.setFingerprinting(false);
    EXPECT_EQ(pixelAtPoint({200, 150}), before);
    EXPECT_EQ(r.getDrawCalls(), calls);
    EXPECT_EQ(r.getQuadCount(), quads);
}

// A run nobody watches draws its frames only when their picture is asked for.
TEST_F(UnchangedFrameTest, OnDemandFramesAreDrawnWhenAPixelIsAsked) {
    Stage s = build();
    stepFrames(1);  // the process's first frame is always drawn
    Director* d = Director::getInstance();
    d->setDrawPolicy(Director::DrawPolicy::OnDemand);
    const Color4B shown = pixelAtPoint({260, 150});
    s.sprite->runAction(MoveBy::create(0.5f, {60, 0}));
    // The counter is taken after the pixel was read, because that read may itself draw a frame.
    const uint64_t before = d->getDrawnFrames();
    // Sixty steps outlast the half-second move, so the sprite rests at 200 + 60 = 260 when the
    // pixel there is asked for.
    stepFrames(60);
    EXPECT_EQ(d->getDrawnFrames(), before);
    EXPECT_FALSE(pixelAtPoint({260, 150}) == shown) << "the picture asked for is the last frame's";
    EXPECT_EQ(d->getDrawnFrames(), before + 1);
    pixelAtPoint({10, 10});
    EXPECT_EQ(d->getDrawnFrames(), before + 1) << "an unchanged frame is not drawn again";
}

}  // namespace
