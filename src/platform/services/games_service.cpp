#include "platform/services/games_service.h"

#include "platform/core/settings.h"

#include <cstdlib>
#include <memory>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace qv {

void GamesService::report_score(std::string_view leaderboard_id, int64_t score,
                                std::function<void(bool)> done) {
    scores_.push_back({std::string(leaderboard_id), score});
    log::debug("games service: score {} reported to {}", score, leaderboard_id);
    if (done) done(true);
}

GamesService& games_service(World& world) {
    if (auto* existing = world.find_service<GamesService>()) return *existing;
    return world.install<GamesService>(std::make_shared<GamesService>());
}

std::string leaderboard_id(const World& world) {
    // Issued by the games service per build: a setting, never part of the code.
    const Settings* settings = world.find_service<Settings>();
    return settings ? settings->get("games.leaderboard_id") : std::string();
}

}  // namespace qv
