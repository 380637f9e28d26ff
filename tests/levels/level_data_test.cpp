// The shipped levels as data: each passes the level checker (it builds, holds one thief, key and
// exit, its money adds up to its target, the start reaches everything, nothing deadly waits at the
// start, ...), and each holds the hazard families the campaign teaches in it.
#include "level/level_table.h"
#include "level_check.h"
#include "platform/core/templates.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

using quorvik::test::Harness;
namespace lc = quorvik::level_check;

TEST(ShippedLevels, EveryLevelPassesTheChecker) {
    const std::vector<std::string> paths = lc::level_paths(QV_ASSET_DIR);
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths)
        for (const lc::LevelFault& fault : lc::check_level(path)) ADD_FAILURE() << lc::describe(fault);
}

struct Teaching {
    int mode, level;
    std::vector<std::string> families;  // component types of the hazards the level must hold
};

void PrintTo(const Teaching& t, std::ostream* os) { *os << t.mode << "-" << t.level; }

class ShippedLevel : public ::testing::TestWithParam<Teaching> {};

// Every object in the subtree under `t`, active or not.
template <typename F>
void each_object(qv::Transform& t, F&& f) {
    f(t.game_object());
    for (int i = 0; i < t.child_count(); ++i) each_object(*t.child(i), f);
}

TEST_P(ShippedLevel, HoldsTheHazardsItTeaches) {
    const Teaching& t = GetParam();
    Harness h;
    qv::GameObject* level = h.world().templates().instantiate(lc::level_path(t.mode, t.level));
    ASSERT_NE(level, nullptr) << (h.log().lines().empty() ? "" : h.log().lines().back());
    std::set<std::string> held;
    each_object(level->transform(), [&](qv::GameObject& go) {
        for (const auto& c : go.components()) held.insert(c->type().name());
    });
    for (const std::string& family : t.families) EXPECT_TRUE(held.count(family)) << "no " << family;
}

// The campaign of mode 1: each level brings in one or two hazard families, then they combine.
INSTANTIATE_TEST_SUITE_P(Mode1, ShippedLevel,
                         ::testing::Values(Teaching{1, 1, {"CcCam"}}, Teaching{1, 2, {"StaticLaser", "RotaryLaser", "CcCam"}},
                                           Teaching{1, 3, {"NoiseDetector", "StaticLaser", "PolicePathManager", "PressMachine"}}, Teaching{1, 4, {"PolicePathManager"}},
                                           Teaching{1, 5, {"MachineGun"}}, Teaching{1, 6, {"PressMachine"}},
                                           Teaching{1, 7, {"MovingLaser", "RotaryLaser"}},
                                           Teaching{1, 8, {"ClosedDoorChangeToOpen", "door_gate", "CcCam"}},
                                           Teaching{1, 9, {"StaticLaser", "ExitArrowHelper", "LevelView"}},
                                           Teaching{1, 10, {"PolicePathManager", "CcCam"}},
                                           Teaching{1, 11, {"MachineGun", "PressMachine"}},
                                           Teaching{1, 12, {"MovingLaser", "RotaryLaser", "PolicePathManager"}},
                                           Teaching{1, 13, {"NoiseDetector", "CcCam", "StaticLaser"}},
                                           Teaching{1, 14, {"door_gate", "ClosedDoorChangeToOpen", "MachineGun", "StaticLaser"}},
                                           Teaching{1, 15, {"PolicePathManager", "CcCam", "MachineGun", "PressMachine"}},
                                           Teaching{1, 16, {"StaticLaser", "MovingLaser", "RotaryLaser", "NoiseDetector"}},
                                           Teaching{1, 17, {"PolicePathManager", "PressMachine", "MachineGun", "MovingLaser",
                                                            "NoiseDetector", "CcCam"}},
                                           Teaching{1, 18, {"PolicePathManager", "CcCam", "MachineGun", "PressMachine",
                                                            "StaticLaser", "MovingLaser", "RotaryLaser", "NoiseDetector",
                                                            "door_gate", "ClosedDoorChangeToOpen", "ExitArrowHelper"}}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// A level file whose thief lost its required piece is refused whole, naming the file and the
// object; the game goes on.
TEST(LevelData, BrokenLevelIsRefusedNamingFileAndObject) {
    const auto root = Harness::level_asset_root("broken_level", R"({"name": "mode1_lvl1", "children": [
              {"template": "wall", "name": "wall_north"},
              {"name": "laser", "components": [{"type": "Camera", "fieldOfView": "wide"}]}
            ]})");
    Harness::Options options;
    options.asset_root = root;
    Harness h(std::move(options));
    EXPECT_EQ(h.world().templates().instantiate("Mode1/mode1_lvl1"), nullptr);
    ASSERT_EQ(h.log().count("refused"), 1);
    const std::string line = h.log().lines().back();
    EXPECT_NE(line.find("mode1_lvl1.json"), std::string::npos) << line;
    EXPECT_NE(line.find("\"laser\""), std::string::npos) << line;
    EXPECT_NE(line.find("fieldOfView"), std::string::npos) << line;
    EXPECT_EQ(h.world().find("wall_north"), nullptr) << "nothing of a refused level is placed";
}

}  // namespace
