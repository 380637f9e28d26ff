// The level checker on a small level of its own: the good level passes, and a copy broken in one way
// is refused for that rule, naming the file and the object.
#include "level_check.h"
#include "support/harness.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;
using quorvik::test::Harness;
namespace lc = quorvik::level_check;

// Keys in more replace those set here, so a caller can override even the position. The default has
// to be an empty object, because update throws when given a null value.
json place(const std::string& tmpl, float x, float z, json more = json::object()) {
    json j = {{"template", tmpl}, {"position", {x, 0.5, z}}};
    j.update(more);
    return j;
}

// A 20 x 12 room: the thief bottom left, two bundles, the key top right, the exit in the east wall,
// a terminal, a laser across the middle and a camera watching the top wall.
json good_level(int level, int target) {
    json children = json::parse(Harness::room_level("{\"template\": \"joystick\"}"))["children"];
    children.push_back(place("_Player", -8, -4));
    // A bundle's worth is in its name, and the two add up to the target: for 250 they are
    // money_200 and money_50. A target of 100 gives two bundles both named money_50.
    children.push_back(place("money", -5, 3, {{"name", "money_" + std::to_string(target - 50)}}));
    children.push_back(place("money", 3, -3, {{"name", "money_50"}}));
    children.push_back(place("key", 7, 3));
    children.push_back({{"template", "exit_door"}, {"position", {9.85, 0.75, -4}}, {"rotation", {0, 90, 0}}});
    children.push_back(place("computer", 0, -5.3));
    children.push_back({{"template", "laser"},
                        {"name", "laser_mid"},
                        {"position", {1, 0.5, 0}},
                        {"rotation", {0, 90, 0}},
                        {"scale", {3, 1, 1}}});
    children.push_back(
        {{"template", "ccCamMain"},
         {"position", {-3, 0.5, 5.6}},
         {"components", {{{"type", "CcCam"}, {"startingRotation", 60}, {"rotationAngle", 60}}}}});
    return {{"name", "mode1_lvl" + std::to_string(level)}, {"children", children}};
}

// Finds an object by its name, or by its template when it has no name, and returns the first
// match. The reference points into the children array, so it must not be used after another child
// is pushed. A name that matches nothing throws, so a misspelt one cannot leave the level unbroken
// unnoticed.
json& named(json& level, const std::string& name) {
    for (json& c : level["children"])
        if (c.value("name", c.value("template", "")) == name) return c;
    throw std::runtime_error("no " + name);
}

std::filesystem::path write_level(const std::string& folder, int level, const json& data) {
    const auto root = Harness::temp_dir(folder);
    std::filesystem::create_directories(root / "levels" / "Mode1");
    // The checker is given this root alone, so the templates the level refers to are copied in
    // beside it. The copy has no overwrite option and fails if the files are already there, hence
    // a different folder name for each test case.
    std::filesystem::copy(std::filesystem::path(QV_ASSET_DIR) / "templates", root / "templates",
                          std::filesystem::copy_options::recursive);
    std::ofstream(root / "levels" / "Mode1" / ("mode1_lvl" + std::to_string(level) + ".json"))
        << data.dump(2);
    return root;
}

TEST(LevelCheck, AGoodLevelPasses) {
    const auto root = write_level("check_good", 4, good_level(4, 250));
    const auto faults = lc::check_level("Mode1/mode1_lvl4", {root});
    // Each fault becomes a failure of its own, so the output describes all of them rather than
    // only saying the list was not empty.
    for (const auto& f : faults) ADD_FAILURE() << lc::describe(f);
}

TEST(LevelCheck, ALockedDoorCountsAsOpenOnceTheKeyCanBeReached) {
    // The key at (7, 3) lies outside the closet, so the thief can fetch it first and then pass the
    // door to the exit at z = -4. Compare key_behind_its_door below, where the order is
    // impossible.
    json level = good_level(4, 250);
    // The exit sits in a closet whose only way in is a locked door.
    level["children"].push_back({{"template", "wall"}, {"position", {8, 0.5, -2.5}}, {"scale", {4, 1, 0.5}}});
    level["children"].push_back(
        {{"template", "wall"}, {"position", {6, 0.5, -5.4}}, {"scale", {0.5, 1, 1.2}}});
    level["children"].push_back(
        {{"template", "closed_door"}, {"position", {6, 0.75, -4.2}}, {"rotation", {0, 90, 0}}});
    level["children"].push_back(
        {{"template", "wall"}, {"position", {6, 0.5, -3.1}}, {"scale", {0.5, 1, 1.2}}});
    const auto root = write_level("check_door", 4, level);
    const auto faults = lc::check_level("Mode1/mode1_lvl4", {root});
    for (const auto& f : faults) ADD_FAILURE() << lc::describe(f);
}

struct Broken {
    const char* name;
    int level;
    std::function<void(json&)> breakage;
    const char* rule;
    const char* object;  // the object the message names, or the start of its path
};

// GoogleTest finds this by the argument's namespace, so it must stay beside Broken; without it the
// parameter would be printed as raw bytes.
void PrintTo(const Broken& b, std::ostream* out) {
    *out << b.name;
}

class LevelCheckRefuses : public ::testing::TestWithParam<Broken> {};

TEST_P(LevelCheckRefuses, NamingTheFileTheObjectAndTheRule) {
    const Broken& b = GetParam();
    // Indexed by level number, so entry 0 is only a filler: level 1 gets 100 and level 4 gets 250.
    // Levels above 4 take 250 without reading past the array.
    const int targets[] = {0, 100, 150, 200, 250};
    json level = good_level(b.level, b.level <= 4 ? targets[b.level] : 250);
    b.breakage(level);
    const auto root = write_level(std::string("check_") + b.name, b.level, level);
    const auto faults = lc::check_level(lc::level_path(1, b.level), {root});
    ASSERT_FALSE(faults.empty()) << "a broken level passed";
    std::string all;
    bool found = false;
    for (const auto& f : faults) {
        all += lc::describe(f) + "\n";
        // The rfind from position 0 is a starts-with test, so a row may give just the beginning of
        // an object's path. Other faults are allowed beside the expected one, since one breakage
        // can upset several rules.
        if (f.rule == b.rule && f.object.rfind(b.object, 0) == 0) {
            found = true;
            EXPECT_NE(lc::describe(f).find("mode1_lvl" + std::to_string(b.level) + ".json"),
                      std::string::npos);
        }
    }
    EXPECT_TRUE(found) << "expected \"" << b.rule << "\" on \"" << b.object << "\", got:\n" << all;
}

// Each row changes the good level just enough to break its rule. In money_short the bundles come
// to 200 + 40 = 240 against a target of 250. The lesson_trigger_missing row changes nothing: the
// good level has no lesson triggers, which is already a fault when it is written as level 1.
const Broken kBroken[] = {
    {"unknown_template", 4, [](json& l) { l["children"].push_back(place("lazer", 0, 0)); }, lc::rule::kBuilds,
     "Mode1/mode1_lvl4"},
    {"two_thieves", 4, [](json& l) { l["children"].push_back(place("_Player", -8, 0)); }, lc::rule::kOneThief,
     "mode1_lvl4"},
    {"money_short", 4, [](json& l) { named(l, "money_50")["name"] = "money_40"; }, lc::rule::kMoney,
     "mode1_lvl4"},
    {"no_key", 4,
     [](json& l) {
         // The key is turned into a bundle worth 0, so the money still adds up to 250 and the
         // missing key is what remains wrong.
         json& key = named(l, "key");
         key["template"] = "money";
         key["name"] = "money_0";
     },
     lc::rule::kOneKey, "mode1_lvl4"},
    {"trigger_exit", 4,
     [](json& l) {
         named(l, "exit_door")["components"] = {{{"type", "BoxCollider"}, {"isTrigger", true}}};
     },
     lc::rule::kOneExit, "exit_door"},
    {"exit_walled_in", 4,
     [](json& l) {
         // If the wall template is one unit wide, this block covers x 7.8 to 10 and z -5.5 to
         // -2.5, burying the exit at (9.85, -4).
         l["children"].push_back(
             {{"template", "wall"}, {"position", {8.9, 0.5, -4}}, {"scale", {2.2, 1, 3}}});
     },
     lc::rule::kReachable, "exit_door"},
    {"key_behind_its_door", 4,
     [](json& l) {
         // The key in a closet shut by a locked door: the door needs the key it hides.
         l["children"].push_back(
             {{"template", "wall"}, {"position", {7, 0.5, 1.5}}, {"scale", {6.5, 1, 0.5}}});
         l["children"].push_back(
             {{"template", "wall"}, {"position", {4, 0.5, 4.6}}, {"scale", {0.5, 1, 2.8}}});
         l["children"].push_back(
             {{"template", "closed_door"}, {"position", {4, 0.75, 2.45}}, {"rotation", {0, 90, 0}}});
     },
     lc::rule::kReachable, "key"},
    {"bundle_in_a_wall", 4,
     [](json& l) {
         // The room is 20 wide and centred on 0, so x = 12 lies beyond the east wall, where the
         // thief cannot walk.
         named(l, "money_50")["position"] = json::array({12, 0.3, 0});
     },
     lc::rule::kReachable, "money_50"},
    {"laser_on_the_start", 4,
     [](json& l) {
         // These are the thief's own starting coordinates from good_level.
         named(l, "laser_mid")["position"] = json::array({-8, 0.5, -4});
     },
     lc::rule::kSafeStart, "laser_mid"},
    {"camera_on_the_start", 4,
     [](json& l) {
         l["children"].push_back(
             {{"template", "ccCamMain"},
              {"position", {-9.6, 0.5, -1}},
              {"components", {{{"type", "CcCam"}, {"startingRotation", 40}, {"rotationAngle", 40}}}}});
     },
     lc::rule::kSafeStart, "ccCamMain"},
    {"lesson_trigger_missing", 1, [](json&) {}, lc::rule::kLessons, "mode1_lvl1"},
    {"dead_button", 4,
     [](json& l) {
         l["children"].push_back(
             {{"name", "panel_button"},
              {"components", {{{"type", "ButtonMessage"}, {"functionName", "open_vault"}}}}});
     },
     lc::rule::kButtons, "panel_button"},
    {"laser_needs_two_hacks", 4,
     [](json& l) {
         // The good level has a single terminal, so two hacks can never be reached.
         named(l, "laser_mid")["components"] = {
             {{"type", "StaticLaser"}, {"requireKeyToShutdown", true}, {"howManyKeyRequired", 2}}};
     },
     lc::rule::kTerminals, "laser_mid"},
    // Beyond the north wall: off the part of the screen the level is drawn in, under the display.
    {"camera_past_the_walls", 4,
     [](json& l) {
         // The room ends at z = 6, so 9.5 is well past its north wall.
         l["children"].push_back({{"template", "ccCamMain"}, {"name", "far_camera"}, {"position", {0, 0.5, 9.5}}});
     },
     lc::rule::kInView, "far_camera"},
};

// The row names become test names, so they must be unique and hold only letters, digits and
// underscores. They also name each case's temporary folder.
INSTANTIATE_TEST_SUITE_P(EachRule, LevelCheckRefuses, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelCheck, ALevelOutsideTheTableIsRefused) {
    // No root is passed here and no level is written, as the number alone must be refused. Exactly
    // one fault is expected, unlike the cases above, and the size check also guards the access to
    // the first element.
    const auto faults = lc::check_level("Mode1/mode1_lvl19");
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].rule, lc::rule::kTable);
}

}  // namespace
