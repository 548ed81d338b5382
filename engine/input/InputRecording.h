#pragma once
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/InputFeed.h"

namespace eng {

// A run's input, to play it again: what the run started from, every event with its frame,
// and where it ended. The file is JSON lines, written as the run goes so that a run that
// crashes still leaves its events:
//
//   {"recording": "input-events", "version": 1, "program": "...", "seed": 42,
//    "wallClock": 1718186400, "utcOffset": 7200, "frameWidth": 1136, "frameHeight": 640,
//    "frameSeconds": 0.016666666666666666, "start": {...the program's own...}}
//   [12, "touch-began", 0, 283.5, 160.25]
//   [12, "touch-ended", 0, 283.5, 160.25]
//   [40, "wheel", 300, 100, 0, -1]
//   [77, "text", "Ada"]
//   [90, "back"]
//   {"end": 5400, "digests": {"gameWorld.dat": "<fnv1a64 hex>", ...}}
//
// A touch is [frame, type, id, x, y], a wheel [frame, "wheel", x, y, dx, dy], a frame size
// [frame, "frame-size", width, height], text [frame, type, utf8]; the rest [frame, type].
// Points are design points. "start" is whatever the program needs to begin in the same
// state (its profile); "digests" name the program's files at the end.
struct InputRecording {
    static constexpr int kVersion = 1;
    // A replay runs every frame up to the end: a day of frames in all, and at most an hour
    // of them after the last event, bound what a recording may ask for.
    static constexpr double kMaxSeconds = 24 * 3600;
    static constexpr double kMaxSecondsAfterLastEvent = 3600;

    std::string program;
    uint64_t seed = 0;
    int64_t wallClock = 0;  // seconds since 1970 at frame 0
    int64_t utcOffset = 0;  // local time's offset east of UTC, in seconds, at the start
    float frameWidth = 0, frameHeight = 0;
    double frameSeconds = 1.0 / 60;
    std::string startJson;  // compact JSON, "null" when the program keeps nothing
    std::vector<std::pair<uint64_t, FeedEvent>> events;
    std::optional<uint64_t> endFrame;  // none: the run did not end cleanly
    std::map<std::string, std::string> digests;

    // Reads a recording; false with a line that says which line is wrong and why.
    static bool parse(std::string_view text, InputRecording& out, std::string& error);
    std::string headerLine() const;
    static std::string eventLine(uint64_t frame, const FeedEvent& event);
    std::string endLine() const;
};

// Writes a recording as the run goes: the header at open, each event as it comes (flushed
// at once), the end at finish().
class InputRecordingWriter {
public:
    InputRecordingWriter() = default;
    ~InputRecordingWriter();
    InputRecordingWriter(const InputRecordingWriter&) = delete;
    InputRecordingWriter& operator=(const InputRecordingWriter&) = delete;

    // false with the system's reason when the file cannot be made.
    bool open(const std::string& path, const InputRecording& header, std::string& error);
    void add(uint64_t frame, const FeedEvent& event);
    // Writes the end line and closes; false when anything could not be written.
    bool finish(uint64_t endFrame, const std::map<std::string, std::string>& digests);
    bool isOpen() const { return file_ != nullptr; }

private:
    void write(const std::string& line);
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

}  // namespace eng
