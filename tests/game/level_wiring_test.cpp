// No dead buttons: every button and slider of the gameplay scene (every panel and card, shown or
// not) and of every shipped level names an operation its receiver has, and each level holds the
// objects its lessons look for, of the kind the thief's contacts react to.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "level/lesson_objects.h"
#include "platform/ui/button_check.h"
#include "state/prefs_codec.h"
#include "support/harness.h"

namespace {

using quorvik::test::Harness;

std::string report(const std::vector<qv::DeadMessage>& dead) {
    std::string out;
    for (const qv::DeadMessage& d : dead) out += "  " + qv::describe(d) + "\n";
    return out;
}

// Every shipped level template, as (mode, level).
std::vector<std::pair<int, int>> shipped_levels() {
    std::vector<std::pair<int, int>> out;
    for (int mode = 1; mode <= 3; ++mode)
        for (int level = 1; level <= 18; ++level) {
            const auto file = std::filesystem::path(QV_ASSET_DIR) / "levels" / ("Mode" + std::to_string(mode)) /
                              ("mode" + std::to_string(mode) + "_lvl" + std::to_string(level) + ".json");
            if (std::filesystem::exists(file)) out.emplace_back(mode, level);
        }
    return out;
}

std::string path_of(int mode, int level) {
    const std::string m = std::to_string(mode);
    return "Mode" + m + "/mode" + m + "_lvl" + std::to_string(level);
}

TEST(Wiring, EveryButtonOfTheGameplaySceneReachesItsHandler) {
    // With each lesson pending, so every card is part of the scene being looked at.
    Harness h;
    ASSERT_TRUE(h.game().start_level(1, 1));
    h.run_seconds(1);
    const auto dead = qv::find_dead_messages(h.world());
    EXPECT_TRUE(dead.empty()) << report(dead);
    // And the walk does look at what is hidden: the cards and the sub-panels.
    qv::GameObject* root = h.find("UI Root");
    ASSERT_NE(root, nullptr);
    for (const char* hidden : {"Panel_tutorial/tut_level3_time/ok_btn", "settingPrompt/mute_btn",
                               "Panel_selectControl/chkBtn", "store_panel/back_btn"})
        EXPECT_NE(root->find_child(hidden), nullptr) << hidden;
}

TEST(Wiring, EveryButtonOfEveryShippedLevelReachesItsHandler) {
    Harness h;
    const auto levels = shipped_levels();
    ASSERT_FALSE(levels.empty());
    for (auto [mode, level] : levels) {
        SCOPED_TRACE(path_of(mode, level));
        qv::GameObject* placed = h.world().instantiate(path_of(mode, level));
        ASSERT_NE(placed, nullptr);
        const auto dead = qv::find_dead_messages(*placed);
        EXPECT_TRUE(dead.empty()) << report(dead);
        h.world().destroy(*placed);
        h.step();
    }
}

TEST(Wiring, EveryLessonLevelHoldsWhatItsLessonLooksFor) {
    Harness h;
    for (auto [mode, level] : shipped_levels()) {
        SCOPED_TRACE(path_of(mode, level));
        qv::GameObject* placed = h.world().instantiate(path_of(mode, level));
        ASSERT_NE(placed, nullptr);
        for (const std::string& fault : lesson_objects_faults(*placed, mode, level)) ADD_FAILURE() << fault;
        h.world().destroy(*placed);
        h.step();
    }
    // The objects the lessons' code looks for by name are all on the list.
    const auto first = lesson_objects_needed(1, 1), terminal = lesson_objects_needed(3, 1);
    for (const char* name : {"CcCamera_tut", "collider_tut_money"})
        EXPECT_NE(std::find(first.begin(), first.end(), name), first.end()) << name;
    EXPECT_NE(std::find(terminal.begin(), terminal.end(), "collider_tut_computer"), terminal.end());
}

TEST(Wiring, ALessonLevelWithoutItsTriggerOrWithAWallForItIsFaulted) {
    const struct {
        const char* name;
        const char* money_trigger;  // the entry for "collider_tut_money", or empty
        const char* fault;          // a word of the expected fault
    } cases[] = {
        {"missing", "", "no object"},
        {"solid", R"(, {"name": "collider_tut_money", "components": [{"type": "BoxCollider"}]})", "trigger"},
        {"trigger", R"(, {"name": "collider_tut_money", "components": [{"type": "BoxCollider", "isTrigger": true}]})",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto root = Harness::level_asset_root(std::string("lesson_faults_") + c.name,
                                                    R"({"name": "mode1_lvl1", "children": [
              {"template": "ccCamMain", "name": "CcCamera_tut"})" + std::string(c.money_trigger) + "]}");
        Harness::Options options;
        options.asset_root = root;
        Harness h(std::move(options));
        qv::GameObject* placed = h.world().instantiate("Mode1/mode1_lvl1");
        ASSERT_NE(placed, nullptr);
        const auto faults = lesson_objects_faults(*placed, 1, 1);
        if (!c.fault) {
            EXPECT_TRUE(faults.empty());
            continue;
        }
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
        EXPECT_NE(faults[0].find("collider_tut_money"), std::string::npos) << faults[0];
    }
}

}  // namespace
