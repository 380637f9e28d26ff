// The thief's touch steering: dead zones, the pace ramp and the coast, turning, the stand, the
// joystick scheme handed back to touch, the halt and the movement hold, and the upright pose
// whatever the thief bumps into.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/store/prefs.h"
#include "state/prefs_codec.h"
#include "thief/player_key_control.h"
#include "thief_scene.h"

namespace {

using thief_test::ThiefScene;

// The value is 0.05 units: 3 units a second spread over 60 frames. The pace checks below scale it
// by speedModifier, so a frame at half pace should cover 0.025.
constexpr float kFullPaceStep = 3.0f / 60.0f;  // default speed, one frame

float yaw_of(qv::GameObject& go) {
    return go.transform().euler_angles().y;
}

// The physics step takes and writes back the body every frame; allow for float round trips.
void expect_same_place(const qv::Vec3& a, const qv::Vec3& b, const char* what = "") {
    EXPECT_NEAR(glm::distance(a, b), 0.0f, 1e-5f) << what;
}

class ThiefMovement : public ::testing::Test {
  protected:
    // A fatal assertion here makes gtest skip the test body, so the tests can use the thief
    // without checking again that it exists.
    void SetUp() override {
        ASSERT_TRUE(scene.open());
        scene.h.step();  // the game state loads; the thief stands
    }
    AnimatedAtlas* atlas() { return scene.thief_object()->get_component<AnimatedAtlas>(); }
    qv::Vec2 frame_offset() {
        return scene.thief_object()->get_component<qv::SpriteRenderer>()->material().main_texture_offset;
    }

    ThiefScene scene;
};

// Screen y grows upwards, so small x and y mean the bottom-left corner. The corner zones are a
// tenth of the screen each way: up to 128 = 1280 / 10 and 72 = 720 / 10 at the bottom left, and
// from 1152 and 648 at the top right.
struct DeadZoneCase {
    const char* name;
    qv::Vec2 pointer;  // pixels on the 1280x720 screen
    bool tray_open;
    bool steers;
};

TEST_F(ThiefMovement, DeadZonesIgnoreTheFingerAndNothingElse) {
    // The cases come in pairs on either side of an edge, and the edge pixel itself belongs to the
    // dead zone: (128, 72) is ignored while x = 129 or y = 73 steers. The left strip is dead only
    // while the tray is open.
    const DeadZoneCase cases[] = {
        {"bottom-left corner", {100, 60}, false, false},
        {"bottom-left corner, its far edge", {128, 72}, false, false},
        {"just right of the corner", {129, 60}, false, true},
        {"just above the corner", {100, 73}, false, true},
        {"left strip, tray open", {120, 400}, true, false},
        {"left strip, tray closed", {120, 400}, false, true},
        {"right of the strip, tray open", {129, 400}, true, true},
        {"top-right corner (pause)", {1152, 648}, false, false},
        {"top-right corner, tray open", {1200, 700}, true, false},
        {"below the top-right corner", {1152, 647}, false, true},
        {"left of the top-right corner", {1151, 700}, false, true},
    };
    for (const DeadZoneCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the position is put back. The facing left by the previous case carries over, which
        // is why the check below measures distance in whatever direction rather than along one
        // axis.
        scene.place({0, 0.5f, 0});
        GamePlayScript::isMoreBtnActive = c.tray_open;
        scene.h.press(c.pointer);
        // Ten frames give a path of at most 0.375 units: 0.175 during the six-frame ramp and 4 ×
        // 0.05 after it. The 0.1 threshold leaves room for a path that bends while the thief
        // turns.
        scene.h.step(10);
        const qv::Vec3 p = scene.position();
        const float moved = std::hypot(p.x, p.z);
        if (c.steers) {
            EXPECT_GT(moved, 0.1f);
            EXPECT_FALSE(PlayerManager::playerIsSilent);
        } else {
            EXPECT_NEAR(moved, 0.0f, 1e-5f);
            EXPECT_TRUE(PlayerManager::playerIsSilent);
        }
        scene.h.release();
        scene.h.step(20);  // coast out; the pointer rests where it was lifted
        // Each case has to begin at rest. Pace left over from the one before would carry into the
        // distance measured next and could make a dead zone look as if it steered.
        scene.thief().speedModifier = 0;
    }
}

TEST_F(ThiefMovement, AFingerInTheCornerDoesNotEvenLetAWalkingThiefCoast) {
    scene.h.press(scene.screen_of(0, 5));
    scene.h.step(12);
    ASSERT_EQ(scene.thief().speedModifier, 1.0f);
    scene.h.move({20, 20});
    // This step lets the thief take in the finger's new place before the reference position is
    // read; the five steps after it must then change nothing.
    scene.h.step();
    const qv::Vec3 frozen = scene.position();
    scene.h.step(5);
    expect_same_place(scene.position(), frozen);
    // The pace stays at 1 because neither the ramp nor the coast runs while the finger is in the
    // corner. An ordinary release would have lowered it by a tenth a frame.
    EXPECT_EQ(scene.thief().speedModifier, 1.0f);
}

TEST_F(ThiefMovement, FullPaceATenthOfASecondAfterSteeringStartsAndStandsWithinASixth) {
    scene.h.press(scene.screen_of(0, 5));  // straight ahead: no turning
    float z = 0;
    for (int frame = 1; frame <= 6; ++frame) {
        scene.h.step();
        // The distance covered is compared with the pace reached in the same frame, so
        // speedModifier has to be raised before the move. Frame 3 has pace 0.5 and a step of
        // 0.025.
        const float step = scene.position().z - z;
        z = scene.position().z;
        EXPECT_NEAR(scene.thief().speedModifier, frame / 6.0f, 1e-6f) << "frame " << frame;
        EXPECT_NEAR(step, kFullPaceStep * frame / 6.0f, 1e-5f) << "frame " << frame;
    }
    // An exact comparison, unlike those in the loop: the ramp must end on 1 itself, and the next
    // frame shows that it goes no higher.
    EXPECT_EQ(scene.thief().speedModifier, 1.0f);  // 0.1 s
    scene.h.step();
    EXPECT_NEAR(scene.position().z - z, kFullPaceStep, 1e-5f);

    scene.h.release();
    for (int frame = 1; frame <= 10; ++frame) {
        z = scene.position().z;
        scene.h.step();
        // The pace drops by a tenth a frame, starting with the first frame after the release: 0.9,
        // 0.8 and so on to 0. The whole coast covers 0.05 × 4.5 = 0.225 units.
        const float pace = 1.0f - frame / 10.0f;
        EXPECT_NEAR(scene.thief().speedModifier, pace, 1e-5f) << "frame " << frame;
        EXPECT_NEAR(scene.position().z - z, kFullPaceStep * pace, 1e-5f) << "frame " << frame;
    }
    EXPECT_EQ(scene.thief().speedModifier, 0.0f);  // 1/6 s
    const qv::Vec3 stopped = scene.position();
    scene.h.step(30);
    expect_same_place(scene.position(), stopped);
    // At rest the steering target and the last position must be equal, so nothing is left for the
    // thief to walk towards.
    EXPECT_EQ(scene.thief().inputPos, scene.thief().lastPos);
    EXPECT_TRUE(PlayerManager::playerIsSilent);
}

TEST_F(ThiefMovement, WalksWithItsSheetAndStandsOnTheFirstFrame) {
    scene.h.press(scene.screen_of(4, 0));
    scene.h.step(20);
    EXPECT_TRUE(atlas()->enabled());
    EXPECT_FALSE(PlayerManager::playerIsSilent);
    scene.h.release();
    scene.h.step();
    // One frame after the release the thief is still coasting, yet the walk animation is already
    // off and the thief counts as silent. Look and sound follow the steering, not the remaining
    // speed.
    EXPECT_FALSE(atlas()->enabled());
    EXPECT_TRUE(PlayerManager::playerIsSilent);
    EXPECT_EQ(frame_offset(), qv::Vec2(0, 0));
}

TEST_F(ThiefMovement, AFingerOnTheThiefItselfCoastsItToAStand) {
    scene.h.press(scene.screen_of(0, 5));
    scene.h.step(12);
    ASSERT_FALSE(PlayerManager::playerIsSilent);
    const qv::Vec3 p = scene.position();
    // The target is worked out from the current position, so the finger lands on the thief
    // wherever the twelve frames took it. The thief then coasts out from under a finger that stays
    // still.
    scene.h.move(scene.screen_of(p.x, p.z));  // the finger stays down, now on the thief
    float last = scene.thief().speedModifier;
    for (int frame = 1; frame <= 12; ++frame) {
        scene.h.step();
        EXPECT_TRUE(PlayerManager::playerIsSilent) << "frame " << frame;
        EXPECT_FALSE(atlas()->enabled()) << "frame " << frame;
        EXPECT_LE(scene.thief().speedModifier, last);
        last = scene.thief().speedModifier;
    }
    EXPECT_EQ(last, 0.0f);
    const float coasted = scene.position().z - p.z;
    // The expected coast is 0.225 units, from ten frames of falling pace. The twelve frames of the
    // loop are enough to finish it.
    EXPECT_GT(coasted, 0.1f);
    EXPECT_LT(coasted, 0.3f);  // still within reach of the finger: it never walks again
    EXPECT_EQ(frame_offset(), qv::Vec2(0, 0));
}

TEST_F(ThiefMovement, TurnsASixthOfTheWayEachFrameAndCurvesAlongItsFacing) {
    scene.h.press(scene.screen_of(6, 0));  // a quarter turn to the right
    scene.h.step();
    // The thief starts facing +z and the target is 90 degrees to the right, so a sixth of the way
    // is 15 degrees.
    EXPECT_NEAR(yaw_of(*scene.thief_object()), 15.0f, 0.05f);
    EXPECT_GT(scene.position().z, 0.0f);  // the first step still goes mostly forwards
    scene.h.step();
    // Only loose bounds fit here. The next turn is a sixth of what remains, and the direction to
    // the target has shifted a little because the thief has moved.
    const float second = yaw_of(*scene.thief_object());
    EXPECT_GT(second, 15.0f);
    EXPECT_LT(second, 90.0f);
    scene.h.step(60);
    EXPECT_GT(scene.position().x, 2.0f);
}

TEST_F(ThiefMovement, JoystickSchemeIsHandedBackToTouchOnTheFirstMovableFrame) {
    PrefsCodec::StoreBool(scene.h.prefs(), "isJoystick", true);
    GamePlayScript::isJoystick = true;
    GamePlayScript::levelCompleted_stop_movement = true;  // an intro is showing
    scene.h.press(scene.screen_of(0, 5));
    scene.h.step(5);
    EXPECT_EQ(scene.h.prefs().get_int("isJoystick"), 1) << "held frames are not movable frames";

    GamePlayScript::levelCompleted_stop_movement = false;
    scene.h.step();
    EXPECT_EQ(scene.h.prefs().get_int("isJoystick"), 0);
    EXPECT_FALSE(GamePlayScript::isJoystick);
    // The frame that switches the scheme is used up by the switch: the thief neither moves nor
    // gains pace, although the finger is already down. Steering begins with the next step.
    expect_same_place(scene.position(), qv::Vec3(0, 0.5f, 0));
    EXPECT_EQ(scene.thief().speedModifier, 0.0f);
    scene.h.step();
    EXPECT_GT(scene.position().z, 0.0f);
}

// The action receives the scene because the holds live in different places: a static flag, a field
// of the thief and the world's clock.
struct HoldCase {
    const char* name;
    std::function<void(ThiefScene&)> hold;
};

TEST_F(ThiefMovement, HaltHoldAndFrozenTimeStopEveryStep) {
    const HoldCase cases[] = {
        {"movement hold", [](ThiefScene&) { GamePlayScript::levelCompleted_stop_movement = true; }},
        {"halt", [](ThiefScene& s) { s.thief().halt = true; }},
        {"time scale 0", [](ThiefScene& s) { s.world().time().set_time_scale(0); }},
    };
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        scene.place({0, 0.5f, 0});
        // Facing straight ahead again makes the walk run along z alone, so the comparison of z
        // after the hold is lifted shows forward movement.
        scene.thief_object()->transform().set_rotation(qv::Quat(1, 0, 0, 0));
        scene.h.press(scene.screen_of(0, 5));
        scene.h.step(10);  // walking at full pace
        const qv::Vec3 before = scene.position();
        c.hold(scene);
        scene.h.step(20);
        // The position was read just before the hold was set, so this also rules out a coast: a
        // thief at full pace must stop without one more step.
        expect_same_place(scene.position(), before);
        // Lifted again, the thief walks on.
        GamePlayScript::levelCompleted_stop_movement = false;
        // All three holds are lifted whichever one the case set, so none can leak into the next
        // case.
        scene.thief().halt = false;
        scene.world().time().set_time_scale(1);
        scene.h.step(5);
        EXPECT_GT(scene.position().z, before.z);
        scene.h.release();
        scene.h.step(20);
    }
}

TEST_F(ThiefMovement, ThiefAudioFollowsTheStoredMuteEveryFrame) {
    auto* audio = scene.thief_object()->get_component<qv::AudioSource>();
    scene.h.prefs().set_int("isMute", 1);
    scene.h.step();
    EXPECT_TRUE(audio->mute);
    GamePlayScript::levelCompleted_stop_movement = true;  // applies even while held
    scene.h.prefs().set_int("isMute", 0);
    scene.h.step();
    EXPECT_FALSE(audio->mute);
}

TEST(ThiefSetUp, StartsTheLevelRunningWithNoKeysAndFindsItsScene) {
    // The scene runs this callback after creating the thief, so the thief's lookup has to find a
    // fade plane that is created later than the thief itself.
    ThiefScene scene([](qv::World& w) { w.instantiate("fadePlane"); });
    // These values are shared statics. They are made dirty before the scene opens, so the checks
    // can pass only if opening the level resets them.
    PlayerManager::totalKeyFound = 3;
    PlayerManager::keyFoundForLaser = 2;
    PlayerManager::playerIsSilent = false;
    scene.world().time().set_time_scale(0);  // as a paused level left it
    ASSERT_TRUE(scene.open());
    EXPECT_EQ(scene.world().time().time_scale(), 1.0f);
    EXPECT_EQ(PlayerManager::totalKeyFound, 0);
    EXPECT_EQ(PlayerManager::keyFoundForLaser, 0);
    EXPECT_TRUE(PlayerManager::playerIsSilent);
    EXPECT_EQ(scene.thief().fadePlane.get(), scene.world().find_with_tag("fadePlane"));
    EXPECT_EQ(scene.thief().gameplayscript.get(), &scene.game_state());
    EXPECT_EQ(scene.thief().lastPos, qv::Vec3(0, 0.5f, 0));
}

// Walls stop the thief; it keeps its height and stays upright whatever pushes it.
TEST(ThiefBumps, StaysAtHalfHeightAndUprightWhateverItHits) {
    ThiefScene scene([](qv::World& w) {
        ThiefScene::box(w, "wall", "wall", {0, 0.5f, 3}, {8, 1, 0.5f}, false);
        // A slab leaning over the path and a low step, both solid.
        qv::GameObject& slope = ThiefScene::box(w, "slope", "wall", {3, 0.3f, 0}, {2, 0.6f, 2}, false);
        slope.transform().set_euler_angles({0, 0, 30});
        ThiefScene::box(w, "step", "wall", {-3, 0.1f, 0}, {2, 0.2f, 2}, false);
        // A kinematic pusher that sweeps through the thief's spot.
        qv::GameObject& pusher = ThiefScene::box(w, "pusher", "wall", {0, 0.5f, -3}, {1, 1, 1}, false);
        // The pusher is moved by setting its transform, and the kinematic body lets it shove the
        // thief without being pushed back.
        pusher.add_component<qv::Rigidbody>().isKinematic = true;
    });
    ASSERT_TRUE(scene.open());
    scene.h.step();
    auto upright = [&](const char* what, int frame) {
        const qv::Vec3 p = scene.position();
        const qv::Vec3 e = scene.thief_object()->transform().euler_angles();
        EXPECT_EQ(p.y, 0.5f) << what << " frame " << frame;
        // An angle just below a full turn must count as nearly zero. For 359.9995, adding 180
        // gives 539.9995, the remainder is 179.9995 and the result is -0.0005, within the
        // tolerance.
        EXPECT_NEAR(std::fmod(e.x + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f) << what << " frame " << frame;
        EXPECT_NEAR(std::fmod(e.z + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f) << what << " frame " << frame;
    };
    const struct {
        const char* what;
        // The second component is the floor's z, not a height; it is handed to screen_of as such.
        qv::Vec2 target;  // floor point to walk to
    } walks[] = {{"into the wall", {0, 8}}, {"onto the slope", {8, 0}}, {"onto the step", {-8, 0}}};
    for (const auto& walk : walks) {
        scene.place({0, 0.5f, 0});
        scene.h.press(scene.screen_of(walk.target.x, walk.target.y));
        // In 120 frames an unobstructed thief would cover nearly 6 units, so it reaches the wall
        // well before the loop ends and keeps pressing against it.
        for (int frame = 0; frame < 120; ++frame) {
            scene.h.step();
            upright(walk.what, frame);
        }
        if (walk.target.y > 0) {
            // Its near face is at 2.75 and the thief 0.3 wide: held at 2.45, plus this frame's step.
            EXPECT_LT(scene.position().z, 2.51f);
        }
        scene.h.release();
        scene.h.step(20);
    }

    // Standing still while the pusher sweeps across its spot.
    scene.place({0, 0.5f, 0});
    qv::GameObject* pusher = scene.h.find("pusher");
    for (int frame = 0; frame < 90; ++frame) {
        // The pusher moves 0.05 units a frame from z = -3 to 1.45, which takes its front face to
        // 1.95. A thief pushed ahead of it therefore ends beyond 1, while one passed through would
        // stay near 0.
        pusher->transform().set_position({0, 0.5f, -3.0f + frame * 0.05f});
        scene.h.step();
        upright("pushed", frame);
    }
    EXPECT_GT(scene.position().z, 1.0f) << "the pusher carried the thief along";
}

TEST(DriftingObject, GlidesAlongItsOwnLeftAtAThirdOfAUnitASecond) {
    quorvik::test::Harness h;
    qv::GameObject& go = h.world().create("raft");
    go.transform().set_euler_angles({0, 90, 0});  // facing +x, so its left is +z
    go.add_component<player_keyControl>();
    h.step(60);
    // Sixty frames make one second, so the drift is 0.3 units, or 0.005 a frame. With time frozen
    // afterwards, thirty more frames must add nothing.
    EXPECT_NEAR(go.transform().position().z, 0.3f, 1e-4f);
    EXPECT_NEAR(go.transform().position().x, 0.0f, 1e-5f);
    h.world().time().set_time_scale(0);
    h.step(30);
    EXPECT_NEAR(go.transform().position().z, 0.3f, 1e-4f);
}

}  // namespace
