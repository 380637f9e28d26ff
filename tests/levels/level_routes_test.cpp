// Every level has a recorded route that wins it with three stars, played through the real input
// path: the script presses floor points, the camera follows, the thief walks, contacts count. The
// routes play one after the other in this one process (a fresh game each, with the seed the route
// was recorded with), so the whole set stays quick on a small machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/script_runner.h"
#include "level/attempt_record.h"
#include "level/level_table.h"
#include "route_files.h"
#include "state/game_play_script.h"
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

// How a route's run went.
struct Played {
    bool ended = false;  // the route reached its `end`, within the level's time and a margin
    AttemptRecord attempt;
    std::string trail;   // where the thief was each second: what a failing route's message shows
};

// Plays `route_text` on level `level` of mode `mode`, as a player past the lessons.
Played play(const std::string& route_text, int mode, int level) {
    Played out;
    qv::Script script;
    std::string error;
    if (!qv::parse_script(route_text, script, error)) {
        out.trail = "the route does not parse: " + error;
        return out;
    }
    Harness::Options options;
    options.seed = seed_of(route_text);
    options.prefs = qv::Prefs::in_memory();
    quorvik::mark_lessons_done(*options.prefs);
    options.script = std::move(script);
    Harness h(std::move(options));
    if (!h.game().start_level(mode, level)) return out;
    LevelDetails details;
    level_details(mode, level, details);
    const int limit = 60 * (std::stoi(details.time) + 60);  // a route never runs on past its level's clock
    int frame = 0;
    out.ended = h.run_until(
        [&] {
            if (++frame % 60 == 0)
                if (qv::GameObject* thief = h.world().find_with_tag("Player")) {
                    const qv::Vec3 p = thief->transform().position();
                    out.trail += "  t=" + std::to_string(frame / 60) + " (" + std::to_string(p.x) + ", " +
                                 std::to_string(p.z) + ") money " +
                                 std::to_string(GamePlayScript::currentGamePlayMoney) + "\n";
                }
            return h.game().script()->ended();
        },
        limit);
    out.attempt = last_attempt;
    return out;
}

std::string outcome_of(const Played& p) {
    return std::string(AttemptRecord::outcome_name(p.attempt.outcome)) + ", " + std::to_string(p.attempt.stars) +
           " star(s), money " + std::to_string(p.attempt.money) + ", " + std::to_string(p.attempt.seconds_left) +
           " s left";
}

// One test a mode, so the modes play side by side and none comes near the time limit under the
// sanitizers on a small machine; the levels of a mode share the process.
class ModeRoutes : public ::testing::TestWithParam<int> {};

TEST_P(ModeRoutes, EveryRouteWinsItsLevelWithThreeStars) {
    const int mode = GetParam();
    int played = 0;
    for (const Route& r : recorded_routes()) {
        if (r.mode != mode) continue;
        ++played;
        SCOPED_TRACE("level " + std::to_string(r.mode) + "-" + std::to_string(r.level) + ", " + route_file(r));
        const Played p = play(read_text(route_file(r)), r.mode, r.level);
        EXPECT_TRUE(p.ended) << "the route never reached its end\n" << p.trail;
        EXPECT_EQ(p.attempt.outcome, AttemptRecord::Outcome::Completed) << outcome_of(p) << "\n" << p.trail;
        EXPECT_EQ(p.attempt.stars, 3) << outcome_of(p) << "\n" << p.trail;
        EXPECT_EQ(p.attempt.mode, r.mode);
        EXPECT_EQ(p.attempt.level, r.level);
    }
    if (played == 0) GTEST_SKIP() << "no level of mode " << mode << " has a route yet";
}

TEST_P(ModeRoutes, EveryLevelOfTheModeHasARoute) {
    const int mode = GetParam();
    const std::vector<Route> routes = recorded_routes();
    for (int level = 1; level <= 18; ++level) {
        const std::string m = std::to_string(mode);
        const std::string file =
            std::string(QV_ASSET_DIR) + "/levels/Mode" + m + "/mode" + m + "_lvl" + std::to_string(level) + ".json";
        if (!std::filesystem::exists(file)) continue;
        EXPECT_TRUE(std::any_of(routes.begin(), routes.end(),
                                [&](const Route& r) { return r.mode == mode && r.level == level; }))
            << "level " << mode << "-" << level << " has no recorded route";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeRoutes, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Mode" + std::to_string(info.param); });

// A route that does not fit its level fails with what it reached, and always stops.
TEST(LevelRoutes, AWrongOrShortRouteEndsWithoutWinning) {
    const std::string route = read_text(route_file({1, 4}));
    const Played elsewhere = play(route, 1, 5);
    EXPECT_TRUE(elsewhere.ended);
    EXPECT_NE(elsewhere.attempt.outcome, AttemptRecord::Outcome::Completed) << outcome_of(elsewhere);

    // The same route cut off halfway: the thief never reaches the exit, and the run still ends.
    std::string cut;
    std::istringstream lines(route);
    for (std::string line; std::getline(lines, line);)
        if (line.empty() || line.starts_with("#") || std::stod(line) < 16) cut += line + "\n";
    const Played short_route = play(cut + "20 end\n", 1, 4);
    EXPECT_TRUE(short_route.ended);
    EXPECT_EQ(short_route.attempt.outcome, AttemptRecord::Outcome::None) << outcome_of(short_route);
}

// A replay is exact: the same route and seed give the same attempt, frame for frame.
TEST(LevelReplay, SameRouteAndSeedGiveTheSameAttempt) {
    auto play_digest = [] {
        const std::string text = read_text(route_file({1, 3}));
        Harness::Options options;
        options.seed = 42;
        options.prefs = qv::Prefs::in_memory();
        quorvik::mark_lessons_done(*options.prefs);
        qv::Script script;
        std::string error;
        qv::parse_script(text, script, error);
        options.script = std::move(script);
        Harness h(std::move(options));
        h.game().start_level(1, 3);
        // A running digest of where the thief is and what it has, every frame.
        uint64_t digest = 1469598103934665603ull;
        auto mix = [&digest](float v) {
            uint32_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            digest = (digest ^ bits) * 1099511628211ull;
        };
        h.run_until(
            [&] {
                if (qv::GameObject* thief = h.world().find_with_tag("Player")) {
                    const qv::Vec3 p = thief->transform().position();
                    mix(p.x), mix(p.z), mix(thief->transform().euler_angles().y);
                }
                mix(static_cast<float>(GamePlayScript::currentGamePlayMoney));
                return h.game().script()->ended();
            },
            60 * 120);
        return digest;
    };
    EXPECT_EQ(play_digest(), play_digest());
}

}  // namespace
