/*
 * Tests the feed that platform input passes through on its way to the game, and the text format of
 * its recordings. The fixture registers one object for touches, keypad and text, and runs a frame
 * as the feed's beforeFrame followed by the Director's step. A recorder hears each event with the
 * number of the frame it precedes, and handing those pairs to setReplay must bring the same events
 * before the same frames while live input is ignored. The recording tests need no running engine:
 * they write lines, parse them back and check what is refused and why.
 */
#include "engine/input/InputFeed.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "BuildPaths.h"
#include "engine/core/Director.h"
#include "engine/input/InputDelegate.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputRecording.h"
#include "engine/input/KeypadDelegate.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TextInput.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"
#include "support/HeadlessTest.h"

using eng::FeedEvent;
using eng::InputFeed;
using T = eng::FeedEvent::Type;

namespace {

// What reaches the game, with the frame it reached it in.
struct Game : eng::TouchDelegate, eng::KeypadDelegate, eng::TextInputDelegate {
    std::vector<std::string> log;
    // The frame number and one space lead each log line; the replay test reads the number back
    // from there to shift it.
    std::string at() const { return std::to_string(eng::Director::getInstance()->getTotalFrames()) + " "; }
    // Claims the touch, so that its end is delivered here as well.
    bool onTouchBegan(eng::Touch* t) override {
        log.push_back(at() + "began " + std::to_string(t->getID()));
        return true;
    }
    void onTouchEnded(eng::Touch* t) override { log.push_back(at() + "ended " + std::to_string(t->getID())); }
    void keyBackClicked() override { log.push_back(at() + "back"); }
    void insertText(const std::string& s) override { log.push_back(at() + "text " + s); }
};

class InputFeedTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        eng::Director* d = eng::Director::getInstance();
        d->getTouchDispatcher()->addTargetedDelegate(&game_, 0, true);
        d->getKeypadDispatcher()->addDelegate(&game_);
        eng::TextInput::getInstance().attach(&game_);
    }
    // The dispatchers and the text input were given pointers to game_, so they let go of it while
    // the engine is still up and before the fixture is destroyed.
    void TearDown() override {
        eng::TextInput::getInstance().detach(&game_);
        eng::Director::getInstance()->getKeypadDispatcher()->removeDelegate(&game_);
        eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(&game_);
        HeadlessTest::TearDown();
    }
    // One frame as the backends run it.
    void frame() {
        // The counter is read before step raises it, so the feed is given the number of the frame
        // about to run. Events delivered from beforeFrame are therefore logged with that same
        // number.
        InputFeed::getInstance().beforeFrame(eng::Director::getInstance()->getTotalFrames());
        eng::Director::getInstance()->step(1.0f / 60);
    }
    Game game_;
};

TEST_F(InputFeedTest, ARecordingReplaysToTheSameFramesWhileLiveInputIsShutOut) {
    InputFeed& feed = InputFeed::getInstance();
    std::vector<std::pair<uint64_t, FeedEvent>> recorded;
    feed.setRecorder([&](uint64_t f, const FeedEvent& e) { recorded.emplace_back(f, e); });
    const uint64_t start = eng::Director::getInstance()->getTotalFrames();
    frame();
    // One frame has run, so the counter stands at start + 1 and both touch events carry that
    // number. Two frames later the text and the back key carry start + 3.
    feed.touchBegan(3, {10, 20});
    feed.touchEnded(3, {10, 20});
    frame();
    frame();
    feed.insertText("Ada");
    feed.back();
    frame();
    const std::vector<std::string> live = game_.log;
    ASSERT_EQ(live.size(), 4u);
    ASSERT_EQ(recorded.size(), 4u);
    EXPECT_EQ(recorded[0].first, start + 1) << "a live event belongs to the frame it came before";
    EXPECT_EQ(recorded[2].first, start + 3);

    // Played again from a frame counter at zero, each event lands before the same frame.
    eng::Director::getInstance()->reset();
    // Touches and keypad are registered again with the Director after its reset. Text input has a
    // singleton of its own, and the attachment made in SetUp is relied on here.
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(&game_, 0, true);
    eng::Director::getInstance()->getKeypadDispatcher()->addDelegate(&game_);
    const uint64_t again = eng::Director::getInstance()->getTotalFrames();
    // Moves each event from the old count to the new one. With start at 10 and again at 0, frame
    // 11 becomes 1. No recorded frame is below start, so the unsigned subtraction cannot wrap.
    for (auto& [f, e] : recorded) f = f - start + again;
    std::vector<std::string> expected;
    for (const std::string& line : live) {
        // stoull stops at the space, and substr keeps the rest from that space on. With start at
        // 10 and again at 0, "13 text Ada" becomes "3 text Ada".
        uint64_t f = std::stoull(line);
        expected.push_back(std::to_string(f - start + again) + line.substr(line.find(' ')));
    }
    game_.log.clear();
    // An empty function takes the recorder off, so the replay cannot add to the list it is played
    // from.
    feed.setRecorder({});
    feed.setReplay(recorded);
    // Four frames cover the offsets 0 to 3, and the events are due at 1 and 3. Touch 7 and the
    // extra back key would show up as additional log lines if they got through.
    frame();
    feed.touchBegan(7, {1, 1});  // the player's own hand on a replay goes nowhere
    feed.back();
    frame();
    frame();
    frame();
    EXPECT_EQ(game_.log, expected);
    EXPECT_EQ(feed.replayEventsLeft(), 0u);
}

TEST_F(InputFeedTest, AHandActsBetweenFramesAndIsRecordedButSitsOutAReplay) {
    InputFeed& feed = InputFeed::getInstance();
    std::vector<uint64_t> frames;
    feed.setRecorder([&](uint64_t f, const FeedEvent&) { frames.push_back(f); });
    int acted = 0;
    // The hand is called from beforeFrame and acts through the feed's ordinary touch methods. That
    // is why the recorder hears it, and why both events carry the number of the frame about to
    // run.
    feed.setHand([&](uint64_t) {
        ++acted;
        feed.touchBegan(0, {5, 5});
        feed.touchEnded(0, {5, 5});
    });
    const uint64_t next = eng::Director::getInstance()->getTotalFrames();
    frame();
    EXPECT_EQ(game_.log,
              (std::vector<std::string>{std::to_string(next) + " began 0", std::to_string(next) + " ended 0"}));
    EXPECT_EQ(frames, (std::vector<uint64_t>{next, next}));
    // Even a replay with no events counts as one: the hand is not called again and acted stays at
    // 1.
    feed.setReplay({});
    frame();
    EXPECT_EQ(acted, 1) << "a replay is the only source of input";
}

TEST_F(InputFeedTest, WindowChangesGoToTheBackendsHandlers) {
    InputFeed& feed = InputFeed::getInstance();
    std::vector<std::string> calls;
    feed.onBackground = [&] { calls.push_back("background"); };
    feed.onForeground = [&] { calls.push_back("foreground"); };
    // The casts keep the text at 800x450; to_string on a float would add six decimals.
    feed.onFrameSize = [&](float w, float h) {
        calls.push_back("size " + std::to_string(int(w)) + "x" + std::to_string(int(h)));
    };
    std::vector<FeedEvent> heard;
    feed.setRecorder([&](uint64_t, const FeedEvent& e) { heard.push_back(e); });
    // All three changes are recorded, but only the first two reach a handler while input is live,
    // hence two calls and three events heard.
    feed.background();
    feed.foreground();
    feed.frameSizeChanged(800, 450);
    EXPECT_EQ(calls, (std::vector<std::string>{"background", "foreground"})) << "the backend has set the size itself";
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[2].type, T::FrameSize);
    // Only the size event is played back, and now onFrameSize is called with the recorded width
    // and height.
    feed.setReplay({{0, heard[2]}});
    frame();
    EXPECT_EQ(calls.back(), "size 800x450") << "a replay gives the size back";
}

// Keys and controllers go through the same door: heard by the game's handlers, recorded,
// and replayed before the same frames; an Escape nobody takes is the back key, recorded
// once, as the key.
TEST_F(InputFeedTest, KeysAndControllersAreRecordedAndReplayedLikeTouches) {
    struct Keys : eng::InputDelegate {
        std::vector<std::string> log;
        bool onInputEvent(const eng::InputEvent& e) override {
            const std::string at = std::to_string(eng::Director::getInstance()->getTotalFrames()) + " ";
            using I = eng::InputEvent::Type;
            if (e.type == I::KeyPressed) log.push_back(at + "key " + eng::keyName(e.key) + (e.shift ? " shift" : ""));
            if (e.type == I::PadPressed)
                log.push_back(at + "pad " + std::to_string(e.pad) + " " + eng::padButtonName(e.button));
            if (e.type == I::PadAdded) log.push_back(at + "added " + std::to_string(e.pad));
            if (e.type == I::FocusLost) log.push_back(at + "focus lost");
            // Takes each key press but Escape, and nothing else. Tab therefore makes the feed
            // answer true, while Escape is left over to become the back key.
            return e.type == I::KeyPressed && e.key != eng::KeyCode::Escape;
        }
    } keys;
    eng::Director::getInstance()->getInputDispatcher()->addDelegate(&keys);
    InputFeed& feed = InputFeed::getInstance();
    std::vector<std::pair<uint64_t, FeedEvent>> recorded;
    feed.setRecorder([&](uint64_t f, const FeedEvent& e) { recorded.emplace_back(f, e); });
    const uint64_t start = eng::Director::getInstance()->getTotalFrames();
    // The flags after the key are repeat and shift, so the log line ends in " shift".
    EXPECT_TRUE(feed.input(eng::InputEvent::keyPressed(eng::KeyCode::Tab, false, true)));
    feed.input(eng::InputEvent::padAdded(4));
    frame();
    feed.input(eng::InputEvent::padPressed(4, eng::PadButton::Start));
    // The answer is false although game_ hears a back key: the result speaks of the input
    // handlers, not of the keypad delegates behind them.
    EXPECT_FALSE(feed.input(eng::InputEvent::keyPressed(eng::KeyCode::Escape)));
    feed.input(eng::InputEvent::focus(false));
    frame();
    const std::vector<std::string> live = keys.log;
    const std::vector<std::string> backs = game_.log;
    EXPECT_EQ(backs, (std::vector<std::string>{std::to_string(start + 1) + " back"}));
    // The five are Tab, the added pad, its Start button, Escape and the lost focus.
    ASSERT_EQ(recorded.size(), 5u) << "the back key is not recorded beside its Escape";

    eng::Director::getInstance()->reset();
    eng::Director::getInstance()->getInputDispatcher()->addDelegate(&keys);
    eng::Director::getInstance()->getKeypadDispatcher()->addDelegate(&game_);
    keys.log.clear();
    game_.log.clear();
    feed.setRecorder({});
    // The frames are not shifted here as in the first replay test, so the comparison counts on
    // start being the value the counter has after a reset.
    feed.setReplay(recorded);
    frame();
    frame();
    EXPECT_EQ(keys.log, live);
    EXPECT_EQ(game_.log, backs);
    // The replayed event went through the dispatcher itself, so its list of pads is rebuilt too,
    // not just the handlers' logs.
    EXPECT_TRUE(eng::Director::getInstance()->getInputDispatcher()->isPadConnected(4));
}

TEST(InputRecordingTest, EveryEventComesBackFromItsLineExactly) {
    std::vector<FeedEvent> events;
    // Walks the enum by number, from 0 up to PadRemoved. A type declared after PadRemoved would
    // not be covered until this bound moves.
    for (int t = 0; t <= static_cast<int>(T::PadRemoved); ++t) {
        FeedEvent e;
        e.type = static_cast<T>(t);
        const char* name = InputFeed::typeName(e.type);
        ASSERT_STRNE(name, "?") << "event " << t << " has a stored name";
        // Depends on the touch types being declared first in the enum, with TouchCancelled the
        // last of them.
        if (e.type <= T::TouchCancelled) {
            e.id = 2;
            // Neither number has an exact binary form, and the events are compared with ==, so the
            // written digits must be enough to restore the same floats.
            e.point = {283.37f, -0.1f};
        } else if (e.type == T::Wheel) {
            e.point = {1e-3f, 319.99f};
            e.delta = {0.25f, -1};
        } else if (e.type == T::FrameSize) {
            e.point = {2560, 1440};
        } else if (e.type == T::TextInsert || e.type == T::TextComposition) {
            // Quotes, a line break and bytes outside ASCII. A recording holds one event per line,
            // so a break written unescaped would cut this event in two.
            e.text = "Zoë \"quoted\"\n\xe4\xb8\xad";
        } else if (e.type == T::KeyDown || e.type == T::KeyUp) {
            e.text = "Num3";
            // For keys the id holds the flags, ored together, and the text names the key. For pad
            // buttons the id is the pad and the text names the button.
            e.id = FeedEvent::kRepeat | FeedEvent::kShift;
        } else if (e.type == T::PadDown || e.type == T::PadUp) {
            e.text = "RightShoulder";
            e.id = 7;
        } else if (e.type == T::PadAdded || e.type == T::PadRemoved) {
            e.id = 7;
        }
        events.push_back(e);
    }
    eng::InputRecording r;
    r.program = "test";
    // The largest 64-bit value: a trip through a double would round it and the comparison below
    // would fail.
    r.seed = 18446744073709551615ull;
    r.wallClock = 1718186400;
    r.utcOffset = -12600;
    r.frameWidth = 1137.5f;
    r.frameHeight = 640;
    r.startJson = R"({"any":[1,2,"x"]})";
    std::string text = r.headerLine() + "\n";
    // Frames run 0, 3, 6 and so on, in rising order because the parser refuses frames that go
    // backwards.
    for (size_t i = 0; i < events.size(); ++i) text += eng::InputRecording::eventLine(i * 3, events[i]) + "\n";
    // Set only now because the end frame and the digests belong to the end line, not to the
    // header. The end must not come before the last event, or parsing fails.
    r.endFrame = 90;
    r.digests = {{"a.dat", "0123456789abcdef"}};
    text += r.endLine() + "\n";

    eng::InputRecording back;
    std::string error;
    ASSERT_TRUE(eng::InputRecording::parse(text, back, error)) << error;
    EXPECT_EQ(back.program, "test");
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.wallClock, r.wallClock);
    EXPECT_EQ(back.utcOffset, r.utcOffset);
    EXPECT_EQ(back.frameWidth, r.frameWidth);
    EXPECT_EQ(back.startJson, r.startJson);
    EXPECT_EQ(back.endFrame, r.endFrame);
    EXPECT_EQ(back.digests, r.digests);
    ASSERT_EQ(back.events.size(), events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(back.events[i].first, i * 3);
        EXPECT_TRUE(back.events[i].second == events[i]) << InputFeed::typeName(events[i].type);
    }
}

TEST(InputRecordingTest, RefusesWhatIsNoRecordingWithTheLineAtFault) {
    eng::InputRecording r;
    r.program = "test";
    r.frameWidth = 1136;
    r.frameHeight = 640;
    const std::string head = r.headerLine() + "\n";
    struct Case {
        std::string text;
        const char* says;
    } cases[] = {
        {"", "empty"},
        {"{\"save\": 1}\n", "line 1: not an input recording"},
        {"\x89PNG\r\n", "line 1: "},
        {head + "[3, \"jump\"]\n", "line 2: unknown event \"jump\""},
        {head + "[3, \"touch-began\", 0, 1]\n", "line 2: a \"touch-began\" event takes 5 values"},
        {head + "[3, \"back\", 9]\n", "line 2: a \"back\" event takes 2 values"},
        {head + "[5, \"back\"]\n[4, \"back\"]\n", "line 3: the frames go backwards"},
        {head + "[5, \"back\"]\n{\"end\": 4}\n", "line 3: the end comes before the last event"},
        {head + "{\"end\": 9}\n[9, \"back\"]\n", "line 3: something follows the end"},
        {head + "[\"x\", \"back\"]\n[5, \"back\"]\n", "line 2: not [frame, type, ...]"},
        {head + "[3, \"touch-began\", 0, 1e300, 1]\n[4, \"back\"]\n", "line 2: a \"touch-began\" event takes 5 values"},
        {"{\"recording\":\"input-events\",\"version\":1,\"seed\":1,\"wallClock\":0,\"utcOffset\":0,"
         "\"frameWidth\":1e300,\"frameHeight\":640,\"frameSeconds\":0.016}\n",
         "line 1: the frame size or the frame length cannot be"},
        {head + "[3, \"key-down\", \"Hyper\", 0]\n", "line 2: no key is named \"Hyper\""},
        {head + "[3, \"pad-up\", 0, \"Z\"]\n", "line 2: no button is named \"Z\""},
        {head + "[3, \"key-down\", \"B\"]\n", "line 2: a \"key-down\" event takes 4 values"},
    };
    for (const Case& c : cases) {
        eng::InputRecording out;
        std::string error;
        EXPECT_FALSE(eng::InputRecording::parse(c.text, out, error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // A run that crashed mid-line still plays what it wrote whole.
    eng::InputRecording out;
    std::string error;
    // The last line is cut off inside a name and has no line break. It is dropped without an
    // error, the whole event before it stays, and with no end line endFrame remains empty.
    ASSERT_TRUE(eng::InputRecording::parse(head + "[5, \"back\"]\n[6, \"touch-be", out, error)) << error;
    EXPECT_EQ(out.events.size(), 1u);
    EXPECT_FALSE(out.endFrame.has_value());
}

// Every input the fuzzers kept (the crashes among them) reads safely and, when it reads,
// writes back to the same run. A start's numbers may come back rounded: rapidjson's own
// reading of long numbers is not exact, and its exact one has undefined behaviour.
TEST(InputRecordingTest, TheFuzzersRecordingsReadBackSafely) {
    const std::filesystem::path corpus = std::filesystem::path(PELORA_SOURCE_DIR) / "fuzz/corpus/replay_fuzz";
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        eng::InputRecording once;
        std::string error;
        // A refusal is a good result here: such an input only has to be turned down without a
        // crash.
        if (!eng::InputRecording::parse(text, once, error)) continue;
        std::string written = once.headerLine() + "\n";
        for (const auto& [frame, event] : once.events) written += eng::InputRecording::eventLine(frame, event) + "\n";
        // A run that was cut short has no end, and writing one would make the second reading
        // differ from the first.
        if (once.endFrame) written += once.endLine() + "\n";
        eng::InputRecording twice;
        // Whatever the parser accepted must be accepted again once written, so the writer may not
        // produce a line outside the parser's own rules.
        ASSERT_TRUE(eng::InputRecording::parse(written, twice, error)) << error;
        EXPECT_EQ(twice.events.size(), once.events.size());
        EXPECT_EQ(twice.endFrame, once.endFrame);
    }
    // Without this the test would pass on an empty folder, having checked nothing.
    EXPECT_GE(files, 5u);
}

// A nested value of a million levels crashed the replay; an end at frame 10^15 never came.
TEST(InputRecordingTest, HostileRecordingsAreRefusedBeforeTheyCanCrashOrRunForever) {
    eng::InputRecording r;
    r.program = "test";
    r.frameWidth = 1136;
    r.frameHeight = 640;
    const std::string head = r.headerLine() + "\n";
    const std::string deep(1000000, '[');
    std::string deepStart = head;
    // The 12 is the length of "start":null with its quotes, which the header holds because
    // startJson was not set. If the header's spelling changes, find returns npos and replace
    // throws. The 11 used for "version":1 below works the same way.
    deepStart.replace(deepStart.find("\"start\":null"), 12, "\"start\":" + deep);
    // Both limits are counted in frames, so they depend on the frame length; at a sixtieth of a
    // second an hour would be about 216000 frames. An end may lie up to an hour past the last
    // event, or past frame 0 when there is none. An event may lie up to a day into the run.
    const uint64_t hour = static_cast<uint64_t>(3600 / r.frameSeconds);
    const uint64_t day = static_cast<uint64_t>(24 * 3600 / r.frameSeconds);
    struct Case {
        std::string text;
        std::string says;
    } cases[] = {
        {head + deep + "\n", "line 2: nested deeper than 64 levels"},
        {head + "[3, \"text\", " + deep + "]\n", "line 2: nested deeper than 64 levels"},
        {deepStart, "line 1: nested deeper than 64 levels"},
        {head + "[5, \"back\"]\n{\"end\": 1000000000000000}\n", "line 3: the end frame 1000000000000000 lies beyond"},
        {head + "[5, \"back\"]\n{\"end\": " + std::to_string(5 + hour + 1) + "}\n", "line 3: the end frame"},
        {head + "{\"end\": " + std::to_string(hour + 1) + "}\n", "line 2: the end frame"},
        {head + "[1000000000000000, \"back\"]\n", "line 2: frame 1000000000000000 is past the longest run"},
        {head + "[" + std::to_string(day + 1) + ", \"back\"]\n", "is past the longest run"},
        {std::string(head).replace(head.find("\"version\":1"), 11, "\"version\":-1"),
         "line 1: a recording of a format"},
        {std::string(head).replace(head.find("\"version\":1"), 11, "\"version\":0"), "line 1: a recording of a format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        eng::InputRecording out;
        std::string error;
        EXPECT_FALSE(eng::InputRecording::parse(c.text, out, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // Found by the fuzzer: a frame of 10^-18 s made the bounds overflow.
    eng::InputRecording tiny = r;
    // An hour of such frames is 3.6e21, far above the 1.8e19 a 64-bit count can hold, so the
    // limits cannot simply be converted to integers. The recording itself is valid and must be
    // read.
    tiny.frameSeconds = 1e-18;
    {
        eng::InputRecording out;
        std::string error;
        EXPECT_TRUE(eng::InputRecording::parse(tiny.headerLine() + "\n[5, \"back\"]\n", out, error)) << error;
    }
    // What the writer's own lines hold, and ends within the bounds, still read.
    for (const std::string& ok :
         {head + "[5, \"back\"]\n{\"end\": " + std::to_string(5 + hour) + "}\n",
          head + "[" + std::to_string(day) + ", \"back\"]\n", head + "[3, \"text\", \"[[[[{{{{\"]\n"}) {
        // An end at exactly 5 + hour and an event at exactly day pass, where one frame more is
        // refused above. Brackets inside a quoted string are text and open no level.
        eng::InputRecording out;
        std::string error;
        EXPECT_TRUE(eng::InputRecording::parse(ok, out, error)) << error;
    }
}

}  // namespace
