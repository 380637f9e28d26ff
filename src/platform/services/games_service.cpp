#include "platform/services/games_service.h"

#include <memory>

#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"

namespace qv {

void GamesService::report_score(std::string_view leaderboard_id, int64_t score,
                                std::function<void(bool)> done) {
    scores_.push_back({std::string(leaderboard_id), score});
    log::debug("games service: score {} reported to {}", score, leaderboard_id);
    if (done) done(true);
}

void GamesService::authenticate(std::function<void(bool)> done) {
    ++authenticate_calls_;
    waiting_.push_back(std::move(done));
}

void GamesService::pump(World&) {
    if (waiting_.empty()) return;
    // Taken whole first: a callback that signs in again waits for the next frame.
    auto answering = std::move(waiting_);
    waiting_.clear();
    for (auto& done : answering) {
        authenticated_ = authenticated_ || sign_in_succeeds;
        if (done) done(sign_in_succeeds);
    }
}

GamesService& games_service(World& world) {
    if (auto* existing = world.find_service<GamesService>()) return *existing;
    auto service = std::make_shared<GamesService>();
    if (const Settings* settings = world.find_service<Settings>())
        service->sign_in_succeeds = settings->get("ads.test_sign_in", "succeed") != "fail";
    return world.install<GamesService>(service);
}

std::string leaderboard_id(const World& world) {
    // Issued by the games service per build: a setting, never part of the code.
    const Settings* settings = world.find_service<Settings>();
    return settings ? settings->get("games.leaderboard_id") : std::string();
}

}  // namespace qv
