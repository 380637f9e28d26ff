#include "platform/input/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace qv {
namespace {

// Splits a line into words; a double-quoted word may hold spaces.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size() || line[i] == '#') break;
        if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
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

bool number(const std::string& s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Reads "X Y" (screen pixels) or "world X Z" (floor point) starting at word `i`.
bool point(const std::vector<std::string>& w, size_t& i, ScriptEvent& e) {
    if (i < w.size() && w[i] == "world") {
        e.on_floor = true;
        ++i;
    }
    double x, y;
    if (i + 1 >= w.size() || !number(w[i], x) || !number(w[i + 1], y)) return false;
    e.point = Vec2(static_cast<float>(x), static_cast<float>(y));
    i += 2;
    return true;
}

}  // namespace

bool parse_script(std::string_view text, Script& out, std::string& error) {
    out.events.clear();
    std::istringstream in{std::string(text)};
    std::string line;
    int number_of_line = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number_of_line) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++number_of_line;
        auto w = words(line);
        if (w.empty()) continue;
        ScriptEvent e;
        e.line = number_of_line;
        if (!number(w[0], e.at) || e.at < 0) return fail("expected a time in seconds, found \"" + w[0] + "\"");
        if (w.size() < 2) return fail("expected an action after the time");
        const std::string& verb = w[1];
        size_t i = 2;
        if (verb == "press" || verb == "move" || verb == "hold") {
            e.kind = verb == "move" ? ScriptEvent::Kind::Move : ScriptEvent::Kind::Press;
            if (!point(w, i, e)) return fail(verb + " needs a point: X Y, or world X Z");
            if (verb == "hold") {
                double duration;
                if (i + 1 >= w.size() || w[i] != "for" || !number(w[i + 1], duration) || duration < 0)
                    return fail("hold needs \"for SECONDS\" after its point");
                i += 2;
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
            return fail("unknown action \"" + verb + "\"");
        }
        if (i < w.size()) return fail("unexpected \"" + w[i] + "\"");
        out.events.push_back(e);
    }
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.at < b.at; });
    return true;
}

}  // namespace qv
