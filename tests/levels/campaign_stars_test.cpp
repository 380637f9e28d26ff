// The whole campaign on one save, as one player past the lessons plays it: every recorded route, mode
// 1's levels in order, then mode 2's, then mode 3's, each level opened on the stars and locks the
// ones before it left behind. Then the level page totals the stars: three for every route played,
// all 162 once every level has its route.
//
// Over a minute under the sanitizers even with a fast core to itself (48 routes: 64 s, against 14 s
// optimised), past the suite's time limit on a small machine, and each route is played on its own
// by level_routes_test.cpp anyway: so the suite leaves it out, and scripts/campaign-stars plays it
// with the optimised build.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/script_runner.h"
#include "level/attempt_record.h"
#include "level/level_table.h"
#include "platform/store/prefs.h"
#include "platform/ui/label.h"
#include "route_files.h"
#include "state/lessons.h"
#include "state/prefs_codec.h"
#include "support/harness.h"

namespace {

using quorvik::test::Harness;
using quorvik::test::read_text;
using quorvik::test::recorded_routes;
using quorvik::test::Route;
using quorvik::test::route_file;
using quorvik::test::seed_of;

// The save, opened afresh for each game as the player's next session opens it, past the lessons
// (the routes were recorded so) and the privacy prompt.
std::unique_ptr<qv::Prefs> open_save(const std::filesystem::path& save) {
    auto prefs = qv::Prefs::open(save);
    quorvik::mark_lessons_done(*prefs);
    PrefsCodec::StoreBool(*prefs, "isPrivacyPolicy", false);
    return prefs;
}

// Plays one route on the save; what a failing route reached goes into the test's message.
void play(const Route& r, const std::filesystem::path& save) {
    const std::string text = read_text(route_file(r));
    qv::Script script;
    std::string error;
    ASSERT_TRUE(qv::parse_script(text, script, error)) << error;
    Harness::Options options;
    options.seed = seed_of(text);
    options.prefs = open_save(save);
    options.script = std::move(script);
    Harness h(std::move(options));
    last_attempt = AttemptRecord{};
    ASSERT_TRUE(h.game().start_level(r.mode, r.level));
    LevelDetails details;
    level_details(r.mode, r.level, details);
    const int limit = 60 * (std::stoi(details.time) + 60);
    std::string trail;
    int frame = 0;
    EXPECT_TRUE(h.run_until(
        [&] {
            if (++frame % 60 == 0)
                if (qv::GameObject* thief = h.world().find_with_tag("Player")) {
                    const qv::Vec3 p = thief->transform().position();
                    trail += "  t=" + std::to_string(frame / 60) + " (" + std::to_string(p.x) + ", " +
                             std::to_string(p.z) + ")\n";
                }
            return h.game().script()->ended();
        },
        limit))
        << "the route never reached its end\n"
        << trail;
    EXPECT_EQ(last_attempt.outcome, AttemptRecord::Outcome::Completed)
        << AttemptRecord::outcome_name(last_attempt.outcome) << "\n"
        << trail;
    EXPECT_EQ(last_attempt.stars, 3) << trail;
}

TEST(CampaignStars, DISABLED_EveryRouteOnOneSaveGivesThreeStarsEachOnTheLevelPage) {
    const auto save = Harness::temp_dir("campaign_stars") / "prefs.sqlite3";
    const std::vector<Route> routes = recorded_routes();
    ASSERT_FALSE(routes.empty());
    for (const Route& r : routes) {
        SCOPED_TRACE("level " + std::to_string(r.mode) + "-" + std::to_string(r.level) + ", " +
                     route_file(r));
        play(r, save);
        if (HasFatalFailure()) return;
    }

    Harness::Options options;
    options.prefs = open_save(save);
    Harness h(std::move(options));
    ASSERT_TRUE(h.open("engine"));
    h.step(3);  // the home screen builds the level page, which totals the stars
    const int played = static_cast<int>(routes.size());
    EXPECT_EQ(h.prefs().get_int("Total_Stars"), 3 * played);
    for (int mode = 1; mode <= 3; ++mode) {
        const auto stars = PrefsCodec::LoadIntArray(h.prefs(), "NoOfStars_" + std::to_string(mode));
        ASSERT_EQ(stars.size(), 18u) << mode;
        for (int level = 1; level <= 18; ++level) {
            const bool has_route = std::any_of(routes.begin(), routes.end(),
                                               [&](const Route& r) { return r.mode == mode && r.level == level; });
            EXPECT_EQ(stars[level - 1], has_route ? 3 : 0) << mode << "-" << level;
        }
    }
    auto* total = h.component<qv::Label>("UI Root/level_panel/total_stars");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->text, std::to_string(3 * played) + " / 162");
    if (played == 54) {
        EXPECT_EQ(h.prefs().get_int("Total_Stars"), 162);
    }
    std::printf("campaign: %d route(s) played on one save, %d star(s) stored\n", played,
                h.prefs().get_int("Total_Stars"));
}

}  // namespace
