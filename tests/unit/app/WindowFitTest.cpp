// A window smaller than the design size shows the whole design area, smaller: the launch
// picks a design size of the window's shape and the no-border fit scales it down.
#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "home/HudLayer.h"
#include "home/UIHomeLayer.h"
#include "unit/app/AppTestSupport.h"

namespace {

class WindowFitTest : public AppTest {};

TEST_F(WindowFitTest, ASmallWindowStillShowsTheWholeDesignAreaAndTheHud) {
    struct Case {
        float w, h;
        float designW, designH;
    } cases[] = {
        {400, 225, 568.89f, 320},  // 16:9, a third of the default width
        {400, 300, 568, 426},      // 4:3
        {284, 160, 568, 320},      // the smallest window the desktop allows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        eng::Director* d = eng::Director::getInstance();
        d->setFrameSize(c.w, c.h);
        ASSERT_TRUE(GameApp::sharedGameApp()->applicationDidFinishLaunching());
        stepFrames(2);
        EXPECT_NEAR(d->getDesignResolutionSize().width, c.designW, 0.5);
        EXPECT_NEAR(d->getDesignResolutionSize().height, c.designH, 0.5);
        EXPECT_NEAR(d->getVisibleSize().width, c.designW, 0.5) << "nothing of the design area is cut off";
        EXPECT_NEAR(d->getVisibleSize().height, c.designH, 0.5);
        EXPECT_LT(d->getViewScaleX(), 1.0f);

        // The HUD's corners land inside the window's pixels.
        ASSERT_NE(UIHomeLayer::currentHomeLayerPointer, nullptr);
        HudLayer* hud = UIHomeLayer::currentHomeLayerPointer->getHudLayer();
        ASSERT_NE(hud, nullptr);
        eng::Rect box = hud->boundingBox();
        for (eng::Vec2 corner : {eng::Vec2(box.getMinX(), box.getMinY()), eng::Vec2(box.getMaxX(), box.getMaxY())}) {
            eng::Vec2 world = hud->getParent()->convertToWorldSpace(corner);
            eng::Vec2 pixel = d->convertToUI(world);
            EXPECT_GE(pixel.x, -0.5f);
            EXPECT_LE(pixel.x, c.w + 0.5f);
            EXPECT_GE(pixel.y, -0.5f);
            EXPECT_LE(pixel.y, c.h + 0.5f);
        }
        GameApp::purgeForTests();
        eng::ResetRegistry::resetAll();
    }
}

}  // namespace
