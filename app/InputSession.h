#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace eng {
class InputRecordingWriter;
struct InputRecording;
}  // namespace eng

// --record FILE and --replay FILE: a run of the game written down as its start (seed, wall
// clock, time zone, frame size and the data folder's profile) and every input event with
// its frame, and such a run played again from the same start, frame for frame, to the same
// record. While either runs, the wall clock follows the frames (so a replay does not care
// what day it is played on) and every frame lasts the same.
class InputSession {
public:
    InputSession();
    ~InputSession();
    InputSession(const InputSession&) = delete;
    InputSession& operator=(const InputSession&) = delete;

    // Names the files whose digests end a recording: the record and the store inventory.
    static const char* const kCheckedFiles[2];

    // Before the run opens, with the data folder already chosen: takes the seed (a fresh
    // one unless given), seeds the game with it, fixes the wall clock and opens the file.
    bool prepareRecord(const std::string& file, std::optional<uint64_t> seed, std::string& error);
    // Before the run opens: reads the recording and lays its profile into the data folder,
    // which must hold no profile (an empty temporary folder when dataDir is empty, removed
    // with the session), then
    // seeds the game, sets the wall clock and the time zone as they were.
    bool prepareReplay(const std::string& file, const std::string& dataDir, std::string& error);

    bool isRecording() const { return mode_ == Mode::Record; }
    bool isReplaying() const { return mode_ == Mode::Replay; }
    // The replay's frame size in pixels, to open the run at.
    int getFrameWidth() const;
    int getFrameHeight() const;
    const std::string& getDataFolder() const { return dataFolder_; }

    // Once the run is open, before the game launches: records from here on, or plays. A
    // headless replay draws only its last frame (for --screenshot): it checks the record,
    // not the pictures.
    void start(bool headless);
    // After the run, once the game has saved: a recording gets its end; a replay compares
    // the record with the recorded one. false when the recording could not be finished or
    // the replay ended elsewhere; message says what happened either way.
    bool finish(std::string& message);

    // The digest of each checked file in a data folder ("absent" for a missing one).
    static std::string digestOf(const std::string& path);

private:
    enum class Mode { None, Record, Replay };
    void followClock(uint64_t frame);

    Mode mode_ = Mode::None;
    std::string file_;
    std::string dataFolder_;
    std::string scratchFolder_;  // the temporary data folder of a replay, removed at the end
    std::unique_ptr<eng::InputRecording> recording_;
    std::unique_ptr<eng::InputRecordingWriter> writer_;
};
