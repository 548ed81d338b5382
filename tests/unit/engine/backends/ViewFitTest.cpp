/*
 * Feeds hand-made SDL events to an SdlEventTranslator and checks what the engine makes of them:
 * touches and wheel turns in design coordinates, or calls to the translator's callbacks. Positions
 * pass through the window size given to setWindowSize and the Director's view, then reach a
 * Recorder through the touch dispatcher. The Recorder lives on the test's stack, so it must be
 * removed from the dispatcher before it goes out of scope. The last two tests use no Recorder and
 * count callbacks for render resets, gestures and trips to the background.
 */
#include <SDL.h>

#include "engine/backends/sdl/SdlEventTranslator.h"
#include "engine/core/Director.h"
#include "engine/input/InputFeed.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"
#include "support/HeadlessTest.h"

using namespace eng;

namespace {
// Copies the id and location out of each touch during the callback, so the checks do not depend on
// the Touch object or on where it moves later.
struct Recorder : TouchDelegate {
    std::vector<std::pair<int, Vec2>> began, ended;
    std::vector<std::pair<Vec2, Vec2>> wheels;  // location, notches
    bool onMouseWheel(Vec2 location, Vec2 notches) override {
        wheels.emplace_back(location, notches);
        return true;
    }
    bool onTouchBegan(Touch* t) override {
        began.emplace_back(t->getID(), t->getLocation());
        return true;
    }
    void onTouchEnded(Touch* t) override { ended.emplace_back(t->getID(), t->getLocation()); }
};

// Builds a left-button event from a real mouse (which is 0, not SDL_TOUCH_MOUSEID). Coordinates
// are SDL's: y grows downwards from the window's top.
SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = x;
    e.button.y = y;
    return e;
}
}  // namespace

class ViewFitTest : public HeadlessTest {};

// The numbers fit a 568 x 320 design area scaled by the larger of the two ratios, so it covers the
// window and the overflow is cut evenly. For 2048 x 1536 the ratios are 3.606 and 4.8; dividing by
// 4.8 leaves 426.667 x 320 visible, and the origin is (568 - 426.667) / 2 = 70.667 in from the
// left.
TEST_F(ViewFitTest, NoBorderFitGivesVisibleAreaAndMapsWindowCorners) {
    struct Case {
        int w, h;
        Size visible;
        Vec2 origin;
    } cases[] = {
        {1136, 640, {568, 320}, {0, 0}},
        {1920, 1080, {568, 319.5f}, {0, 0.25f}},
        {2048, 1536, {426.667f, 320}, {70.667f, 0}},
        {1000, 1000, {320, 320}, {124, 0}},
    };
    Director* d = Director::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        d->setFrameSize(static_cast<float>(c.w), static_cast<float>(c.h));
        Size v = d->getVisibleSize();
        Vec2 o = d->getVisibleOrigin();
        EXPECT_NEAR(v.width, c.visible.width, 0.01);
        EXPECT_NEAR(v.height, c.visible.height, 0.01);
        EXPECT_NEAR(o.x, c.origin.x, 0.01);
        EXPECT_NEAR(o.y, c.origin.y, 0.01);

        // The mouse at the window's top-left and bottom-right corners lands on the visible
        // area's top-left and bottom-right, as the player sees them.
        Recorder rec;
        d->getTouchDispatcher()->addTargetedDelegate(&rec, 0, true);
        SdlEventTranslator events;
        events.setWindowSize(c.w, c.h, c.w, c.h);
        // Engine y grows upwards, so the window's (0, 0) is the top of the visible area. At 1000 x
        // 1000 the press lands at (124, 320) and the release at (444, 0).
        events.handle(mouse(SDL_MOUSEBUTTONDOWN, 0, 0));
        events.handle(mouse(SDL_MOUSEBUTTONUP, c.w, c.h));
        // Comes before the ASSERTs, which return at once on failure and would leave the dispatcher
        // pointing at a destroyed Recorder.
        d->getTouchDispatcher()->removeDelegate(&rec);
        ASSERT_EQ(rec.began.size(), 1u);
        ASSERT_EQ(rec.ended.size(), 1u);
        EXPECT_EQ(rec.began[0].first, 0);
        EXPECT_TRUE(rec.began[0].second.fuzzyEquals({c.origin.x, c.origin.y + c.visible.height}, 0.01f));
        EXPECT_TRUE(rec.ended[0].second.fuzzyEquals({c.origin.x + c.visible.width, c.origin.y}, 0.01f));
    }
}

TEST_F(ViewFitTest, FingersBecomeTouchesApartFromTheMouse) {
    Recorder rec;
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(&rec, 0, false);
    SdlEventTranslator events;
    events.setWindowSize(1136, 640, 1136, 640);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 0;
    // SDL gives finger positions as fractions of the window, from the top-left: 0.5 * 568 = 284
    // across and (1 - 0.25) * 320 = 240 up.
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    events.handle(f);
    events.handle(mouse(SDL_MOUSEBUTTONDOWN, 0, 640));
    f.type = SDL_FINGERUP;
    events.handle(f);
    // A mouse event that SDL made up from a finger is not a second touch.
    SDL_Event synthetic = mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    events.handle(synthetic);
    Director::getInstance()->getTouchDispatcher()->removeDelegate(&rec);
    ASSERT_EQ(rec.began.size(), 2u);
    // Finger 0 arrives as touch 1, since touch 0 belongs to the mouse. The two can be down
    // together without being taken for each other.
    EXPECT_EQ(rec.began[0].first, 1);
    EXPECT_TRUE(rec.began[0].second.fuzzyEquals({284, 240}, 0.01f));
    EXPECT_EQ(rec.began[1].first, 0);
    EXPECT_TRUE(rec.began[1].second.fuzzyEquals({0, 0}, 0.01f));
    // The mouse button was not released, so the finger's touch is the one that ended.
    ASSERT_EQ(rec.ended.size(), 1u);
    EXPECT_EQ(rec.ended[0].first, 1);
}

TEST_F(ViewFitTest, WheelGoesToThePointUnderThePointerWithTheUsersDirection) {
    Recorder rec;
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(&rec, 0, true);
    SdlEventTranslator events;
    events.setWindowSize(568, 320, 1136, 640);  // a high-density window: half as many event units
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    // A quarter of the way across and down the 568 x 320 event units, which gives (142, 240) in
    // the design area. Measured against the 1136 x 640 pixels it would come out at half that
    // distance.
    w.wheel.mouseX = 142;
    w.wheel.mouseY = 80;
    w.wheel.preciseY = -1;
    events.handle(w);
    w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling: SDL reports it reversed
    w.wheel.preciseX = 0.5f;
    w.wheel.preciseY = 2;
    events.handle(w);
    // The event is otherwise unchanged, so its source alone makes the translator drop it.
    w.wheel.which = SDL_TOUCH_MOUSEID;
    events.handle(w);
    Director::getInstance()->getTouchDispatcher()->removeDelegate(&rec);
    ASSERT_EQ(rec.wheels.size(), 2u) << "a wheel SDL made up from a touch is not a wheel";
    EXPECT_TRUE(rec.wheels[0].first.fuzzyEquals({142, 240}, 0.01f));
    EXPECT_TRUE(rec.wheels[0].second.fuzzyEquals({0, -1}, 0.001f));
    EXPECT_TRUE(rec.wheels[1].second.fuzzyEquals({-0.5f, -2}, 0.001f));
    // Turning the wheel does not start a touch.
    EXPECT_TRUE(rec.began.empty());
}

TEST_F(ViewFitTest, OnlyALostDeviceCountsAsARenderReset) {
    SdlEventTranslator events;
    int resets = 0;
    events.onRenderReset = [&] { ++resets; };
    SDL_Event e{};
    // SDL sends this when just the contents of render targets are lost; after a device reset the
    // textures themselves have to be made again.
    e.type = SDL_RENDER_TARGETS_RESET;
    events.handle(e);
    EXPECT_EQ(resets, 0) << "a targets reset keeps the textures";
    e.type = SDL_RENDER_DEVICE_RESET;
    events.handle(e);
    EXPECT_EQ(resets, 1);
}

TEST_F(ViewFitTest, PressesCountAsGesturesAndAHiddenPageGoesToTheBackground) {
    SdlEventTranslator events;
    int gestures = 0, background = 0, foreground = 0;
    events.onGesture = [&] { ++gestures; };
    // Going to and from the background goes through the input feed, to be recorded.
    InputFeed::getInstance().onBackground = [&] { ++background; };
    InputFeed::getInstance().onForeground = [&] { ++foreground; };
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_a;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    struct Case {
        SDL_Event event;
        // The running total after this event. Press, release, motion, finger and key give 1, 1, 1,
        // 2, 3: going down counts, moving and letting go do not.
        int gestures;
    } cases[] = {{mouse(SDL_MOUSEBUTTONDOWN, 10, 10), 1},
                 {mouse(SDL_MOUSEBUTTONUP, 10, 10), 1},
                 {motion, 1},
                 {finger, 2},
                 {key, 3}};
    for (const Case& c : cases) {
        events.handle(c.event);
        EXPECT_EQ(gestures, c.gestures) << "event type " << c.event.type;
    }

    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    // Two events that hide the page are followed by two that show it. Each callback runs on the
    // change of state, so the second event of a pair adds nothing.
    for (Uint8 ev :
         {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_RESTORED}) {
        window.window.event = ev;
        events.handle(window);
    }
    EXPECT_EQ(background, 1) << "hidden and minimised are one trip to the background";
    EXPECT_EQ(foreground, 1);
}
