// Input scripts for headless runs: timed pointer presses, moves, releases, clicks, typed text, the
// back key, and the messages the phone's own layer would send.
#pragma once

#include "platform/core/math.h"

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

/// Parses script text; on a fault returns false with `error` naming the line and what is wrong.
bool parse_script(std::string_view text, Script& out, std::string& error);

}  // namespace qv
