// The quorvik command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quorvik {

/// A level of a mode, both counted from 1.
struct LevelChoice {
    int mode = 1;   // 1 to 3
    int level = 1;  // 1 to 18
};

/// Reads "M-L" (mode 1 to 3, level 1 to 18); false for anything else.
bool parse_level_choice(const std::string& text, LevelChoice& out);

/// What one run of the game was asked to do.
struct Options {
    bool headless = false;
    std::optional<int64_t> frames;    // stop after this many frames (headless)
    std::optional<double> seconds;    // stop after this many seconds of frames (headless)
    std::optional<uint64_t> seed;     // the run's random seed; drawn and printed when absent
    std::string save;                 // the save file; empty: the default place
    std::string script;               // input script file (headless)
    std::string log_level = "info";
    std::string scene;                // first scene; empty: the game's own start
    std::optional<LevelChoice> level; // start straight in this level, as its level button would
    bool skip_tutorials = false;      // mark the three lessons of mode 1 done in the save first
};

/// Parses the command line. Returns the exit code to stop with (0 after --help, 2 on a usage
/// error, with the message printed), or nothing to go on and run.
std::optional<int> parse_options(int argc, char** argv, Options& out);

}  // namespace quorvik
