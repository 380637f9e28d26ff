// Every level has a recorded route that wins it with three stars, played through the real input
// path: the script presses floor points, the camera follows, the thief walks, contacts count.
#include "app/script_runner.h"
#include "level/attempt_record.h"
#include "state/game_play_script.h"
#include "state/prefs_codec.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <regex>
#include <vector>
#include <fstream>
#include <sstream>

namespace {

using quorvik::test::Harness;

struct Route {
    int mode, level;
};

void PrintTo(const Route& r, std::ostream* os) { *os << r.mode << "-" << r.level; }

std::string route_file(const Route& r) {
    return std::string(QV_ROUTE_DIR) + "/mode" + std::to_string(r.mode) + "_lvl" + std::to_string(r.level) + ".txt";
}

class LevelRoute : public ::testing::TestWithParam<Route> {};

TEST_P(LevelRoute, WinsWithThreeStars) {
    const Route& r = GetParam();
    std::ifstream in(route_file(r));
    ASSERT_TRUE(in) << route_file(r);
    std::stringstream text;
    text << in.rdbuf();
    qv::Script script;
    std::string error;
    ASSERT_TRUE(qv::parse_script(text.str(), script, error)) << error;

    Harness::Options options;
    options.prefs = qv::Prefs::in_memory();
    // A player past the tutorials: the routes play the levels, not the lessons.
    for (const char* key : {"isTutorial", "isTutorial_level2", "isTutorial_level3", "isTutorial_mode3"})
        PrefsCodec::StoreBool(*options.prefs, key, false);
    options.script = std::move(script);
    Harness h(std::move(options));
    ASSERT_TRUE(h.game().start_level(r.mode, r.level));

    std::string trail;  // where the thief was each second, for a route that goes astray
    int frame = 0;
    const bool ended = h.run_until(
        [&] {
            if (++frame % 60 == 0)
                if (qv::GameObject* thief = h.world().find_with_tag("Player")) {
                    qv::Vec3 p = thief->transform().position();
                    trail += "  t=" + std::to_string(frame / 60) + " (" + std::to_string(p.x) + ", " +
                             std::to_string(p.z) + ") money " + std::to_string(GamePlayScript::currentGamePlayMoney) +
                             "\n";
                }
            return h.game().script()->ended();
        },
        60 * 240);  // past the longest time limit
    ASSERT_TRUE(ended) << "the route never ended\n" << trail;
    EXPECT_EQ(last_attempt.outcome, AttemptRecord::Outcome::Completed) << trail;
    EXPECT_EQ(last_attempt.stars, 3) << "money " << last_attempt.money << "\n" << trail;
    EXPECT_EQ(last_attempt.mode, r.mode);
    EXPECT_EQ(last_attempt.level, r.level);
}

// A replay is exact: the same route and seed give the same attempt, frame for frame.
TEST(LevelReplay, SameRouteAndSeedGiveTheSameAttempt) {
    auto play = [] {
        std::ifstream in(route_file({1, 3}));
        std::stringstream text;
        text << in.rdbuf();
        Harness::Options options;
        options.seed = 42;
        options.prefs = qv::Prefs::in_memory();
        for (const char* key : {"isTutorial", "isTutorial_level2", "isTutorial_level3"})
            PrefsCodec::StoreBool(*options.prefs, key, false);
        qv::Script script;
        std::string error;
        qv::parse_script(text.str(), script, error);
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
    EXPECT_EQ(play(), play());
}

// Every route file in the routes folder named like a level ("mode2_lvl7.txt") is played, so a
// designer adds a level's route by adding its file.
std::vector<Route> recorded_routes() {
    std::vector<Route> routes;
    const std::regex name(R"(mode([1-3])_lvl([1-9][0-9]?)\.txt)");
    for (const auto& entry : std::filesystem::directory_iterator(QV_ROUTE_DIR)) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, m, name)) routes.push_back({std::stoi(m[1]), std::stoi(m[2])});
    }
    std::sort(routes.begin(), routes.end(),
              [](const Route& a, const Route& b) { return std::pair(a.mode, a.level) < std::pair(b.mode, b.level); });
    return routes;
}

INSTANTIATE_TEST_SUITE_P(Recorded, LevelRoute, ::testing::ValuesIn(recorded_routes()), [](const auto& info) {
    return "Mode" + std::to_string(info.param.mode) + "Level" + std::to_string(info.param.level);
});

}  // namespace
