// The level checker: the rules every level template must keep to be playable and winnable with
// three stars, checked on the level as the game builds it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quorvik::level_check {

/// The rules, by the names the checker's messages use.
namespace rule {
inline constexpr const char* kBuilds = "the level builds";
inline constexpr const char* kTable = "a level of the table";
inline constexpr const char* kOneThief = "one thief";
inline constexpr const char* kMoney = "money adds up";
inline constexpr const char* kOneKey = "one key";
inline constexpr const char* kOneExit = "one exit";
inline constexpr const char* kReachable = "reachable";
inline constexpr const char* kSafeStart = "safe start";
inline constexpr const char* kLessons = "lesson objects";
inline constexpr const char* kButtons = "buttons";
inline constexpr const char* kTerminals = "enough terminals";
inline constexpr const char* kInView = "in plain view";
}  // namespace rule

/// One rule a level breaks.
struct LevelFault {
    std::string file;  // the level's file
    std::string
        object;  // path of the object at fault from the level's root; the root's name for the whole level
    std::string rule;    // one of the names in `rule`
    std::string detail;  // what was found
};

/// "FILE: object "OBJECT": RULE: DETAIL", the one line the checker prints per fault.
std::string describe(const LevelFault& fault);

/// Where the levels and templates are read from; empty: the build's assets folder.
struct CheckOptions {
    std::filesystem::path asset_root;
};

/// Every rule the level at resource path `path` ("Mode1/mode1_lvl4") breaks; empty for a good level.
std::vector<LevelFault> check_level(std::string_view path, const CheckOptions& options = {});

/// The resource path of level `level` of mode `mode`: "Mode<m>/mode<m>_lvl<n>".
std::string level_path(int mode, int level);
/// Reads mode and level back from a resource path; false for any other path.
bool parse_level_path(std::string_view path, int& mode, int& level);
/// Every level file under `asset_root`/levels, as resource paths, sorted by mode and level.
std::vector<std::string> level_paths(const std::filesystem::path& asset_root);

}  // namespace quorvik::level_check
