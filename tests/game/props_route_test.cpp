// A level of doors played along a recorded route through the real input path: the thief takes
// the key, opens the locked door in the divider by walking into it, sets the revolving gate
// turning on its way past, and leaves by the exit, uncaught, while the exit arrow shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/script_runner.h"
#include "hazards/door_gate.h"
#include "hazards/exit_arrow_helper.h"
#include "level/attempt_record.h"
#include "platform/input/script.h"
#include "state/game_play_script.h"
#include "state/lessons.h"
#include "state/prefs_codec.h"
#include "support/harness.h"

namespace {

using quorvik::test::Harness;

// A 20 × 12 room split by a divider at x = −2 whose only gap is the locked door; the key on the
// west side, the gate and the exit on the east side.
const std::string kLevel = Harness::room_level(R"(
  {"template": "wall", "name": "divider_north", "position": [-2, 0.5, 3.3], "scale": [0.5, 1, 5.4]},
  {"template": "wall", "name": "divider_south", "position": [-2, 0.5, -3.3], "scale": [0.5, 1, 5.4]},
  {"template": "closed_door", "name": "divider_door", "position": [-2, 0.75, 0], "rotation": [0, 90, 0]},
  {"template": "_Player", "position": [-8, 0.5, 0]},
  {"template": "joystick"},
  {"template": "key", "position": [-5, 0.5, 0]},
  {"template": "gate", "position": [2, 0.5, 3.4]},
  {"template": "exit_arrow", "position": [7, 0.6, -4], "rotation": [0, 90, 0]},
  {"template": "exit_door", "position": [9.85, 0.75, -4], "rotation": [0, 90, 0]})");

constexpr const char* kRoute = R"(# The key, through the locked door, past the gate, to the exit.
3.0 hold world -5 0 for 1.5
4.5 hold world 0 0 for 2.5
7.0 hold world 2 2.6 for 1.5
8.5 hold world 4 -1 for 1.5
10.0 hold world 9.6 -4 for 3
22 end
)";

TEST(PropsRoute, DoorsLevelIsWonUncaughtAlongItsRoute) {
    const auto root = Harness::level_asset_root("props_route", kLevel);

    qv::Script script;
    std::string error;
    ASSERT_TRUE(qv::parse_script(kRoute, script, error)) << error;
    Harness::Options options;
    options.asset_root = root;
    options.prefs = qv::Prefs::in_memory();
    quorvik::mark_lessons_done(*options.prefs);
    options.script = std::move(script);
    Harness h(std::move(options));
    ASSERT_TRUE(h.game().start_level(1, 1));

    std::string trail;  // where the thief was each half second, for a route that goes astray
    int frame = 0;
    bool caught = false, gate_turned = false, door_opened = false, arrow_shown = false;
    const bool ended = h.run_until(
        [&] {
            caught = caught || GamePlayScript::isLevelOver;
            if (door_gate* g = h.world().find_object_of_type<door_gate>())
                gate_turned = gate_turned || g->isRotate;
            if (qv::GameObject* open = h.find("divider_door/open"))
                door_opened = door_opened || open != nullptr;
            if (ExitArrowHelper* a = h.world().find_object_of_type<ExitArrowHelper>())
                arrow_shown = arrow_shown || a->canShow;
            if (++frame % 30 == 0)
                if (qv::GameObject* thief = h.world().find_with_tag("Player")) {
                    qv::Vec3 p = thief->transform().position();
                    trail += "  t=" + std::to_string(frame / 60.0) + " (" + std::to_string(p.x) + ", " +
                             std::to_string(p.z) + ")\n";
                }
            return h.game().script()->ended();
        },
        60 * 60);
    ASSERT_TRUE(ended) << "the route never ended\n" << trail;
    EXPECT_FALSE(caught);
    EXPECT_TRUE(door_opened) << trail;
    EXPECT_TRUE(gate_turned) << trail;
    EXPECT_TRUE(arrow_shown);
    EXPECT_EQ(last_attempt.outcome, AttemptRecord::Outcome::Completed) << trail;
}

}  // namespace
