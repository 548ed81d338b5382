// What --record and --replay refuse before anything runs, and where a replay of a run that
// did not end cleanly stops.
#include "app/InputSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/WallClock.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputRecording.h"
#include "support/DataFolderTest.h"

namespace fs = std::filesystem;

namespace {

// Feeds InputSession hand-made recordings and checks its refusals, then plays one whose last event
// is cut short. Each test prepares the session first and reads the reason from the error string;
// only the last goes on to start it, step frames and finish. That replay runs through the
// process-wide InputFeed and Director, so both are reset afterwards.
class InputSessionTest : public datatest::DataFolderTest {
protected:
    void TearDown() override {
        eng::InputFeed::getInstance().reset();
        DataFolderTest::TearDown();
    }
    // Writes a valid header line followed by the events text exactly as given, so a caller can
    // pass damaged events. The path is the same on every call, so a recording has to be used
    // before the next one is made.
    std::string recording(const std::string& program, const std::string& start, const std::string& events) {
        eng::InputRecording r;
        r.program = program;
        r.seed = 5;
        r.wallClock = datatest::kNoon;
        r.frameWidth = 1136;
        r.frameHeight = 640;
        r.startJson = start;
        const std::string file = path("run.rec");
        datatest::writeAll(file, r.headerLine() + "\n" + events);
        return file;
    }
    const std::string kFreshStart = R"({"profile":"pelora-bingo","version":1,"exportedAt":0,)"
                                    R"("parts":{"record":null,"settings":null,"inventory":null}})";
};

TEST_F(InputSessionTest, AReplayRefusesWhatItCannotPlayFromTheStart) {
    datatest::ScopedTimeZone restoreZone("UTC0");  // a replay sets the recorded one
    const std::string folder = dir_.string() + "/replay";
    struct Case {
        const char* what;
        std::string program, start;
        bool folderHoldsAProfile;
        const char* says;
    } cases[] = {
        {"another program's", "pelora-demo", kFreshStart, false,
         "was recorded by \"pelora-demo\", not by pelora-bingo"},
        {"a damaged start", "pelora-bingo", R"({"profile":"pelora-bingo"})", false,
         "the profile it starts from is damaged (it has no format version)"},
        {"a folder in use", "pelora-bingo", kFreshStart, true, "holds one already; give it a new or empty --data-dir"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case without the folder, so only the third case, which creates
        // gameWorld.dat, can be refused for a folder in use.
        fs::remove_all(folder);
        if (c.folderHoldsAProfile) {
            fs::create_directories(folder);
            datatest::writeAll(folder + "/gameWorld.dat", "{}");
        }
        InputSession session;
        std::string error;
        EXPECT_FALSE(session.prepareReplay(recording(c.program, c.start, ""), folder, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    InputSession session;
    std::string error;
    // The last case's gameWorld.dat has not been cleared here, yet the missing recording is the
    // error expected.
    EXPECT_FALSE(session.prepareReplay(path("none.rec"), folder, error));
    EXPECT_NE(error.find("no such file"), std::string::npos) << error;
}

TEST_F(InputSessionTest, ARecordingThatCannotBeWrittenIsRefusedBeforeTheRun) {
    InputSession session;
    std::string error;
    EXPECT_FALSE(session.prepareRecord(path("no-such-folder/run.rec"), 3, error));
    EXPECT_NE(error.find("--record: cannot write " + path("no-such-folder/run.rec")), std::string::npos) << error;
    EXPECT_FALSE(session.isRecording());
}

TEST_F(InputSessionTest, ARunThatDidNotEndStopsAfterItsLastEventAtTheRecordedTime) {
    datatest::ScopedTimeZone restoreZone("UTC0");
    // The first event is complete and belongs to frame 3; the second breaks off inside its string,
    // as when writing stops midway.
    const std::string file = recording("pelora-bingo", kFreshStart, "[3,\"back\"]\n[4,\"touch-be");
    InputSession session;
    std::string error;
    ASSERT_TRUE(session.prepareReplay(file, dir_.string() + "/replay", error)) << error;
    // The recorded time is already in force after preparing, before start() is called.
    EXPECT_EQ(eng::WallClock::now(), datatest::kNoon);
    session.start(true);
    eng::InputFeed& feed = eng::InputFeed::getInstance();
    eng::Director* d = eng::Director::getInstance();
    uint64_t frames = 0;
    // The limit of 100 ends the loop even if the replay never asks to stop.
    for (; frames < 100; ++frames) {
        // The feed goes before the step, and the end request is checked between them. Frames 0 to
        // 3 are stepped, then the pass with frames at 4 breaks before stepping.
        feed.beforeFrame(d->getTotalFrames());
        if (d->isEndRequested()) break;
        d->step(1.0f / 60);
    }
    EXPECT_EQ(frames, 4u) << "frames 0 to 3, the last with the last event";
    std::string message;
    EXPECT_TRUE(session.finish(message));
    EXPECT_NE(message.find("the recorded run did not end cleanly"), std::string::npos) << message;
    d->reset();
}

}  // namespace
