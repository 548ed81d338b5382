// Feeds arbitrary bytes to the readers of the two files a player hands the game from
// outside: a profile backup (--import-profile) and an input recording (--replay). Whatever
// reads must write back to text that reads to the same thing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/ProfileBackup.h"
#include "engine/core/Log.h"
#include "engine/input/InputRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        eng::setLogSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    ProfileBackup::Profile profile;
    if (ProfileBackup::fromText(text, profile, error)) {
        ProfileBackup::Profile again;
        if (!ProfileBackup::fromText(ProfileBackup::toText(profile, 0), again, error) || !(again == profile)) {
            std::fprintf(stderr, "a profile read does not read back to itself: %s\n", error.c_str());
            std::abort();
        }
    }
    eng::InputRecording recording;
    if (eng::InputRecording::parse(text, recording, error)) {
        std::string written = recording.headerLine() + "\n";
        for (const auto& [frame, event] : recording.events)
            written += eng::InputRecording::eventLine(frame, event) + "\n";
        if (recording.endFrame) written += recording.endLine() + "\n";
        eng::InputRecording again;
        if (!eng::InputRecording::parse(written, again, error) || again.events.size() != recording.events.size() ||
            again.seed != recording.seed || again.endFrame != recording.endFrame) {
            std::fprintf(stderr, "a recording read does not read back to itself: %s\n", error.c_str());
            std::abort();
        }
        for (size_t i = 0; i < again.events.size(); ++i) {
            if (!(again.events[i] == recording.events[i])) {
                std::fprintf(stderr, "event %zu of a recording changed on the way back\n", i);
                std::abort();
            }
        }
    }
    return 0;
}
