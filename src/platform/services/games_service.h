// The online games service: sign-in, achievements and leaderboards. Until its client library is
// wired in, the stand-in answers on a later frame, as the real one does: sign-ins from the setting
// ads.test_sign_in ("succeed", the default, or "fail"), reports as accepted once the player is
// signed in. It keeps what it was told beside the save (games_service.json), and shows its own
// screens and pop-ups over the game (games_overlay.h).
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/system.h"

namespace qv {

class GamesOverlay;
class World;

/// Where the service shows its pop-ups for unlocked achievements.
enum class PopupPosition { Top, Bottom };

/// The games service of one run, installed in the World as a System (see games_service(world)).
class GamesService final : public System {
  public:
    /// One score sent to a leaderboard.
    struct ScoreReport {
        std::string leaderboard_id;
        int64_t score = 0;
    };
    /// One achievement progress report, as it was sent.
    struct ProgressReport {
        std::string achievement_id;
        double percent = 0;
    };
    /// One entry of the game's listing: what the service's screens show for an id.
    struct Listed {
        std::string id;
        std::string name;
        std::string description;
    };
    /// The service's screens.
    enum class Screen { None, Achievements, Leaderboards };

    /// Keeps what it is told in memory only.
    GamesService() = default;
    /// Also keeps unlocks and best scores in `record_file` across runs (a damaged one is moved aside).
    explicit GamesService(std::filesystem::path record_file);

    /// Sends `score` to the leaderboard; `done` (if any) gets the result on the main thread.
    void report_score(std::string_view leaderboard_id, int64_t score, std::function<void(bool)> done = {});
    /// The latest scores sent, at most kKept, oldest first: a long run sends one every completion.
    const std::deque<ScoreReport>& reported_scores() const { return scores_; }
    static constexpr size_t kKept = 256;
    /// The best score the leaderboard holds for the player; 0 with none.
    int64_t best_score(std::string_view leaderboard_id) const;
    /// Whether the leaderboard holds a score for the player.
    bool has_score(std::string_view leaderboard_id) const;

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

    // ---- Achievements ----
    /// Reports progress in percent; 100 unlocks, and reporting an unlocked one again is harmless.
    /// Fails while the player is not signed in. `done` gets the result on a later frame.
    void report_progress(std::string_view achievement_id, double percent,
                         std::function<void(bool)> done = {});
    /// The latest progress reports sent, at most kKept, oldest first, accepted or not.
    const std::deque<ProgressReport>& reported_progress() const { return progress_; }
    /// The achievement is unlocked for the player.
    bool unlocked(std::string_view achievement_id) const {
        return unlocked_.count(std::string(achievement_id)) > 0;
    }
    /// Names and descriptions of the game's achievements, in the order its screen lists them.
    void set_listing(std::vector<Listed> achievements, std::vector<Listed> leaderboards);
    const std::vector<Listed>& listed_achievements() const { return listed_achievements_; }
    const std::vector<Listed>& listed_leaderboards() const { return listed_leaderboards_; }
    /// Where unlock pop-ups show from now on (the client library starts at the bottom).
    void set_popup_position(PopupPosition position) { popup_position_ = position; }
    PopupPosition popup_position() const { return popup_position_; }
    /// Names of unlocked achievements whose pop-up has not been shown yet, oldest first.
    std::vector<std::string> take_popups();

    // ---- The service's own screens ----
    /// Opens the achievements screen on the next frame; nothing while the player is not signed in.
    void show_achievements() { request_screen(Screen::Achievements); }
    /// Opens the screen of every leaderboard on the next frame; nothing while not signed in.
    void show_leaderboards() { request_screen(Screen::Leaderboards); }
    /// The screen that is open (or asked for).
    Screen screen() const { return screen_; }
    /// Closes the open screen (its close button, the back key).
    void close_screen() { screen_ = Screen::None; }

    /// Delivers the answers asked for before this frame, keeps its screens and pop-ups on show,
    /// and takes the back key while a screen covers the game.
    void pump(World& world) override;

  private:
    struct Answer {
        std::function<void(bool)> done;
        bool ok = false;
    };
    void request_screen(Screen screen);
    const Listed* listed(std::string_view id) const;
    void load_record();
    void save_record();

    std::filesystem::path record_file_;
    Ref<GamesOverlay> overlay_;  // built when first needed
    std::deque<ScoreReport> scores_;
    std::map<std::string, int64_t, std::less<>> best_;
    std::deque<ProgressReport> progress_;
    std::set<std::string> unlocked_;
    std::vector<Listed> listed_achievements_, listed_leaderboards_;
    std::vector<std::string> popups_;
    std::vector<std::function<void(bool)>> waiting_;
    std::vector<Answer> answers_;
    PopupPosition popup_position_ = PopupPosition::Bottom;
    Screen screen_ = Screen::None;
    bool debug_log_ = true;
    bool active_ = false;
    bool authenticated_ = false;
    int authenticate_calls_ = 0;
};

/// The world's games service; the stand-in is installed on first use, keeping its record beside
/// the world's save.
GamesService& games_service(World& world);

/// The best-score leaderboard's id, the setting games.leaderboard_id (empty when unset).
std::string leaderboard_id(const World& world);

/// The 21 achievement ids, the setting achievements.ids (comma-separated, in the game's order).
std::vector<std::string> achievement_ids(const World& world);

}  // namespace qv
