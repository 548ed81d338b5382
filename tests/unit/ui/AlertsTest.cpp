/*
 * Drives the game's standard alerts and dialogs in a headless scene, as a player would. The tests
 * create a layer, show it, step time past its animation, find buttons through the captions drawn
 * over them, then tap or press a key and check the events, the texts and whether the layer is
 * still a child of the scene. The timed alerts, SimpleAlert and DoubleAlertLayer, are checked by
 * stepping to either side of the moment when they should change. Some tests also destroy a badge
 * and its listener in either order, because each must drop its link to the other.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/render/LabelProtocol.h"
#include "ui/AlertLayer.h"
#include "ui/AttentionLayer.h"
#include "ui/CustomLabel.h"
#include "ui/DialogMenu.h"
#include "ui/DoubleAlertLayer.h"
#include "ui/PromptLayer.h"
#include "ui/RewardsNotice.h"
#include "ui/SimpleAlert.h"
#include "ui/StrokeLabelSequence.h"
#include "ui/UniversalAttentionLayer.h"
#include "unit/ui/UiTestSupport.h"

namespace {

// Searches depth first, a parent before its children and siblings in child order, so the first
// match in that order wins. It gives nullptr when nothing matches; root itself must not be null.
eng::Node* findNode(eng::Node* root, const std::function<bool(eng::Node*)>& match) {
    if (match(root)) return root;
    for (eng::Node* c : root->getChildren()) {
        if (eng::Node* found = findNode(c, match)) return found;
    }
    return nullptr;
}

// The dynamic_cast crosses from the node to its text interface, which gives null for nodes that
// show no text. The whole string must match, so a caption that is part of a longer text is not
// found.
eng::Node* labelWithText(eng::Node* root, const std::string& text) {
    return findNode(root, [&](eng::Node* n) {
        auto* l = dynamic_cast<eng::LabelProtocol*>(n);
        return l && l->getString() == text;
    });
}

// The button whose centre is nearest to the label `text` (the buttons carry their captions
// on top of them).
eng::MenuItem* buttonUnder(eng::Node* root, const std::string& text) {
    eng::Node* label = labelWithText(root, text);
    if (!label) return nullptr;
    eng::Vec2 at = label->convertToWorldSpaceAR({0, 0});
    // Caption and button are separate nodes, so their centres are compared in world coordinates.
    // The first visible item less than 1 unit away is taken. The visibility test matters because a
    // hidden item can lie at the same place; it covers the item and its direct parent. A null
    // search result passes through the cast as null.
    return static_cast<eng::MenuItem*>(findNode(root, [&](eng::Node* n) {
        auto* item = dynamic_cast<eng::MenuItem*>(n);
        return item && item->isVisible() && item->getParent()->isVisible() &&
               item->convertToWorldSpaceAR({0, 0}).distance(at) < 1;
    }));
}

class AlertsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        scene_ = eng::Scene::create();
        runScene(scene_);
    }
    // Looks only at the scene's direct children and compares addresses without following n, so it
    // may be asked about a layer that has already been freed.
    bool onScreen(eng::Node* n) const {
        for (eng::Node* c : scene_->getChildren()) {
            if (c == n) return true;
        }
        return false;
    }
    eng::Scene* scene_ = nullptr;
};

// Type 9 stands for a type without an entry of its own: its text is empty and its title falls back
// to ALERT. It is checked through the static lookups alone, as the loop skips creating a layer for
// types above 5.
TEST_F(AlertsTest, AlertTypesCarryTheirExactTextsAndTitles) {
    struct Case {
        kAlertType type;
        const char* text;
        const char* title;
    } cases[] = {
        {0, "Connecting to AppStore", "CONNECT"},
        {1, "Thank you for the purchase!", "SUCCEED"},
        {2, "Appstore is not available now.Check your network and try again later.", "FAILED"},
        {3, "There is no video, try again later please!", "ALERT"},
        {4, "You have watched too many videos, try tomorrow please!", "ALERT"},
        {5, "Wild can not be uesed on Instant Win Number!", "ALERT"},
        {9, "", "ALERT"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AlertLayer::getTextByType(c.type), c.text);
        EXPECT_EQ(AlertLayer::getTitleByType(c.type), c.title);
        if (c.type > 5) continue;
        AlertLayer* a = AlertLayer::create(c.type);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->getType(), c.type);
        EXPECT_EQ(a->getDialogType(), 2);
        EXPECT_NE(labelWithText(a, c.text), nullptr) << c.type;
        EXPECT_NE(labelWithText(a, c.title), nullptr) << c.type;
    }
}

TEST_F(AlertsTest, ConnectingAlertHasNoCloseButtonAndStays) {
    // Type 3 is the control: the same tap at the same place closes it, which proves that the point
    // is right and that type 0 stays because it has no button there.
    for (kAlertType type : {0, 3}) {
        AlertLayer* a = AlertLayer::create(type);
        a->showTheDialog();
        // The alerts are of dialog type 2 and pop in by scaling. The point must be worked out
        // after that, because convertToWorldSpace includes the current scale.
        step(0.3);
        eng::Node* bg = a->getChildren().front();
        eng::Vec2 close =
            bg->convertToWorldSpace({bg->getContentSize().width * 0.931f, bg->getContentSize().height * 0.925f});
        tap(close);
        step(0.3);
        EXPECT_EQ(onScreen(a), type == 0) << type;
        // Type 0 ignores the tap, so it is closed from code; otherwise it would still lie beneath
        // the type 3 alert of the next pass.
        if (type == 0) a->closeLayer();
        step(0.3);
    }
}

// With neither leftAction nor rightAction set, both buttons fall back to closing the dialog. A new
// layer is made for each button since the first tap uses up the old one.
TEST_F(AlertsTest, UniversalAttentionWithoutActionsClosesOnEitherButton) {
    for (const char* button : {"Okay", "Cancel"}) {
        UniversalAttentionLayer* u = UniversalAttentionLayer::create();
        u->showTheDialog();
        step(0.3);
        ASSERT_TRUE(tapNode(buttonUnder(u, button))) << button;
        step(0.3);
        EXPECT_FALSE(onScreen(u)) << button;
    }
}

TEST_F(AlertsTest, UniversalAttentionRunsTheCallersActions) {
    UniversalAttentionLayer* u = UniversalAttentionLayer::create();
    std::string ran;
    u->leftAction = [&ran] { ran += "left "; };
    // Setting an action removes the default close, so this one has to call closeLayer itself. The
    // left action does not, which is why the dialog is still on screen after Cancel.
    u->rightAction = [&ran, u] {
        ran += "right";
        u->closeLayer();
    };
    u->setDescription("Watch a video?");
    u->setRightButtonTxt("Watch");
    u->showTheDialog();
    step(0.3);
    EXPECT_NE(labelWithText(u, "Watch a video?"), nullptr);
    tapNode(buttonUnder(u, "Cancel"));
    step(0.3);
    EXPECT_TRUE(onScreen(u)) << "an action replaces the default close";
    tapNode(buttonUnder(u, "Watch"));
    step(0.3);
    // The exact string shows that each action ran once and in the order of the taps.
    EXPECT_EQ(ran, "left right");
    EXPECT_FALSE(onScreen(u));
}

TEST_F(AlertsTest, RewardsNoticeShowsOneOkayButtonInTheMiddle) {
    RewardsNotice* n = RewardsNotice::create();
    ASSERT_NE(n, nullptr);
    EXPECT_FALSE(n->getLeftMenu()->isVisible());
    EXPECT_FALSE(n->getLeftLabel()->isVisible());
    eng::Node* bg = n->getRightMenu()->getParent();
    // The position is a share of the background's size, so the check follows the picture when its
    // size changes. The button and its caption must both sit exactly there.
    eng::Vec2 middle(bg->getContentSize().width * 0.5f, bg->getContentSize().height * 0.142f);
    EXPECT_EQ(n->getRightMenu()->getPosition(), middle);
    EXPECT_EQ(n->getRightLabel()->getPosition(), middle);
    EXPECT_EQ(static_cast<eng::LabelProtocol*>(static_cast<CustomLabel*>(n->getRightLabel()))->getString(), "Okay");

    auto* seq = StrokeLabelSequence<CustomLabel>::create(2, CustomLabel::Butter35, -1, 1, {0, 0, 0});
    // Read before the swap, because the new description has to take over the place of the old one,
    // along with its parent and a z-order of 3.
    eng::Vec2 where = n->getDescription()->getPosition();
    n->setCustomDescription(seq);
    EXPECT_EQ(n->getDescription(), seq);
    EXPECT_EQ(seq->getPosition(), where);
    EXPECT_EQ(seq->getZOrder(), 3);
    EXPECT_EQ(seq->getParent(), bg);
}

// Leave must report the change before the closing, so a listener learns of the decision first.
// Cancel reports the closing alone, and that absence is what tells the listener that the player
// stays.
TEST_F(AlertsTest, AttentionLeaveConfirmsAndCancelOnlyCloses) {
    struct Case {
        const char* button;
        std::vector<std::string> events;
    } cases[] = {{"Leave", {"changed", "closed"}}, {"Cancel", {"closed"}}};
    for (const Case& c : cases) {
        DialogEvents events;
        AttentionLayer* a = AttentionLayer::create();
        a->setDelegate(&events);
        a->showTheDialog();
        step(0.3);
        EXPECT_NE(labelWithText(a, "You will not get any of your rewards for this round if you leave now.Realy leave?"),
                  nullptr);
        ASSERT_TRUE(tapNode(buttonUnder(a, c.button))) << c.button;
        step(0.3);
        EXPECT_EQ(events.events, c.events) << c.button;
    }
}

// PromptLayer::create has two forms: a number becomes part of the level sentence, so 12 gives "You
// need to be level 12", while a string is shown as it is.
TEST_F(AlertsTest, PromptsShowTheirTextAndCloseOnOk) {
    PromptLayer* level = PromptLayer::create(12);
    ASSERT_NE(level, nullptr);
    EXPECT_NE(labelWithText(level, "You need to be level 12"), nullptr);
    PromptLayer* text = PromptLayer::create("You can only buy this item once a day!");
    ASSERT_NE(text, nullptr);
    EXPECT_NE(labelWithText(text, "You can only buy this item once a day!"), nullptr);
    text->showTheDialog();
    step(0.3);
    eng::Node* ok = findNode(text, [](eng::Node* n) { return dynamic_cast<eng::MenuItem*>(n) != nullptr; });
    ASSERT_TRUE(tapNode(ok));
    step(0.3);
    EXPECT_FALSE(onScreen(text));
}

TEST_F(AlertsTest, SimpleAlertRemovesItselfAfterItsShowTime) {
    SimpleAlert* a = SimpleAlert::create("Wild can not be uesed on Instant Win Number!");
    ASSERT_NE(a, nullptr);
    EXPECT_DOUBLE_EQ(a->getShowTime(), SimpleAlert::kDefaultShowTime);
    a->setShowTime(1.5);
    a->showTheDialog();
    // 1.4 s is just short of the 1.5 s set above, and the next step brings the total to 1.6 s,
    // just past it.
    step(1.4);
    EXPECT_TRUE(onScreen(a));
    step(0.2);
    EXPECT_FALSE(onScreen(a));
}

// Keeps the calls in the order they arrive, so a test can check that start comes before stop and
// that neither is repeated.
struct AlertActions : DoubleAlertLayerDelegate {
    std::vector<std::string> calls;
    void stopAlertActions() override { calls.push_back("stop"); }
    void startAlertActions() override { calls.push_back("start"); }
    void onBuyPowerUpLayer() override { calls.push_back("buy"); }
};

TEST_F(AlertsTest, DoubleAlertPulsesEveryTickInItsLastSecondsThenHides) {
    AlertActions actions;
    DoubleAlertLayer* d = DoubleAlertLayer::create();
    d->setDelegate(&actions);
    scene_->addChild(d);
    EXPECT_FALSE(d->isVisible());
    d->startAlert(5);
    EXPECT_TRUE(d->isVisible());
    eng::Node* label = d->getBonusClick()->getNormalLabel();
    EXPECT_EQ(dynamic_cast<eng::LabelProtocol*>(label)->getString(), "00:00:05");
    // Ticks come one second apart, so half a second here puts the loop midway between two of them.
    // Each pass then looks 0.05 s after a tick and ends midway again: at 1.05 and 1.5 s, then 2.05
    // and 2.5 s, up to 5.5 s.
    step(0.5);
    int pulses = 0;
    for (int tick = 0; tick < 5; ++tick) {
        step(0.05 + 0.5);  // just past the tick
        if (label->getActionByTag(DoubleAlertLayer::kPulseTag)) ++pulses;
        step(0.45);
    }
    EXPECT_EQ(pulses, 5);
    EXPECT_TRUE(d->isVisible());
    // A countdown of 5 reaches zero on its fifth tick and ends on the sixth. At 5.5 s the badge is
    // therefore still visible, and at 6.5 s it has gone.
    step(1.0);
    EXPECT_FALSE(d->isVisible());
    EXPECT_FLOAT_EQ(label->getScale(), DoubleAlertLayer::kLabelScale) << "each pulse ends where it began";
    EXPECT_EQ(label->getOpacity(), 255);
    EXPECT_EQ(actions.calls, (std::vector<std::string>{"start", "stop"}));
    d->onPowerUpLayer();
    EXPECT_EQ(actions.calls.back(), "buy");
}

TEST_F(AlertsTest, DoubleAlertListenerDestroyedBeforeTheTimeRunsOutIsNeverCalled) {
    // The badge stays on screen over the HUD while the round that listens to it goes away.
    auto actions = std::make_unique<AlertActions>();
    DoubleAlertLayer* d = DoubleAlertLayer::create();
    d->setDelegate(actions.get());
    scene_->addChild(d);
    d->startAlert(2);
    actions.reset();
    // The listener's destruction has to clear the badge's pointer by itself; no
    // setDelegate(nullptr) is called here.
    EXPECT_EQ(d->getDelegate(), nullptr);
    // A countdown of 2 ends on its third tick, so 3.5 s covers the moment at which the listener
    // would have been told. The direct call below must also do nothing without a delegate.
    step(3.5);
    EXPECT_FALSE(d->isVisible());
    d->onPowerUpLayer();
}

TEST_F(AlertsTest, DoubleAlertDestroyedBeforeItsListenerLeavesItSafe) {
    AlertActions actions;
    {
        // One badge goes away while still attached and the other is detached first, which covers
        // both ways a link ends. The listener is declared outside the block so that it outlives
        // them.
        eng::RefPtr<DoubleAlertLayer> d = DoubleAlertLayer::create();
        d->setDelegate(&actions);
        DoubleAlertLayer* other = DoubleAlertLayer::create();
        other->setDelegate(&actions);
        other->setDelegate(nullptr);
    }
    step(0.1);  // both badges are freed; the listener must not point back at them
}

TEST_F(AlertsTest, DoubleAlertDoesNotPulseWithMoreThanTenSecondsLeft) {
    DoubleAlertLayer* d = DoubleAlertLayer::create();
    scene_->addChild(d);
    d->startAlert(30);
    // One tick has passed by now, which leaves 29 s, well above the last ten seconds in which the
    // label pulses.
    step(1.6);
    EXPECT_EQ(d->getBonusClick()->getNormalLabel()->getActionByTag(DoubleAlertLayer::kPulseTag), nullptr);
}

}  // namespace

// Enter answers the question or acknowledges the notice; Escape backs out of it.
TEST_F(AlertsTest, EnterGivesTheAnswerAndEscapeBacksOutOfEachStandardDialog) {
    // A row gives the dialog, the key, the events its delegate should hear, the text its own
    // actions should write and whether it should be gone afterwards. Two rows stay open: the
    // question with its own actions, because an action replaces the default close, and the
    // connecting alert, which Escape cannot dismiss.
    struct Case {
        const char* name;
        // Takes the address of the loop's string so that the actions it installs can write into it
        // after the factory has returned.
        std::function<DialogLayer*(std::string* ran)> make;
        eng::KeyCode key;
        std::vector<std::string> events;
        std::string ran;
        bool closes;
    } cases[] = {
        {"leave the round, Enter",
         [](std::string*) { return AttentionLayer::create(); },
         eng::KeyCode::Enter,
         {"changed", "closed"},
         "",
         true},
        {"leave the round, Escape",
         [](std::string*) { return AttentionLayer::create(); },
         eng::KeyCode::Escape,
         {"closed"},
         "",
         true},
        {"question, Enter",
         [](std::string* ran) {
             UniversalAttentionLayer* u = UniversalAttentionLayer::create();
             u->rightAction = [ran] { *ran += "right"; };
             u->leftAction = [ran] { *ran += "left"; };
             return u;
         },
         eng::KeyCode::Enter,
         {},
         "right",
         false},
        {"question, Escape",
         [](std::string*) { return UniversalAttentionLayer::create(); },
         eng::KeyCode::Escape,
         {"closed"},
         "",
         true},
        {"one-button notice, Enter",
         [](std::string*) { return RewardsNotice::create(); },
         eng::KeyCode::Enter,
         {"closed"},
         "",
         true},
        {"alert, Enter", [](std::string*) { return AlertLayer::create(1); }, eng::KeyCode::Enter, {"closed"}, "", true},
        {"prompt, Escape",
         [](std::string*) { return PromptLayer::create(3); },
         eng::KeyCode::Escape,
         {"closed"},
         "",
         true},
        {"connecting, Escape", [](std::string*) { return AlertLayer::create(0); }, eng::KeyCode::Escape, {}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogEvents events;
        std::string ran;
        DialogLayer* d = c.make(&ran);
        ASSERT_NE(d, nullptr);
        d->setDelegate(&events);
        d->showTheDialog();
        step(0.3);
        pressKey(c.key);
        step(0.3);
        EXPECT_EQ(events.events, c.events);
        EXPECT_EQ(ran, c.ran);
        EXPECT_EQ(onScreen(d), !c.closes);
        // The rows that stay open are taken off directly, without closeLayer, so the next row's
        // key cannot land on a dialog left over from this one.
        if (onScreen(d)) d->removeFromParentAndCleanup(true);
        step(0);
    }
}
