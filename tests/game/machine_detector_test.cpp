// Noise detectors through the real physics and input: touch steering against gliding, the
// joystick scheme, the noise power, and the zone's size over time.
#include <gtest/gtest.h>

#include "hazards/noise_detector.h"
#include "machine_scene.h"
#include "state/prefs_codec.h"

namespace {

using machine_test::place_all;
using thief_test::ThiefScene;

// A zone of radius 1.35 (the template's 1.5 at scale 0.9) three units up the screen from the thief.
const qv::Vec3 kZone{0, 0.5f, 3};

class DetectorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(scene.open());
        scene.h.step();
    }
    NoiseDetector& detector() { return *scene.h.component<NoiseDetector>("detector"); }
    qv::Vec3 scale() { return detector().transform().local_scale(); }
    bool caught() const { return GamePlayScript::isLevelOver; }

    ThiefScene scene{place_all({{"noise_detector", kZone, 0, "detector"}})};
};

TEST_F(DetectorTest, AThiefSteeredInIsCaughtButOneGlidingInIsNot) {
    // Held all the way: walking, so noisy, when the zone is reached.
    scene.h.press(scene.screen_of(0, 6));
    ASSERT_TRUE(scene.h.run_until([&] { return caught(); }, 90));
    EXPECT_LT(scene.position().z, 2.0f) << "caught at the zone's edge";
    scene.h.release();
}

TEST_F(DetectorTest, AThiefGlidingInAfterTheFingerLiftsIsNotCaught) {
    // Up to speed, then the finger lifts short of the zone: the thief glides on into it in silence.
    scene.h.press(scene.screen_of(0, 6));
    // The ring is touched once the thief is within 1.35 + 0.3 of its centre, past z = 1.35.
    ASSERT_TRUE(scene.h.run_until([&] { return scene.position().z > 1.15f; }, 90));
    ASSERT_LT(scene.position().z, 1.25f);
    scene.h.release();
    scene.h.step(40);
    EXPECT_GT(scene.position().z, 1.36f) << "the glide carried the thief into the zone";
    EXPECT_FALSE(caught());
}

TEST(DetectorSchemes, JoystickControlIsAlwaysCaughtUnlessTheNoisePowerRuns) {
    struct Case {
        const char* name;
        bool joystick, noise, walking, caught;
    };
    const Case cases[] = {
        {"joystick, standing", true, false, false, true},
        {"joystick, standing, noise power", true, true, false, false},
        {"touch, standing", false, false, false, false},
        {"touch, walking", false, false, true, true},
        {"touch, walking, noise power", false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThiefScene scene(place_all({{"noise_detector", {0, 0.5f, 8}, 0, "detector"}}));
        ASSERT_TRUE(scene.open());
        scene.h.step();
        scene.game_state().isNoisePowerValueStart = c.noise;
        if (c.walking) {
            scene.h.press(scene.screen_of(0, -6));
            scene.h.step(10);
        }
        if (c.joystick) {
            // Held by a prompt, so the thief does not yet hand the scheme back to touch.
            GamePlayScript::levelCompleted_stop_movement = true;
            PrefsCodec::StoreBool(scene.h.prefs(), "isJoystick", true);
        }
        // The zone is brought to the thief, as a thief walking into it would meet it.
        scene.h.component<NoiseDetector>("detector")->transform().set_position(scene.position());
        scene.h.step();
        EXPECT_EQ(GamePlayScript::isLevelOver, c.caught);
        GamePlayScript::isLevelOver = false;
        GamePlayScript::levelCompleted_stop_movement = false;
    }
}

TEST_F(DetectorTest, UnderTheNoisePowerTheThiefStaysInTheZoneAndIsCaughtOnlyOnComingBack) {
    GamePlayScript& state = scene.game_state();
    state.isNoisePowerValueStart = true;
    scene.h.press(scene.screen_of(0, 3));
    scene.h.step(70);
    scene.h.release();
    scene.h.step(30);
    ASSERT_LT(glm::distance(scene.position(), kZone), 1.0f) << "standing in the zone";
    EXPECT_FALSE(caught());

    state.isNoisePowerValueStart = false;
    scene.h.step(30);
    EXPECT_FALSE(caught()) << "the power ended while the thief stood inside";

    // Out of the zone and back in, walking.
    scene.h.press(scene.screen_of(0, -1));
    ASSERT_TRUE(scene.h.run_until([&] { return scene.position().z < 1.2f; }, 120));
    scene.h.press(scene.screen_of(0, 6));
    EXPECT_TRUE(scene.h.run_until([&] { return caught(); }, 90));
    scene.h.release();
}

TEST_F(DetectorTest, TheZoneStartsAt0Point9AndTakesOneTinyStepAfterFiveSeconds) {
    EXPECT_EQ(scale(), qv::Vec3(0.9f)) << "the placed scale is replaced";
    // The scene was loaded before the first frame: five seconds of level time come at frame 300.
    scene.h.step(298);
    EXPECT_FALSE(detector().isDetectingFlag);
    EXPECT_EQ(scale(), qv::Vec3(0.9f));
    scene.h.step();
    EXPECT_TRUE(detector().isDetectingFlag);
    const float grown = qv::SmoothStep(0.9f, 5.0f, 1.0f / 60.0f);
    EXPECT_NEAR(scale().x, grown, 1e-6f);
    EXPECT_NEAR(scale().z, grown, 1e-6f);
    EXPECT_FLOAT_EQ(scale().y, 0.9f);
    EXPECT_LT(scale().x, 0.905f);
    scene.h.run_seconds(30);
    EXPECT_NEAR(scale().x, grown, 1e-6f) << "never again";
}

TEST(DetectorGrowth, NoGrowthUnderFreezeTheNoisePowerOrTheHold) {
    struct Case {
        const char* name;
        bool freeze, noise, hold;
        bool grows_after_release;  // once the condition is lifted
    };
    const Case cases[] = {
        {"freeze", true, false, false, true},
        {"movement hold", false, false, true, true},
        {"noise power", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThiefScene scene(place_all({{"noise_detector", {0, 0.5f, 8}, 0, "detector"}}));
        ASSERT_TRUE(scene.open());
        scene.h.step();
        GamePlayScript& state = scene.game_state();
        auto* d = scene.h.component<NoiseDetector>("detector");
        state.isAllFreezePowerValueStart = c.freeze;
        state.isNoisePowerValueStart = c.noise;
        GamePlayScript::levelCompleted_stop_movement = c.hold;
        scene.h.run_seconds(8);
        EXPECT_EQ(d->transform().local_scale(), qv::Vec3(0.9f));
        state.isAllFreezePowerValueStart = false;
        state.isNoisePowerValueStart = false;
        GamePlayScript::levelCompleted_stop_movement = false;
        scene.h.run_seconds(2);
        EXPECT_EQ(d->transform().local_scale().x > 0.9f, c.grows_after_release);
        EXPECT_LT(d->transform().local_scale().x, 0.905f);
    }
}

}  // namespace
