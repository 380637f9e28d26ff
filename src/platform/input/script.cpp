/*
 * Turns script text into a time-ordered list of events. Each line is split into words, the first
 * read as a time and the second as an action that decides how many more words it takes; blank and
 * comment lines add nothing. The first fault ends the parse with a message and an empty list. A
 * file goes through the same parser once its text has been read.
 */
#include "platform/input/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/core/text_file.h"

namespace qv {
namespace {

// Splits a line into words; a double-quoted word may hold spaces.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        // A # starts a comment only where a word would begin; inside a word or quotes it is plain
        // text.
        if (i >= line.size() || line[i] == '#') break;
        if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
            // An unclosed quote takes the rest of the line as its word.
            if (end == std::string_view::npos) end = line.size();
            out.emplace_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
            out.emplace_back(line.substr(i, end - i));
            i = end;
        }
    }
    return out;
}

// A finite decimal number within ±`limit`: "nan", "inf" and 1e308 would stall or poison the run.
bool number(const std::string& s, double& out, double limit) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole word has to be used up, so "5s" is refused. `out` may have been written even when
    // the answer is false.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out) && std::fabs(out) <= limit;
}

// Reads "X Y" (screen pixels) or "world X Z" (floor point) starting at word `i`.
bool point(const std::vector<std::string>& w, size_t& i, ScriptEvent& e) {
    if (i < w.size() && w[i] == "world") {
        e.on_floor = true;
        ++i;
    }
    double x, y;
    const double limit = ScriptLimits::kMaxCoordinate;
    // Both coordinates must be there before either is read. `i` passes them only on success: in "3
    // press world 2 -4" it goes from 2 to 3, then to 5.
    if (i + 1 >= w.size() || !number(w[i], x, limit) || !number(w[i + 1], y, limit)) return false;
    e.point = Vec2(static_cast<float>(x), static_cast<float>(y));
    i += 2;
    return true;
}

// Keeps error messages short: a word over 40 bytes shows its first 36 and three dots.
std::string shown(const std::string& word) { return word.size() <= 40 ? word : word.substr(0, 36) + "..."; }

}  // namespace

bool parse_script(std::string_view text, Script& out, std::string& error) {
    out.events.clear();
    text = without_bom(text);
    int number_of_line = 0;
    // Reads the line counter by reference, so it names the line being parsed, and returns false so
    // that a caller can return its result directly. Events from earlier good lines are dropped
    // too.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number_of_line) + ": " + why;
        out.events.clear();
        return false;
    };
    const std::string time_rule = "a time in seconds (0 to " + std::to_string(int64_t(ScriptLimits::kMaxSeconds)) + ")";
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number_of_line;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // written on Windows
        // Measured once the carriage return is off, so both kinds of line ending get the same
        // limit.
        if (line.size() > ScriptLimits::kMaxLineBytes)
            return fail("longer than " + std::to_string(ScriptLimits::kMaxLineBytes) + " characters");
        auto w = words(line);
        if (w.empty()) continue;
        if (out.events.size() >= ScriptLimits::kMaxEvents)
            return fail("more than " + std::to_string(ScriptLimits::kMaxEvents) + " events");
        ScriptEvent e;
        e.line = number_of_line;
        if (!number(w[0], e.at, ScriptLimits::kMaxSeconds) || e.at < 0)
            return fail("expected " + time_rule + ", found \"" + shown(w[0]) + "\"");
        if (w.size() < 2) return fail("expected an action after the time");
        const std::string& verb = w[1];
        // The next unread word. Each action moves it past the words it takes, and whatever is left
        // after that is refused below.
        size_t i = 2;
        if (verb == "press" || verb == "move" || verb == "hold") {
            e.kind = verb == "move" ? ScriptEvent::Kind::Move : ScriptEvent::Kind::Press;
            if (!point(w, i, e))
                return fail(verb + " needs a point: X Y, or world X Z, each a number within ±" +
                            std::to_string(int64_t(ScriptLimits::kMaxCoordinate)));
            if (verb == "hold") {
                double duration;
                if (i + 1 >= w.size() || w[i] != "for" || !number(w[i + 1], duration, ScriptLimits::kMaxSeconds) ||
                    duration < 0)
                    return fail("hold needs \"for SECONDS\" after its point, with " + time_rule);
                i += 2;
                // A hold becomes two events: "2 hold 100 200 for 0.5" gives a Press at 2 here and
                // a Release at 2.5, which the shared push at the end of the loop adds. Both carry
                // the same point and line number.
                out.events.push_back(e);
                ScriptEvent up = e;
                up.kind = ScriptEvent::Kind::Release;
                // Whole microseconds: 11.4 + 1.3 must be the 12.7 a next line may start at, or the
                // release would sort after that line's press and lift the finger it puts down.
                up.at = std::round((e.at + duration) * 1e6) / 1e6;
                e = up;
            }
        } else if (verb == "release") {
            e.kind = ScriptEvent::Kind::Release;
        } else if (verb == "click") {
            e.kind = ScriptEvent::Kind::Click;
            if (i >= w.size()) return fail("click needs an object name or path");
            e.target = w[i++];
        } else if (verb == "type") {
            e.kind = ScriptEvent::Kind::Type;
            if (i >= w.size()) return fail("type needs the text to type");
            e.target = w[i++];
        } else if (verb == "message") {
            e.kind = ScriptEvent::Kind::Message;
            if (i + 1 >= w.size()) return fail("message needs an object and a message name, then its text if any");
            e.target = w[i++];
            e.operation = w[i++];
            if (i < w.size()) e.text = w[i++];
        } else if (verb == "back") {
            e.kind = ScriptEvent::Kind::Back;
        } else if (verb == "end") {
            e.kind = ScriptEvent::Kind::End;
        } else {
            return fail("unknown action \"" + shown(verb) + "\"");
        }
        if (i < w.size()) return fail("unexpected \"" + shown(w[i]) + "\"");
        out.events.push_back(e);
    }
    // Needed even when the lines are in order, since a hold's release is stored right after its
    // press: a hold from 1 to 4 followed by a line at 2 is stored as 1, 4, 2. Being stable, the
    // sort keeps a release ahead of a later line's press at the same time, and a zero-length
    // hold's press ahead of its release.
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.at < b.at; });
    return true;
}

bool load_script(const std::filesystem::path& file, Script& out, std::string& error) {
    std::string text;
    // When the read fails, `out` keeps the events it had; only the parser clears them.
    if (!read_text_file(file, ScriptLimits::kMaxBytes, text, error)) return false;
    return parse_script(text, out, error);
}

}  // namespace qv
