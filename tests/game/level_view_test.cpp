// The gameplay scene's view of a placed level: the camera follows the thief over a level that says
// it is larger than the view, and holds still over one that fits. The thief walks by real input.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "hazards/camera_movement.h"
#include "platform/physics/colliders.h"
#include "platform/render/renderers.h"
#include "state/game_play_script.h"
#include "state/lessons.h"
#include "state/prefs_codec.h"
#include "support/harness.h"
#include "thief/player_manager.h"

namespace {

using quorvik::test::Harness;

// At 60 frames a second, 2.5 s is 150 frames, and the two frames before it make 152. Tests that
// open with this count begin after the cover has gone.
constexpr int kIntroFrames = 152;  // the placing frame, the game-state load, then 2.5 s of cover

// A 60 x 40 floor with no walls inside, the thief far from the middle.
const std::string kLargeLevel = R"({"name": "mode1_lvl1",
  "components": [{"type": "LevelView", "followCamera": true}],
  "children": [
    {"template": "floor", "position": [0, -0.05, 0], "scale": [60, 0.1, 40]},
    {"template": "_Player", "position": [20, 0.5, 10]},
    {"template": "joystick"}]})";

// The thief starts well off centre, so a camera that wrongly followed it would not rest at x = 0,
// z = 0.
const std::string kSmallLevel = Harness::room_level(R"(
  {"template": "_Player", "position": [-8, 0.5, -4]},
  {"template": "joystick"})");

// Each test calls open() first, since h_ is null until then. The helpers look their object up
// again on every call, so they also work after a restart has replaced the scene, but they
// dereference the result unchecked.
class View : public ::testing::Test {
  protected:
    // Lessons are marked done before the level starts, so no pending lesson takes part. A failed
    // ASSERT here leaves only open(); the test body still runs on.
    void open(std::string_view name, const std::string& level, int frames = kIntroFrames) {
        Harness::Options options;
        options.asset_root = Harness::level_asset_root(name, level);
        h_ = std::make_unique<Harness>(std::move(options));
        quorvik::mark_lessons_done(h_->prefs());
        ASSERT_TRUE(h_->game().start_level(1, 1));
        h_->step(frames);
    }
    Harness& h() { return *h_; }
    qv::Vec3 camera() { return h_->find("Camera1")->transform().position(); }
    qv::Vec3 thief() { return h_->world().find_with_tag("Player")->transform().position(); }
    qv::GameObject& plane() { return *h_->world().find_with_tag("fadePlane"); }
    float alpha() { return plane().get_component<qv::MeshRenderer>()->material().color.a; }
    // Both signs must agree: the collider on and the plane raised to y = 3. A false result does
    // not tell which one failed, so the fade test checks them separately.
    bool covering() {
        return plane().get_component<qv::MeshCollider>()->enabled() &&
               std::abs(plane().transform().position().y - 3.0f) < 1e-4f;
    }
    // Distance on the floor only; the camera's height of 12 is left out.
    float gap() { return std::hypot(camera().x - thief().x, camera().z - thief().z); }

    std::unique_ptr<Harness> h_;
};

TEST_F(View, CameraFollowsTheThiefOverALevelLargerThanTheView) {
    open("view_large", kLargeLevel);
    EXPECT_TRUE(h().find("Camera1")->get_component<cameraMovement>()->canFollowPlayer);
    EXPECT_LT(gap(), 1e-4f) << "the view opens over the thief";

    // Walk towards the far corner: the camera trails the thief, never loses it, keeps its height.
    ASSERT_TRUE(h().press_floor(28, 18));
    float worst = 0;
    for (int frame = 0; frame < 120; ++frame) {
        h().step();
        // The largest gap is kept over the two seconds of walking, because the gap at the last
        // frame alone could miss a moment when the camera fell behind.
        worst = std::max(worst, gap());
        EXPECT_EQ(camera().y, 12.0f);
    }
    h().release();
    // The thief starts at x = 20, so this needs more than four units of travel.
    EXPECT_GT(thief().x, 24.0f) << "the thief walked";
    EXPECT_GT(worst, 0.05f) << "it trails while the thief walks";
    EXPECT_LT(worst, 1.0f) << "but stays close";
    // Standing still, the camera settles over the thief.
    h().step(90);
    EXPECT_LT(gap(), 0.01f);
}

TEST_F(View, CameraHoldsStillOverALevelThatFits) {
    open("view_small", kSmallLevel);
    EXPECT_FALSE(h().find("Camera1")->get_component<cameraMovement>()->canFollowPlayer);
    const qv::Vec3 start = thief();
    ASSERT_TRUE(h().press_floor(6, 4));
    h().step(120);
    h().release();
    h().step(30);
    // Without this check a thief that never moved would let the camera check pass for nothing.
    EXPECT_GT(std::hypot(thief().x - start.x, thief().z - start.z), 5.0f) << "the thief walked";
    EXPECT_EQ(camera(), qv::Vec3(0, 12, 0));
}

// ---------------------------------------------------------------- the fade

TEST_F(View, EveryLevelFadesInFromWhiteOverOneSecondBehindAPlaneThatTakesTouches) {
    open("fade_in", kSmallLevel, 1);
    ASSERT_EQ(h().world().find_all_with_tag("fadePlane").size(), 1u);
    EXPECT_TRUE(covering());
    const qv::Color c = plane().get_component<qv::MeshRenderer>()->material().color;
    EXPECT_EQ(qv::Vec3(c.r, c.g, c.b), qv::Vec3(1, 1, 1));
    // Alpha falls by 1/60 each frame: 59/60 after the first, 0.5 after 30, 0 after 60. The plane
    // still covers at frame 60 and drops on frame 61.
    EXPECT_NEAR(alpha(), 59.0f / 60.0f, 1e-5f);
    h().step(29);
    EXPECT_NEAR(alpha(), 0.5f, 1e-5f);
    h().step(30);
    EXPECT_NEAR(alpha(), 0.0f, 1e-5f);
    EXPECT_TRUE(covering()) << "the whole second";
    h().step();
    EXPECT_FALSE(plane().get_component<qv::MeshCollider>()->enabled());
    EXPECT_NEAR(plane().transform().position().y, -3.0f, 1e-4f);
    // The thief's capture-and-restart uses this same plane.
    EXPECT_EQ(h().world().find_with_tag("Player")->get_component<PlayerManager>()->fadePlane.get(), &plane());
}

TEST_F(View, ThePlaneCoversTheViewWhereverTheCameraHasGone) {
    open("fade_follow", kLargeLevel, 1);
    const qv::Vec3 p = plane().transform().position(), c = camera();
    EXPECT_NEAR(p.x, c.x, 1e-4f);
    EXPECT_NEAR(p.z, c.z, 1e-4f);
    // Rules out a pass where plane and camera both simply sit at the origin.
    EXPECT_NEAR(c.x, 20.0f, 1e-4f) << "over the thief, far from the middle";
}

TEST_F(View, ACaptureRestartTurnsThePlaneRedThenReplaysTheLevelFadingInAgain) {
    // The full intro runs first, so the cover seen next comes from reload() and not from the
    // opening fade. It is checked before any step, so it must take effect within the call.
    open("fade_reload", kSmallLevel);
    h().world().find_with_tag("Player")->get_component<PlayerManager>()->reload(1);
    EXPECT_TRUE(covering());
    EXPECT_EQ(plane().get_component<qv::MeshRenderer>()->material().color, (qv::Color{0.6f, 0, 0, 1}));
    // Taken before the scene goes, this reference can report that its object was destroyed, where
    // a raw pointer would dangle.
    qv::Ref<qv::GameObject> before = &plane();
    h().step(30);
    EXPECT_TRUE(before.missing()) << "the scene was loaded again";
    // The level is placed in the first frame after the scene loads, so the thief is looked up only
    // after this extra step.
    h().step();
    ASSERT_NE(h().world().find_with_tag("Player"), nullptr) << "and its level placed again";
    EXPECT_TRUE(covering());
    const qv::Color c = plane().get_component<qv::MeshRenderer>()->material().color;
    EXPECT_EQ(qv::Vec3(c.r, c.g, c.b), qv::Vec3(1, 1, 1));
    EXPECT_FALSE(GamePlayScript::levelCompleted_stop_movement) << "a restart plays at once, as a retry";
}

}  // namespace
