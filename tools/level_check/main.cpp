// level-check: checks level templates against the rules every level keeps (see docs/level-format.md).
//   level-check                 every level under the assets folder
//   level-check 1-4 Mode2/mode2_lvl7 ...   the levels named
//   level-check --facts ...     instead, one line of JSON per level: its figures (for scripts/level-sheet)
// Prints one line per broken rule and exits 1 when any level breaks one.
#include "level_check.h"
#include "level_facts.h"
#include "platform/core/log.h"
#include "platform/core/templates.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

namespace {

// "M-L" or a resource path, as a resource path.
std::string as_path(const std::string& name) {
    int mode = 0, level = 0;
    // Only the exact short form ("1-4", not "01-4" or "1-4x") is one.
    if (std::sscanf(name.c_str(), "%d-%d", &mode, &level) == 2 && mode >= 1 && mode <= 9 && level >= 1 &&
        level <= 99 && name == std::to_string(mode) + "-" + std::to_string(level))
        return quorvik::level_check::level_path(mode, level);
    return name;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Checks Quorvik's level templates: they build, hold what a level needs, and can be won with three "
        "stars"};
    std::string assets;
    std::vector<std::string> levels;
    bool facts = false;
    app.add_flag("--facts", facts,
                 "Print each level's figures (time, target, size, hazards, design note) as JSON lines");
    app.add_option("--assets", assets,
                   "The assets folder holding levels/ and templates/ (default: the build's)");
    app.add_option("levels", levels,
                   "Levels to check, as MODE-LEVEL (1-4) or resource paths (Mode1/mode1_lvl4); default: all");
    CLI11_PARSE(app, argc, argv);
    qv::log::set_console_level("off");  // the faults are reported below, once each

    quorvik::level_check::CheckOptions options;
    options.asset_root = assets;
    if (levels.empty()) {
        const std::filesystem::path root =
            assets.empty() ? std::filesystem::path(QV_ASSET_DIR) : std::filesystem::path(assets);
        levels = quorvik::level_check::level_paths(root);
    }
    if (facts) {
        for (const std::string& name : levels)
            std::printf("%s\n",
                        quorvik::level_check::to_json(quorvik::level_check::facts_of(as_path(name), options))
                            .c_str());
        return 0;
    }
    int faults = 0;
    for (const std::string& name : levels) {
        const std::string path = as_path(name);
        const auto found = quorvik::level_check::check_level(path, options);
        for (const auto& fault : found) std::printf("%s\n", quorvik::level_check::describe(fault).c_str());
        if (found.empty()) std::printf("%s: ok\n", path.c_str());
        faults += static_cast<int>(found.size());
    }
    std::printf("level-check: %zu level(s), %d fault(s)\n", levels.size(), faults);
    return faults == 0 ? 0 : 1;
}
