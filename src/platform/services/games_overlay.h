// The games service's own screens and pop-ups, drawn over the game with the widget kit: the
// achievements screen (every achievement with its name, a line on what earns it, and whether it
// is unlocked), the leaderboards screen (each leaderboard with the player's best score), and the
// pop-up that greets an unlock for a few seconds. They live on an object of their own that
// survives scene loads, above everything the game draws.
#pragma once

#include <deque>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace qv {

class GamesService;
class GameObject;
class World;

/// Shows what its service asks for; the service calls `sync` every frame it has something on show.
class GamesOverlay final : public Component {
  public:
    static constexpr const char* type_name = "GamesOverlay";
    static void describe(TypeBuilder<GamesOverlay>& t);

    /// Seconds of real time each unlock pop-up stays.
    static constexpr double kPopupSeconds = 3.0;

    /// Opens or closes the screens as `service` has them, and queues its new pop-ups.
    void sync(GamesService& service);
    /// The close button of either screen.
    void close_btn();

    void update() override;

  private:
    void show_achievements(const GamesService& service);
    void show_leaderboards(const GamesService& service);
    void place_popup(const GamesService& service);

    std::deque<std::string> popups_;
    double popup_left_ = 0;
    int shown_screen_ = 0;  // GamesService::Screen of the screen on show
};

/// The overlay of `world`, built (hidden) on first use.
GamesOverlay& ensure_games_overlay(World& world);

}  // namespace qv
