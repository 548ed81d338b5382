#include "ui/DialogLayer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/input/MenuItemSprite.h"
#include "ui/DialogMenu.h"
#include "ui/ScaleSpriteMenuItem.h"
#include "unit/ui/UiTestSupport.h"

namespace {

class DialogLayerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        scene_ = eng::Scene::create();
        runScene(scene_);
    }
    // A dialog with one green button at `at`, counted by `presses`.
    DialogLayer* dialogWithButton(eng::Vec2 at, Presses* presses, kDialogType type = 0) {
        DialogLayer* d = DialogLayer::create();
        d->setDialogType(type);
        auto* item = ScaleSpriteMenuItem::create(picture("UIButton_Green.png"), picture("UIButton_Green.png"),
                                                 nullptr, presses, menu_selector(Presses::press));
        item->setPosition(at);
        DialogMenu* menu = DialogMenu::create();
        menu->addChild(item);
        d->addChild(menu);
        return d;
    }
    eng::Scene* scene_ = nullptr;
};

TEST_F(DialogLayerTest, TouchOnALowerDialogsButtonDoesNothingWhileAnotherDialogIsOpen) {
    Presses* lower = Presses::create();
    Presses* upper = Presses::create();
    eng::RefPtr<Presses> keepLower(lower), keepUpper(upper);
    DialogLayer* first = dialogWithButton({100, 100}, lower);
    first->showTheDialog();
    DialogLayer* second = dialogWithButton({400, 250}, upper);
    second->showTheDialog();
    step(0.1);

    tap({100, 100});
    EXPECT_EQ(lower->count, 0) << "the upper dialog swallows the touch";
    tap({400, 250});
    EXPECT_EQ(upper->count, 1) << "the newest dialog's widgets are served first";

    second->closeLayer();
    step(0.1);
    tap({100, 100});
    EXPECT_EQ(lower->count, 1) << "once the upper dialog has gone, the lower one works again";
}

TEST_F(DialogLayerTest, NothingBeneathADialogSeesAnyTouch) {
    struct Counter : eng::Layer {
        int began = 0;
        bool onTouchBegan(eng::Touch*) override {
            ++began;
            return true;
        }
    };
    auto* under = new Counter();
    under->init();
    under->autorelease();
    under->setTouchEnabled(true);
    scene_->addChild(under);
    DialogLayer::create()->showTheDialog();
    step(0.1);
    for (eng::Vec2 p : {eng::Vec2(1, 1), eng::Vec2(284, 160), eng::Vec2(567, 319)}) tap(p);
    EXPECT_EQ(under->began, 0);
}

TEST_F(DialogLayerTest, PlainDialogNotifiesBeforeLeavingTheScene) {
    DialogEvents events;
    DialogLayer* d = DialogLayer::create();
    d->setDelegate(&events);
    d->showTheDialog();
    step(0.1);
    d->closeLayer();
    ASSERT_EQ(events.events, (std::vector<std::string>{"closed"}));
    EXPECT_TRUE(events.wasRunningWhenClosed);
    EXPECT_TRUE(events.hadParentWhenClosed);
    EXPECT_EQ(d->getParent(), nullptr);
}

TEST_F(DialogLayerTest, AnimatedDialogPopsInAndNotifiesAfterItsClosingAnimationAndLeaving) {
    DialogEvents events;
    DialogLayer* d = DialogLayer::create();
    d->setDialogType(2);
    d->setDelegate(&events);
    d->showTheDialog();
    EXPECT_FLOAT_EQ(d->getScale(), 0.5f);
    step(0.15);
    EXPECT_NEAR(d->getScale(), 1.1f, 0.01f);
    step(0.1);
    EXPECT_FLOAT_EQ(d->getScale(), 1.0f);

    d->closeLayer();
    step(0.05);
    EXPECT_NEAR(d->getScale(), 1.1f, 0.01f);
    step(0.1);
    EXPECT_TRUE(events.events.empty()) << "still popping out";
    EXPECT_TRUE(d->isRunning());
    step(0.1);
    ASSERT_EQ(events.events, (std::vector<std::string>{"closed"}));
    EXPECT_FALSE(events.wasRunningWhenClosed);
    EXPECT_FALSE(events.hadParentWhenClosed);
}

TEST_F(DialogLayerTest, DialogScalesAboutTheScreenCentre) {
    DialogLayer* d = DialogLayer::create();
    d->setDialogType(1);
    d->showTheDialog();
    eng::Vec2 centre = d->convertToWorldSpace({284, 160});
    EXPECT_NEAR(centre.x, 284, 0.01);
    EXPECT_NEAR(centre.y, 160, 0.01);
    eng::Vec2 corner = d->convertToWorldSpace({0, 0});
    EXPECT_NEAR(corner.x, 142, 0.01) << "half size about the centre";
}

TEST_F(DialogLayerTest, DialogWithoutDelegateClosesCleanlyInBothModes) {
    for (kDialogType type : {0, 1, 2}) {
        DialogLayer* d = DialogLayer::create();
        d->setDialogType(type);
        d->showTheDialog();
        step(0.3);
        d->closeLayer();
        step(0.3);  // the closed dialog is freed here
        EXPECT_EQ(scene_->getChildrenCount(), 0u) << "type " << type;
    }
}

TEST_F(DialogLayerTest, SecondCloseWhilePoppingOutReportsOnce) {
    DialogEvents events;
    DialogLayer* d = DialogLayer::create();
    d->setDialogType(2);
    d->setDelegate(&events);
    d->showTheDialog();
    step(0.3);
    d->closeLayer();
    step(0.1);
    d->closeLayer();
    step(0.5);
    EXPECT_EQ(events.events.size(), 1u);
}

TEST_F(DialogLayerTest, OpenerDestroyedBeforeTheDialogIsNeverCalled) {
    // The opener is a layer that is its dialog's delegate; it leaves the scene and is freed
    // while the dialog is still open.
    struct Opener : eng::Layer, DialogLayerDelegate {
        int* calls = nullptr;
        void dialogLayerClosed(DialogLayer*) override { ++*calls; }
        void gameDataChanged(DialogLayer*) override { ++*calls; }
    };
    int calls = 0;
    for (kDialogType type : {0, 2}) {
        auto* opener = new Opener();
        opener->init();
        opener->autorelease();
        opener->calls = &calls;
        scene_->addChild(opener);
        DialogLayer* d = DialogLayer::create();
        d->setDialogType(type);
        d->setDelegate(opener);
        d->showTheDialog();
        step(0.1);
        opener->removeFromParentAndCleanup(true);
        step(0.1);  // the release pool frees the opener at the end of a frame
        EXPECT_EQ(d->getDelegate(), nullptr);
        d->closeLayer();
        step(0.5);
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(DialogLayerTest, DelegateOutlivingItsDialogsForgetsThemSafely) {
    auto events = std::make_unique<DialogEvents>();
    for (int i = 0; i < 3; ++i) {
        DialogLayer* d = DialogLayer::create();
        d->setDelegate(events.get());
        d->showTheDialog();
    }
    step(0.1);
    while (scene_->getChildrenCount() > 0) static_cast<DialogLayer*>(scene_->getChildren().back())->closeLayer();
    step(0.1);  // the dialogs are freed here
    EXPECT_EQ(events->events.size(), 3u);
    events.reset();  // must not touch the freed dialogs
}

TEST_F(DialogLayerTest, ReplacingTheDelegateMovesTheNotice) {
    DialogEvents a, b;
    DialogLayer* d = DialogLayer::create();
    d->setDelegate(&a);
    d->setDelegate(&b);
    d->showTheDialog();
    d->closeLayer();
    EXPECT_TRUE(a.events.empty());
    EXPECT_EQ(b.events.size(), 1u);
}

TEST_F(DialogLayerTest, ShowWithoutARunningSceneDoesNothing) {
    eng::Director::getInstance()->reset();
    eng::RefPtr<DialogLayer> d = DialogLayer::create();
    d->showTheDialog();
    EXPECT_EQ(d->getParent(), nullptr);
}

}  // namespace
