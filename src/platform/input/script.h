// Input scripts for headless runs: timed pointer presses, moves, releases, clicks, typed text, the
// back key, and the messages the phone's own layer would send.
#pragma once

#include "platform/core/math.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// One timed step of a script. Times are real seconds since the run started.
struct ScriptEvent {
    enum class Kind { Press, Move, Release, Click, Type, Back, End, Message };
    Kind kind = Kind::Press;
    double at = 0;
    bool on_floor = false;  // `point` is a world (x, z) on the floor instead of screen pixels
    Vec2 point{0, 0};
    std::string target;     // Click: object name or path; Type: the text; Message: the receiver's name
    std::string operation;  // Message: the message's name
    std::string text;       // Message: its text (empty when the line gives none)
    int line = 0;
};

/// A parsed script, events in time order (ties keep their order in the file).
struct Script {
    std::vector<ScriptEvent> events;
};

/// Limits a script is read within: a fault past one of them is refused like any other.
struct ScriptLimits {
    static constexpr size_t kMaxBytes = 64 * 1024 * 1024;  // an hour-long soak is a few megabytes
    static constexpr size_t kMaxLineBytes = 4096;
    static constexpr size_t kMaxEvents = 4'000'000;
    static constexpr double kMaxSeconds = 1e7;      // times and hold lengths: about 115 days
    static constexpr double kMaxCoordinate = 1e6;   // screen pixels or floor units, either sign
};

/// Parses script text; on a fault returns false with `error` naming the line and what is wrong.
/// Lines may end in CRLF and the text may start with a UTF-8 byte order mark; numbers must be
/// finite and within ScriptLimits.
bool parse_script(std::string_view text, Script& out, std::string& error);

/// Reads and parses the script file `file` (a regular file of at most ScriptLimits::kMaxBytes);
/// on a fault returns false with `error` naming the line, or why the file cannot be read.
bool load_script(const std::filesystem::path& file, Script& out, std::string& error);

}  // namespace qv
