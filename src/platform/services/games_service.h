// The online games service: leaderboards (and, later, achievements and sign-in). Until its client
// library is wired in, the stand-in accepts every report at once and keeps it for tests to read.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class World;

/// The games service of one run, installed in the World as a service.
class GamesService {
  public:
    /// One score sent to a leaderboard.
    struct ScoreReport {
        std::string leaderboard_id;
        int64_t score = 0;
    };

    /// Sends `score` to the leaderboard; `done` (if any) gets the result on the main thread.
    void report_score(std::string_view leaderboard_id, int64_t score, std::function<void(bool)> done = {});
    /// Every score sent so far, oldest first.
    const std::vector<ScoreReport>& reported_scores() const { return scores_; }

  private:
    std::vector<ScoreReport> scores_;
};

/// The world's games service; the stand-in is installed on first use.
GamesService& games_service(World& world);

/// The best-score leaderboard's id, the setting games.leaderboard_id (empty when unset).
std::string leaderboard_id(const World& world);

}  // namespace qv
