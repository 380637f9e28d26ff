#include "app/options.h"

#include <CLI/CLI.hpp>

namespace quorvik {

std::optional<int> parse_options(int argc, char** argv, Options& out) {
    CLI::App app{"Quorvik: a stealth heist game seen from above"};
    app.add_flag("--headless", out.headless, "Run with no window and no sound");
    app.add_option("--frames", out.frames, "Stop after N frames (headless)")->check(CLI::NonNegativeNumber);
    app.add_option("--seconds", out.seconds, "Stop after S seconds of game frames (headless)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--seed", out.seed, "Seed of the run's random numbers");
    app.add_option("--save", out.save, "Save file (default: $XDG_DATA_HOME/quorvik/prefs.sqlite3)");
    app.add_option("--script", out.script, "Input script for a headless run")->check(CLI::ExistingFile);
    app.add_option("--log-level", out.log_level, "trace, debug, info, warn, error or off")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}));
    app.add_option("--scene", out.scene, "Scene to open first");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    return std::nullopt;
}

}  // namespace quorvik
