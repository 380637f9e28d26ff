// A level of our own with a press across the only passage, a noise detector in the hall beyond and a
// gun watching the way round it, played along a recorded route through the real input path: the
// thief waits for the press to open, walks between its wings, goes round the detector crossing the
// gun's line of fire too briefly to draw a burst, takes the key and leaves uncaught.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/script_runner.h"
#include "hazards/press_machine.h"
#include "level/attempt_record.h"
#include "state/game_play_script.h"
#include "state/lessons.h"
#include "state/prefs_codec.h"
#include "support/harness.h"

namespace {

using quorvik::test::Harness;

// Walls close the hall off round the press, so the way east runs between its wings (along z = 0).
constexpr const char* kLevel = R"({
  "name": "mode1_lvl1",
  "children": [
    {"template": "floor", "position": [0, -0.05, 0], "scale": [20, 0.1, 7]},
    {"template": "wall", "name": "wall_north", "position": [0, 0.5, 3.75], "scale": [21, 1, 0.5]},
    {"template": "wall", "name": "wall_south", "position": [0, 0.5, -3.75], "scale": [21, 1, 0.5]},
    {"template": "wall", "name": "wall_west", "position": [-10.25, 0.5, 0], "scale": [0.5, 1, 7]},
    {"template": "wall", "name": "wall_east", "position": [10.25, 0.5, 0], "scale": [0.5, 1, 7]},
    {"template": "wall", "name": "press_block_north", "position": [-3, 0.5, 2.6], "scale": [2, 1, 1.8]},
    {"template": "wall", "name": "press_block_south", "position": [-3, 0.5, -2.6], "scale": [2, 1, 1.8]},
    {"template": "_Player", "position": [-8, 0.5, 0]},
    {"template": "joystick"},
    {"template": "press", "name": "press", "position": [-3, 0, 0]},
    {"template": "noise_detector", "name": "detector", "position": [3, 0.5, 0]},
    {"template": "machine_gun", "name": "gun", "position": [1.5, 0.5, 2.0], "rotation": [0, 180, 0]},
    {"template": "money", "name": "money_50", "position": [0, 0.3, -2.2]},
    {"template": "key", "position": [7, 0.5, 0]},
    {"template": "exit_door", "position": [9.85, 0.75, 0], "rotation": [0, 90, 0]}
  ]
})";

// The intro holds everything for its first 2.4 s; the press then shuts at once, opens near 3.3 s
// and stays open until near 5.5 s.
constexpr const char* kRoute = R"(
# Up to the press, short of its wings.
2.5 hold world -5.5 0 for 0.8
# Through between the open wings.
3.5 hold world 0 0 for 1.6
# The bundle, then round the south of the detector.
5.2 hold world 0 -2.6 for 1.0
6.3 hold world 5.2 -2.6 for 1.9
# The key, then the door.
8.3 hold world 7 0 for 1.2
9.6 hold world 11 0 for 1.5
16 end
)";

std::filesystem::path level_root() { return Harness::level_asset_root("machine_route", kLevel); }

TEST(MachineRoute, TheThiefGetsPastThePressAndTheDetectorUncaught) {
    Harness::Options options;
    options.asset_root = level_root();
    options.prefs = qv::Prefs::in_memory();
    // A player past the tutorials: the route plays the level, not the lessons.
    quorvik::mark_lessons_done(*options.prefs);
    qv::Script script;
    std::string error;
    ASSERT_TRUE(qv::parse_script(kRoute, script, error)) << error;
    options.script = std::move(script);
    Harness h(std::move(options));
    ASSERT_TRUE(h.game().start_level(1, 1));

    bool caught = false, between_open_wings = false, beyond_detector = false;
    std::string trail;  // where the thief was every half second, for a route that goes astray
    int frame = 0;
    const bool ended = h.run_until(
        [&] {
            caught = caught || GamePlayScript::isLevelOver;
            qv::GameObject* thief = h.world().find_with_tag("Player");
            auto* press = h.component<PressMachine>("mode1_lvl1/press");
            if (thief && press) {
                const qv::Vec3 p = thief->transform().position();
                if (p.x > -4 && p.x < -2 && !press->isClosing) between_open_wings = true;
                if (p.x > 4.7f) beyond_detector = true;
                if (++frame % 30 == 0)
                    trail += "  t=" + std::to_string(frame / 60.0) + " (" + std::to_string(p.x) + ", " +
                             std::to_string(p.z) + ") press " + (press->isClosing ? "shut" : "open") + "\n";
            }
            return h.game().script()->ended();
        },
        60 * 30);
    ASSERT_TRUE(ended) << trail;
    EXPECT_FALSE(caught) << trail;
    EXPECT_TRUE(between_open_wings) << trail;
    EXPECT_TRUE(beyond_detector) << trail;
    EXPECT_EQ(last_attempt.outcome, AttemptRecord::Outcome::Completed) << trail;
}

}  // namespace
