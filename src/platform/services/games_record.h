// What the local games service remembers between runs: the unlocked achievements and the best
// score of each leaderboard, as one small JSON file:
//   {"unlocked": ["CgkI...", ...], "best_scores": {"CgkI...": 1234}}
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace qv {

/// The remembered state.
struct GamesRecord {
    std::set<std::string> unlocked;
    std::map<std::string, int64_t, std::less<>> best_scores;
};

/// Bounds on a record read from disk.
inline constexpr size_t kGamesRecordMaxBytes = 64 * 1024;
inline constexpr size_t kGamesRecordMaxIds = 512;
inline constexpr size_t kGamesRecordMaxIdLength = 128;

/// Reads `text`; false, with `error` naming the place and the rule, when it is not a record.
bool parse_games_record(std::string_view text, GamesRecord& out, std::string& error);
/// The file text of `record`.
std::string games_record_text(const GamesRecord& record);

}  // namespace qv
