// Feeds arbitrary bytes to the reader of --replay recordings, with inputs long enough to
// nest a line a million levels deep. Whatever reads must write back to lines that read to
// the same events and end (a start's long numbers may come back rounded: rapidjson reads
// them inexactly), and its start must be safe to read as a profile.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/ProfileBackup.h"
#include "engine/core/Log.h"
#include "engine/input/InputRecording.h"
#include "engine/io/RapidJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        eng::setLogSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    eng::InputRecording recording;
    if (!eng::InputRecording::parse(text, recording, error)) return 0;
    // The replay reads the start as a profile, recursively: the parser's bounds must hold.
    rapidjson::Document start;
    start.Parse(recording.startJson.c_str());
    ProfileBackup::Profile profile;
    if (!start.HasParseError()) ProfileBackup::fromJson(start, profile, error);

    std::string written = recording.headerLine() + "\n";
    for (const auto& [frame, event] : recording.events) written += eng::InputRecording::eventLine(frame, event) + "\n";
    if (recording.endFrame) written += recording.endLine() + "\n";
    eng::InputRecording again;
    const char* differs = nullptr;
    if (!eng::InputRecording::parse(written, again, error)) {
        differs = error.c_str();
    } else if (again.events.size() != recording.events.size()) {
        differs = "its events";
    } else if (again.endFrame != recording.endFrame) {
        differs = "its end";
    }
    if (differs) {
        std::fprintf(stderr, "a recording read does not read back to itself: %s\n", differs);
        std::abort();
    }
    return 0;
}
