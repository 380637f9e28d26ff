// The pick-ups' little effects: the flying dollar, the turning key and the rising extra-time text.
#include <gtest/gtest.h>

#include <cmath>

#include "game/hud_scene.h"
#include "hazards/dollar_animation.h"
#include "hazards/key_rotator.h"
#include "hazards/score_effect.h"

namespace {

using hud_test::HudScene;

// A dollar shown at `x` in a scene with the display's "dollar" icon.
struct DollarCase {
    const char* scene;
    float x;
    // Steps on which the dollar is still active, the starting one included; 42 steps at 60 a
    // second are 0.7 s.
    int frames_shown;
    // Units per second; a speed of 7 moves it about 0.117 in one frame.
    float speed;
};

// The time shown and the speed depend on both the scene and the starting x, so the cases vary one
// at a time: a far left start lasts longer and flies faster, and home is faster still.
TEST(Dollar, FliesAtItsSpeedThenHidesAndGoes) {
    const DollarCase cases[] = {
        {"hud_test", 2.0f, 42, 7.0f},
        {"hud_test", -4.52f, 72, 9.0f},
        {"home", 2.0f, 42, 18.0f},
    };
    for (const DollarCase& c : cases) {
        HudScene s;
        // This stand-alone home has just the two objects the dollar needs, with its icon far away
        // at x -600, so the flight cannot arrive within the case.
        s.world().scenes().register_scene("home", [&](qv::World& w) {
            w.create("UI Root");
            w.create("dollar").transform().set_position(qv::Vec3(-600, 320, 0));
        });
        ASSERT_TRUE(s.h.open(c.scene));
        qv::GameObject& bundle = s.world().create("money_10");
        bundle.transform().set_position(qv::Vec3(c.x, 0.3f, 0));
        qv::GameObject& img = s.world().create("img", &bundle.transform());
        // The component is added while the object is inactive, so that the later activation is
        // what sets it going.
        img.set_active(false);
        img.add_component<dollarAnimation>();
        img.set_active(true);
        s.h.step();  // starts, and takes its first step in the same frame
        const qv::Vec3 from(c.x, 0.3f, 0);
        const qv::Vec3 moved = img.transform().position();
        EXPECT_NEAR(glm::distance(from, moved), c.speed / 60.0f, 1e-4f) << c.scene << " x " << c.x;
        qv::GameObject* target = s.h.find("dollar");
        ASSERT_NE(target, nullptr);
        // The dot product of two unit vectors is 1 only when they point the same way, so the first
        // step must head straight for the icon.
        EXPECT_NEAR(
            glm::dot(glm::normalize(moved - from), glm::normalize(target->transform().position() - from)), 1,
            1e-4f);

        // The bundle may go before the dollar has had its time.
        s.world().destroy(bundle);
        s.h.step(c.frames_shown - 1);
        // Looked up afresh, since the object was created under the bundle that has just been
        // destroyed. Finding it shows that it had left its parent. This lookup also finds inactive
        // objects, which the checks after hiding need.
        qv::GameObject* live = s.h.find_any("img");
        ASSERT_NE(live, nullptr) << c.scene << " x " << c.x;
        EXPECT_TRUE(live->active_self());
        s.h.step();
        EXPECT_FALSE(live->active_self()) << c.scene << " x " << c.x;
        s.h.step(29);
        EXPECT_NE(s.h.find_any("img"), nullptr);
        s.h.step();
        EXPECT_EQ(s.h.find_any("img"), nullptr) << "removed half a second after it hid";
    }
}

// Sixty steps are one second. The key starts facing along z and ends facing along x.
TEST(Key, TurnsNinetyDegreesASecond) {
    HudScene s([](qv::World& w) { w.instantiate("key", qv::Vec3(2, 0.5f, 2), qv::Quat(1, 0, 0, 0)); });
    ASSERT_TRUE(s.open());
    qv::GameObject& key = s.at("key");
    EXPECT_EQ(key.tag(), "key");
    ASSERT_NE(key.get_component<KeyRotator>(), nullptr);
    s.h.step(60);
    const qv::Vec3 facing = key.transform().forward();
    EXPECT_NEAR(facing.x, 1.0f, 1e-4f) << "a quarter turn clockwise seen from above";
    EXPECT_NEAR(facing.z, 0.0f, 1e-4f);
    // With time stopped, another sixty steps must add nothing; a key that kept turning would face
    // away from z, with x back at 0.
    s.world().time().set_time_scale(0);
    s.h.step(60);
    EXPECT_NEAR(key.transform().forward().x, 1.0f, 1e-4f) << "still while paused";
}

TEST(ScoreText, RisesAndFadesOverItsTwoSeconds) {
    HudScene s;
    ASSERT_TRUE(s.open());
    // The odd height shows the rounding: half of 721 is 360.5, and the text starts from 360.
    s.h.input().set_screen_size(1280, 721);
    qv::GameObject* go = s.world().instantiate("ScoreEffect", qv::Vec3(0, 0, 0), qv::Quat(1, 0, 0, 0));
    ASSERT_NE(go, nullptr);
    ScoreEffect& e = *go->get_component<ScoreEffect>();
    // One step runs one update and one GUI pass, so the height has moved once, by 200 / 60, and
    // GetHitEffect has grown once, by 0.5.
    s.h.step();
    // Scattered about the origin on whole units.
    EXPECT_GE(e.PointPosition.x, -7.0f);
    EXPECT_LE(e.PointPosition.x, 2.0f);
    EXPECT_GE(e.PointPosition.z, -3.0f);
    EXPECT_LE(e.PointPosition.z, 2.0f);
    EXPECT_EQ(e.PointPosition.x, std::round(e.PointPosition.x));
    EXPECT_EQ(e.PointPosition.y, 0.0f);
    // Starts half way down the screen in whole pixels; this frame's update already lifted it.
    EXPECT_NEAR(e.targY, 360.0f - 200.0f / 60.0f, 1e-3f);
    EXPECT_EQ(e.label.text, "+ 10 sec.");
    EXPECT_FLOAT_EQ(e.GetHitEffect, 0.5f);
    const float x = qv::Camera::main(s.world())->world_to_screen(e.PointPosition).x;
    // The text is placed from the point's position on screen: the label 10 pixels to its right,
    // the shadow 2 pixels left of the label and 2 above it.
    EXPECT_NEAR(e.label.rect.x, x + 10, 1e-3f);
    EXPECT_NEAR(e.shadow.rect.x, x + 8, 1e-3f);
    EXPECT_NEAR(e.shadow.rect.y, e.targY - 2, 1e-3f);
    EXPECT_EQ(e.label.rect.z, 220.0f);
    EXPECT_EQ(e.shadow.rect.w, 70.0f);
    EXPECT_GT(e.label.color.a, 1.0f) << "over-bright at first";

    s.h.step(99);  // GetHitEffect 50 after 100 GUI passes
    EXPECT_NEAR(e.GetHitEffect, 50.0f, 1e-3f);
    EXPECT_NEAR(e.label.color.a, 1.0f, 1e-4f);
    EXPECT_NEAR(e.targY, 360.0f - 200.0f * 100 / 60.0f, 1e-2f);
    // Fourteen more passes of 0.5 take GetHitEffect from 50 to 57. Alpha stays at or above 1 until
    // 50, so the visible fade happens in this last stretch.
    s.h.step(14);  // 57: gone
    EXPECT_NEAR(e.label.color.a, 0.0f, 1e-3f);
    EXPECT_EQ(e.shadow.color.a, e.label.color.a);
}

TEST(ScoreText, ShowsAnyPointInItsShortestForm) {
    // No scene is needed, as the text depends on Point alone.
    ScoreEffect e;
    e.Point = 2.5f;
    EXPECT_EQ(e.text(), "+ 2.5 sec.");
    e.Point = 10;
    EXPECT_EQ(e.text(), "+ 10 sec.");
}

}  // namespace
