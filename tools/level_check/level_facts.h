// What a level holds, counted: the figures the level sheet (scripts/level-sheet) prints per level.
#pragma once

#include "level_check.h"

#include <map>
#include <string>
#include <string_view>

namespace quorvik::level_check {

/// One level's figures.
struct LevelFacts {
    std::string path;                    // resource path
    bool built = false;                  // false: the level could not be built; nothing below is set
    std::string time;                    // the time limit, seconds, as the timer shows it
    int target = 0;                      // the money target
    float width = 0, depth = 0;          // the floor's extent in x and z, units
    float area = 0;                      // floor area, square units
    int bundles = 0;                     // money bundles
    std::map<std::string, int> hazards;  // family ("camera", "police", ...) to how many
    std::string note;                    // the level's own "comment": its design note
};

/// The figures of the level at `path`.
LevelFacts facts_of(std::string_view path, const CheckOptions& options = {});
/// The figures as one line of JSON.
std::string to_json(const LevelFacts& facts);

}  // namespace quorvik::level_check
