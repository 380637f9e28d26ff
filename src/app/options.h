// The quorvik command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorvik {

/// A level of a mode, both counted from 1.
struct LevelChoice {
    int mode = 1;   // 1 to 3
    int level = 1;  // 1 to 18
};

/// Reads "M-L" (mode 1 to 3, level 1 to 18); false for anything else.
bool parse_level_choice(const std::string& text, LevelChoice& out);

/// A picture of the drawn frame to write once the run has stepped `seconds` of frames (60 a second,
/// whatever the time scale, as scripts count: a paused game can be pictured too).
struct ScreenshotAt {
    double seconds = 0;
    std::string file;  // a PNG file
};

/// Reads "SECONDS:FILE.png" (seconds ≥ 0, a file name ending in .png); false for anything else.
bool parse_screenshot(const std::string& text, ScreenshotAt& out);

/// What one run of the game was asked to do.
struct Options {
    bool headless = false;
    std::optional<int64_t> frames;    // stop after this many frames (headless)
    std::optional<double> seconds;    // stop after this many seconds of frames (headless)
    std::optional<uint64_t> seed;     // the run's random seed; drawn and printed when absent
    std::string save;                 // the save file; empty: the default place
    std::string script;               // input script file (headless)
    std::string record;               // write the run's input as a replayable script here
    bool overview = false;            // frame the whole level from above (pictures of levels)
    std::string log_level = "info";
    std::string scene;                // first scene; empty: the game's own start
    std::optional<LevelChoice> level; // start straight in this level, as its level button would
    bool skip_tutorials = false;      // mark the lessons (1-1 to 1-3, 3-1) done in the save first
    std::vector<ScreenshotAt> screenshots;  // pictures to take, on the window or offscreen when headless
    bool fullscreen = false;          // open the window fullscreen (F11 toggles it)
    std::optional<std::pair<int, int>> window_size;  // the window's (or the offscreen pictures') size; none: remembered
    bool first_frame_report = false;  // print the milliseconds from process start to the first shown frame, then quit
};

/// Parses the command line. Returns the exit code to stop with (0 after --help, 2 on a usage
/// error, with the message printed), or nothing to go on and run.
std::optional<int> parse_options(int argc, char** argv, Options& out);

}  // namespace quorvik
