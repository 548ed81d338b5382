/*
 * Exercises menus through simulated touches and through Menu::press, in a scene that starts with
 * one menu holding a single sprite item. A touch that begins on an item selects it, sliding off
 * and back changes the selection, and the callback, which the fixture counts, waits for a release
 * on the item. Layers that log their touches stand in front of or beneath the menu to show what it
 * claims and what it lets through. Further tests build their own menus for label and toggle items,
 * overlap, priority and alignment.
 */
#include "engine/input/Menu.h"

#include <string>
#include <vector>

#include "engine/input/MenuItemLabel.h"
#include "engine/input/MenuItemSprite.h"
#include "engine/input/MenuItemToggle.h"
#include "engine/render/LabelProtocol.h"
#include "support/CoreTestSupport.h"
#include "support/TouchTestSupport.h"

using namespace eng;
using namespace coretest;

namespace {

// A bare node with a size and nothing to draw: the size is all an item needs for its touch area.
Node* image(float w, float h) {
    auto* n = Node::create();
    n->setContentSize({w, h});
    return n;
}

// Stands in for a real label with a predictable size of 10 per character: "Play" is 40 wide and
// "Continue" 80.
class TextNode : public Node, public LabelProtocol {
public:
    ENG_CREATE_FUNC(TextNode)
    void setString(const std::string& s) override {
        text_ = s;
        setContentSize({10.0f * static_cast<float>(s.size()), 20});
    }
    const std::string& getString() const override { return text_; }

private:
    std::string text_;
};

class MenuTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        normal_ = image(40, 20);
        pressed_ = image(40, 20);
        disabled_ = image(40, 20);
        item_ = MenuItemSprite::create(normal_, pressed_, disabled_, [this](Ref* sender) {
            ++activations_;
            sender_ = sender;
        });
        item_->setPosition(100, 100);  // covers x 80..120, y 90..110
        menu_ = Menu::create(item_);
        scene_->addChild(menu_);
    }

    // Plain pointers that keep nothing alive: the scene holds the menu, and through it the item
    // and its images. A test that takes menu_ out and wants it back must retain it meanwhile.
    Node* normal_ = nullptr;
    Node* pressed_ = nullptr;
    Node* disabled_ = nullptr;
    MenuItemSprite* item_ = nullptr;
    Menu* menu_ = nullptr;
    int activations_ = 0;
    Ref* sender_ = nullptr;
    std::vector<std::string> log_;
};

}  // namespace

TEST_F(MenuTest, PressSelectsAndReleaseOnTheItemActivatesIt) {
    touchDown({110, 105});
    EXPECT_TRUE(item_->isSelected());
    EXPECT_TRUE(pressed_->isVisible());
    EXPECT_FALSE(normal_->isVisible());
    EXPECT_EQ(activations_, 0);  // activation waits for the release
    touchUp({111, 104});
    EXPECT_EQ(activations_, 1);
    EXPECT_EQ(sender_, item_);
    EXPECT_FALSE(item_->isSelected());
    EXPECT_TRUE(normal_->isVisible());
}

TEST_F(MenuTest, ReleaseOutsideTheItemDoesNotActivate) {
    touchDown({100, 100});
    // The point is far outside the item's 80..120 by 90..110, so the release ends the press
    // without a callback.
    touchUp({300, 300});
    EXPECT_EQ(activations_, 0);
    EXPECT_FALSE(item_->isSelected());
}

TEST_F(MenuTest, MovingOffUnselectsAndMovingBackReselects) {
    touchDown({100, 100});
    // The right edge is at x 120: 130 is off the item and 119 is back on it. The press survives
    // the trip, so the release at 119 activates.
    touchMove({130, 100});
    EXPECT_FALSE(item_->isSelected());
    EXPECT_TRUE(normal_->isVisible());
    touchMove({119, 100});
    EXPECT_TRUE(item_->isSelected());
    touchUp({119, 100});
    EXPECT_EQ(activations_, 1);
}

TEST_F(MenuTest, CancelUnselectsWithoutActivating) {
    touchDown({100, 100});
    touchCancel({100, 100});
    EXPECT_FALSE(item_->isSelected());
    EXPECT_EQ(activations_, 0);
    // The menu takes the next touch again.
    touchDown({100, 100});
    touchUp({100, 100});
    EXPECT_EQ(activations_, 1);
}

TEST_F(MenuTest, DisabledItemsDisabledMenusAndHiddenAncestorsLetTheTouchThrough) {
    // An older layer beneath the menu sees whatever the menu does not claim.
    auto* under = RecordingLayer::create("under", &log_);
    scene_->addChild(under, -1);
    scene_->reorderChild(menu_, 0);
    // The menu registered first; re-enter it so it is the most recent handler.
    menu_->retain();
    menu_->removeFromParentAndCleanup(false);
    scene_->addChild(menu_);
    menu_->release();

    // Each case blocks the menu in one way and then lifts it. Blocked, the layer beneath must log
    // both began and ended. Restored, the menu swallows the touch and the log stays empty.
    struct Case {
        const char* name;
        std::function<void()> apply, undo;
    };
    // Declared outside the table because one lambda creates the node and the other shows it again;
    // both capture the variable by reference.
    Node* holder = nullptr;
    const Case cases[] = {
        {"disabled item", [&] { item_->setEnabled(false); }, [&] { item_->setEnabled(true); }},
        {"invisible item", [&] { item_->setVisible(false); }, [&] { item_->setVisible(true); }},
        {"disabled menu", [&] { menu_->setEnabled(false); }, [&] { menu_->setEnabled(true); }},
        {"invisible menu", [&] { menu_->setVisible(false); }, [&] { menu_->setVisible(true); }},
        {"invisible ancestor",
         [&] {
             menu_->retain();
             menu_->removeFromParentAndCleanup(false);
             holder = addNode();
             holder->addChild(menu_);
             menu_->release();
             holder->setVisible(false);
         },
         [&] { holder->setVisible(true); }},
    };
    for (const Case& c : cases) {
        log_.clear();
        c.apply();
        touchDown({100, 100});
        touchUp({100, 100});
        EXPECT_EQ(activations_, 0) << c.name;
        EXPECT_EQ(log_, (std::vector<std::string>{"under:began", "under:ended"})) << c.name;
        c.undo();
        log_.clear();
        touchDown({100, 100});
        touchUp({100, 100});
        EXPECT_EQ(activations_, 1) << c.name << " (restored)";
        EXPECT_TRUE(log_.empty()) << c.name << " (restored)";
        // The restored press counted one, and the next case starts by expecting none.
        activations_ = 0;
    }
}

TEST_F(MenuTest, DisabledItemShowsItsDisabledImageAndIgnoresActivate) {
    item_->setEnabled(false);
    EXPECT_TRUE(disabled_->isVisible());
    EXPECT_FALSE(normal_->isVisible());
    item_->activate();
    EXPECT_EQ(activations_, 0);
}

TEST_F(MenuTest, AMenuAtPriorityOneSeesTheTouchAfterASwallowingLayerAtZero) {
    // Changed while the menu is already in the scene, and it must still take effect: dialog at 0
    // now comes first and swallows the touch.
    menu_->setTouchPriority(1);
    auto* dialog = RecordingLayer::create("dialog", &log_, 0, true);
    scene_->addChild(dialog);
    touchDown({100, 100});
    touchUp({100, 100});
    EXPECT_EQ(activations_, 0);
    EXPECT_EQ(log_, (std::vector<std::string>{"dialog:began", "dialog:ended"}));
    // When the layer at priority 0 lets the touch go, the menu gets it.
    dialog->claims = false;
    log_.clear();
    touchDown({100, 100});
    touchUp({100, 100});
    EXPECT_EQ(activations_, 1);
    EXPECT_EQ(log_, (std::vector<std::string>{"dialog:began"}));
}

TEST_F(MenuTest, TouchPriorityGivenBeforeEnteringIsUsed) {
    auto* dialog = RecordingLayer::create("dialog", &log_, 0, true);
    scene_->addChild(dialog);
    auto* other = MenuItemSprite::create(image(10, 10), nullptr, nullptr, [this](Ref*) { ++activations_; });
    other->setPosition(300, 200);
    auto* early = Menu::create(other);
    // Set before the menu enters the scene. At -1 it comes ahead of dialog at 0, which never hears
    // the touch, so the log stays empty.
    early->setTouchPriority(-1);
    scene_->addChild(early);
    touchDown({300, 200});
    touchUp({300, 200});
    EXPECT_EQ(activations_, 1);
    EXPECT_TRUE(log_.empty());
}

TEST_F(MenuTest, MenuWithoutPositionStandsAtItsParentsOrigin) {
    auto* panel = addNode();
    panel->setPosition(200, 50);
    auto* item = MenuItemSprite::create(image(20, 20), nullptr, nullptr, [this](Ref*) { ++activations_; });
    // The panel's 200, 50 plus 30, 40 gives 230, 90, where the touch lands. The item is only 20 by
    // 20, so a menu that placed itself anywhere but the panel's origin by more than 10 would miss
    // it.
    item->setPosition(30, 40);  // in the panel's terms
    panel->addChild(Menu::create(item));
    touchDown({230, 90});
    touchUp({230, 90});
    EXPECT_EQ(activations_, 1);
}

TEST_F(MenuTest, AHandlerThatRemovesTheMenuIsSafe) {
    item_->setCallback([this](Ref*) {
        ++activations_;
        // Removes the menu from inside its own item's callback, while the menu is still handling
        // the release.
        menu_->removeFromParentAndCleanup(true);
    });
    touchDown({100, 100});
    touchUp({100, 100});
    EXPECT_EQ(activations_, 1);
    // menu_ may still be read here because it lives until the next step; after that the pointer
    // must not be used.
    EXPECT_EQ(menu_->getParent(), nullptr);
    step(0.016f);  // the menu is freed here
    touchDown({100, 100});
    touchUp({100, 100});
    EXPECT_EQ(activations_, 1);
}

TEST_F(MenuTest, TopmostItemWinsWhereItemsOverlap) {
    int low = 0, high = 0;
    auto* a = MenuItemSprite::create(image(40, 40), nullptr, nullptr, [&](Ref*) { ++low; });
    auto* b = MenuItemSprite::create(image(40, 40), nullptr, nullptr, [&](Ref*) { ++high; });
    a->setPosition(300, 200);
    b->setPosition(310, 200);
    auto* menu = Menu::create();
    // b goes in first but with the higher z order, so the order of adding cannot be what decides.
    // At x 305 the touch lies on both: a spans 280..320 and b 290..330.
    menu->addChild(b, 2);
    menu->addChild(a, 1);
    scene_->addChild(menu);
    touchDown({305, 200});
    touchUp({305, 200});
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);
}

TEST_F(MenuTest, TargetAndSelectorHandlersAreCalledWithTheItem) {
    struct Target : public Node {
        void clicked(Ref* s) { sender = s; }
        Ref* sender = nullptr;
    };
    // Made by hand because the local type has no create function; autorelease hands its first
    // reference to the pool. It needs no place in the scene to be a target.
    auto* target = new Target();
    target->autorelease();
    auto* item = MenuItemSprite::create(image(10, 10), image(10, 10), target, menu_selector(Target::clicked));
    item->activate();
    EXPECT_EQ(target->sender, item);
    // The item takes its size from its normal image.
    EXPECT_EQ(item->getContentSize(), Size(10, 10));
}

TEST_F(MenuTest, LabelItemZoomsWhilePressedAndGreysWhenDisabled) {
    auto* text = TextNode::create();
    text->setString("Play");
    text->setColor({255, 200, 0});
    auto* label = MenuItemLabel::create(text, [this](Ref*) { ++activations_; });
    label->setScale(0.5f);
    label->setPosition(300, 100);
    scene_->addChild(Menu::create(label));
    // The content size ignores the item's own scale of 0.5: four characters give 40.
    EXPECT_EQ(label->getContentSize(), Size(40, 20));

    touchDown({300, 100});
    // Long enough for the zoom to finish. It multiplies the item's own scale by 1.2, so 0.5
    // becomes 0.6.
    runFor(0.2f, 1.0f / 60);
    EXPECT_FLOAT_EQ(label->getScale(), 0.6f);
    touchUp({300, 100});
    EXPECT_EQ(activations_, 1);
    EXPECT_FLOAT_EQ(label->getScale(), 0.5f);  // activation puts the scale straight back

    // Press, release outside, press again before the release zoom ends: never cumulative.
    touchDown({300, 100});
    runFor(0.2f, 1.0f / 60);
    touchUp({400, 300});
    // Stops while the release zoom is still under way, with the scale not yet back at 0.5. The
    // second press must zoom from the original 0.5; working from the current scale would end above
    // 0.6.
    step(0.05f);
    touchDown({300, 100});
    runFor(0.2f, 1.0f / 60);
    EXPECT_FLOAT_EQ(label->getScale(), 0.6f);
    touchCancel({300, 100});
    // After a cancel the scale returns gradually, so time has to pass before it is checked.
    runFor(0.2f, 1.0f / 60);
    EXPECT_FLOAT_EQ(label->getScale(), 0.5f);

    label->setEnabled(false);
    // The grey replaces the text's colour, and the item remembers the old one to restore it when
    // enabled again.
    EXPECT_EQ(text->getColor(), (Color3B{126, 126, 126}));
    label->setEnabled(true);
    EXPECT_EQ(text->getColor(), (Color3B{255, 200, 0}));
    label->setString("Continue");
    EXPECT_EQ(text->getString(), "Continue");
    EXPECT_EQ(label->getContentSize(), Size(80, 20));
}

TEST_F(MenuTest, ToggleStepsThroughItsItemsOnActivate) {
    std::vector<unsigned> seen;
    auto* on = MenuItemSprite::create(image(30, 30), nullptr);
    auto* off = MenuItemSprite::create(image(50, 30), nullptr);
    MenuItemToggle* toggle = MenuItemToggle::createWithCallback(
        [&](Ref* s) { seen.push_back(static_cast<MenuItemToggle*>(s)->getSelectedIndex()); }, {on, off});
    toggle->setPosition(300, 200);
    scene_->addChild(Menu::create(toggle));
    EXPECT_EQ(toggle->selectedItem(), on);
    EXPECT_EQ(toggle->getContentSize(), Size(30, 30));
    touchDown({300, 200});
    EXPECT_TRUE(on->isSelected());
    touchUp({300, 200});
    EXPECT_EQ(toggle->selectedItem(), off);
    // Only the shown item is a child. The toggle keeps the other one alive, which is why on can
    // still be used further down.
    EXPECT_EQ(on->getParent(), nullptr);
    EXPECT_EQ(off->getParent(), toggle);
    EXPECT_EQ(toggle->getContentSize(), Size(50, 30));
    // Steps past the last of the two items and wraps to index 0.
    toggle->activate();
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 0}));
    // Reaches both items, the one without a parent included.
    toggle->setEnabled(false);
    EXPECT_FALSE(on->isEnabled());
    EXPECT_FALSE(off->isEnabled());
}

TEST_F(MenuTest, AlignItemsCentresThemOnTheMenuOrigin) {
    auto* a = MenuItemSprite::create(image(20, 10), nullptr);
    auto* b = MenuItemSprite::create(image(40, 30), nullptr);
    b->setScale(0.5f);
    auto* menu = Menu::create(a, b);
    // Centres follow from the half widths: a at -25 + 10 = -15 and b at 25 - 10 = 15.
    menu->alignItemsHorizontallyWithPadding(10);
    // Widths 20 and 20 (scaled) with 10 between: 50 wide, from -25 to 25.
    EXPECT_EQ(a->getPosition(), Vec2(-15, 0));
    EXPECT_EQ(b->getPosition(), Vec2(15, 0));
    // The first item goes on top: a at 15 - 5 = 10 and b at -15 + 7.5 = -7.5.
    menu->alignItemsVerticallyWithPadding(5);
    // Heights 10 and 15 with 5 between: 30 high, from 15 down to -15.
    EXPECT_EQ(a->getPosition(), Vec2(0, 10));
    EXPECT_EQ(b->getPosition(), Vec2(0, -7.5f));
}

TEST_F(MenuTest, LeavingTheSceneWhilePressedUnselectsTheItem) {
    touchDown({100, 100});
    ASSERT_TRUE(item_->isSelected());
    // The finger is still down. No frame runs after the removal, so item_ can still be read on the
    // next line.
    menu_->removeFromParentAndCleanup(true);
    EXPECT_FALSE(item_->isSelected());
    touchUp({100, 100});
    EXPECT_EQ(activations_, 0);
}

// Keys and controllers press buttons through Menu::press: the button must be one a finger
// could press right now, and pressing it does what a tap does.
TEST_F(MenuTest, PressActsLikeATapAndOnlyOnAnItemAFingerCouldPress) {
    // No touch is sent: the press selects, activates and unselects within the one call.
    EXPECT_TRUE(Menu::press(item_));
    EXPECT_EQ(activations_, 1);
    EXPECT_EQ(sender_, item_);
    EXPECT_FALSE(item_->isSelected());
    EXPECT_TRUE(normal_->isVisible());

    Node* holder = nullptr;
    struct Case {
        const char* name;
        std::function<void()> apply, undo;
    };
    // Each apply makes the item unpressable and each undo must bring back exactly the pressable
    // state, since the loop presses again after it.
    const Case cases[] = {
        {"disabled item", [&] { item_->setEnabled(false); }, [&] { item_->setEnabled(true); }},
        {"invisible item", [&] { item_->setVisible(false); }, [&] { item_->setVisible(true); }},
        {"disabled menu", [&] { menu_->setEnabled(false); }, [&] { menu_->setEnabled(true); }},
        {"invisible ancestor",
         [&] {
             menu_->retain();
             menu_->removeFromParentAndCleanup(false);
             holder = addNode();
             holder->addChild(menu_);
             menu_->release();
             holder->setVisible(false);
         },
         [&] { holder->setVisible(true); }},
        {"a finger on the menu",
         [&] {
             // Leaves the touch down, so the menu is already following a finger when the press is
             // tried.
             touchDown({100, 100});
         },
         [&] {
             // A cancel and not a release, because a release on the item would activate it and add
             // to the count.
             touchCancel({100, 100});
         }},
        {"out of the scene",
         [&] {
             // This reference is held until undo puts the menu back; without it the menu would
             // have no owner while it is out.
             menu_->retain();
             menu_->removeFromParentAndCleanup(false);
         },
         [&] {
             scene_->addChild(menu_);
             menu_->release();
         }},
    };
    for (const Case& c : cases) {
        activations_ = 0;
        c.apply();
        // The question and the act must agree: where canPress says no, press returns false and
        // runs no callback.
        EXPECT_FALSE(Menu::canPress(item_)) << c.name;
        EXPECT_FALSE(Menu::press(item_)) << c.name;
        EXPECT_EQ(activations_, 0) << c.name;
        c.undo();
        EXPECT_TRUE(Menu::press(item_)) << c.name << " (restored)";
        EXPECT_EQ(activations_, 1) << c.name << " (restored)";
    }
    auto* loose = MenuItemSprite::create(image(10, 10), nullptr, nullptr, [this](Ref*) { ++activations_; });
    // The item is in the scene and enabled but its parent is a plain node, and without a menu
    // above it press refuses.
    addNode()->addChild(loose);
    EXPECT_FALSE(Menu::press(loose)) << "an item outside a menu";
    EXPECT_FALSE(Menu::press(nullptr));
}
