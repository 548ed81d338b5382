/*
 * Checks the rules shared by the game's dialogs: which one gets touches and keys, when its
 * delegate is told, how it is animated and where it is placed in the scene. showTheDialog adds the
 * dialog to the running scene, and closeLayer takes it off, at once for type 0 or after an
 * animation for types 1 and 2. The first fixture builds dialogs with a counting button;
 * DialogKeysTest adds a listener for the back key and a screen beneath, to see what a dialog lets
 * through. Several tests rely on removed nodes being freed at the end of a frame, so the places
 * where they step matter.
 */
#include "ui/DialogLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeypadDelegate.h"
#include "engine/input/KeypadDispatcher.h"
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
        // The type is set before the dialog is shown, because showing it already sets the starting
        // scale of the animated types.
        DialogLayer* d = DialogLayer::create();
        d->setDialogType(type);
        auto* item = ScaleSpriteMenuItem::create(picture("UIButton_Green.png"), picture("UIButton_Green.png"), nullptr,
                                                 presses, menu_selector(Presses::press));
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
    // These references keep the counters alive for the checks, whatever happens to the dialogs
    // that use them.
    eng::RefPtr<Presses> keepLower(lower), keepUpper(upper);
    DialogLayer* first = dialogWithButton({100, 100}, lower);
    first->showTheDialog();
    DialogLayer* second = dialogWithButton({400, 250}, upper);
    second->showTheDialog();
    step(0.1);

    // The upper dialog has no button at this place. The touch must still stop there instead of
    // falling through to the lower dialog's button.
    tap({100, 100});
    EXPECT_EQ(lower->count, 0) << "the upper dialog swallows the touch";
    tap({400, 250});
    EXPECT_EQ(upper->count, 1) << "the newest dialog's widgets are served first";

    second->closeLayer();
    step(0.1);
    tap({100, 100});
    EXPECT_EQ(lower->count, 1) << "once the upper dialog has gone, the lower one works again";
}

TEST_F(DialogLayerTest, ADialogOverADialogDimsWhatIsBehindIt) {
    Presses* presses = Presses::create();
    eng::RefPtr<Presses> keep(presses);
    for (kDialogType type : {0, 1}) {
        SCOPED_TRACE(type);
        DialogLayer* first = dialogWithButton({100, 100}, presses, type);
        first->showTheDialog();
        step(0.3);
        EXPECT_EQ(first->getShade(), nullptr) << "a dialog over the screen alone leaves it as it is";
        // Taken with one dialog open and its animation over, as the reference for the dimmed and
        // the restored picture. The button there is green, so the green channel shows the dimming
        // best.
        const eng::Color4B bright = pixelAtPoint({100, 100});
        DialogLayer* second = dialogWithButton({400, 250}, presses, type);
        second->showTheDialog();
        step(1 / 60.0);  // an animated one is at its smallest now
        // The limit is three quarters of the reference: a green of 200 must fall below 150. The
        // product is computed as int, so it cannot wrap in a byte.
        EXPECT_LT(pixelAtPoint({100, 100}).g, bright.g * 3 / 4) << "dimmed from the first frame";
        step(0.3);
        EXPECT_LT(pixelAtPoint({100, 100}).g, bright.g * 3 / 4) << "the lower dialog's button is dimmed";
        second->closeLayer();
        step(0.3);
        EXPECT_EQ(pixelAtPoint({100, 100}), bright);
        first->closeLayer();
        step(0.3);
    }
}

// The counter would accept any touch, so a count of zero means that the dialog, though it has no
// buttons, swallowed all three taps near the corners and at the centre.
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
    // No frame has run since closeLayer, so a plain dialog reports within the call itself. The
    // delegate notes the parent and running state during the notice, and d can still be read below
    // because it has not been freed yet.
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
    // The pop-in goes from 0.5 to 1.1 at 0.15 s and settles at 1.0 by 0.25 s. The 0.3 s steps in
    // the other tests are long enough to get past it.
    EXPECT_FLOAT_EQ(d->getScale(), 0.5f);
    step(0.15);
    EXPECT_NEAR(d->getScale(), 1.1f, 0.01f);
    step(0.1);
    EXPECT_FLOAT_EQ(d->getScale(), 1.0f);

    d->closeLayer();
    step(0.05);
    EXPECT_NEAR(d->getScale(), 1.1f, 0.01f);
    step(0.1);
    // 0.15 s into the closing the dialog must still be in the scene and silent. At 0.25 s it has
    // left and reported, the reverse of the plain dialog's order.
    EXPECT_TRUE(events.events.empty()) << "still popping out";
    EXPECT_TRUE(d->isRunning());
    step(0.1);
    ASSERT_EQ(events.events, (std::vector<std::string>{"closed"}));
    // Only the delegate's notes are read from here on, since the dialog may have been freed once
    // it left the scene.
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
    // Right after showing, the scale is 0.5. The left edge lies 284 from the centre, so it moves
    // to 284 - 142 = 142, while the centre stays where it was.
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
    // 0.1 s falls inside the closing animation, so the second call meets a dialog that is already
    // on its way out and must not start another closing.
    step(0.1);
    d->closeLayer();
    step(0.5);
    EXPECT_EQ(events.events.size(), 1u);
}

TEST_F(DialogLayerTest, OpenerDestroyedBeforeTheDialogIsNeverCalled) {
    // The opener is a layer that is its dialog's delegate; it leaves the scene and is freed
    // while the dialog is still open.
    struct Opener : eng::Layer, DialogLayerDelegate {
        // Points at a counter outside the opener, so a count can still be checked after the opener
        // has been freed.
        int* calls = nullptr;
        void dialogLayerClosed(DialogLayer*) override { ++*calls; }
        void gameDataChanged(DialogLayer*) override { ++*calls; }
    };
    int calls = 0;
    // Plain and animated dialogs notify at different moments, so a delegate that has gone must be
    // harmless on both paths.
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
        // The opener never detached itself. Its destruction must clear the pointer in a dialog
        // that is still open.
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
    // The loop below counts on plain dialogs leaving the scene inside closeLayer. An animated one
    // would remain a child until frames run, and the loop would not end.
    step(0.1);
    while (scene_->getChildrenCount() > 0) static_cast<DialogLayer*>(scene_->getChildren().back())->closeLayer();
    step(0.1);  // the dialogs are freed here
    EXPECT_EQ(events->events.size(), 3u);
    events.reset();  // must not touch the freed dialogs
}

// Only the last delegate set gets the notice; the earlier one must hear nothing, not even a copy.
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
    // Held by a reference because no scene takes the dialog here, and it must still exist for the
    // check on its parent.
    eng::RefPtr<DialogLayer> d = DialogLayer::create();
    d->showTheDialog();
    EXPECT_EQ(d->getParent(), nullptr);
}

}  // namespace

namespace {

// Counts the back key, as the application's keypad listener would hear it.
struct BackKeys : eng::KeypadDelegate {
    int backs = 0;
    void keyBackClicked() override { ++backs; }
};

// A screen beneath the dialogs that hears what they let through.
struct Beneath : eng::Layer {
    static Beneath* create() {
        auto* b = new Beneath();
        bool ok = b->init();
        // Input is switched on only after init has succeeded; finishCreate receives the same
        // result.
        if (ok) b->setInputEnabled(true);
        return eng::finishCreate(b, ok);
    }
    bool onInputEvent(const eng::InputEvent& e) override {
        // Presses are counted but never consumed. When pressKey returns false, the key therefore
        // went past the dialogs and this layer without being taken.
        if (e.type == eng::InputEvent::Type::KeyPressed || e.type == eng::InputEvent::Type::PadPressed) ++heard;
        return false;
    }
    int heard = 0;
};

class DialogKeysTest : public DialogLayerTest {
protected:
    void SetUp() override {
        DialogLayerTest::SetUp();
        eng::Director::getInstance()->getKeypadDispatcher()->addDelegate(&back_);
        beneath_ = Beneath::create();
        scene_->addChild(beneath_);
    }
    // A dialog with a button for each counter, at distinct places.
    DialogLayer* dialogWith(std::vector<Presses*> buttons) {
        DialogLayer* d = DialogLayer::create();
        DialogMenu* menu = DialogMenu::create();
        float x = 100;
        for (Presses* p : buttons) {
            auto* item = ScaleSpriteMenuItem::create(picture("UIButton_Green.png"), picture("UIButton_Green.png"),
                                                     nullptr, p, menu_selector(Presses::press));
            item->setPosition(x, 100);
            // Buttons stand 150 apart, at x = 100, 250, 400, so that they do not share a place.
            x += 150;
            menu->addChild(item);
        }
        d->addChild(menu);
        return d;
    }
    // Finds the dialog's menu among its direct children and returns the i-th button in the order
    // given to dialogWith. It gives nullptr if there is no menu; i must be below the number of
    // buttons.
    static eng::MenuItem* button(DialogLayer* d, size_t i) {
        for (eng::Node* c : d->getChildren())
            if (auto* m = dynamic_cast<DialogMenu*>(c)) return static_cast<eng::MenuItem*>(m->getChildren().at(i));
        return nullptr;
    }
    BackKeys back_;
    Beneath* beneath_ = nullptr;
};

}  // namespace

TEST_F(DialogKeysTest, EnterPressesTheDefaultButtonAndEscapeTheCancelButtonAsATapWould) {
    eng::RefPtr<Presses> ok(Presses::create()), other(Presses::create()), cancel(Presses::create());
    DialogLayer* d = dialogWith({other.get(), ok.get(), cancel.get()});
    // The default is the middle button and the cancel the last, so a dialog that simply took its
    // first button would fail.
    d->setDefaultItem(button(d, 1));
    d->setCancelItem(button(d, 2));
    d->showTheDialog();
    step(0.1);
    // A true result means the key was consumed. Enter and pad A both go to the default button and
    // Escape and pad B to the cancel button, hence counts of 2 each.
    EXPECT_TRUE(pressKey(eng::KeyCode::Enter));
    EXPECT_TRUE(pressPad(eng::PadButton::A));
    EXPECT_TRUE(pressKey(eng::KeyCode::Escape));
    EXPECT_TRUE(pressPad(eng::PadButton::B));
    EXPECT_EQ(ok->count, 2);
    EXPECT_EQ(cancel->count, 2);
    EXPECT_EQ(other->count, 0);
    EXPECT_EQ(back_.backs, 0);

    // A disabled default is not pressed, and the key still stops at the dialog.
    button(d, 1)->setEnabled(false);
    EXPECT_TRUE(pressKey(eng::KeyCode::Enter));
    EXPECT_EQ(ok->count, 2);
    EXPECT_EQ(beneath_->heard, 0) << "nothing beneath a dialog hears its keys";
}

// Dialogs that name no button: the one button there is, or nothing.
TEST_F(DialogKeysTest, ADialogWithoutNamedButtonsUsesItsOnlyButtonElseLetsEscapeBeTheBackKey) {
    struct Case {
        const char* name;
        int buttons;
        bool cancelIsFirst;  // the first button is the close button
        // Expected presses per button for each key; entries left out are 0. With a close button
        // and one more, Enter takes the one that is not the close button, {0, 1}, and Escape the
        // close button, {1, 0}. With two unnamed buttons there is no clear choice, so neither key
        // presses one and Escape goes on to the back key.
        int enterPresses[3], escapePresses[3];
        int backs;
    } cases[] = {
        {"a notice with one button", 1, false, {1}, {1}, 0},
        {"a notice with only a close button", 1, true, {1}, {1}, 0},
        {"a close button and one more", 2, true, {0, 1}, {1, 0}, 0},
        {"two buttons, neither named", 2, false, {0, 0}, {0, 0}, 1},
        {"no button at all", 0, false, {}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<eng::RefPtr<Presses>> keep;
        std::vector<Presses*> presses;
        for (int i = 0; i < c.buttons; ++i) {
            keep.emplace_back(Presses::create());
            presses.push_back(keep.back().get());
        }
        DialogLayer* d = dialogWith(presses);
        if (c.cancelIsFirst) d->setCancelItem(button(d, 0));
        d->showTheDialog();
        step(0.1);
        back_.backs = 0;
        pressKey(eng::KeyCode::Enter);
        for (int i = 0; i < c.buttons; ++i) EXPECT_EQ(presses[static_cast<size_t>(i)]->count, c.enterPresses[i]) << i;
        // Cleared between the keys so that the second loop sees the presses of Escape alone.
        for (Presses* p : presses) p->count = 0;
        pressKey(eng::KeyCode::Escape);
        for (int i = 0; i < c.buttons; ++i) EXPECT_EQ(presses[static_cast<size_t>(i)]->count, c.escapePresses[i]) << i;
        EXPECT_EQ(back_.backs, c.backs);
        // Removed without closing, since in several rows the keys press counters that leave the
        // dialog open, and it would otherwise take the next row's keys.
        d->removeFromParentAndCleanup(true);
        step(0);
    }
}

TEST_F(DialogKeysTest, TheNewestDialogHearsTheKeysAndPauseAndHelpGoOnToTheScreen) {
    eng::RefPtr<Presses> lower(Presses::create()), upper(Presses::create());
    dialogWith({lower.get()})->showTheDialog();
    DialogLayer* top = dialogWith({upper.get()});
    top->showTheDialog();
    step(0.1);
    pressKey(eng::KeyCode::Enter);
    EXPECT_EQ(upper->count, 1);
    EXPECT_EQ(lower->count, 0);
    // Keys that the dialog has no use for are still swallowed, so a player cannot act on the
    // screen beneath by keyboard while a dialog is open.
    for (eng::KeyCode k : {eng::KeyCode::Left, eng::KeyCode::B, eng::KeyCode::Num2, eng::KeyCode::Tab})
        EXPECT_TRUE(pressKey(k));
    EXPECT_EQ(beneath_->heard, 0);
    EXPECT_FALSE(pressKey(eng::KeyCode::P));
    EXPECT_FALSE(pressKey(eng::KeyCode::F1));
    EXPECT_FALSE(pressPad(eng::PadButton::Start));
    // One each for P, F1 and the Start button. The four keys before them left the count at 0.
    EXPECT_EQ(beneath_->heard, 3);

    // A dialog popping out still stands over the screen: a second Escape does not reach
    // the back key, and a held Enter does not press again.
    top->setDialogType(2);
    // The type is changed just before closing so that the dialog takes time to leave. A plain one
    // would be gone at once, and Escape would reach the dialog beneath.
    top->closeLayer();
    EXPECT_TRUE(pressKey(eng::KeyCode::Escape));
    EXPECT_EQ(back_.backs, 0);
    step(0.3);
    // By now the upper dialog has gone and the lower one gets the keys. The true marks a repeat of
    // a held key, which must not press its button; the fresh press further down does.
    app().keyDown(eng::KeyCode::Enter, true);
    EXPECT_EQ(lower->count, 0) << "a repeating key is not a press";
    pressKey(eng::KeyCode::Enter);
    EXPECT_EQ(lower->count, 1);
}

namespace {

class DialogDoorTest : public UiTest {};

TEST_F(DialogDoorTest, ADialogGoesInFrontOfEveryDialogAndBeneathTheSystemsOwnWindows) {
    constexpr int kFront = DialogLayer::kFrontZ;
    constexpr int kShell = DialogLayer::kShellZ;
    struct Case {
        const char* what;
        std::vector<int> dialogs, others;  // z-orders of what the scene holds
        // The z-order expected for the new dialog. It is at least kFront, and a dialog at 1002
        // pushes it to 1003. Next to one at kShell - 1 it stays level, because one more would
        // reach the system's band. Nodes that are not dialogs do not raise it, however high they
        // are.
        int z;
        int above;  // how many nodes stay drawn over the new dialog
    } cases[] = {
        {"an empty scene", {}, {}, kFront, 0},
        {"a screen and a dialog beneath the band", {1000}, {0}, kFront, 0},
        // Among equals the newest is drawn last.
        {"a dialog in the band", {kFront}, {}, kFront, 0},
        {"a dialog placed higher", {1002}, {0}, 1003, 0},
        {"the purchase sheet", {kShell, kFront}, {}, kFront, 1},
        {"a dialog just beneath the sheet", {kShell - 1}, {}, kShell - 1, 0},
        {"the turned-phone notice", {}, {1 << 20, 2000}, kFront, 2},
    };
    // Each row gets a scene of its own, so the z-orders of one cannot affect the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Scene* scene = eng::Scene::create();
        runScene(scene);
        for (int z : c.dialogs) scene->addChild(DialogLayer::create(), z);
        for (int z : c.others) scene->addChild(eng::Layer::create(), z);
        DialogLayer* d = DialogLayer::create();
        d->showTheDialog();
        stepFrames(1);
        EXPECT_EQ(d->getParent(), scene);
        EXPECT_EQ(d->getZOrder(), c.z);
        const auto& drawn = scene->getChildren();
        const auto at = std::find(drawn.begin(), drawn.end(), d);
        // Children are listed in drawing order, so the nodes behind d in the list are drawn over
        // it. With the purchase sheet, d is second to last: 2 - 1 = 1. A dialog absent from the
        // list would give -1, which no row expects.
        EXPECT_EQ(drawn.end() - at - 1, c.above);
    }
}

}  // namespace
