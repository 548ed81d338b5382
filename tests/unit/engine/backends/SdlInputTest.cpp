// Keys and game controllers through SDL's events: the key names the game sees, text typing
// keeping its keys, and a controller plugged in, pressed and pulled out through SDL's
// game-controller API (a virtual controller stands in for a real one).
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/backends/sdl/SdlEventTranslator.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/TextInput.h"
#include "support/HeadlessTest.h"

using namespace eng;

namespace {

// Keeps a copy of each input event it is handed, in arrival order, so a test can check afterwards
// what got through the translator and the dispatcher.
struct Heard : Layer {
    static Heard* create() {
        auto* h = new Heard();
        bool ok = h->init();
        if (ok) h->setInputEnabled(true);
        return finishCreate(h, ok);
    }
    bool onInputEvent(const InputEvent& e) override {
        events.push_back(e);
        return true;
    }
    std::vector<InputEvent> events;
};

// Logs the two editing callbacks as words. Letters leave no entry here, so a key that shows up
// neither in this list nor in Heard was kept from both.
struct Typed : TextInputDelegate {
    std::vector<std::string> seen;
    void deleteBackward() override { seen.push_back("delete"); }
    void keyboardReturn() override { seen.push_back("return"); }
};

// Builds a keyboard event by hand. It never enters SDL's queue: the tests pass it straight to
// handle(), with the modifiers carried in the event itself, so no real key has to be down.
SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

class SdlInputTest : public HeadlessTest {
protected:
    // The base fixture comes first because the scene needs a running application. The listener is
    // added once the scene is on, and from then on it hears input.
    void SetUp() override {
        HeadlessTest::SetUp();
        scene_ = Scene::create();
        runScene(scene_);
        heard_ = Heard::create();
        scene_->addChild(heard_);
    }
    // TextInput is a singleton that outlives the fixture, while typed_ is a member of it, so the
    // pointer has to be taken back before the fixture goes. This also runs after tests that never
    // attached typed_ or already detached it. Pads are closed while the base fixture is still up.
    void TearDown() override {
        TextInput::getInstance().detach(&typed_);
        events_.closePads();
        HeadlessTest::TearDown();
    }
    // Hands the translator what SDL has queued.
    void pump() {
        SDL_Event e;
        // SDL notices changes to a virtual controller while pumping and queues events for them.
        // The loop below then empties the queue, so after pump() nothing is left over for the next
        // check.
        SDL_PumpEvents();
        while (SDL_PollEvent(&e)) events_.handle(e);
    }
    // Reduces the recorded events to their types, so one comparison checks both their order and
    // that nothing extra arrived.
    std::vector<InputEvent::Type> types() const {
        std::vector<InputEvent::Type> t;
        for (const InputEvent& e : heard_->events) t.push_back(e.type);
        return t;
    }

    SdlEventTranslator events_;
    Scene* scene_ = nullptr;
    Heard* heard_ = nullptr;
    Typed typed_;
};

}  // namespace

// Asks the static mapping directly, without sending events. Several SDL keys may share one code:
// Return and keypad Enter both give Enter, and the equals key gives Plus with no Shift involved.
// Caps Lock has no code and comes back as Unknown.
TEST_F(SdlInputTest, KeysAreNamedAsTheGameKnowsThem) {
    struct Case {
        SDL_Keycode sym;
        KeyCode key;
    } cases[] = {
        {SDLK_LEFT, KeyCode::Left},
        {SDLK_UP, KeyCode::Up},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_RETURN, KeyCode::Enter},
        {SDLK_KP_ENTER, KeyCode::Enter},
        {SDLK_TAB, KeyCode::Tab},
        {SDLK_b, KeyCode::B},
        {SDLK_z, KeyCode::Z},
        {SDLK_1, KeyCode::Num1},
        {SDLK_KP_4, KeyCode::Num4},
        {SDLK_KP_0, KeyCode::Num0},
        {SDLK_EQUALS, KeyCode::Plus},
        {SDLK_KP_PLUS, KeyCode::Plus},
        {SDLK_MINUS, KeyCode::Minus},
        {SDLK_KP_MINUS, KeyCode::Minus},
        {SDLK_F1, KeyCode::F1},
        {SDLK_F12, KeyCode::F12},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_AC_BACK, KeyCode::Back},
        {SDLK_CAPSLOCK, KeyCode::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(SdlEventTranslator::keyCodeFor(c.sym), c.key) << SDL_GetKeyName(c.sym);
}

TEST_F(SdlInputTest, KeyPressesRepeatsAndReleasesReachTheHandlers) {
    events_.handle(key(SDL_KEYDOWN, SDLK_TAB, false, KMOD_LSHIFT));
    events_.handle(key(SDL_KEYDOWN, SDLK_TAB, true));
    events_.handle(key(SDL_KEYUP, SDLK_TAB));
    events_.handle(key(SDL_KEYDOWN, SDLK_CAPSLOCK));
    // Four events went in and three came out: Caps Lock maps to Unknown and is not passed on. This
    // is an ASSERT because the lines below index into the list.
    ASSERT_EQ(heard_->events.size(), 3u);
    EXPECT_EQ(heard_->events[0].key, KeyCode::Tab);
    EXPECT_TRUE(heard_->events[0].shift);
    EXPECT_FALSE(heard_->events[0].repeat);
    EXPECT_TRUE(heard_->events[1].repeat);
    EXPECT_EQ(heard_->events[2].type, InputEvent::Type::KeyReleased);
}

// While a name is typed, its letters are text, not the game's keys; Escape still goes to
// the dialog around the edit box.
TEST_F(SdlInputTest, WhileTextIsTypedOnlyEscapeIsAKey) {
    // There is no detach in this test; TearDown does it.
    TextInput::getInstance().attach(&typed_);
    for (SDL_Keycode sym : {SDLK_b, SDLK_BACKSPACE, SDLK_RETURN, SDLK_SPACE, SDLK_ESCAPE})
        events_.handle(key(SDL_KEYDOWN, sym));
    // Backspace and Return become calls on the delegate. B and Space appear in neither list, as
    // their key presses are held back and no text event is sent here.
    EXPECT_EQ(typed_.seen, (std::vector<std::string>{"delete", "return"}));
    ASSERT_EQ(heard_->events.size(), 1u);
    EXPECT_EQ(heard_->events[0].key, KeyCode::Escape);
}

// Ctrl+Q quits from anywhere, a name being typed included; Q alone, with Alt as well, or
// held down, quits nothing more than once.
TEST_F(SdlInputTest, CtrlQIsTheQuitKeyEvenWhileTextIsTyped) {
    int quits = 0;
    events_.onQuitKey = [&] { ++quits; };
    struct Case {
        Uint32 type;
        SDL_Keycode sym;
        bool repeat;
        Uint16 mod;
        // The running total after this case, not the number of quits it causes. Going down the
        // table it reads 0, 0, 1, 1, 1: just the first Ctrl+Q press adds one, and its repeat and
        // release add nothing.
        int quits;
    } cases[] = {
        {SDL_KEYDOWN, SDLK_q, false, 0, 0},          {SDL_KEYDOWN, SDLK_q, false, KMOD_LCTRL | KMOD_LALT, 0},
        {SDL_KEYDOWN, SDLK_q, false, KMOD_RCTRL, 1}, {SDL_KEYDOWN, SDLK_q, true, KMOD_RCTRL, 1},
        {SDL_KEYUP, SDLK_q, false, KMOD_RCTRL, 1},
    };
    TextInput::getInstance().attach(&typed_);
    for (const Case& c : cases) {
        events_.handle(key(c.type, c.sym, c.repeat, c.mod));
        EXPECT_EQ(quits, c.quits) << c.mod << (c.repeat ? " repeat" : "");
    }
    TextInput::getInstance().detach(&typed_);
    // The same shortcut with no text being typed, and with the left Ctrl where the table used the
    // right one, brings the total from 1 to 2.
    events_.handle(key(SDL_KEYDOWN, SDLK_q, false, KMOD_LCTRL));
    EXPECT_EQ(quits, 2);
    // Q alone and Ctrl+Alt+Q do not show here either, because they were pressed while text input
    // was attached and held letters back.
    EXPECT_TRUE(heard_->events.empty()) << "the quit key is no key of the game's";
}

TEST_F(SdlInputTest, FocusComesAndGoesToEveryHandler) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    events_.handle(e);
    // The same event is sent again with just its window sub-type changed.
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    events_.handle(e);
    EXPECT_EQ(types(), (std::vector<InputEvent::Type>{InputEvent::Type::FocusLost, InputEvent::Type::FocusGained}));
}

// Plugged in while the game runs, pressed, its stick pushed, pulled out: the game hears each.
TEST_F(SdlInputTest, AControllerPluggedInDuringTheRunIsOpenedHeardAndLetGo) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    // Whatever starting the subsystem queued is delivered and forgotten here, so the lists below
    // hold just what the virtual pad causes.
    pump();
    heard_->events.clear();

    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // With as many axes and buttons as SDL's controller enums have, the enum values used further
    // down are valid indices on the virtual joystick.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    // This is a device index, which the detach call below needs. It is not the instance id by
    // which the events and the dispatcher know the pad.
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    pump();
    ASSERT_EQ(events_.openPadCount(), 1u);
    ASSERT_EQ(types(), (std::vector<InputEvent::Type>{InputEvent::Type::PadAdded}));
    const int pad = heard_->events[0].pad;
    EXPECT_TRUE(Director::getInstance()->getInputDispatcher()->isPadConnected(pad));

    // SDL finds a joystick by instance id only while it is open, so a non-null result also shows
    // that the translator opened the pad.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(pad);
    ASSERT_NE(stick, nullptr);
    heard_->events.clear();
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    // Setting a virtual button just stores its state until SDL next updates. Without a pump
    // between press and release the second state would overwrite the first and neither would be
    // heard.
    pump();
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
    pump();
    // The stick pushed right past the press point, held near it, then let back to the middle.
    for (Sint16 x : {20000, 12000, 20000, 2000}) {
        // Going to 20000 presses DPadRight. Falling to 12000 must not release it, so the return to
        // 20000 brings no second press, and 2000 releases it: four positions, two events.
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, x);
        pump();
    }
    std::vector<std::pair<InputEvent::Type, PadButton>> got;
    for (const InputEvent& e : heard_->events) {
        EXPECT_EQ(e.pad, pad);
        got.emplace_back(e.type, e.button);
    }
    using T = InputEvent::Type;
    EXPECT_EQ(got, (std::vector<std::pair<T, PadButton>>{{T::PadPressed, PadButton::A},
                                                         {T::PadReleased, PadButton::A},
                                                         {T::PadPressed, PadButton::DPadRight},
                                                         {T::PadReleased, PadButton::DPadRight}}));

    heard_->events.clear();
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    pump();
    EXPECT_EQ(types(), (std::vector<InputEvent::Type>{InputEvent::Type::PadRemoved}));
    EXPECT_EQ(events_.openPadCount(), 0u);
    EXPECT_FALSE(Director::getInstance()->getInputDispatcher()->isPadConnected(pad));
    // Balances SDL_InitSubSystem above, as SDL counts the starts of each subsystem.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// A headless run (and a test) plays a controller by hand with the same events.
TEST_F(SdlInputTest, AHeadlessRunPlugsPressesAndPullsOutControllersByHand) {
    HeadlessApplication& a = app();
    EXPECT_FALSE(a.pressPadButton(5, PadButton::A)) << "no such controller yet";
    a.plugPad(5);
    // Plugging in the same id twice is announced once: the list at the end has a single PadAdded.
    a.plugPad(5);
    // One call is a full press and release, so it adds two events; pressKey does the same.
    EXPECT_TRUE(a.pressPadButton(5, PadButton::Start));
    EXPECT_TRUE(a.pressKey(KeyCode::P));
    a.setFocus(false);
    a.unplugPad(5);
    EXPECT_FALSE(a.padButtonDown(5, PadButton::A));
    using T = InputEvent::Type;
    EXPECT_EQ(types(), (std::vector<T>{T::PadAdded, T::PadPressed, T::PadReleased, T::KeyPressed, T::KeyReleased,
                                       T::FocusLost, T::PadRemoved}));
}
