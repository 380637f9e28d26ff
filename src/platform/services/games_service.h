// The online games service: sign-in and leaderboards. Until its client library is wired in, the
// stand-in accepts every report at once and keeps it for tests to read, and answers sign-ins from
// the setting ads.test_sign_in ("succeed", the default, or "fail") on a later frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/system.h"

namespace qv {

class World;

/// The games service of one run, installed in the World as a System (see games_service(world)).
class GamesService final : public System {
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

    // ---- Sign-in ----
    /// Stops the client's own debug log output; asked for before activation.
    void disable_debug_log() { debug_log_ = false; }
    /// Makes this service the game's active social platform.
    void activate() { active_ = true; }
    /// Signs the local player in; `done` gets the outcome on a later frame (main thread).
    void authenticate(std::function<void(bool)> done);
    /// Whether the local player is signed in, now.
    bool is_authenticated() const { return authenticated_; }

    /// Whether sign-ins succeed (the test script; read from settings on installation).
    bool sign_in_succeeds = true;
    bool debug_log_enabled() const { return debug_log_; }
    bool active() const { return active_; }
    /// Sign-ins asked for so far.
    int authenticate_calls() const { return authenticate_calls_; }

    /// Delivers the sign-in answers asked for before this frame.
    void pump(World& world) override;

  private:
    std::vector<ScoreReport> scores_;
    std::vector<std::function<void(bool)>> waiting_;
    bool debug_log_ = true;
    bool active_ = false;
    bool authenticated_ = false;
    int authenticate_calls_ = 0;
};

/// The world's games service; the stand-in is installed on first use.
GamesService& games_service(World& world);

/// The best-score leaderboard's id, the setting games.leaderboard_id (empty when unset).
std::string leaderboard_id(const World& world);

}  // namespace qv
