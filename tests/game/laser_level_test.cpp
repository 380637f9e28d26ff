// The laser templates as level data: each builds whole, a laser missing an object it cannot work
// without refuses its level (naming file, object and field), and a level with a static laser
// across its only passage and a sliding one beyond it is won by a recorded route timed between them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/script_runner.h"
#include "hazards/moving_laser.h"
#include "hazards/rotary_laser.h"
#include "hazards/static_laser.h"
#include "level/attempt_record.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/colliders.h"
#include "platform/render/material.h"
#include "platform/render/renderers.h"
#include "state/game_play_script.h"
#include "state/lessons.h"
#include "state/prefs_codec.h"
#include "state/sound_clips.h"
#include "support/harness.h"

namespace {

using quorvik::test::Harness;

TEST(LaserTemplates, EachBuildsWithWhatItsLaserNeeds) {
    Harness h;
    qv::log::Capture log;
    qv::GameObject* laser = h.world().instantiate("laser");
    ASSERT_NE(laser, nullptr);
    StaticLaser* s = laser->get_component<StaticLaser>();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->laserRay.get(), nullptr);
    EXPECT_TRUE(s->laserRay->compare_tag("staticLaser"));
    qv::Collider* beam = s->laserRay->get_component<qv::Collider>();
    ASSERT_NE(beam, nullptr);
    EXPECT_TRUE(beam->is_trigger());
    EXPECT_FALSE(beam->enabled()) << "dark and harmless until its set-up has run";
    ASSERT_NE(s->MAT(), nullptr);
    EXPECT_EQ(s->MAT()->color.a, 0.0f);
    EXPECT_EQ(s->openFx.size(), 2u);
    EXPECT_TRUE(s->openSfx);

    qv::GameObject* moving = h.world().instantiate("moving_laser");
    ASSERT_NE(moving, nullptr);
    MovingLaser* m = moving->get_component<MovingLaser>();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->laserShootPoint && m->dummyStartPos && m->dummyEndPos && m->lineRenderer);

    for (const char* path : {"rotary_laser", "rotary_laser_corner"}) {
        qv::GameObject* rotary = h.world().instantiate(path);
        ASSERT_NE(rotary, nullptr) << path;
        RotaryLaser* r = rotary->get_component<RotaryLaser>();
        ASSERT_NE(r, nullptr) << path;
        EXPECT_TRUE(r->laserShootPoint && r->lineRenderer) << path;
        EXPECT_EQ(r->is_corner(), std::string(path) == "rotary_laser_corner") << path;
    }
    EXPECT_EQ(log.count("refused"), 0);
    EXPECT_FALSE(log.contains("Laser \"")) << "no laser reported a missing part";
}

std::filesystem::path level_root(const std::string& name, const std::string& level_json) {
    return Harness::level_asset_root(name, level_json);
}

struct RefusalCase {
    const char* name;
    const char* object;  // the level's entry for the laser
    const char* laser;   // the object name the refusal must give
    const char* field;   // and the field
};

TEST(LaserLevels, ALaserMissingARequiredObjectRefusesItsLevel) {
    const RefusalCase cases[] = {
        {"static laser with no beam", R"({"name": "gate_laser", "components": [{"type": "StaticLaser"}]})",
         "gate_laser", "StaticLaser.laserRay"},
        {"static laser pointing at a beam that is not there",
         R"({"template": "laser", "name": "gate_laser", "components": [{"type": "StaticLaser", "laserRay": "beam"}]})",
         "laser", "StaticLaser.laserRay"},  // an override is read before the rename
        {"moving laser with no end marker",
         R"({"name": "slider", "children": [{"name": "tip"}], "components": [
              {"type": "LineRenderer"},
              {"type": "MovingLaser", "laserShootPoint": "slider/tip", "dummyStartPos": "slider/tip"}]})",
         "slider", "MovingLaser.dummyEndPos"},
        {"moving laser pointing at a missing marker",
         R"({"template": "moving_laser", "components": [{"type": "MovingLaser", "dummyStartPos": "mark_west"}]})",
         "moving_laser", "MovingLaser.dummyStartPos"},
        {"rotary laser with no shoot point", R"({"name": "turret", "components": [{"type": "RotaryLaser"}]})",
         "turret", "RotaryLaser.laserShootPoint"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string level = std::string(R"({"name": "mode1_lvl1", "children": [
              {"template": "wall", "name": "wall_north"}, )") +
                                  c.object + "]}";
        Harness::Options options;
        options.asset_root = level_root("laser_refusal", level);
        Harness h(std::move(options));
        EXPECT_EQ(h.world().templates().instantiate("Mode1/mode1_lvl1"), nullptr);
        ASSERT_EQ(h.log().count("refused"), 1);
        const std::string line = h.log().lines().back();
        EXPECT_NE(line.find("mode1_lvl1.json"), std::string::npos) << line;
        EXPECT_NE(line.find(std::string("\"") + c.laser + "\""), std::string::npos) << line;
        EXPECT_NE(line.find(c.field), std::string::npos) << line;
        EXPECT_EQ(h.world().find("wall_north"), nullptr) << "nothing of a refused level is placed";
    }
}

// Parts the template format cannot demand (a beam's renderer and collider, the line beside a ray
// laser) are reported by name when the laser wakes; stepping on does not crash.
TEST(LaserLevels, ALaserMissingAPartIsReportedAndStepsOnHarmlessly) {
    Harness::Options options;
    options.asset_root = level_root("laser_parts", R"({"name": "mode1_lvl1", "children": [
          {"name": "bare_laser", "children": [{"name": "beam"}],
           "components": [{"type": "StaticLaser", "laserRay": "bare_laser/beam"}]},
          {"name": "bare_slider", "children": [{"name": "tip"}],
           "components": [{"type": "MovingLaser", "laserShootPoint": "bare_slider/tip",
                           "dummyStartPos": "bare_slider/tip", "dummyEndPos": "bare_slider/tip"}]},
          {"name": "bare_turret", "children": [{"name": "tip"}],
           "components": [{"type": "RotaryLaser", "laserShootPoint": "bare_turret/tip"}]}
        ]})");
    Harness h(std::move(options));
    ASSERT_NE(h.world().templates().instantiate("Mode1/mode1_lvl1"), nullptr);
    h.step(120);
    EXPECT_TRUE(h.log().contains("StaticLaser \"bare_laser\": laserRay has no renderer"));
    EXPECT_TRUE(h.log().contains("StaticLaser \"bare_laser\": laserRay has no collider"));
    EXPECT_TRUE(h.log().contains("MovingLaser \"bare_slider\": no LineRenderer"));
    EXPECT_TRUE(h.log().contains("RotaryLaser \"bare_turret\": no LineRenderer"));
    EXPECT_TRUE(h.log().contains("no game state on \"UI Root\""));
    EXPECT_FALSE(GamePlayScript::isLevelOver);
}

// A room split by a wall whose only gap, at x = 0, is closed by a static laser that lights for one
// second every five (from half a second in). Beyond it, by the east wall, a laser slides up and
// down the screen (z from −4 to 4 at 0.8 units a second) with its beam along −x across the path
// to the key and the door; its reach stops short of the gap, so it never sees the west room.
const std::string kLaserLevel = Harness::room_level(R"(
    {"template": "wall", "name": "split_north", "position": [0, 0.5, 3.6], "scale": [0.5, 1, 5]},
    {"template": "wall", "name": "split_south", "position": [0, 0.5, -3.6], "scale": [0.5, 1, 5]},
    {"template": "laser", "name": "gap_laser", "position": [0, 0.5, 0], "rotation": [0, 90, 0],
     "scale": [0.55, 1, 1],
     "components": [{"type": "StaticLaser", "laserOffTimeMin": 4, "laserOffTimeMax": 4}]},
    {"name": "mark_south", "position": [9, 0.5, -4]},
    {"name": "mark_north", "position": [9, 0.5, 4]},
    {"template": "moving_laser", "name": "east_laser", "position": [9, 0.5, -4], "rotation": [0, 90, 0],
     "components": [{"type": "MovingLaser", "dummyStartPos": "mark_south", "dummyEndPos": "mark_north",
                     "speed": 0.8, "laserEffectiveDistance": 8}]},
    {"template": "_Player", "position": [-8, 0.5, 0]},
    {"template": "joystick"},
    {"template": "key", "position": [5, 0.5, 0]},
    {"template": "exit_door", "position": [9.85, 0.75, 0], "rotation": [0, 90, 0]})");

struct Attempt {
    bool ended = false;
    bool slider_caught = false;  // the sliding laser stopped on the thief
    bool caught = false;  // the laser death sound was heard (the controller clears isLevelOver at once)
    std::string trail;    // where the thief was each half second, and the beam
};

Attempt play(const std::string& folder, const std::string& route) {
    qv::Script script;
    std::string error;
    EXPECT_TRUE(qv::parse_script(route, script, error)) << error;
    Harness::Options options;
    options.asset_root = level_root(folder, kLaserLevel);
    options.prefs = qv::Prefs::in_memory();
    quorvik::mark_lessons_done(*options.prefs);
    options.script = std::move(script);
    Harness h(std::move(options));
    Attempt a;
    if (!h.game().start_level(1, 1)) return a;
    int frame = 0;
    bool was_lit = false;
    a.ended = h.run_until(
        [&] {
            const StaticLaser* laser = h.world().find_object_of_type<StaticLaser>();
            const bool lit = laser && laser->MAT() && laser->MAT()->color.a > 0;
            const std::string t = "  t=" + std::to_string(++frame / 60.0);
            if (lit != was_lit) a.trail += t + (lit ? " the beam lights\n" : " the beam goes dark\n");
            was_lit = lit;
            const MovingLaser* slider = h.world().find_object_of_type<MovingLaser>();
            a.slider_caught = a.slider_caught || (slider && slider->playerCaught);
            if (frame % 30 == 0)
                if (qv::GameObject* thief = h.world().find_with_tag("Player")) {
                    const qv::Vec3 p = thief->transform().position();
                    a.trail += t + " thief at (" + std::to_string(p.x) + ", " + std::to_string(p.z) + ")";
                    if (slider)
                        a.trail += ", sliding beam at z " + std::to_string(slider->transform().position().z);
                    a.trail += "\n";
                }
            return h.game().script()->ended();
        },
        60 * 60);
    a.caught = h.world().service<qv::AudioSystem>().heard(quorvik::clips::kDeathLaser) > 0;
    return a;
}

// The route (script time; the level's intro holds the thief until about 2.5 s) walks up to the
// gap, waits there through the beam's second lit phase (7.55 s to 8.55 s), then walks through
// the gap, over the key and into the door, well before the beam lights again at 12.57 s, while
// the sliding beam is up at the top of its run.
const char* kRoute = R"(
3.0 hold world -1.2 0 for 2.6
9.0 hold world 9.6 0 for 4.5
20 end
)";

TEST(LaserLevels, ARecordedRouteCrossesTheGapWhileTheBeamIsDark) {
    const Attempt a = play("laser_route_dark", kRoute);
    ASSERT_TRUE(a.ended) << a.trail;
    EXPECT_FALSE(a.caught) << a.trail;
    EXPECT_EQ(last_attempt.outcome, AttemptRecord::Outcome::Completed) << a.trail;
}

struct WrongRoute {
    const char* name;
    const char* folder;
    const char* script;
    bool by_the_slider;  // caught by the sliding laser rather than the gap's beam
};

// The same walk at other times is caught: a few seconds early the gap's beam is lit; a lit phase
// later the sliding beam in the east room comes down across the path to the door.
TEST(LaserLevels, TheSameWalkAtTheWrongTimeIsCaught) {
    const WrongRoute routes[] = {
        {"through the lit gap", "laser_route_lit",
         "3.0 hold world -1.2 0 for 2.6\n7.5 hold world 9.6 0 for 4.5\n20 end\n", false},
        {"into the sliding beam", "laser_route_late",
         "3.0 hold world -1.2 0 for 2.6\n14.0 hold world 9.6 0 for 4.5\n25 end\n", true},
    };
    for (const WrongRoute& r : routes) {
        SCOPED_TRACE(r.name);
        const Attempt a = play(r.folder, r.script);
        ASSERT_TRUE(a.ended) << a.trail;
        EXPECT_TRUE(a.caught) << a.trail;
        EXPECT_EQ(a.slider_caught, r.by_the_slider) << a.trail;
        EXPECT_EQ(last_attempt.outcome, AttemptRecord::Outcome::Failed) << a.trail;
    }
}

}  // namespace
