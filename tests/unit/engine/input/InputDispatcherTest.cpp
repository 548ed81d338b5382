/*
 * Runs the input dispatcher inside a real scene: layers that log what they hear are added to it,
 * events are sent straight to the Director's dispatcher, and the shared log shows who was served
 * and in what order. The result of a dispatch tells whether a handler took the event. A keypad
 * delegate registered beside the layers counts the presses that fall through to the back and menu
 * keys. A layer hears nothing until it is both enabled and in the scene, so a test adds its layers
 * before it expects anything in the log.
 */
#include "engine/input/InputDispatcher.h"

#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeypadDelegate.h"
#include "engine/input/KeypadDispatcher.h"
#include "support/CoreTestSupport.h"

using namespace eng;
using namespace coretest;

namespace {

// A layer that logs "<name>:<what>" for every input event and takes presses when told.
class KeyLayer : public Layer {
public:
    // The priority is set before input is enabled, and both before the layer is in a scene. The
    // layer keeps the bare log pointer, so the log must outlive it.
    static KeyLayer* create(std::string name, std::vector<std::string>* log, bool takes = true, int priority = 0) {
        auto* l = new KeyLayer();
        l->name_ = std::move(name);
        l->log_ = log;
        l->takes = takes;
        bool ok = l->init();
        if (ok) {
            l->setInputPriority(priority);
            l->setInputEnabled(true);
        }
        return finishCreate(l, ok);
    }
    // Logs first, then runs the hook, and reads takes last, so a hook can still change the answer
    // for the very event being served.
    bool onInputEvent(const InputEvent& e) override {
        std::string what;
        switch (e.type) {
            case InputEvent::Type::KeyPressed: what = "key"; break;
            case InputEvent::Type::KeyReleased: what = "release"; break;
            case InputEvent::Type::PadPressed: what = "pad"; break;
            case InputEvent::Type::PadReleased: what = "padrelease"; break;
            case InputEvent::Type::PadAdded: what = "added"; break;
            case InputEvent::Type::PadRemoved: what = "removed"; break;
            case InputEvent::Type::FocusLost: what = "focuslost"; break;
            case InputEvent::Type::FocusGained: what = "focusgained"; break;
        }
        log_->push_back(name_ + ":" + what);
        if (onEvent) onEvent(e);
        return takes;
    }
    bool takes = true;
    std::function<void(const InputEvent&)> onEvent;

private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
};

struct BackKeys : KeypadDelegate {
    int backs = 0, menus = 0;
    void keyBackClicked() override { ++backs; }
    void keyMenuClicked() override { ++menus; }
};

class InputDispatcherTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Director::getInstance()->getKeypadDispatcher()->addDelegate(&back_);
    }
    static bool send(const InputEvent& e) { return Director::getInstance()->getInputDispatcher()->dispatch(e); }
    std::vector<std::string> log_;
    BackKeys back_;
};

}  // namespace

// The newest layer (a dialog opened over the screen) hears a key first; lower priorities
// come before higher ones whatever their age.
TEST_F(InputDispatcherTest, ServesLowerPriorityFirstThenTheNewestAndStopsAtTheTaker) {
    // None of the three takes the key, so it travels the whole list: early at -1, then the two at
    // 0 from the newest, dialog before screen. With no taker the dispatch returns false.
    auto* screen = KeyLayer::create("screen", &log_, false);
    auto* dialog = KeyLayer::create("dialog", &log_, false);
    auto* early = KeyLayer::create("early", &log_, false, -1);
    scene_->addChild(screen);
    scene_->addChild(dialog);
    scene_->addChild(early);
    EXPECT_FALSE(send(InputEvent::keyPressed(KeyCode::Space)));
    EXPECT_EQ(log_, (std::vector<std::string>{"early:key", "dialog:key", "screen:key"}));

    log_.clear();
    // Now the event stops at dialog. early still hears it because it comes before the taker, and
    // screen hears nothing.
    dialog->takes = true;
    EXPECT_TRUE(send(InputEvent::padPressed(3, PadButton::A)));
    EXPECT_EQ(log_, (std::vector<std::string>{"early:pad", "dialog:pad"}));
}

TEST_F(InputDispatcherTest, ControllersAndFocusReachEveryHandlerAndThePadsAreCounted) {
    scene_->addChild(KeyLayer::create("a", &log_, true));
    scene_->addChild(KeyLayer::create("b", &log_, true));
    InputDispatcher* input = Director::getInstance()->getInputDispatcher();
    // Both layers answer true, yet each event is logged twice: controller and focus events do not
    // stop at a taker as key presses do.
    EXPECT_TRUE(send(InputEvent::padAdded(7)));
    EXPECT_TRUE(send(InputEvent::padAdded(9)));
    EXPECT_TRUE(send(InputEvent::focus(false)));
    EXPECT_EQ(log_,
              (std::vector<std::string>{"b:added", "a:added", "b:added", "a:added", "b:focuslost", "a:focuslost"}));
    EXPECT_EQ(input->getPads(), (std::vector<int>{7, 9}));
    send(InputEvent::padRemoved(7));
    EXPECT_EQ(input->getPads(), (std::vector<int>{9}));
    EXPECT_FALSE(input->isPadConnected(7));
}

// Escape is the back key only when no screen or dialog has a use for it.
TEST_F(InputDispatcherTest, AnEscapeNobodyTakesIsTheBackKeyOnce) {
    auto* layer = KeyLayer::create("layer", &log_, true);
    scene_->addChild(layer);
    send(InputEvent::keyPressed(KeyCode::Escape));
    EXPECT_EQ(back_.backs, 0) << "taken by the layer";

    layer->takes = false;
    // The counts one event must produce on its own; the counters go back to zero before each case.
    // Only a fresh press counts, so a repeat or a release of Escape gives 0 and 0.
    struct Case {
        InputEvent event;
        int backs, menus;
    } cases[] = {
        {InputEvent::keyPressed(KeyCode::Escape), 1, 0},
        {InputEvent::keyPressed(KeyCode::Back), 1, 0},
        {InputEvent::keyPressed(KeyCode::Menu), 0, 1},
        {InputEvent::keyPressed(KeyCode::Escape, true), 0, 0},  // a held key repeating
        {InputEvent::keyReleased(KeyCode::Escape), 0, 0},
        {InputEvent::padPressed(1, PadButton::B), 0, 0},
        {InputEvent::keyPressed(KeyCode::Enter), 0, 0},
    };
    for (const Case& c : cases) {
        back_.backs = back_.menus = 0;
        send(c.event);
        EXPECT_EQ(back_.backs, c.backs) << static_cast<int>(c.event.key);
        EXPECT_EQ(back_.menus, c.menus) << static_cast<int>(c.event.key);
    }
}

TEST_F(InputDispatcherTest, AHandlerThatLeavesWhileServedIsFreedAfterTheFrameAndTheRestStillServed) {
    auto* keep = KeyLayer::create("keep", &log_, false);
    auto* leaver = KeyLayer::create("leaver", &log_, true);
    scene_->addChild(keep);
    scene_->addChild(leaver);
    // Runs inside the dispatch. The layer leaves the scene and then still writes to its own
    // member, which holds only because it stays alive until the frame ends. Clearing takes turns
    // this event's answer to false, so keep is served too.
    leaver->onEvent = [leaver](const InputEvent&) {
        leaver->removeFromParentAndCleanup(true);
        leaver->takes = false;
    };
    send(InputEvent::keyPressed(KeyCode::Tab));
    EXPECT_EQ(log_, (std::vector<std::string>{"leaver:key", "keep:key"}));
    // A frame of zero length lets the removed layer go without moving time on; leaver must not be
    // used after it.
    step(0);
    log_.clear();
    send(InputEvent::keyPressed(KeyCode::Tab));
    EXPECT_EQ(log_, (std::vector<std::string>{"keep:key"}));
    EXPECT_EQ(Director::getInstance()->getInputDispatcher()->handlerCount(), 1u);
}

// Five presses, two heard: the second and the fourth. The first comes before the layer is in the
// scene, the third while its input is off and the fifth after its removal.
TEST_F(InputDispatcherTest, LayersListenOnlyWhileInTheSceneAndEnabled) {
    auto* layer = KeyLayer::create("layer", &log_, true);
    send(InputEvent::keyPressed(KeyCode::A));
    scene_->addChild(layer);
    send(InputEvent::keyPressed(KeyCode::A));
    layer->setInputEnabled(false);
    send(InputEvent::keyPressed(KeyCode::A));
    layer->setInputEnabled(true);
    send(InputEvent::keyPressed(KeyCode::A));
    layer->removeFromParentAndCleanup(true);
    send(InputEvent::keyPressed(KeyCode::A));
    EXPECT_EQ(log_, (std::vector<std::string>{"layer:key", "layer:key"}));
}
