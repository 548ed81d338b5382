/*
 * Records a run of the game, or plays one back from the same start. Either prepare method fills
 * recording_, fixes the seed and the clock, and sets mode_ only after its checks have passed, so
 * after a failure start() and finish() see Mode::None and do nothing. start() hooks the input
 * feed: events go to writer_ or come from recording_, and a frame listener moves the wall clock in
 * both modes. finish() hashes the checked files and hands them to the writer or compares them with
 * the recorded ones. The order is prepare, open the run, start, run, finish.
 */
#include "app/InputSession.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>
#include <system_error>

#include "data/ProfileBackup.h"
#include "data/SaveStore.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputRecording.h"
#include "engine/io/Checksum.h"
#include "engine/io/FileUtils.h"
#include "engine/io/OwnedFile.h"
#include "engine/io/SettingsStore.h"
#include "platform/DesktopStoreInventory.h"
#include "ui/Utils.h"

namespace fs = std::filesystem;

// The settings file is not among these, so a replay whose settings end up different still passes.
const char* const InputSession::kCheckedFiles[2] = {SaveStore::kFileName, DesktopStoreInventory::kFileName};

namespace {

// Stored in each recording and compared in prepareReplay(), so changing it makes existing
// recordings refuse to play.
constexpr const char* kProgram = "pelora-bingo";

int64_t localOffset(int64_t when) {
    std::time_t t = static_cast<std::time_t>(when);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm.tm_gmtoff;
}

// A zone that is always `offset` seconds east of UTC, in the form TZ reads ("<+0130>-01:30").
std::string fixedZone(int64_t offset) {
    // TZ counts its offset westward, so the sign after the name is the opposite of the one inside
    // it. For 5400 the result is <+0130>-01:30:00, for -12600 it is <-0330>+03:30:00. The
    // divisions use the absolute value, so hours and minutes carry no sign of their own.
    if (offset == 0) return "UTC0";
    char sign = offset > 0 ? '+' : '-';
    int64_t a = offset > 0 ? offset : -offset;
    char zone[48];
    std::snprintf(zone, sizeof zone, "<%c%02d%02d>%c%02d:%02d:%02d", sign, static_cast<int>(a / 3600),
                  static_cast<int>(a / 60 % 60), offset > 0 ? '-' : '+', static_cast<int>(a / 3600),
                  static_cast<int>(a / 60 % 60), static_cast<int>(a % 60));
    return zone;
}

void useDataFolder(const std::string& dir) {
    auto& files = eng::FileUtils::getInstance();
    // Set first, because the cache path is built from what getWritablePath() then returns.
    files.setWritablePath(dir);
    files.setCachePath(files.getWritablePath() + "cache");
}

}  // namespace

InputSession::InputSession() = default;
InputSession::~InputSession() {
    // The callbacks given to the feed hold this and a raw pointer to writer_, so it is reset while
    // the members still exist; a launch that stops early never reaches finish().
    if (mode_ != Mode::None) eng::InputFeed::getInstance().reset();
    // The folder a replay made for itself holds nothing anyone asked to keep.
    if (!scratchFolder_.empty()) {
        std::error_code ec;
        // The error_code form does not throw on a file system error, which must not leave a
        // destructor.
        fs::remove_all(scratchFolder_, ec);
    }
}

std::string InputSession::digestOf(const std::string& path) {
    eng::OwnedFile::Result r = eng::OwnedFile::read(path);
    // These words stand in for a digest, so a file missing after both runs compares equal and one
    // missing after a single run differs.
    if (r.status == eng::OwnedFile::Status::Missing) return "absent";
    if (r.status != eng::OwnedFile::Status::Read) return "unreadable";
    return eng::fnv1a64Hex(r.bytes);
}

int InputSession::getFrameWidth() const { return recording_ ? static_cast<int>(recording_->frameWidth) : 0; }
int InputSession::getFrameHeight() const { return recording_ ? static_cast<int>(recording_->frameHeight) : 0; }

void InputSession::followClock(uint64_t frame) {
    // Computed from the frame number each time, so no rounding error builds up. At 1/60 s a frame,
    // frame 90 gives 1.5, cut to 1 second past the start.
    eng::WallClock::setOverride(recording_->wallClock +
                                static_cast<int64_t>(static_cast<double>(frame) * recording_->frameSeconds));
}

bool InputSession::prepareRecord(const std::string& file, std::optional<uint64_t> seed, std::string& error) {
    recording_ = std::make_unique<eng::InputRecording>();
    eng::InputRecording& r = *recording_;
    r.program = kProgram;
    r.seed = seed ? *seed : (static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
    r.wallClock = eng::WallClock::now();
    r.utcOffset = localOffset(r.wallClock);
    r.frameSeconds = 1.0 / 60;
    dataFolder_ = eng::FileUtils::getInstance().getWritablePath();
    // Captured before the game can change anything, since this is the state a replay starts from.
    ProfileBackup::Profile profile;
    if (!ProfileBackup::capture(dataFolder_, false, profile, error)) {
        error = "--record: " + error;
        return false;
    }
    rapidjson::Document start;
    ProfileBackup::toJson(profile, r.wallClock, start, start.GetAllocator());
    rapidjson::StringBuffer b;
    rapidjson::Writer<rapidjson::StringBuffer> w(b);
    start.Accept(w);
    r.startJson.assign(b.GetString(), b.GetSize());
    eng::seedRandom(r.seed);
    eng::WallClock::setOverride(r.wallClock);
    Utils::resetDayCount();
    // A file that cannot be made is said before the run, not after it.
    if (std::FILE* f = std::fopen(file.c_str(), "w")) {
        std::fclose(f);
    } else {
        error = "--record: cannot write " + file + ": " + std::strerror(errno);
        return false;
    }
    file_ = file;
    mode_ = Mode::Record;
    writer_ = std::make_unique<eng::InputRecordingWriter>();
    return true;
}

bool InputSession::prepareReplay(const std::string& file, const std::string& dataDir, std::string& error) {
    eng::OwnedFile::Result read = eng::OwnedFile::read(file, 256u << 20);
    if (read.status != eng::OwnedFile::Status::Read) {
        error = "--replay: cannot read " + file + ": " +
                (read.status == eng::OwnedFile::Status::Missing ? std::string("no such file") : read.problem);
        return false;
    }
    recording_ = std::make_unique<eng::InputRecording>();
    eng::InputRecording& r = *recording_;
    if (!eng::InputRecording::parse(read.bytes, r, error)) {
        error = "--replay: " + file + ": " + error;
        return false;
    }
    if (r.program != kProgram) {
        error = "--replay: " + file + " was recorded by \"" + r.program + "\", not by " + kProgram;
        return false;
    }
    ProfileBackup::Profile profile;
    rapidjson::Document start;
    start.Parse(r.startJson.c_str());
    if (start.HasParseError() || !ProfileBackup::fromJson(start, profile, error)) {
        error = "--replay: " + file + ": the profile it starts from is " + error;
        return false;
    }

    std::error_code ec;
    if (dataDir.empty()) {
        // mkdtemp() replaces the X characters in place, so templ must be writable and afterwards
        // holds the folder's real name.
        std::string templ = (fs::temp_directory_path(ec) / "pelora-replay-XXXXXX").string();
        if (!mkdtemp(templ.data())) {
            error = "--replay: cannot make a folder to replay in";
            return false;
        }
        // Remembered at once, so the destructor removes the folder even when a later step fails.
        scratchFolder_ = templ;
        useDataFolder(templ);
    } else {
        useDataFolder(dataDir);
    }
    // Read back from FileUtils, not taken from dataDir: file names are appended straight to it, so
    // it must end in a separator.
    dataFolder_ = eng::FileUtils::getInstance().getWritablePath();
    for (const char* name : {SaveStore::kFileName, eng::SettingsStore::kFileName, DesktopStoreInventory::kFileName}) {
        if (eng::OwnedFile::exists(dataFolder_ + name)) {
            error = "--replay starts from the recorded profile, and " + dataFolder_ +
                    " holds one already; give it a new or empty --data-dir";
            return false;
        }
    }
    if (!ProfileBackup::install(dataFolder_, profile, nullptr, error)) {
        error = "--replay: " + error;
        return false;
    }
    // The same clock value can fall on another local day in another zone: 23:30 UTC is already
    // 00:30 the next day at an offset of 3600. tzset() makes the C library take up the new TZ.
    setenv("TZ", fixedZone(r.utcOffset).c_str(), 1);
    tzset();
    eng::seedRandom(r.seed);
    eng::WallClock::setOverride(r.wallClock);
    Utils::resetDayCount();
    file_ = file;
    mode_ = Mode::Replay;
    return true;
}

void InputSession::start(bool headless) {
    if (mode_ == Mode::None) return;
    eng::InputFeed& feed = eng::InputFeed::getInstance();
    eng::Director* d = eng::Director::getInstance();
    if (mode_ == Mode::Record) {
        // The size is known only now that the run is open, and it must be set before
        // writer_->open() is handed the recording.
        recording_->frameWidth = d->getFrameSize().width;
        recording_->frameHeight = d->getFrameSize().height;
        std::string error;
        if (!writer_->open(file_, *recording_, error)) {
            // The game goes on without a recorder. mode_ stays Record, so finish() finds the
            // writer closed and returns false.
            eng::log("InputSession: %s; this run is not recorded", error.c_str());
        } else {
            feed.setRecorder([w = writer_.get()](uint64_t frame, const eng::FeedEvent& e) { w->add(frame, e); });
        }
    } else {
        feed.setReplay(recording_->events);
        if (headless) d->setDrawingEnabled(false);
    }
    const bool replaying = mode_ == Mode::Replay;
    // The recorded run quit after its last frame; one that did not end cleanly stops after
    // its last event's frame.
    const uint64_t stopAfter = recording_->endFrame
                                   ? *recording_->endFrame
                                   : (recording_->events.empty() ? 1 : recording_->events.back().first + 1);
    // With endFrame 600, drawing comes back on at frame 599 and end() is called at 600. Without
    // endFrame, a last event at frame 300 gives 301, and a recording with no events gives 1. While
    // recording, the listener just moves the clock.
    feed.setFrameListener([this, replaying, stopAfter](uint64_t frame) {
        followClock(frame);
        if (!replaying) return;
        eng::Director* director = eng::Director::getInstance();
        // The last frame is drawn; the one after it is not played.
        if (frame + 1 == stopAfter) director->setDrawingEnabled(true);
        if (frame >= stopAfter) director->end();
    });
}

bool InputSession::finish(std::string& message) {
    if (mode_ == Mode::None) return true;
    eng::InputFeed::getInstance().reset();
    const uint64_t frames = eng::Director::getInstance()->getTotalFrames();
    std::map<std::string, std::string> digests;
    for (const char* name : kCheckedFiles) digests[name] = digestOf(dataFolder_ + name);
    if (mode_ == Mode::Record) {
        if (!writer_->isOpen()) {
            message = "the run was not recorded";
            return false;
        }
        if (!writer_->finish(frames, digests)) {
            message = "the recording " + file_ + " could not be written whole";
            return false;
        }
        message = "recorded " + std::to_string(frames) + " frames into " + file_;
        return true;
    }
    std::string where = "the replay of " + file_ + " in " + dataFolder_;
    // With no recorded end there is nothing to hold the run against, so this counts as success.
    if (!recording_->endFrame) {
        message = where + " played to frame " + std::to_string(frames) +
                  "; the recorded run did not end cleanly, so there is no record to compare with";
        return true;
    }
    if (frames != *recording_->endFrame) {
        message = where + " stopped at frame " + std::to_string(frames) + ", the recorded run at frame " +
                  std::to_string(*recording_->endFrame);
        return false;
    }
    std::string differ;
    for (const auto& [name, digest] : digests) {
        auto it = recording_->digests.find(name);
        // A checked file the recording has no digest for is passed over, not counted as different.
        if (it != recording_->digests.end() && it->second != digest) differ += (differ.empty() ? "" : ", ") + name;
    }
    if (!differ.empty()) {
        message = where + " ended at frame " + std::to_string(frames) + " with another record than the recorded run (" +
                  differ + " differ)";
        return false;
    }
    message = where + " ended at frame " + std::to_string(frames) + " in the same record as the recorded run";
    return true;
}
