// The turning laser through the real physics: a corner laser swings between 0° and 90°, any other
// turns full circles, and its ray beam catches the thief unless the shield runs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "hazards/rotary_laser.h"
#include "state/sound_clips.h"
#include "thief_scene.h"

namespace {

using thief_test::ThiefScene;
namespace clips = quorvik::clips;

// A laser from template `path` at (0, 0.5, 4); the thief, when there is one, at the origin.
class RotaryLaserScene {
  public:
    RotaryLaserScene(const char* path, bool with_thief)
        : scene([path](qv::World& w) { w.instantiate(path, qv::Vec3(0, 0.5f, 4), qv::Quat(1, 0, 0, 0)); },
                with_thief) {}

    bool open() {
        return scene.open() && (laser_ = scene.world().find_object_of_type<RotaryLaser>()) != nullptr;
    }
    RotaryLaser& laser() { return *laser_; }
    float yaw() { return laser().transform().euler_angles().y; }

    ThiefScene scene;

  private:
    RotaryLaser* laser_ = nullptr;
};

// The change from `from` to `to` in degrees, taken the short way round.
float turned(float from, float to) {
    float d = to - from;
    while (d > 180) d -= 360;
    while (d < -180) d += 360;
    return d;
}

struct SwingCase {
    const char* name;
    const char* path;
    float startingRotationY, direction;
    bool swings;
};

class RotaryLaserTurn : public ::testing::TestWithParam<SwingCase> {};

TEST_P(RotaryLaserTurn, ACornerLaserSwingsBetweenNoughtAndNinetyAnyOtherGoesRound) {
    const SwingCase& c = GetParam();
    RotaryLaserScene s(c.path, false);
    ASSERT_TRUE(s.open());
    s.laser().startingRotationY = c.startingRotationY;
    s.laser().direction = c.direction;
    EXPECT_EQ(s.laser().is_corner(), c.swings);
    s.scene.h.step();
    const float step = 15.0f / 60.0f;
    EXPECT_NEAR(turned(c.startingRotationY, s.yaw()), step * c.direction, 1e-3f) << "from the starting yaw";

    float last = s.yaw(), total = 0;
    int reversals = 0;
    float heading = c.direction;
    for (int i = 0; i < 60 * 40; ++i) {
        s.scene.h.step();
        const float d = turned(last, s.yaw());
        ASSERT_NEAR(std::abs(d), step, 1e-3f) << "frame " << i;
        if ((d > 0) != (heading > 0)) ++reversals;
        heading = d, last = s.yaw(), total += d;
        if (c.swings) {
            const float y = s.yaw() > 180 ? s.yaw() - 360 : s.yaw();
            ASSERT_GE(y, -step - 1e-3f) << "frame " << i;
            ASSERT_LE(y, 91 + step + 1e-3f) << "frame " << i;
        }
    }
    if (c.swings) {
        EXPECT_GE(reversals, 5) << "40 s at 15°/s is more than six 90° legs";
    } else {
        EXPECT_EQ(reversals, 0) << "the same way the whole attempt";
        EXPECT_NEAR(total, 600 * c.direction, 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, RotaryLaserTurn,
                         ::testing::Values(SwingCase{"corner", "rotary_laser_corner", 0, 1, true},
                                           SwingCase{"corner_from_45", "rotary_laser_corner", 45, 1, true},
                                           SwingCase{"full_circle", "rotary_laser", 0, 1, false},
                                           SwingCase{"full_circle_backwards_from_200", "rotary_laser", 200,
                                                     -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// At 90°/s from 90° the beam, pointing along the laser's −z, comes round onto the thief (straight
// down the screen from the laser, at 0°) after 270°, three seconds.
TEST(RotaryLaserBeam, ComesRoundOntoTheThiefAndStopsForGood) {
    RotaryLaserScene s("rotary_laser", true);
    ASSERT_TRUE(s.open());
    s.laser().startingRotationY = 90;
    s.laser().rotationSpeed = 90;
    EXPECT_FALSE(s.scene.h.run_until([] { return GamePlayScript::isLevelOver; }, 170));
    EXPECT_TRUE(s.scene.h.run_until([] { return GamePlayScript::isLevelOver; }, 20));
    EXPECT_TRUE(s.laser().playerCaught);
    EXPECT_EQ(s.scene.heard(clips::kDeathLaser), 1);
    const float at = s.yaw();
    s.scene.h.step(30);
    EXPECT_FLOAT_EQ(s.yaw(), at) << "a laser that has caught the thief turns no more";
}

TEST(RotaryLaserBeam, UnderShieldItSweepsOverTheThiefHarmlessly) {
    RotaryLaserScene s("rotary_laser", true);
    ASSERT_TRUE(s.open());
    s.laser().rotationSpeed = 90;
    s.scene.game_state().isShieldPowerValueStart = true;
    bool met_thief = false;
    for (int i = 0; i < 60 * 5; ++i) {
        s.scene.h.step();
        met_thief = met_thief || (s.laser().objectHit && s.laser().objectHit->compare_tag("Player"));
    }
    EXPECT_TRUE(met_thief);
    EXPECT_FALSE(GamePlayScript::isLevelOver);
    EXPECT_EQ(s.scene.heard(clips::kDeathLaser), 0);
}

// Freeze stops the turn but keeps the beam where it was, still deadly.
TEST(RotaryLaserBeam, FrozenItHoldsItsBeamWhichStillCatches) {
    RotaryLaserScene s("rotary_laser", true);
    ASSERT_TRUE(s.open());
    s.scene.place({-2, 0.5f, 0});
    s.laser().startingRotationY = 0;  // straight down the screen, past the thief's right
    s.scene.h.step(2);
    s.scene.game_state().isAllFreezePowerValueStart = true;
    s.scene.h.step();
    const float at = s.yaw();
    s.scene.h.press(s.scene.screen_of(2, 0));
    EXPECT_TRUE(s.scene.h.run_until([] { return GamePlayScript::isLevelOver; }, 120));
    EXPECT_FLOAT_EQ(s.yaw(), at);
}

}  // namespace
