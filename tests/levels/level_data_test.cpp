// The shipped levels as data: each builds without a fault, holds what a level needs, and its
// money adds up exactly to its target, so three stars are always within reach.
#include "hazards/money_found.h"
#include "level/level_table.h"
#include "platform/core/templates.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using quorvik::test::Harness;

struct LevelId {
    int mode, level;
    std::vector<std::string> teaches;  // component types of the hazards this level introduces
    std::string path() const {
        return "Mode" + std::to_string(mode) + "/mode" + std::to_string(mode) + "_lvl" + std::to_string(level);
    }
};

class ShippedLevel : public ::testing::TestWithParam<LevelId> {};

// Every object in the subtree under `t`, active or not.
template <typename F>
void each_object(qv::Transform& t, F&& f) {
    f(t.game_object());
    for (int i = 0; i < t.child_count(); ++i) each_object(*t.child(i), f);
}

TEST_P(ShippedLevel, BuildsWithEverythingALevelNeeds) {
    const LevelId id = GetParam();
    Harness h;
    qv::GameObject* level = h.world().templates().instantiate(id.path());
    ASSERT_NE(level, nullptr) << (h.log().lines().empty() ? "" : h.log().lines().back());
    EXPECT_FALSE(h.log().contains("money_found:")) << "a bundle without a value";

    int players = 0, keys = 0, exits = 0, money = 0;
    std::vector<std::string> hazards;
    bool thief_has_base = false;
    each_object(level->transform(), [&](qv::GameObject& go) {
        if (go.compare_tag("Player")) {
            ++players;
            thief_has_base = go.find_child("base") != nullptr;
        }
        keys += go.compare_tag("key");
        for (const auto& c : go.components()) hazards.push_back(c->type().name());
        exits += go.compare_tag("exitdoor");
        if (go.get_component<money_found>()) {
            int32_t value = 0;
            EXPECT_TRUE(money_value(go.name(), value)) << go.name();
            money += value;
        }
    });
    EXPECT_EQ(players, 1);
    EXPECT_TRUE(thief_has_base);
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(exits, 1);
    LevelDetails details;
    ASSERT_TRUE(level_details(id.mode, id.level, details));
    EXPECT_EQ(money, details.target) << "the money placed must add up to the level's target";
    for (const std::string& type : id.teaches)
        EXPECT_NE(std::find(hazards.begin(), hazards.end(), type), hazards.end()) << "no " << type;
}

INSTANTIATE_TEST_SUITE_P(Mode1, ShippedLevel, ::testing::Values(LevelId{1, 1, {"CcCam"}}, LevelId{1, 2, {"StaticLaser", "RotaryLaser", "CcCam"}},
                                           LevelId{1, 3, {"NoiseDetector"}}),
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
