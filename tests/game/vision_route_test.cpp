// A level watched by a sweeping camera and a patrolling officer, played through the whole game
// from a recorded route: the route that keeps out of their reach wins, the one that walks under
// the camera is caught.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "app/script_runner.h"
#include "hazards/cc_cam.h"
#include "level/attempt_record.h"
#include "state/game_play_script.h"
#include "state/lessons.h"
#include "state/prefs_codec.h"
#include "support/harness.h"

namespace {

using quorvik::test::Harness;

// Level 1-1 replaced by a corridor along z = -1.5 under a camera on the north side (looking south,
// sweeping 60 degrees, reach 3.7 from z = 3.5) and an officer pacing the north-east corner.
const std::string kLevel = Harness::room_level(R"(
  {"template": "_Player", "position": [-8, 0.5, -1.5]},
  {"template": "joystick"},
  {"template": "ccCamMain", "position": [0, 0.5, 3.5],
   "components": [{"type": "CcCam", "startingRotation": 60, "rotationAngle": 60}]},
  {"name": "route_1", "children": [
    {"name": "wp_0", "position": [3, 0.5, 4.5]}, {"name": "wp_1", "position": [8, 0.5, 4.5]}]},
  {"template": "police", "name": "police_1", "position": [3, 0.5, 4.5],
   "components": [{"type": "PolicePathManager", "motherHolder": "route_1", "speed": 1.5}]},
  {"template": "key", "position": [2, 0.5, -1.5]},
  {"template": "exit_door", "position": [9.85, 0.75, -1.5], "rotation": [0, 90, 0]})");

struct Route {
    const char* name;
    const char* script;
    AttemptRecord::Outcome outcome;
};

void PrintTo(const Route& r, std::ostream* os) { *os << r.name; }

class WatchedLevel : public ::testing::TestWithParam<Route> {};

TEST_P(WatchedLevel, PlaysOutAsTheRouteGoes) {
    const Route& r = GetParam();
    const auto root = Harness::level_asset_root(std::string("vision_route_") + r.name, kLevel);

    qv::Script script;
    std::string error;
    ASSERT_TRUE(qv::parse_script(r.script, script, error)) << error;
    Harness::Options options;
    options.asset_root = root;
    options.prefs = qv::Prefs::in_memory();
    quorvik::mark_lessons_done(*options.prefs);
    options.script = std::move(script);
    Harness h(std::move(options));
    ASSERT_TRUE(h.game().start_level(1, 1));
    h.step(2);  // the level is placed on the first frame
    ASSERT_NE(h.find("ccCamMain"), nullptr) << (h.log().lines().empty() ? "" : h.log().lines().back());
    ASSERT_NE(h.find("police_1"), nullptr);

    const qv::Ref<CcCam> camera = h.find("ccCamMain")->get_component<CcCam>();
    bool seen_caught = false, camera_caught = false;
    const bool ended = h.run_until(
        [&] {
            seen_caught = seen_caught || GamePlayScript::isLevelOver;
            camera_caught = camera_caught || (camera && camera->playerCaught);
            return h.game().script()->ended();
        },
        60 * 60);
    ASSERT_TRUE(ended);
    EXPECT_EQ(last_attempt.outcome, r.outcome) << AttemptRecord::outcome_name(last_attempt.outcome);
    if (r.outcome == AttemptRecord::Outcome::Completed) {
        EXPECT_FALSE(seen_caught);
    } else {
        EXPECT_TRUE(camera_caught) << "the camera made the catch";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Vision, WatchedLevel,
    ::testing::Values(
        // Straight along the corridor, out of reach of both, through the key to the door.
        Route{"past", "3.0 hold world 10 -1.5 for 9\n16 end\n", AttemptRecord::Outcome::Completed},
        // Up under the camera, where every sweep sees it.
        Route{"under_the_camera", "3.0 hold world 0 1.5 for 6\n14 end\n", AttemptRecord::Outcome::Failed}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
