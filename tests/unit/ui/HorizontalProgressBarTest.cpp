/*
 * Checks a progress bar that can carry a pointer sprite at the tip of its filled part.
 * setPercentage moves the pointer and decides whether it is seen, while the state, which follows
 * from whether a pointer picture was given, can switch it off.
 */
#include "ui/HorizontalProgressBar.h"

#include <gtest/gtest.h>

#include "unit/ui/UiTestSupport.h"

namespace {

using HorizontalProgressBarTest = UiTest;

TEST_F(HorizontalProgressBarTest, PointerRidesTheTipAndHidesAtTheEnds) {
    HorizontalProgressBar* bar =
        HorizontalProgressBar::create(picture("UIButton_Green.png"), picture("UIPowerUp_Close.png"));
    ASSERT_NE(bar, nullptr);
    // The bar is never added to a scene, so this reference is what keeps it alive for the test.
    eng::RefPtr<HorizontalProgressBar> keep(bar);
    EXPECT_EQ(bar->getState(), kProgressStatePointer);
    const eng::Size size = bar->getContentSize();
    // The pointer's x is width * percent / 100, so 25 gives a quarter of the width. The 25 comes
    // after the 100 on purpose: it shows that a pointer hidden at an end returns.
    struct Case {
        float percent;
        bool visible;
        float x;
    } cases[] = {{0, false, 0}, {50, true, size.width / 2}, {100, false, size.width}, {25, true, size.width / 4}};
    for (const Case& c : cases) {
        bar->setPercentage(c.percent);
        EXPECT_EQ(bar->getPointerSprite()->isVisible(), c.visible) << c.percent;
        EXPECT_FLOAT_EQ(bar->getPointerSprite()->getPositionX(), c.x) << c.percent;
        EXPECT_FLOAT_EQ(bar->getPointerSprite()->getPositionY(), size.height / 2) << c.percent;
    }
    // The bar fills from the left edge, only in width.
    EXPECT_EQ(bar->getMidpoint(), eng::Vec2(0, 0));
    EXPECT_EQ(bar->getBarChangeRate(), eng::Vec2(1, 0));
    EXPECT_EQ(bar->getType(), eng::ProgressTimer::Type::Bar);
}

TEST_F(HorizontalProgressBarTest, BarWithoutPointerOrWithPointerSwitchedOff) {
    HorizontalProgressBar* plain = HorizontalProgressBar::create(picture("UIButton_Green.png"));
    ASSERT_NE(plain, nullptr);
    eng::RefPtr<HorizontalProgressBar> keepPlain(plain);
    EXPECT_EQ(plain->getState(), kProgressStateNoPointer);
    plain->setPercentage(40);
    EXPECT_FLOAT_EQ(plain->getPercentage(), 40);

    HorizontalProgressBar* off =
        HorizontalProgressBar::create(picture("UIButton_Green.png"), picture("UIPowerUp_Close.png"));
    eng::RefPtr<HorizontalProgressBar> keepOff(off);
    // The percentage is set afterwards to a value that would otherwise show the pointer, so the
    // state must win over the position.
    off->setState(kProgressStateNoPointer);
    off->setPercentage(50);
    EXPECT_FALSE(off->getPointerSprite()->isVisible());
}

}  // namespace
