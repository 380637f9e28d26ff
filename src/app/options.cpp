/*
 * Turns the command line into an Options and decides whether the program goes on. Plain flags and
 * numbers are bound straight to the fields of the Options passed in, so a field whose option is
 * absent keeps the value it came with. The level, window size and screenshots are held as text
 * while CLI11 parses, each checked by a validator that runs the same parser used later to convert
 * it. The conversions after the parse therefore meet only text that has already passed. An empty
 * result means carry on; a number is the exit status to end with at once.
 */
#include "app/options.h"
#include "app/window_memory.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <filesystem>
#include <string_view>

namespace quorvik {

namespace {
// At 60 frames a second this is 6e10 frames. The error message of --seconds spells the limit out
// as 1000000000, so the two must change together.
constexpr double kMaxSeconds = 1e9;  // a run's length or a picture's time; frames must fit in 64 bits

/// Reads one or two decimal digits from the front of `text`, advancing it.
bool take_number(std::string_view& text, int& out) {
    // Counting stops at a third digit, which is enough to know that the number is too long.
    size_t n = 0;
    while (n < text.size() && n < 3 && text[n] >= '0' && text[n] <= '9') ++n;
    if (n == 0 || n > 2) return false;
    // One or two digits always fit an int, so the result needs no check.
    std::from_chars(text.data(), text.data() + n, out);
    text.remove_prefix(n);
    return true;
}
}  // namespace

// "3-18" gives mode 3, leaves "-18", then gives level 18 with nothing left over. A leading zero
// passes, so "1-05" is level 5 of mode 1. `out` is written only on success.
bool parse_level_choice(const std::string& text, LevelChoice& out) {
    // Strict: digits, a dash, digits, nothing around them.
    std::string_view rest = text;
    int mode = 0, level = 0;
    if (!take_number(rest, mode) || rest.empty() || rest.front() != '-') return false;
    rest.remove_prefix(1);
    if (!take_number(rest, level) || !rest.empty()) return false;
    if (mode < 1 || mode > 3 || level < 1 || level > 18) return false;
    out = {mode, level};
    return true;
}

// Splits at the first colon, so the file name may hold further colons: "3:level.png" is second 3
// and level.png. `out` is written only on success.
bool parse_screenshot(const std::string& text, ScreenshotAt& out) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    const std::string_view file = std::string_view(text).substr(colon + 1);
    // A bare ".png" has no name and is refused; the ending is matched in lower case only.
    if (file.size() <= 4 || file.substr(file.size() - 4) != ".png") return false;
    double seconds = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + colon, seconds);
    // The number must reach right up to the colon, so "3s:a.png" is refused. The range is tested
    // as a negated "inside", because every comparison with NaN is false and NaN must be refused
    // too.
    if (ec != std::errc() || end != text.data() + colon || !(seconds >= 0 && seconds <= kMaxSeconds)) return false;
    out = {seconds, std::string(file)};
    return true;
}

std::optional<int> parse_options(int argc, char** argv, Options& out) {
    CLI::App app{"Quorvik: a stealth heist game seen from above"};
    app.add_flag("--headless", out.headless, "Run with no window and no sound");
    app.add_option("--frames", out.frames, "Stop after N frames (headless)")->check(CLI::NonNegativeNumber);
    // In a CLI11 validator an empty string accepts the value; any other string is the error shown.
    app.add_option("--seconds", out.seconds, "Stop after S seconds of game frames (headless)")
        ->check(CLI::Validator(
            [](std::string& text) {
                // "nan" and "inf" read as numbers, and would run for ever or for no time at all.
                double seconds = 0;
                const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
                // Trailing text such as the "s" of "10s" makes the value invalid rather than being
                // dropped.
                const bool whole = ec == std::errc() && end == text.data() + text.size();
                return whole && seconds >= 0 && seconds <= kMaxSeconds
                           ? std::string()
                           : "expected a number of seconds from 0 to 1000000000, got \"" + text + "\"";
            },
            "SECONDS"));
    app.add_option("--seed", out.seed, "Seed of the run's random numbers");
    app.add_option("--save", out.save, "Save file (default: $XDG_DATA_HOME/quorvik/prefs.sqlite3)");
    app.add_option("--script", out.script, "Input script for a headless run")->check(CLI::ExistingFile);
    app.add_option("--record", out.record,
                   "Write the run's input to FILE as a script in world coordinates, replayable with --script")
        ->check(CLI::Validator(
            [](std::string& text) {
                // Said before the run, not after an hour of play.
                namespace fs = std::filesystem;
                // With an error code, the file system checks answer false on failure instead of
                // throwing.
                std::error_code ec;
                // A bare file name has no parent path, so its folder is the current one.
                const fs::path file(text), folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
                if (!fs::is_directory(folder, ec)) return "no folder " + folder.string() + " to write the route in";
                if (fs::exists(file, ec) && !fs::is_regular_file(file, ec)) return text + " is not a regular file";
                return std::string();
            },
            "FILE"));
    app.add_option("--log-level", out.log_level, "trace, debug, info, warn, error or off")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}));
    app.add_option("--scene", out.scene, "Scene to open first");
    app.add_flag("--skip-tutorials", out.skip_tutorials,
                 "Mark the lessons (levels 1-1 to 1-3 and 3-1) as done in the save (recorded routes play the levels)");
    app.add_flag("--overview", out.overview,
                 "Frame the whole level from above, clear of the interface, instead of following the thief "
                 "(pictures of levels)");
    app.add_flag("--fullscreen", out.fullscreen, "Open the window fullscreen (F11 switches)");
    // CLI11 keeps a reference to this string and fills it during the parse, so it must outlive
    // that call; `shots` and `level` below are bound the same way.
    std::string window_size;
    app.add_option("--window-size", window_size,
                   "Open the window at WIDTHxHEIGHT screen points (headless: the size of the screenshots); "
                   "default: the size it had when it last closed")
        ->check(CLI::Validator(
            [](std::string& text) {
                // Only the verdict matters here; the value is read again after the parse.
                WindowSize unused;
                return parse_window_size(text, unused)
                           ? std::string()
                           : "expected WIDTHxHEIGHT from " + std::to_string(kMinWindowWidth) + "x" +
                                 std::to_string(kMinWindowHeight) + " to " + std::to_string(kMaxWindowSide) + "x" +
                                 std::to_string(kMaxWindowSide) + ", such as 1280x720, got \"" + text + "\"";
            },
            "WIDTHxHEIGHT"));
    app.add_flag("--first-frame-report", out.first_frame_report,
                 "Print the milliseconds from process start to the first frame shown, then quit (start-up timing)");
    // Each --screenshot value is checked on its own, and the order given is kept.
    std::vector<std::string> shots;
    app.add_option("--screenshot", shots,
                   "Write a PNG of the frame after SECONDS of frames, 60 a second as scripts count "
                   "them (repeatable; offscreen when headless)")
        ->check(CLI::Validator(
            [](std::string& text) {
                ScreenshotAt unused;
                return parse_screenshot(text, unused)
                           ? std::string()
                           : "expected SECONDS:FILE.png, such as 3:level.png, got \"" + text + "\"";
            },
            "SECONDS:FILE.png"));
    std::string level;
    app.add_option("--level", level, "Start in level MODE-LEVEL, 1-1 to 3-18")
        ->check(CLI::Validator(
            [](std::string& text) {
                LevelChoice unused;
                return parse_level_choice(text, unused)
                           ? std::string()
                           : "expected MODE-LEVEL with a mode from 1 to 3 and a level from 1 to 18 (such as 1-1 or 3-18), "
                             "got \"" + text + "\"";
            },
            "MODE-LEVEL"));
    try {
        app.parse(argc, argv);
        // Empty means the option was not given, since the validator refuses an empty value.
        if (!level.empty()) {
            LevelChoice choice;
            parse_level_choice(level, choice);
            out.level = choice;
        }
        if (WindowSize size; !window_size.empty() && parse_window_size(window_size, size))
            out.window_size = std::pair(size.width, size.height);
        for (const std::string& text : shots) {
            ScreenshotAt shot;
            parse_screenshot(text, shot);
            out.screenshots.push_back(shot);
        }
    } catch (const CLI::ParseError& e) {
        // --help also arrives here as an exception, with exit code 0.
        const int code = app.exit(e);  // prints help or the message
        // CLI11's various error codes all become 2, the status boot_game also gives when a run
        // cannot start.
        return code == 0 ? 0 : 2;
    }
    return std::nullopt;
}

}  // namespace quorvik
