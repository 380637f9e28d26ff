// The security camera and the flashlight view, through the real physics: the reach of the rays,
// walls, the powers that blind it or stop its sweep, the sweep's ends (a negative one included),
// a single catch per attempt and the officers' chatter.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "hazards/cc_cam.h"
#include "platform/audio/audio_source.h"
#include "platform/render/renderers.h"
#include "state/sound_clips.h"
#include "thief_scene.h"

namespace {

using thief_test::ThiefScene;
namespace clips = quorvik::clips;

// A camera at the origin at the thief's height, made from its template, plus the thief far away.
class CameraScene : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(scene.open());
        park_thief();
        scene.h.step();  // the game state loads (clearing the powers) before any test sets them
        make_camera();
    }
    /// A fresh camera from the template, its settings changed before its first frame.
    void make_camera(const std::function<void(CcCam&)>& configure = {}) {
        cam_object = scene.world().instantiate("ccCamMain");
        ASSERT_NE(cam_object, nullptr);
        cam = cam_object->get_component<CcCam>();
        ASSERT_NE(cam, nullptr);
        if (configure) configure(*cam);
    }
    void park_thief() { scene.place({-8, 0.5f, -8}); }
    /// Puts the thief's centre on ray `slot` so that the ray meets its surface at `distance`.
    void thief_on_ray(int slot, float distance) {
        const qv::Vec3 dir = glm::normalize(cam->ray_direction(slot));
        scene.place(cam->ray_origin() + dir * (distance + kThiefRadius));
    }
    float yaw() { return cam_object->transform().local_euler_angles().y; }
    void hold_sweep() { cam->ccCamRotateSpeed = 0; }  // the first frame sets the yaw; no turning after

    static constexpr float kThiefRadius = 0.3f;
    ThiefScene scene;
    qv::GameObject* cam_object = nullptr;
    CcCam* cam = nullptr;
};

TEST_F(CameraScene, TheRaysReachRayLengthAndNoFurther) {
    struct Case {
        int slot;
        float distance;
        bool caught;
    };
    // Slots 1 and 2 are the outermost rays, 21.8 degrees either side of the axis.
    const Case cases[] = {{1, 3.6f, true}, {1, 3.8f, false}, {2, 3.6f, true}, {2, 3.8f, false},
                          {0, 3.6f, true}, {0, 3.8f, false}, {3, 2.0f, true}, {4, 1.0f, true}};
    for (const Case& c : cases) {
        ThiefScene fresh;  // a catch is for good, so every case gets its own attempt
        ASSERT_TRUE(fresh.open());
        qv::GameObject* go = fresh.world().instantiate("ccCamMain");
        ASSERT_NE(go, nullptr);
        CcCam* view = go->get_component<CcCam>();
        view->ccCamRotateSpeed = 0;
        const qv::Vec3 dir = glm::normalize(view->ray_direction(c.slot));
        fresh.place(view->ray_origin() + dir * (c.distance + kThiefRadius));
        fresh.h.step(3);
        EXPECT_EQ(GamePlayScript::isLevelOver, c.caught) << "slot " << c.slot << " at " << c.distance;
        EXPECT_EQ(view->playerCaught, c.caught);
        EXPECT_EQ(fresh.heard(clips::kSiren), c.caught ? 1 : 0);
        EXPECT_EQ(view->objectHitTags[static_cast<size_t>(c.slot)], c.caught ? "Player" : "");
    }
}

TEST_F(CameraScene, AWallInFrontHidesTheThief) {
    hold_sweep();
    ThiefScene::box(scene.world(), "wall", "wall", {1.5f, 0.5f, 0}, {0.3f, 1, 3}, false);
    thief_on_ray(0, 2.5f);
    scene.h.step(30);
    EXPECT_FALSE(GamePlayScript::isLevelOver);
    EXPECT_EQ(cam->objectHitTags[0], "wall");
    EXPECT_EQ(cam->objectHitTags[1], "wall");
    // The drawn fan stops where the rays do: origin, the five ends from edge to edge, origin.
    const auto& outline = cam_object->get_component<qv::LineRenderer>()->positions();
    ASSERT_EQ(outline.size(), 7u);
    EXPECT_NEAR(outline[3].x, 1.35f, 1e-3f) << "the forward ray ends on the wall's face";
    EXPECT_EQ(outline[0], outline[6]);
}

TEST_F(CameraScene, InvisibilityHidesTheThiefUntilTheFrameItEnds) {
    hold_sweep();
    scene.game_state().isInvisiblePowerValueStart = true;
    thief_on_ray(0, 2.0f);
    scene.h.step(60);
    EXPECT_FALSE(GamePlayScript::isLevelOver) << "unseen while invisible";
    auto* fan = cam_object->get_component<CcCamFan>();
    auto* line = cam_object->get_component<qv::LineRenderer>();
    EXPECT_EQ(line->material().color, fan->idleColor) << "a blinded camera is drawn dark";
    scene.game_state().isInvisiblePowerValueStart = false;
    scene.h.step();
    EXPECT_TRUE(GamePlayScript::isLevelOver) << "caught on the first frame it shows again";
    scene.game_state().isInvisiblePowerValueStart = true;
    scene.h.step();
    scene.game_state().isInvisiblePowerValueStart = false;
    GamePlayScript::isLevelOver = false;
    scene.h.step(5);
    EXPECT_FALSE(GamePlayScript::isLevelOver) << "and only once";
}

TEST_F(CameraScene, FreezeStopsTheSweepButNotTheRays) {
    scene.h.step(60);
    const float before = yaw();
    EXPECT_GT(before, 5.0f) << "sweeping outwards";
    scene.game_state().isAllFreezePowerValueStart = true;
    scene.h.step(120);
    EXPECT_FLOAT_EQ(yaw(), before);
    thief_on_ray(0, 2.0f);
    scene.h.step();
    EXPECT_TRUE(GamePlayScript::isLevelOver);
    scene.game_state().isAllFreezePowerValueStart = false;
    scene.h.step(30);
    EXPECT_GT(yaw(), before) << "the same sweep goes on where it stopped";
}

TEST_F(CameraScene, GlueBlindsTheViewAndStopsTheSweep) {
    scene.h.step(30);
    const float before = yaw();
    scene.game_state().isGluePowerValueStart = true;
    thief_on_ray(0, 2.0f);
    scene.h.step(90);
    EXPECT_FLOAT_EQ(yaw(), before);
    EXPECT_FALSE(GamePlayScript::isLevelOver);
}

TEST_F(CameraScene, TheMovementHoldPausesTheSweep) {
    scene.h.step(30);
    const float before = yaw();
    GamePlayScript::levelCompleted_stop_movement = true;
    scene.h.step(60);
    EXPECT_FLOAT_EQ(yaw(), before);
    EXPECT_TRUE(cam->isStatic);
    GamePlayScript::levelCompleted_stop_movement = false;
    scene.h.step(10);
    EXPECT_GT(yaw(), before);
}

// With the defaults: 6 s out (linear), 1 s pause, 6 s back (eased), 1 s pause, then again.
TEST_F(CameraScene, ASweepGoesOutPausesComesBackAndStartsAgain) {
    scene.h.step(180);
    EXPECT_NEAR(yaw(), 30.0f, 0.2f) << "half way out after 3 s";
    scene.h.step(181);
    EXPECT_NEAR(yaw(), 60.0f, 0.01f) << "at the far end after 6 s";
    scene.h.step(58);
    EXPECT_NEAR(yaw(), 60.0f, 0.01f) << "pausing there for a second";
    scene.h.step(181);
    EXPECT_NEAR(yaw(), 30.0f, 0.5f) << "half way back at 10 s (the ease is symmetric)";
    scene.h.step(181);
    EXPECT_NEAR(yaw(), 0.0f, 0.01f);
    EXPECT_TRUE(cam->isRotatingFlag) << "still pausing at the start";
    scene.h.step(66);  // the legs' fractions are summed in floats: each may take a frame more
    EXPECT_GT(yaw(), 0.05f) << "the next sweep has begun";
    EXPECT_LT(yaw(), 1.5f);
}

TEST_F(CameraScene, ANegativeSweepReadsBack330AndGoesOn) {
    make_camera([](CcCam& c) {
        c.startingRotation = 30;
        c.rotationAngle = -60;
        c.ccCamRotateSpeed = 90;  // a leg of one second
        c.sideReachWait = 0.5f;
    });
    scene.h.step(62);
    EXPECT_NEAR(yaw(), 330.0f, 0.01f) << "the far end, read back within [0, 360)";
    EXPECT_TRUE(cam->isRotatingFlag);
    scene.h.step(30 + 64);
    EXPECT_NEAR(yaw(), 30.0f, 0.01f) << "came back: the end test accepted 330";
    bool turned_again = false;
    for (int i = 0; i < 90 && !turned_again; ++i) {
        scene.h.step();
        turned_again = yaw() < 29.0f;
    }
    EXPECT_TRUE(turned_again) << "a second sweep starts";
}

TEST_F(CameraScene, TheFirstFrameOfASweepStartsFromStartingRotation) {
    make_camera([](CcCam& c) { c.transform().set_local_euler_angles({0, 200, 0}); });
    scene.h.step();
    EXPECT_NEAR(yaw(), 60.0f / 360.0f, 0.01f);
}

TEST_F(CameraScene, OneCatchPerAttempt) {
    hold_sweep();
    thief_on_ray(0, 2.0f);
    scene.h.step();
    ASSERT_TRUE(GamePlayScript::isLevelOver);
    GamePlayScript::isLevelOver = false;  // as the level controller clears it
    scene.h.step(180);
    EXPECT_FALSE(GamePlayScript::isLevelOver) << "the same camera never catches twice";
    EXPECT_EQ(scene.heard(clips::kSiren), 1);
}

TEST_F(CameraScene, SirenFollowsTheStoredMuteButTheCatchStands) {
    hold_sweep();
    scene.h.prefs().set_int("isMute", 1);
    thief_on_ray(0, 2.0f);
    scene.h.step(2);
    EXPECT_TRUE(GamePlayScript::isLevelOver);
    EXPECT_TRUE(cam_object->get_component<qv::AudioSource>()->mute);
    EXPECT_EQ(scene.heard(clips::kSiren), 0);
}

TEST(CameraNames, OnlyACameraOrAFlashlightCatches) {
    struct Case {
        const char* name;
        bool caught;
        int death_sounds;
    };
    const Case cases[] = {
        {"ccCamMain", true, 0}, {"PoliceFlashlightBody", true, 1}, {"CcCamera_tut", false, 0}};
    for (const Case& c : cases) {
        ThiefScene scene;
        ASSERT_TRUE(scene.open());
        scene.h.step();  // the sound controller starts
        qv::GameObject* go = scene.world().instantiate("ccCamMain");
        ASSERT_NE(go, nullptr);
        go->set_name(c.name);
        CcCam* view = go->get_component<CcCam>();
        view->ccCamRotateSpeed = 0;
        scene.place(view->ray_origin() + qv::Vec3(2.3f, 0, 0));
        scene.h.step(2);
        EXPECT_EQ(GamePlayScript::isLevelOver, c.caught) << c.name;
        EXPECT_EQ(scene.heard(clips::kSiren), c.caught ? 1 : 0) << c.name;
        EXPECT_EQ(scene.heard(clips::kDeathPolice), c.death_sounds) << c.name;
        EXPECT_EQ(view->objectHitTags[0], "Player") << c.name;
    }
}

// Two flashlights facing each other's bodies: each says one thing, then waits 5 s before the next.
TEST(FlashlightChatter, AtMostOneClipPerOfficerEveryFiveSeconds) {
    CcCam* views[2] = {nullptr, nullptr};
    ThiefScene scene([&views](qv::World& w) {
        for (int i = 0; i < 2; ++i) {
            const float side = i == 0 ? -1.0f : 1.0f;
            ThiefScene::ring(w, "officer_" + std::to_string(i), "police", {side * 1.5f, 0.5f, 4}, 0.35f);
            qv::GameObject& light = w.create("PoliceFlashlightBody");
            light.transform().set_position({side * 1.0f, 0.5f, 4});
            light.add_component<qv::AudioSource>();
            CcCam& view = light.add_component<CcCam>();
            view.startingRotation = i == 0 ? 0.0f : 180.0f;  // each looks at the other
            view.ccCamRotateSpeed = 0;
            view.talkSfx = {qv::ClipLibrary::find(clips::kPoliceTalk1),
                            qv::ClipLibrary::find(clips::kPoliceTalk2)};
            views[i] = &view;
        }
    });
    ASSERT_TRUE(scene.open());
    scene.place({-8, 0.5f, -8});
    auto talk = [&] { return scene.heard(clips::kPoliceTalk1) + scene.heard(clips::kPoliceTalk2); };
    scene.h.step();
    EXPECT_EQ(talk(), 2) << "one clip each at first sight";
    EXPECT_FALSE(views[0]->canTalk);
    scene.h.step(298);
    EXPECT_EQ(talk(), 2) << "quiet for five seconds";
    scene.h.step(3);
    EXPECT_EQ(talk(), 4);
    scene.h.step(301);
    EXPECT_EQ(talk(), 6);
    EXPECT_FALSE(GamePlayScript::isLevelOver) << "seeing an officer is no catch";
}

}  // namespace
