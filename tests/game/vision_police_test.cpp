// The police patrol through the real physics: the start delay, routes of one waypoint and routes
// that end, glue against freeze at the officer's body, an officer with no route, and an officer
// placed without a route holder refusing its level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hazards/cc_cam.h"
#include "hazards/draw_paths_in_editor.h"
#include "hazards/police_path_manager.h"
#include "state/sound_clips.h"
#include "thief_scene.h"

namespace {

using quorvik::test::Harness;
using thief_test::ThiefScene;
namespace clips = quorvik::clips;

// Writes a template "patrol" into a copy of the shipped templates: a route holder with the given
// waypoints and one officer from "police" walking it, with `settings` added to its walker.
std::filesystem::path write_patrol(const std::string& test, const std::vector<qv::Vec3>& waypoints,
                                   const std::string& settings, bool with_holder = true) {
    const auto root = Harness::temp_dir("vision_police_" + test);
    std::filesystem::copy(std::filesystem::path(QV_ASSET_DIR) / "templates", root / "templates");
    std::ostringstream wp;
    for (size_t i = 0; i < waypoints.size(); ++i)
        wp << (i ? ", " : "") << R"({"name": "wp_)" << i << R"(", "position": [)" << waypoints[i].x << ", "
           << waypoints[i].y << ", " << waypoints[i].z << "]}";
    std::ofstream out(root / "templates" / "patrol.json");
    out << R"({"name": "patrol", "children": [)";
    if (with_holder) out << R"({"name": "route", "children": [)" << wp.str() << "]},";
    out << R"({"template": "police", "name": "officer", "position": [0, 0.5, 0], "rotation": [0, 90, 0],
               "components": [{"type": "PolicePathManager")"
        << (with_holder ? R"(, "motherHolder": "route")" : "") << settings << "}]}]}";
    return root;
}

// The thief's test level with a patrol placed in it; the thief waits out of the way.
class Patrol {
  public:
    Patrol(const std::string& test, const std::vector<qv::Vec3>& waypoints,
           const std::string& settings = "") {
        scene.world().templates().set_asset_root(write_patrol(test, waypoints, settings));
        ok = scene.open() && scene.world().instantiate("patrol") != nullptr;
        scene.place({-8, 0.5f, -8});
    }
    qv::GameObject& officer() { return *scene.h.find("officer"); }
    PolicePathManager& walker() { return *officer().get_component<PolicePathManager>(); }
    CcCam& flashlight() { return *officer().find_child("PoliceFlashlightBody")->get_component<CcCam>(); }
    qv::Vec3 where() { return officer().transform().position(); }

    ThiefScene scene;
    bool ok = false;
};

TEST(PoliceWalk, StartDelayHoldsTheOfficerWhileItsFlashlightAlreadySweeps) {
    struct Case {
        float delay;
        int still_frames;  // frames after which it has not moved yet
    };
    for (const Case c : {Case{0, 0}, Case{2, 119}}) {
        Patrol p("delay_" + std::to_string(static_cast<int>(c.delay)), {{6, 0.5f, 0}},
                 ", \"startDelay\": " + std::to_string(c.delay));
        ASSERT_TRUE(p.ok);
        p.scene.h.step(c.still_frames);
        EXPECT_NEAR(p.where().x, 0.0f, 1e-5f) << "delay " << c.delay;
        const float sweep_before = p.flashlight().transform().local_euler_angles().y;
        p.scene.h.step(2);
        EXPECT_GT(p.where().x, 0.0f) << "walking once the delay is over";
        EXPECT_NE(p.flashlight().transform().local_euler_angles().y, sweep_before) << "the flashlight sweeps";
        // One unit a second at the default speed, straight at the waypoint.
        const float x0 = p.where().x;
        p.scene.h.step(60);
        EXPECT_NEAR(p.where().x - x0, 1.0f, 1e-3f);
        EXPECT_NEAR(p.where().z, 0.0f, 1e-5f);
    }
}

TEST(PoliceWalk, OneWaypointIsWalkedToAndKept) {
    Patrol p("one_waypoint", {{2, 0.5f, 1}}, ", \"speed\": 2");
    ASSERT_TRUE(p.ok);
    const qv::Vec3 goal{2, 0.5f, 1};
    p.scene.h.step(120);
    EXPECT_LE(glm::distance(p.where(), goal), 0.1f);
    for (int i = 0; i < 120; ++i) {
        p.scene.h.step();
        // It overshoots by less than a step and comes back, never wandering off.
        ASSERT_LE(glm::distance(p.where(), goal), 0.1f + 2.0f / 60.0f) << "frame " << i;
    }
    EXPECT_TRUE(p.walker().enabled()) << "a looping route goes on, to the same waypoint";
    EXPECT_EQ(p.walker().targetwaypoint, 0);
}

TEST(PoliceWalk, ARouteThatDoesNotLoopEndsAtItsLastWaypointStillWatching) {
    Patrol p("no_loop", {{2, 0.5f, 0}, {2, 0.5f, 2}}, ", \"speed\": 3, \"loop\": false");
    ASSERT_TRUE(p.ok);
    p.scene.h.step(180);
    EXPECT_FALSE(p.walker().enabled());
    EXPECT_LE(glm::distance(p.where(), qv::Vec3(2, 0.5f, 2)), 0.1f);
    const qv::Vec3 stopped = p.where();
    p.scene.h.step(60);
    EXPECT_EQ(p.where(), stopped);
    // The flashlight still catches: put the thief where its forward ray looks.
    CcCam& light = p.flashlight();
    p.scene.place(light.ray_origin() + glm::normalize(light.ray_direction(0)) * 1.8f);
    p.scene.h.step(2);
    EXPECT_TRUE(GamePlayScript::isLevelOver);
    EXPECT_EQ(p.scene.heard(clips::kDeathPolice), 1);
    EXPECT_EQ(p.scene.heard(clips::kSiren), 1);
}

// The pace is per second of game time: a slower clock changes how many frames a unit takes.
TEST(PoliceWalk, ThePaceFollowsGameTime) {
    for (const float scale : {0.5f, 0.0f}) {
        Patrol p("pace_" + std::to_string(static_cast<int>(scale * 10)), {{6, 0.5f, 0}});
        ASSERT_TRUE(p.ok);
        p.scene.h.step();
        const float x0 = p.where().x;
        p.scene.world().time().set_time_scale(scale);
        p.scene.h.step(120);
        EXPECT_NEAR(p.where().x - x0, scale * 2.0f, 1e-3f) << "time scale " << scale;
    }
}

TEST(PoliceWalk, TheHeadingTurnsTowardsTheWalk) {
    Patrol p("heading", {{0, 0.5f, 4}});
    ASSERT_TRUE(p.ok);
    p.scene.h.step(120);
    const qv::Vec3 f = p.officer().transform().forward();
    EXPECT_NEAR(f.z, 1.0f, 0.01f) << "it started facing +x and now faces its walk";
}

TEST(PoliceBody, GlueMakesItHarmlessFreezeDoesNot) {
    struct Case {
        const char* power;
        bool captured;
    };
    for (const Case c : {Case{"glue", false}, Case{"freeze", true}}) {
        Patrol p(std::string("body_") + c.power, {{6, 0.5f, 0}});
        ASSERT_TRUE(p.ok);
        p.scene.h.step(30);
        {
            GamePlayScript& gs = p.scene.game_state();
            (std::string(c.power) == "glue" ? gs.isGluePowerValueStart : gs.isAllFreezePowerValueStart) =
                true;
        }
        p.scene.h.step();
        const qv::Vec3 held = p.where();
        // Behind the officer, out of the flashlight's fan, touching its body.
        p.scene.place(held - p.officer().transform().forward() * 0.45f);
        p.scene.h.step(30);
        EXPECT_EQ(p.where(), held) << c.power << " stops the officer mid-route";
        EXPECT_EQ(GamePlayScript::isLevelOver, c.captured) << c.power;
        EXPECT_EQ(p.scene.heard(clips::kDeathPolice), c.captured ? 1 : 0) << c.power;
    }
}

TEST(PoliceRoute, AnOfficerWithoutWaypointsSaysSoAndStands) {
    Patrol p("empty_route", {});
    ASSERT_TRUE(p.ok);
    p.scene.h.step(60);
    EXPECT_TRUE(p.scene.h.log().contains("No waypoints on officer"));
    EXPECT_FALSE(p.walker().enabled());
    EXPECT_EQ(p.where(), qv::Vec3(0, 0.5f, 0));
}

TEST(PoliceRoute, AnOfficerWithoutARouteHolderRefusesItsLevel) {
    ThiefScene scene;
    scene.world().templates().set_asset_root(write_patrol("no_holder", {}, "", false));
    ASSERT_TRUE(scene.open());
    EXPECT_EQ(scene.world().instantiate("patrol"), nullptr);
    EXPECT_TRUE(scene.h.log().contains("Template \"patrol\" refused"));
    EXPECT_TRUE(scene.h.log().contains("police.json: object \"police\": PolicePathManager.motherHolder"))
        << "names the file, the object and the field";
    EXPECT_EQ(scene.h.find("officer"), nullptr) << "nothing of it is placed";
}

TEST(PoliceRoute, TheEditorAidListsTheSegmentsAndLeavesPlayAlone) {
    ThiefScene scene([](qv::World& w) {
        auto& aid = w.create("aid").add_component<DrawPathsInEditor>();
        for (int i = 0; i < 3; ++i) {
            qv::GameObject& wp = w.create("wp_" + std::to_string(i));
            wp.transform().set_position({static_cast<float>(i), 0, 0});
            aid.waypoints.emplace_back(&wp);
        }
    });
    ASSERT_TRUE(scene.open());
    scene.h.step(5);
    auto* aid = scene.h.component<DrawPathsInEditor>("aid");
    ASSERT_NE(aid, nullptr);
    const auto segments = aid->path_segments();
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[1].first, qv::Vec3(1, 0, 0));
    EXPECT_EQ(segments[1].second, qv::Vec3(2, 0, 0));
    EXPECT_EQ(scene.h.find("wp_2")->transform().position(), qv::Vec3(2, 0, 0));
}

}  // namespace
