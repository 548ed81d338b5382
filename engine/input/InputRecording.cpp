/*
 * Stores a run's input as text with one JSON value to a line: a header object, an array for each
 * event, and an end object with the digests. headerLine(), eventLine() and endLine() write these,
 * and parse() reads them back in that order, checking nesting, shape, frame order and length
 * before it gives out a recording. InputRecordingWriter puts the lines into a file as the game
 * runs: open() first, then add() for each event, then finish(). A recording without its end line
 * can still be read.
 */
#include "engine/input/InputRecording.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/io/RapidJson.h"

namespace eng {
namespace {

using T = FeedEvent::Type;

// These groups decide the layout of an event line. eventLine() and readEvent() branch on them in
// step, so a type moved to another group changes both the writing and the reading.
bool isTouch(T t) { return t == T::TouchBegan || t == T::TouchMoved || t == T::TouchEnded || t == T::TouchCancelled; }
bool hasText(T t) { return t == T::TextInsert || t == T::TextComposition; }
bool isKey(T t) { return t == T::KeyDown || t == T::KeyUp; }
bool isPadButton(T t) { return t == T::PadDown || t == T::PadUp; }
bool isPadPlug(T t) { return t == T::PadAdded || t == T::PadRemoved; }

std::string compact(const rapidjson::Value& v) {
    rapidjson::StringBuffer b;
    rapidjson::Writer<rapidjson::StringBuffer> w(b);
    v.Accept(w);
    return std::string(b.GetString(), b.GetSize());
}

// The deepest nesting a line may hold: the writer's own lines nest a few levels, and
// copying or writing a deeper value recurses once a level.
constexpr int kMaxDepth = 64;

// Whether a line nests deeper than kMaxDepth, read before any parse.
bool nestsTooDeep(std::string_view line) {
    // Counts brackets outside strings and stops at the first one too many. The line ["a[\"[", [1]]
    // reaches depth 2: the brackets inside the string do not count, and the backslash skips the
    // quote after it, which would otherwise end the string early. Unbalanced brackets are left for
    // the parser to refuse.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// The frames in a while; a tiny frame length must not carry the count past what converts.
uint64_t framesIn(double seconds, double frameSeconds) {
    constexpr double kMost = 9007199254740992.0;  // 2^53
    const double frames = seconds / frameSeconds;
    // Drops the part of a frame left over: 10 seconds at 0.5 a frame are 20 frames, and 10.2
    // seconds are 20 as well. At 1e-300 a frame the quotient is about 1e301, which no uint64_t
    // holds, so the result stays at 2^53.
    return frames < kMost ? static_cast<uint64_t>(frames) : static_cast<uint64_t>(kMost);
}

bool readEvent(const rapidjson::Value& a, uint64_t& frame, FeedEvent& e, std::string& why) {
    // The size is tested before the elements are read, as indexing past the end of a RapidJSON
    // array is an error of the caller. On a false answer frame and e may be partly filled, and
    // parse() throws them away.
    if (!a.IsArray() || a.Size() < 2 || !a[0].IsUint64() || !a[1].IsString()) {
        why = "not [frame, type, ...]";
        return false;
    }
    frame = a[0].GetUint64();
    if (!InputFeed::typeFromName(a[1].GetString(), e.type)) {
        why = std::string("unknown event \"") + a[1].GetString() + "\"";
        return false;
    }
    auto number = [&](rapidjson::SizeType i, float& out) {
        // The bound check lets the branches below ask for an index without testing the size first.
        // A value such as 1e39, beyond what a float holds, is refused too.
        if (i >= a.Size() || !a[i].IsNumber()) return false;
        out = static_cast<float>(a[i].GetDouble());
        // A number past a float's range would come back as no number at all.
        return std::isfinite(out);
    };
    bool ok = true;
    // Counts the whole array, frame and type included. Types with no values of their own keep 2,
    // as in [12, "back"].
    rapidjson::SizeType want = 2;
    if (isTouch(e.type)) {
        ok = a.Size() > 2 && a[2].IsInt() && number(3, e.point.x) && number(4, e.point.y);
        if (ok) e.id = a[2].GetInt();
        want = 5;
    } else if (e.type == T::Wheel) {
        ok = number(2, e.point.x) && number(3, e.point.y) && number(4, e.delta.x) && number(5, e.delta.y);
        want = 6;
    } else if (e.type == T::FrameSize) {
        ok = number(2, e.point.x) && number(3, e.point.y);
        want = 4;
    } else if (hasText(e.type)) {
        ok = a.Size() > 2 && a[2].IsString();
        // Taken with its length, so typed text holding a zero character is not cut short;
        // eventLine() passes the length for the same reason.
        if (ok) e.text.assign(a[2].GetString(), a[2].GetStringLength());
        want = 3;
    } else if (isKey(e.type)) {
        // [frame, "key-down", key name, flags]
        ok = a.Size() > 3 && a[2].IsString() && a[3].IsInt();
        if (ok) {
            e.text = a[2].GetString();
            e.id = a[3].GetInt();
        }
        want = 4;
    } else if (isPadButton(e.type)) {
        // [frame, "pad-down", controller, button name]
        ok = a.Size() > 3 && a[2].IsInt() && a[3].IsString();
        if (ok) {
            e.id = a[2].GetInt();
            e.text = a[3].GetString();
        }
        want = 4;
    } else if (isPadPlug(e.type)) {
        ok = a.Size() > 2 && a[2].IsInt();
        if (ok) e.id = a[2].GetInt();
        want = 3;
    }
    // The size must match exactly, so surplus values are refused as well as missing ones. A touch
    // line with six elements fails although its first five are right.
    if (!ok || a.Size() != want) {
        why = std::string("a \"") + a[1].GetString() + "\" event takes " + std::to_string(want) + " values";
        return false;
    }
    // The converted event is thrown away: the call serves to test the name, so a misspelt key
    // stops the parse with a message instead of being dropped silently during the replay.
    eng::InputEvent input;
    if ((isKey(e.type) || isPadButton(e.type)) && !InputFeed::toInputEvent(e, input)) {
        why = "no " + std::string(isKey(e.type) ? "key" : "button") + " is named \"" + e.text + "\"";
        return false;
    }
    return true;
}

}  // namespace

std::string InputRecording::headerLine() const {
    rapidjson::Document d;
    auto& a = d.GetAllocator();
    d.SetObject();
    d.AddMember("recording", "input-events", a);
    d.AddMember("version", kVersion, a);
    // Copied into the document's allocator, whereas the literals above are merely referred to.
    d.AddMember("program", rapidjson::Value(program.c_str(), a), a);
    d.AddMember("seed", seed, a);
    d.AddMember("wallClock", wallClock, a);
    d.AddMember("utcOffset", utcOffset, a);
    d.AddMember("frameWidth", static_cast<double>(frameWidth), a);
    d.AddMember("frameHeight", static_cast<double>(frameHeight), a);
    d.AddMember("frameSeconds", frameSeconds, a);
    rapidjson::Document start;
    // The start state is embedded as a JSON value, not as a string. Parsing it and writing it out
    // again removes line breaks between its tokens, which would split the header over several
    // lines. Text that is empty or does not parse becomes null, so the header stays valid.
    start.Parse(startJson.empty() ? "null" : startJson.c_str());
    if (start.HasParseError()) start.SetNull();
    // A deep copy, because the values of start live in an allocator of its own.
    d.AddMember("start", rapidjson::Value(start, a), a);
    return compact(d);
}

std::string InputRecording::eventLine(uint64_t frame, const FeedEvent& e) {
    rapidjson::Document d;
    auto& a = d.GetAllocator();
    d.SetArray();
    d.PushBack(frame, a);
    // Referred to without a copy, which works because typeName() returns string literals that
    // outlive the document.
    d.PushBack(rapidjson::StringRef(InputFeed::typeName(e.type)), a);
    if (isTouch(e.type)) {
        // Touch 0 beginning at (100, 50) before frame 12 becomes [12,"touch-began",0,100.0,50.0],
        // the five elements readEvent() expects.
        d.PushBack(e.id, a).PushBack(static_cast<double>(e.point.x), a).PushBack(static_cast<double>(e.point.y), a);
    } else if (e.type == T::Wheel) {
        d.PushBack(static_cast<double>(e.point.x), a).PushBack(static_cast<double>(e.point.y), a);
        d.PushBack(static_cast<double>(e.delta.x), a).PushBack(static_cast<double>(e.delta.y), a);
    } else if (e.type == T::FrameSize) {
        d.PushBack(static_cast<double>(e.point.x), a).PushBack(static_cast<double>(e.point.y), a);
    } else if (hasText(e.type)) {
        d.PushBack(rapidjson::Value(e.text.data(), static_cast<rapidjson::SizeType>(e.text.size()), a), a);
    } else if (isKey(e.type)) {
        d.PushBack(rapidjson::Value(e.text.c_str(), a), a).PushBack(e.id, a);
    } else if (isPadButton(e.type)) {
        d.PushBack(e.id, a).PushBack(rapidjson::Value(e.text.c_str(), a), a);
    } else if (isPadPlug(e.type)) {
        d.PushBack(e.id, a);
    }
    return compact(d);
}

std::string InputRecording::endLine() const {
    rapidjson::Document d;
    auto& a = d.GetAllocator();
    d.SetObject();
    // Without an end frame 0 is written; finish() sets it before it asks for this line.
    d.AddMember("end", endFrame.value_or(0), a);
    rapidjson::Value digestsJson(rapidjson::kObjectType);
    for (const auto& [name, digest] : digests)
        digestsJson.AddMember(rapidjson::Value(name.c_str(), a), rapidjson::Value(digest.c_str(), a), a);
    d.AddMember("digests", digestsJson, a);
    return compact(d);
}

bool InputRecording::parse(std::string_view text, InputRecording& out, std::string& error) {
    // Everything is collected here and moved to out at the very end, so a failed parse leaves the
    // caller's recording as it was.
    InputRecording r;
    size_t lineNo = 0;
    bool haveHeader = false;
    uint64_t maxFrame = 0, maxTail = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        // The last line may lack its line break. The position then moves one past the size, which
        // ends the loop.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNo;
        // Blank lines are skipped but still counted, so the numbers in messages match the file.
        // The carriage return covers files with Windows line ends.
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        // Blank lines may follow the end line, nothing else.
        if (r.endFrame) return fail("something follows the end");
        if (nestsTooDeep(line)) return fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
        rapidjson::Document d;
        // The iterative parser keeps its own stack instead of recursing for each level of nesting.
        d.Parse<rapidjson::kParseIterativeFlag>(line.data(), line.size());
        // The position already lies past this line, so reaching the size means it is the last one.
        // It is then dropped and the events before it are kept, with endFrame unset. A damaged
        // header or a damaged line in the middle still fails.
        if (d.HasParseError()) {
            // A run that crashed may have left its last line half written.
            if (at >= text.size() && haveHeader) break;
            return fail(std::string(rapidjson::GetParseError_En(d.GetParseError())));
        }
        if (!haveHeader) {
            if (!d.IsObject() || !d.HasMember("recording") || !d["recording"].IsString() ||
                std::string(d["recording"].GetString()) != "input-events") {
                return fail("not an input recording");
            }
            if (!d.HasMember("version") || !d["version"].IsInt() || d["version"].GetInt() > kVersion)
                return fail("a recording of a newer format");
            if (d["version"].GetInt() < 1) return fail("a recording of a format this game never wrote");
            // Each condition asks HasMember() before it indexes, since indexing an absent member
            // is not allowed in RapidJSON. The chain of || stops at the first failure, so the
            // message names the first field at fault.
            auto need = [&](const char* key, bool ok) {
                if (!ok) error = "line 1: \"" + std::string(key) + "\" is missing or not a number";
                return ok;
            };
            if (!need("seed", d.HasMember("seed") && d["seed"].IsUint64()) ||
                !need("wallClock", d.HasMember("wallClock") && d["wallClock"].IsInt64()) ||
                !need("utcOffset", d.HasMember("utcOffset") && d["utcOffset"].IsInt64()) ||
                !need("frameWidth", d.HasMember("frameWidth") && d["frameWidth"].IsNumber()) ||
                !need("frameHeight", d.HasMember("frameHeight") && d["frameHeight"].IsNumber()) ||
                !need("frameSeconds", d.HasMember("frameSeconds") && d["frameSeconds"].IsNumber()))
                return false;
            r.program = d.HasMember("program") && d["program"].IsString() ? d["program"].GetString() : "";
            r.seed = d["seed"].GetUint64();
            r.wallClock = d["wallClock"].GetInt64();
            r.utcOffset = d["utcOffset"].GetInt64();
            r.frameWidth = static_cast<float>(d["frameWidth"].GetDouble());
            r.frameHeight = static_cast<float>(d["frameHeight"].GetDouble());
            r.frameSeconds = d["frameSeconds"].GetDouble();
            // A size past a float's range would be written back as no number at all.
            if (!(r.frameWidth >= 1 && std::isfinite(r.frameWidth)) ||
                !(r.frameHeight >= 1 && std::isfinite(r.frameHeight)) || !(r.frameSeconds > 0 && r.frameSeconds <= 1))
                return fail("the frame size or the frame length cannot be");
            // Kept as compact text, the form headerLine() embeds again, so reading and writing a
            // recording carries the start state through.
            r.startJson = d.HasMember("start") ? compact(d["start"]) : "null";
            // Both limits are set in seconds and turned into frames with this recording's own
            // frame length, which the check above has shown to be greater than zero.
            maxFrame = framesIn(kMaxSeconds, r.frameSeconds);
            maxTail = framesIn(kMaxSecondsAfterLastEvent, r.frameSeconds);
            haveHeader = true;
            continue;
        }
        // An object without "end" goes on to readEvent(), which refuses it for not being an array.
        if (d.IsObject() && d.HasMember("end")) {
            if (!d["end"].IsUint64()) return fail("the end frame is not a whole number");
            r.endFrame = d["end"].GetUint64();
            const uint64_t lastEvent = r.events.empty() ? 0 : r.events.back().first;
            // The min() keeps the unsigned difference from wrapping when the end comes too early.
            // With end 5 and last event 8 it gives 5 - 5 = 0, passes here and is refused by the
            // check further down. With end 30 and last event 8 the tail is 22 frames. Without
            // events the tail counts from frame 0.
            if (*r.endFrame > maxFrame || *r.endFrame - std::min(*r.endFrame, lastEvent) > maxTail) {
                return fail("the end frame " + std::to_string(*r.endFrame) +
                            " lies beyond what its events need (at most " + std::to_string(maxTail) +
                            " frames after the last one, " + std::to_string(maxFrame) + " in all)");
            }
            if (d.HasMember("digests") && d["digests"].IsObject()) {
                for (const auto& m : std::as_const(d)["digests"].GetObject()) {
                    // A digest that is not a string is passed over without failing the parse.
                    if (m.value.IsString()) r.digests[m.name.GetString()] = m.value.GetString();
                }
            }
            if (!r.events.empty() && r.events.back().first > *r.endFrame)
                return fail("the end comes before the last event");
            continue;
        }
        uint64_t frame = 0;
        FeedEvent e;
        std::string why;
        if (!readEvent(d, frame, e, why)) return fail(why);
        // Several events may share a frame. Going backwards is refused because
        // InputFeed::beforeFrame() stops at the first event of a later frame and would hold back
        // an earlier one behind it.
        if (!r.events.empty() && frame < r.events.back().first) return fail("the frames go backwards");
        if (frame > maxFrame) {
            return fail("frame " + std::to_string(frame) + " is past the longest run a recording holds (" +
                        std::to_string(maxFrame) + " frames)");
        }
        r.events.emplace_back(frame, std::move(e));
    }
    if (!haveHeader) {
        error = "empty: not an input recording";
        return false;
    }
    out = std::move(r);
    return true;
}

InputRecordingWriter::~InputRecordingWriter() {
    // Closes a file that finish() did not; it then has no end line, which parse() accepts.
    if (file_) std::fclose(file_);
}

bool InputRecordingWriter::open(const std::string& path, const InputRecording& header, std::string& error) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    failed_ = false;
    // A failure to write the header does not show in the answer of open(); it sets failed_, which
    // finish() reports.
    write(header.headerLine());
    return true;
}

void InputRecordingWriter::write(const std::string& line) {
    if (!file_) return;
    // Flushed line by line, so that a crash costs little more than the line being written. Once
    // set, failed_ stays set: later lines that succeed do not hide a gap.
    if (std::fputs(line.c_str(), file_) < 0 || std::fputc('\n', file_) == EOF || std::fflush(file_) != 0)
        failed_ = true;
}

void InputRecordingWriter::add(uint64_t frame, const FeedEvent& event) {
    write(InputRecording::eventLine(frame, event));
}

bool InputRecordingWriter::finish(uint64_t endFrame, const std::map<std::string, std::string>& digests) {
    // Also the answer to a second call, since the file is given up below.
    if (!file_) return false;
    InputRecording end;
    end.endFrame = endFrame;
    end.digests = digests;
    write(end.endLine());
    bool ok = !failed_;
    // Closing can fail when the last data does not reach the disk, so its result counts too. The
    // pointer is cleared either way, which keeps the destructor from closing the file again.
    if (std::fclose(file_) != 0) ok = false;
    file_ = nullptr;
    return ok;
}

}  // namespace eng
