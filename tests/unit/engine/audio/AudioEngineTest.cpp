/*
 * Runs the one shared AudioEngine against small generated WAV files and compares its statistics,
 * its log lines and the state of SDL_mixer itself. The device is opened in three ways: directly by
 * init(), by openInBackground() followed by waitForDevice(), or by the first gesture after
 * holdUntilGesture(). Music requested before the device is open is remembered and started on
 * opening, while effects asked for too early are dropped with -1. As the engine outlives a test,
 * the fixture shuts it down and clears its statistics before and after.
 */
#include "engine/audio/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "support/IoTestSupport.h"

using eng::AudioEngine;

namespace {

// A short 16-bit mono sine as a RIFF WAV file.
std::string makeWav(int sampleRate = 22050, double seconds = 0.05) {
    // Cut to whole samples: 22050 * 0.05 = 1102.5 becomes 1102, which is 2204 bytes of sound.
    const int samples = static_cast<int>(sampleRate * seconds);
    std::string pcm;
    for (int i = 0; i < samples; ++i) {
        auto s = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * i / sampleRate));
        // WAV stores samples with the low byte first, so the order of these two pushes matters.
        pcm.push_back(static_cast<char>(s & 0xff));
        pcm.push_back(static_cast<char>((s >> 8) & 0xff));
    }
    // Each char() keeps the low 8 bits of its shifted value, which writes the number with its
    // lowest byte first whatever the machine's own order.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // The RIFF size leaves out its own 8 bytes: a header of 44 bytes gives 36 plus the sound, so
    // 2204 bytes make 2240. After the format 1 (PCM) and one channel come the sample rate, the
    // bytes per second (two per sample), the 2 bytes of a frame and the 16 bits of a sample.
    return "RIFF" + u32(36 + static_cast<uint32_t>(pcm.size())) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) +
           u32(static_cast<uint32_t>(sampleRate)) + u32(static_cast<uint32_t>(sampleRate * 2)) + u16(2) + u16(16) +
           "data" + u32(static_cast<uint32_t>(pcm.size())) + pcm;
}

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The 0 keeps a driver that is already set in the environment; without one, the dummy
        // driver makes the tests independent of sound hardware.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // A headless fixture earlier in the program may have silenced the engine.
        wasSilent_ = audio().isSilent();
        audio().setSilent(false);
        dir_.file("sounds/daub.wav", makeWav());
        dir_.file("sounds/BgMusic_Test.wav", makeWav(22050, 0.5));
        eng::FileUtils::getInstance().setResourceRoots({dir_.str()});
        // An earlier user may have left the device open; each test starts with it closed and opens
        // it in its own way.
        audio().shutdown();
        audio().resetStats();
    }
    void TearDown() override {
        audio().shutdown();
        audio().resetStats();
        // Put back for the tests that follow, which share this engine.
        audio().setSilent(wasSilent_, "silent again after the audio tests");
        eng::ResetRegistry::resetEverything();
    }
    static AudioEngine& audio() { return AudioEngine::getInstance(); }

    iotest::TempDir dir_;
    bool wasSilent_ = false;
};

TEST_F(AudioEngineTest, DummyDeviceOpensAndPlaysAGeneratedWav) {
    iotest::LogCapture logs;
    // The message guards against an empty log, as init() could fail without a line.
    ASSERT_TRUE(audio().init()) << (logs.lines.empty() ? "" : logs.lines[0]);
    audio().preloadEffect("daub.wav");
    const int id = audio().playEffect("daub.wav");
    EXPECT_GE(id, 0);
    audio().pauseAllEffects();
    audio().resumeAllEffects();
    audio().stopAllEffects();
    audio().unloadEffect("daub.wav");
    EXPECT_GE(audio().playEffect("daub.wav", true), 0);  // loads again after an unload
    // This id is from the first play, which stopAllEffects() has already ended.
    audio().stopEffect(id);

    // Volumes are held within 0 to 1: 1.5 becomes 1 and -1 becomes 0.
    audio().setBackgroundMusicVolume(1.5f);
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
    audio().setEffectsVolume(-1.0f);
    EXPECT_EQ(audio().getEffectsVolume(), 0.0f);

    audio().playBackgroundMusic("BgMusic_Test.wav", true);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().pauseBackgroundMusic();
    // Paused music does not count as playing; musicPaused tells it apart from stopped music.
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_TRUE(audio().getStats().musicPaused);
    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().getStats().currentMusic, "BgMusic_Test.wav");
    audio().stopBackgroundMusic(true);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().getStats().currentMusic, "");

    const eng::AudioStats& stats = audio().getStats();
    // The two playEffect() calls. Preloading and unloading are not plays, and resuming music is
    // not a new request either.
    EXPECT_EQ(stats.effectPlaysRequested, 2);
    EXPECT_EQ(stats.effectPlaysStarted, 2);
    EXPECT_EQ(stats.musicPlaysRequested, 1);
    EXPECT_EQ(stats.lastEffect, "daub.wav");
    // The text after << is evaluated on failure alone, and then at least one line exists, so
    // lines[0] is there.
    EXPECT_EQ(logs.countContaining("daub.wav"), 0u) << logs.lines[0];
}

TEST_F(AudioEngineTest, MissingFileIsLoggedOnceByName) {
    iotest::LogCapture logs;
    // The same name fails three times here and once more in the preload, but is logged once.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(audio().playEffect("nothere.mp3"), -1);
    audio().preloadEffect("nothere.mp3");
    audio().playBackgroundMusic("NoMusic.mp3", true);
    audio().playBackgroundMusic("NoMusic.mp3", true);
    EXPECT_EQ(logs.countContaining("nothere.mp3"), 1u);
    EXPECT_EQ(logs.countContaining("NoMusic.mp3"), 1u);
    EXPECT_EQ(audio().getStats().effectPlaysRequested, 3);
    EXPECT_EQ(audio().getStats().effectPlaysStarted, 0);
    // The name stays the current music although no file was found for it.
    EXPECT_EQ(audio().getStats().currentMusic, "NoMusic.mp3");
}

TEST_F(AudioEngineTest, DamagedSoundFileIsLoggedOnceAndSkipped) {
    // Starts like a WAV file but lacks the WAVE mark, so the file is found and the decoder refuses
    // it.
    dir_.file("sounds/broken.wav", "RIFF....not a wave at all");
    iotest::LogCapture logs;
    EXPECT_EQ(audio().playEffect("broken.wav"), -1);
    EXPECT_EQ(audio().playEffect("broken.wav"), -1);
    EXPECT_EQ(logs.countContaining("broken.wav"), 1u);
}

TEST_F(AudioEngineTest, NoDeviceMeansSilenceAndOneLogLine) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied because the setenv() below may invalidate the pointer returned by getenv().
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    iotest::LogCapture logs;
    EXPECT_FALSE(audio().init());
    // From here to unloadEffect() each call meets an engine without a device; none may add a
    // second line to the log.
    EXPECT_EQ(audio().playEffect("daub.wav"), -1);
    audio().playBackgroundMusic("BgMusic_Test.wav", false);
    audio().pauseAllEffects();
    audio().resumeBackgroundMusic();
    audio().setEffectsVolume(0.3f);
    audio().stopBackgroundMusic(true);
    audio().unloadEffect("daub.wav");
    // Restored before the checks below: a failing ASSERT returns at once and would leave the wrong
    // driver set for later tests.
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");

    EXPECT_FALSE(audio().isDeviceOpen());
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find("no audio device"), std::string::npos) << logs.lines[0];
    EXPECT_EQ(audio().getStats().effectPlaysRequested, 1);
    EXPECT_EQ(audio().getStats().musicPlaysRequested, 1);
    // The volume is kept even though there is nothing to apply it to yet.
    EXPECT_EQ(audio().getEffectsVolume(), 0.3f);
}

TEST_F(AudioEngineTest, SilentEngineOpensNoDeviceAndSaysSoOnce) {
    iotest::LogCapture logs;
    audio().setSilent(true, "a headless run opens no audio device");
    // Repeated on purpose: the reason is to be logged once, not per call.
    audio().setSilent(true, "a headless run opens no audio device");
    EXPECT_FALSE(audio().init());
    EXPECT_EQ(audio().playEffect("daub.wav"), -1);
    audio().playBackgroundMusic("BgMusic_Test.wav", true);
    audio().openInBackground();
    // Has to return even though a silent engine opens no device.
    audio().waitForDevice();
    EXPECT_FALSE(audio().isDeviceOpen());
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());  // as asked, unheard
    EXPECT_EQ(audio().getStats().effectPlaysRequested, 1);
    EXPECT_EQ(audio().getStats().effectPlaysStarted, 0);
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find("headless run opens no audio device; sound stays silent"), std::string::npos)
        << logs.lines[0];
    // Allowed again, the next use opens the device.
    audio().setSilent(false);
    EXPECT_TRUE(audio().init());
}

// What the game last asked of the music while the device was not open yet.
struct MusicAsked {
    bool pause;
    bool stop;
    std::string describe() const {
        return std::string("pause ") + (pause ? "yes" : "no") + ", stop " + (stop ? "yes" : "no");
    }
};
const MusicAsked kMusicAsked[] = {{false, false}, {true, false}, {false, true}};

// A window opens the device on a worker; what the game asks meanwhile is silent, and the
// music it asked for last starts, paused if it was paused, once the device is in.
TEST_F(AudioEngineTest, BackgroundOpenStartsTheMusicAskedForMeanwhile) {
    for (const MusicAsked& c : kMusicAsked) {
        SCOPED_TRACE(c.describe());
        // Closes the device left open by the row before. The statistics are not reset here, so
        // they add up over the rows.
        audio().shutdown();
        audio().openInBackground();
        // Replaced by the next request; the device must come up with the later track.
        audio().playBackgroundMusic("NoMusic.mp3", true);
        audio().playBackgroundMusic("BgMusic_Test.wav", true);
        if (c.pause) audio().pauseBackgroundMusic();
        if (c.stop) audio().stopBackgroundMusic();
        audio().setBackgroundMusicVolume(0.25f);
        audio().waitForDevice();
        ASSERT_TRUE(audio().isDeviceOpen());
        // Mix_PlayingMusic() is nonzero for paused music too, so the pause is checked separately
        // below.
        EXPECT_EQ(Mix_PlayingMusic() != 0, !c.stop);
        if (!c.stop) {
            EXPECT_EQ(Mix_PausedMusic() != 0, c.pause);
        }
        // Passing -1 reads the volume without changing it. The 0.25 set before the device was open
        // has to arrive as a quarter of the mixer's maximum.
        EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
        EXPECT_EQ(audio().isBackgroundMusicPlaying(), !c.pause && !c.stop);
        EXPECT_GE(audio().playEffect("daub.wav"), 0);
    }
    // Two requests in each of three rows; starting the remembered music on opening adds none.
    EXPECT_EQ(audio().getStats().musicPlaysRequested, 6);
}

// A page may not make a sound before the player's first click or key: until then the
// engine opens nothing, and that gesture opens the device and starts the music the game
// asked for last, paused if it was paused.
TEST_F(AudioEngineTest, HeldEngineOpensNothingUntilTheFirstGesture) {
    for (const MusicAsked& c : kMusicAsked) {
        SCOPED_TRACE(c.describe());
        audio().shutdown();
        // Unlike in the test above, the counts here are checked per row, so they start from zero
        // each time.
        audio().resetStats();
        // Must come before openInBackground(), which would otherwise open the device.
        audio().holdUntilGesture();
        audio().openInBackground();
        EXPECT_FALSE(audio().init());
        audio().playBackgroundMusic("BgMusic_Test.wav", true);
        if (c.pause) audio().pauseBackgroundMusic();
        if (c.stop) audio().stopBackgroundMusic();
        EXPECT_EQ(audio().playEffect("daub.wav"), -1);
        // A frame passing is no gesture and must not open anything.
        audio().poll();
        EXPECT_FALSE(audio().isDeviceOpen());
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "nothing of the device is touched before the gesture";
        EXPECT_EQ(audio().getStats().effectPlaysRequested, 1);
        EXPECT_EQ(audio().getStats().effectPlaysStarted, 0);

        audio().onGesture();
        ASSERT_TRUE(audio().isDeviceOpen());
        EXPECT_FALSE(audio().isHeldForGesture());
        EXPECT_EQ(Mix_PlayingMusic() != 0, !c.stop);
        if (!c.stop) {
            EXPECT_EQ(Mix_PausedMusic() != 0, c.pause);
        }
        EXPECT_EQ(audio().isBackgroundMusicPlaying(), !c.pause && !c.stop);
        EXPECT_GE(audio().playEffect("daub.wav"), 0);
        // A second gesture finds the device open and the hold lifted; the count of requests stays
        // at 1.
        audio().onGesture();
        EXPECT_EQ(audio().getStats().musicPlaysRequested, 1) << "later gestures start nothing again";
    }
}

TEST_F(AudioEngineTest, GestureLeavesASilentOrOpenEngineAsItIs) {
    audio().setSilent(true, "headless");
    audio().holdUntilGesture();
    // Silence outranks the gesture, so the device stays closed.
    audio().onGesture();
    EXPECT_FALSE(audio().isDeviceOpen());
    audio().setSilent(false);

    ASSERT_TRUE(audio().init());
    // Asked for too late: once the device is open, holding has no effect and effects still play.
    audio().holdUntilGesture();
    EXPECT_FALSE(audio().isHeldForGesture()) << "an open device is not held back";
    EXPECT_GE(audio().playEffect("daub.wav"), 0);
}

}  // namespace

namespace {

// A track the decoder refuses once (a load that lost a race at start, a file being
// replaced) is tried again on the next frame, quietly; one that keeps failing is reported
// once.
TEST_F(AudioEngineTest, MusicThatFailsToLoadIsTriedOnceMoreOnTheNextFrame) {
    ASSERT_TRUE(audio().init());
    // file() returns the path, which is used below to put a good file in place of the bad one.
    const std::string flaky = dir_.file("sounds/BgMusic_Flaky.wav", "RIFF....not yet a wave");
    dir_.file("sounds/BgMusic_Broken.wav", "RIFF....never a wave");
    iotest::LogCapture logs;
    audio().playBackgroundMusic("BgMusic_Flaky.wav", true);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // Replaced between the failed try and poll(), since it is poll() that tries again.
    iotest::writeFile(flaky, makeWav(22050, 0.5));
    audio().poll();
    EXPECT_NE(Mix_PlayingMusic(), 0) << "the second try plays it";
    EXPECT_EQ(logs.countContaining("trying again"), 1u);
    EXPECT_EQ(logs.countContaining("cannot load music"), 1u) << "only the routine line of the first try";

    audio().playBackgroundMusic("BgMusic_Broken.wav", true);
    audio().poll();
    // The first poll() used up the one retry; this one must neither try again nor log another
    // line.
    audio().poll();
    EXPECT_EQ(logs.countContaining("BgMusic_Broken.wav: cannot load music: "), 1u)
        << testing::PrintToString(logs.lines);
}

}  // namespace
