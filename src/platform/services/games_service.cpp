/*
 * Plays the online games service locally: it takes sign-ins, scores and achievement progress, and
 * keeps unlocks and best scores in a record file. Sign-ins and progress reports are queued and
 * answered by `pump`, while a score is answered inside its own call. `pump` then hands the open
 * screen and waiting pop-ups to the overlay. The free functions at the end find or install the
 * service and read its ids from the settings.
 */
#include "platform/services/games_service.h"

#include <algorithm>
#include <memory>

#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/services/games_overlay.h"
#include "platform/services/games_record.h"
#include "platform/services/service_files.h"
#include "platform/store/prefs.h"
#include "platform/store/save_aside.h"

namespace qv {

GamesService::GamesService(std::filesystem::path record_file) : record_file_(std::move(record_file)) {
    load_record();
}

void GamesService::report_score(std::string_view leaderboard_id, int64_t score,
                                std::function<void(bool)> done) {
    if (scores_.size() == kKept) scores_.pop_front();
    scores_.push_back({std::string(leaderboard_id), score});
    log::debug("games service: score {} reported to {}", score, leaderboard_id);
    auto it = best_.find(leaderboard_id);
    // A first score is kept whatever its value, even 0 or below; after that only a strictly higher
    // one replaces it. With a best of 50, another 50 writes nothing to disk.
    if (it == best_.end() || score > it->second) {
        best_[std::string(leaderboard_id)] = score;
        save_record();
    }
    if (done) done(true);
}

// 0 can also be a real score; `has_score` tells the two apart.
int64_t GamesService::best_score(std::string_view leaderboard_id) const {
    auto it = best_.find(leaderboard_id);
    return it == best_.end() ? 0 : it->second;
}

bool GamesService::has_score(std::string_view leaderboard_id) const {
    return best_.find(leaderboard_id) != best_.end();
}

// An empty `done` is queued too, because the queue entry itself is what makes `pump` carry out the
// sign-in.
void GamesService::authenticate(std::function<void(bool)> done) {
    ++authenticate_calls_;
    waiting_.push_back(std::move(done));
}

void GamesService::report_progress(std::string_view achievement_id, double percent,
                                   std::function<void(bool)> done) {
    if (progress_.size() == kKept) progress_.pop_front();
    progress_.push_back({std::string(achievement_id), percent});
    // The outcome is fixed here, not when it is delivered: a report made before the sign-in has
    // gone through fails even if the player is signed in by the time `done` runs.
    const bool ok = authenticated_ && !achievement_id.empty();
    // The insert comes last in the condition, so a refused or partial report unlocks nothing. Its
    // `second` is true only for a new id, so repeating an unlocked achievement brings no second
    // pop-up or save.
    if (ok && percent >= 100.0 && unlocked_.insert(std::string(achievement_id)).second) {
        const Listed* entry = listed(achievement_id);
        // The name is looked up at this moment, so a listing set later does not change a queued
        // pop-up; without a name the id is shown.
        popups_.push_back(entry && !entry->name.empty() ? entry->name : std::string(achievement_id));
        log::info("games service: achievement {} unlocked", achievement_id);
        save_record();
    }
    answers_.push_back({std::move(done), ok});
}

void GamesService::set_listing(std::vector<Listed> achievements, std::vector<Listed> leaderboards) {
    listed_achievements_ = std::move(achievements);
    listed_leaderboards_ = std::move(leaderboards);
}

// Searches achievements only, and the first match wins. The pointer holds until `set_listing`
// replaces the list.
const GamesService::Listed* GamesService::listed(std::string_view id) const {
    for (const Listed& entry : listed_achievements_)
        if (entry.id == id) return &entry;
    return nullptr;
}

std::vector<std::string> GamesService::take_popups() {
    std::vector<std::string> out;
    out.swap(popups_);
    return out;
}

void GamesService::request_screen(Screen screen) {
    // The real service answers a signed-out player with its own sign-in; the game asks first.
    if (!authenticated_) {
        log::debug("games service: not signed in; the screen stays closed");
        return;
    }
    screen_ = screen;
}

void GamesService::pump(World& world) {
    // Taken whole first: a callback that asks again waits for the next frame.
    auto answering = std::move(waiting_);
    waiting_.clear();
    for (auto& done : answering) {
        // Set before the callback, so that it can already report progress. A later failed sign-in
        // does not sign the player out, though its callback still gets false.
        authenticated_ = authenticated_ || sign_in_succeeds;
        if (done) done(sign_in_succeeds);
    }
    auto reports = std::move(answers_);
    answers_.clear();
    for (auto& a : reports)
        if (a.done) a.done(a.ok);

    GamesOverlay* overlay = overlay_.get();
    // Once the overlay exists it is synced on every pump, even with nothing to show, so it also
    // learns that a screen has closed.
    if (screen_ == Screen::None && popups_.empty() && !overlay) return;
    // A screen covers the game: the back key is its own, as on the device.
    Input* input = world.find_service<Input>();
    // Handled before the sync, so the overlay sees the screen closed in the same frame.
    if (screen_ != Screen::None && input && input->back_pressed()) {
        input->consume_back();
        close_screen();
    }
    if (!overlay) overlay_ = overlay = &ensure_games_overlay(world);
    overlay->sync(*this);
}

void GamesService::load_record() {
    if (record_file_.empty()) return;
    std::string error;
    const auto text = read_small_file(record_file_, kGamesRecordMaxBytes, error);
    GamesRecord record;
    // Parsed into a local record, so unlocks and scores are taken over together or not at all.
    if (text && parse_games_record(*text, record, error)) {
        unlocked_ = std::move(record.unlocked);
        best_ = std::move(record.best_scores);
        return;
    }
    if (error.empty()) return;  // none yet
    std::string move_error;
    const auto aside = store::move_save_aside(record_file_, move_error);
    log::warn("games service: {} cannot be read ({}); {}", record_file_.string(), error,
              aside ? "moved it to " + aside->string() + " and started afresh"
                    : "starting afresh (" + move_error + ")");
}

// Rewrites the whole record; called only for a new best or a first unlock.
void GamesService::save_record() {
    if (record_file_.empty()) return;
    std::string error;
    if (!write_file_atomically(record_file_, games_record_text({unlocked_, best_}), error))
        log::warn("games service: {}; unlocks and scores of this run stay in memory", error);
}

GamesService& games_service(World& world) {
    if (auto* existing = world.find_service<GamesService>()) return *existing;
    const Prefs* prefs = world.find_service<Prefs>();
    auto service = std::make_shared<GamesService>(
        file_beside_save(prefs ? prefs->path() : std::filesystem::path(), "games_service.json"));
    // Any value but "fail" lets sign-ins succeed. It is read once, at installation.
    if (const Settings* settings = world.find_service<Settings>())
        service->sign_in_succeeds = settings->get("ads.test_sign_in", "succeed") != "fail";
    return world.install<GamesService>(service);
}

std::string leaderboard_id(const World& world) {
    // Issued by the games service per build: a setting, never part of the code.
    const Settings* settings = world.find_service<Settings>();
    return settings ? settings->get("games.leaderboard_id") : std::string();
}

std::vector<std::string> achievement_ids(const World& world) {
    const Settings* settings = world.find_service<Settings>();
    return settings ? settings->get_list("achievements.ids") : std::vector<std::string>();
}

}  // namespace qv
