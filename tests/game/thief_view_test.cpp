// The view around the thief: the follow camera, the drag-to-pan camera, the opening fade and the
// walk sheet's frames.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "hazards/camera_movement.h"
#include "hazards/fade_plane.h"
#include "hazards/touch_camera.h"
#include "platform/core/system.h"
#include "platform/input/input.h"
#include "thief_scene.h"

namespace {

using thief_test::ThiefScene;

// Height is left out because the camera stays 12 units up; including it would hide how the
// distance across the floor shrinks.
float floor_gap(qv::GameObject& a, qv::GameObject& b) {
    const qv::Vec3 d = a.transform().position() - b.transform().position();
    return std::hypot(d.x, d.z);
}

// ---------------------------------------------------------------- follow camera

qv::GameObject& camera_of(ThiefScene& s) {
    return *s.h.find("Camera1");
}

// The component is added with its defaults, so this also fixes that following is off until
// canFollowPlayer is set.
TEST(FollowCamera, StaysPutUntilAskedToFollow) {
    ThiefScene scene([](qv::World& w) { w.find("Camera1")->add_component<cameraMovement>(); });
    ASSERT_TRUE(scene.open());
    scene.place({4, 0.5f, -2});
    scene.h.step(30);
    EXPECT_EQ(camera_of(scene).transform().position(), qv::Vec3(0, 12, 0));
}

TEST(FollowCamera, ClosesTenPointFourPercentOfTheGapEveryFrame) {
    ThiefScene scene(
        [](qv::World& w) { w.find("Camera1")->add_component<cameraMovement>().canFollowPlayer = true; });
    ASSERT_TRUE(scene.open());
    scene.place({5, 0.5f, -3});
    // Read before the first step, so that frame 1 is also compared with the gap it started from.
    float gap = floor_gap(camera_of(scene), *scene.thief_object());
    for (int frame = 1; frame <= 20; ++frame) {
        scene.h.step();
        const float now = floor_gap(camera_of(scene), *scene.thief_object());
        // Each frame keeps 89.6% of the gap before it. From (5, -3) the gap is about 5.83 units,
        // then 5.22 after one frame, and about 11% of the start is left after twenty.
        EXPECT_NEAR(now / gap, 0.896f, 1e-4f) << "frame " << frame;
        gap = now;
    }
    EXPECT_EQ(camera_of(scene).transform().position().y, 12.0f);
    const qv::Vec3 c = camera_of(scene).transform().position();
    // Both axes shrink by the same factor, so the ratio x / z keeps its starting value of -5/3.
    // Different factors would bend the camera's path.
    EXPECT_NEAR(c.x / c.z, 5.0f / -3.0f, 1e-3f) << "straight towards the thief";
}

TEST(FollowCamera, PicksUpAThiefPlacedAfterItStarted) {
    ThiefScene scene(
        [](qv::World& w) { w.find("Camera1")->add_component<cameraMovement>().canFollowPlayer = true; },
        /*with_thief=*/false);
    ASSERT_TRUE(scene.open());
    // The follow flag is on but there is no thief yet. The camera has to get through these frames
    // without a target and without moving.
    scene.h.step(5);
    EXPECT_EQ(camera_of(scene).transform().position(), qv::Vec3(0, 12, 0));
    qv::GameObject* thief = scene.world().instantiate("_Player");
    ASSERT_NE(thief, nullptr);
    thief->transform().set_position({4, 0.5f, 0});
    scene.h.step();
    // The camera must find the new thief and take its first share of the gap in the same frame: 4
    // × 0.104 = 0.416.
    EXPECT_NEAR(camera_of(scene).transform().position().x, 4 * 0.104f, 1e-4f);
}

// ---------------------------------------------------------------- touch camera

// Feeds finger events at the input step of the next frame, after the input service opened it.
class FingerFeed : public qv::System {
  public:
    explicit FingerFeed(qv::Input& input) : input_(input) {}
    // The call is stored, not made: the finger and the point are captured by value and reach the
    // input service in the next pump. Events queued between two steps arrive together in one
    // frame, in the order they were queued.
    void down(int finger, qv::Vec2 at) {
        pending_.push_back([=, this] { input_.touch_down(finger, at); });
    }
    void move(int finger, qv::Vec2 to) {
        pending_.push_back([=, this] { input_.touch_move(finger, to); });
    }
    void up(int finger) {
        // The lift needs a position, which is looked up when the event runs. It therefore includes
        // moves queued earlier for the same frame, and a finger that is not down gives no event.
        pending_.push_back([=, this] {
            for (const qv::Touch& t : input_.touches())
                if (t.finger_id == finger) input_.touch_up(finger, t.position);
        });
    }
    void pump(qv::World&) override {
        for (auto& event : pending_) event();
        // Without this the same events would be replayed in the next frame.
        pending_.clear();
    }

  private:
    qv::Input& input_;
    std::deque<std::function<void()>> pending_;
};

class TouchPan : public ::testing::Test {
  protected:
    void SetUp() override {
        // The world holds the feed through the shared pointer; the fixture keeps only a plain
        // pointer for queueing events.
        feed = &scene.world().install(std::make_shared<FingerFeed>(scene.h.input()));
        ASSERT_TRUE(scene.open());
        scene.h.step();
    }
    TouchCamera& pan() { return *camera_of(scene).get_component<TouchCamera>(); }
    qv::Vec3 camera() { return camera_of(scene).transform().position(); }

    // The callback can look up Camera1 because the scene creates the camera before running it.
    // There is no thief, so nothing but the finger should move the camera.
    ThiefScene scene{[](qv::World& w) { w.find("Camera1")->add_component<TouchCamera>(); }, false};
    FingerFeed* feed = nullptr;
};

TEST_F(TouchPan, DragsTheCameraAgainstTheFingerUnlessInverted) {
    // By default the camera moves against the finger, as if the floor were being dragged: right
    // gives -x and down gives +z. Each flag flips its own axis and leaves the other alone.
    const struct {
        bool invert_x, invert_y;
        float sx, sz;  // expected sign of the camera's move for a drag right and down
    } cases[] = {{false, false, -1, 1}, {true, false, 1, 1}, {false, true, -1, -1}, {true, true, 1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "invert x " << c.invert_x << ", y " << c.invert_y);
        pan().invertMoveX = c.invert_x;
        pan().invertMoveY = c.invert_y;
        const qv::Vec3 before = camera();
        feed->down(0, {600, 300});
        // The press and the move need separate steps. Queued together they would land in one
        // frame, and the check that a press alone does not pan would be lost.
        scene.h.step();
        EXPECT_EQ(camera(), before) << "a finger just put down does not pan";
        feed->move(0, {610, 294});  // 10 px right, 6 px down
        scene.h.step();
        // 10 px × sensitivity 3 × 1/60 s = 0.5 units; 6 px gives 0.3.
        EXPECT_NEAR(camera().x - before.x, c.sx * 0.5f, 1e-5f);
        EXPECT_NEAR(camera().z - before.z, c.sz * 0.3f, 1e-5f);
        EXPECT_EQ(camera().y, before.y);
        feed->up(0);
        // The finger has to be gone and its ownership cleared before the next case puts finger 0
        // down again.
        scene.h.step(2);
        EXPECT_FALSE(pan().TakeFirstTouchOnly);
    }
}

TEST_F(TouchPan, ASecondFingerPutDownWhileTheFirstPansDoesNotTakeOver) {
    feed->down(0, {600, 300});
    scene.h.step();
    feed->move(0, {612, 300});
    scene.h.step();
    ASSERT_TRUE(pan().TakeFirstTouchOnly);
    const qv::Vec3 panned = camera();
    feed->down(1, {900, 300});
    scene.h.step();
    // If the second finger had taken over, its 60 pixels would have moved the camera by 60 × 3 /
    // 60 = 3 units.
    feed->move(1, {960, 300});  // the first finger rests
    scene.h.step();
    EXPECT_EQ(camera(), panned);
    feed->move(0, {618, 300});
    scene.h.step();
    EXPECT_NEAR(camera().x - panned.x, -0.3f, 1e-5f) << "the first finger still owns the pan";
}

TEST_F(TouchPan, ASecondFingerThatMovesFirstOwnsThePan) {
    feed->down(0, {600, 300});
    feed->down(1, {900, 300});
    // Both fingers go down in the same frame and neither has moved, so the pan is still free.
    // Ownership goes to the finger that moves first, not to the one that was put down first.
    scene.h.step();
    feed->move(1, {900, 320});
    scene.h.step();
    EXPECT_TRUE(pan().TakeSecondTouchOnly);
    // The finger moves 20 pixels up, which gives 20 × 3 / 60 = 1 unit towards -z.
    EXPECT_NEAR(camera().z, -1.0f, 1e-5f);
    const qv::Vec3 panned = camera();
    feed->move(0, {640, 300});
    scene.h.step();
    EXPECT_EQ(camera(), panned) << "the first finger cannot take the pan back";
    feed->up(0);
    feed->up(1);
    scene.h.step(2);
    EXPECT_FALSE(pan().TakeFirstTouchOnly);
    EXPECT_FALSE(pan().TakeSecondTouchOnly);
}

TEST_F(TouchPan, BackButtonPlaysTheSceneAgain) {
    pan().BackBu();
    scene.h.step();
    // The first build came from opening the scene in SetUp, the second from the button. The reload
    // replaces the scene's objects, so references taken before it must not be used afterwards.
    EXPECT_EQ(scene.builds, 2);
}

// ---------------------------------------------------------------- fade plane

class Fade : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(scene.open()); }
    qv::GameObject& plane() { return *scene.world().find_with_tag("fadePlane"); }
    float alpha() { return plane().get_component<qv::MeshRenderer>()->material().color.a; }
    // Covering means both that the collider takes touches and that the plane is at its raised
    // height of 3. A false result needs only one of the two to fail, so the test of the finished
    // fade checks them separately.
    bool covering() {
        return plane().get_component<qv::MeshCollider>()->enabled() &&
               plane().transform().position().y == 3.0f;
    }

    ThiefScene scene{[](qv::World& w) { w.instantiate("fadePlane"); }, false};
};

TEST_F(Fade, FadesInFromWhiteOverOneSecondThenGetsOutOfTheWay) {
    // Alpha falls by 1/60 a frame: 59/60 after the first, 0.5 after 30 and 0 after 60. The plane
    // moves away only in frame 61.
    scene.h.step();
    EXPECT_TRUE(covering());
    EXPECT_NEAR(alpha(), 59.0f / 60.0f, 1e-5f);
    const qv::Color c = plane().get_component<qv::MeshRenderer>()->material().color;
    EXPECT_EQ((qv::Vec3(c.r, c.g, c.b)), qv::Vec3(1, 1, 1));
    scene.h.step(29);
    EXPECT_NEAR(alpha(), 0.5f, 1e-5f);
    scene.h.step(30);
    EXPECT_NEAR(alpha(), 0.0f, 1e-5f);
    EXPECT_TRUE(covering()) << "still taking touches for the whole second";
    scene.h.step();
    EXPECT_EQ(alpha(), 0.0f);
    EXPECT_FALSE(plane().get_component<qv::MeshCollider>()->enabled());
    EXPECT_EQ(plane().transform().position().y, -3.0f);
}

TEST_F(Fade, HoldsWhileTimeIsFrozen) {
    scene.h.step(30);
    scene.world().time().set_time_scale(0);
    // These 120 frames are twice the length of the fade, yet must count for nothing. Thirty more
    // running frames bring the total to 60, still covering, and the 61st ends it.
    scene.h.step(120);
    EXPECT_NEAR(alpha(), 0.5f, 1e-5f);
    EXPECT_TRUE(covering());
    scene.world().time().set_time_scale(1);
    scene.h.step(30);
    EXPECT_TRUE(covering());
    scene.h.step();
    EXPECT_FALSE(covering());
}

TEST(FadePlaneColour, TurnsWhiteOnCreationKeepingItsAlpha) {
    quorvik::test::Harness h;
    qv::GameObject& go = h.world().create("plane");
    // The colour has to be set before FadePlane is added, because adding it is what turns the
    // colour white. No step is run, so a change made only in a later update would fail.
    go.add_component<qv::MeshRenderer>().material().color = {0.2f, 0.3f, 0.4f, 0.7f};
    go.add_component<FadePlane>();
    EXPECT_EQ(go.get_component<qv::MeshRenderer>()->material().color, (qv::Color{1, 1, 1, 0.7f}));
}

// ---------------------------------------------------------------- walk sheet

TEST(WalkSheet, FramesRunLeftToRightTopRowFirst) {
    // The frame number is the time × 16, rounded down and wrapped at across × down. At 5.5 / 16 s
    // on a 4 by 2 sheet that is frame 5: column 1 of the lower row, so offset (0.25, 0), as y
    // counts from the bottom. Times in the middle of a frame keep rounding from tipping the number
    // over.
    const struct {
        int32_t across, down;
        double seconds;  // at 16 frames a second
        int32_t index;
        qv::Vec2 offset, size;
    } cases[] = {
        {4, 2, 0.0, 0, {0, 0.5f}, {0.25f, 0.5f}},
        {4, 2, 3.5 / 16, 3, {0.75f, 0.5f}, {0.25f, 0.5f}},
        {4, 2, 5.5 / 16, 5, {0.25f, 0}, {0.25f, 0.5f}},
        {4, 2, 7.5 / 16, 7, {0.75f, 0}, {0.25f, 0.5f}},
        {4, 2, 8.5 / 16, 0, {0, 0.5f}, {0.25f, 0.5f}},         // wraps after the last frame
        {4, 2, 100 + 5.5 / 16, 5, {0.25f, 0}, {0.25f, 0.5f}},  // whole seconds: 16 frames, two rounds
        {3, 3, 4.5 / 16, 4, {1 / 3.0f, 1 / 3.0f}, {1 / 3.0f, 1 / 3.0f}},
        {0, 0, 2.0, 0, {0, 0}, {1, 1}},  // no frames given: one frame, the whole picture
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.across << "x" << c.down << " at " << c.seconds << " s");
        // A bare atlas is enough: select_frame takes the time as an argument and leaves its result
        // in the fields, with no scene or renderer.
        AnimatedAtlas atlas;
        atlas.tileX = c.across;
        atlas.tileY = c.down;
        atlas.select_frame(c.seconds);
        EXPECT_EQ(atlas.index_, c.index);
        EXPECT_NEAR(atlas.offset.x, c.offset.x, 1e-6f);
        EXPECT_NEAR(atlas.offset.y, c.offset.y, 1e-6f);
        EXPECT_NEAR(atlas.size.x, c.size.x, 1e-6f);
        EXPECT_NEAR(atlas.size.y, c.size.y, 1e-6f);
    }
}

TEST(WalkSheet, FollowsGameTimeAndHoldsUnderTheHoldAndFreeze) {
    ThiefScene scene(
        [](qv::World& w) {
            qv::GameObject& sheet = w.create("sheet");
            sheet.add_component<qv::SpriteRenderer>();
            auto& atlas = sheet.add_component<AnimatedAtlas>();
            atlas.tileX = 4;
            atlas.tileY = 2;
        },
        false);
    ASSERT_TRUE(scene.open());
    auto& material = scene.h.find("sheet")->get_component<qv::SpriteRenderer>()->material();
    scene.h.step(20);  // 1/3 s: frame 5
    EXPECT_EQ(material.main_texture_offset, qv::Vec2(0.25f, 0));
    EXPECT_EQ(material.main_texture_scale, qv::Vec2(0.25f, 0.5f));

    const struct {
        const char* name;
        // A pointer lets one loop switch both flags, though the first is static and the second
        // belongs to this scene's game state.
        bool* hold;
    } holds[] = {{"movement hold", &GamePlayScript::levelCompleted_stop_movement},
                 {"freeze", &scene.game_state().isAllFreezePowerValueStart}};
    for (const auto& h : holds) {
        SCOPED_TRACE(h.name);
        const qv::Vec2 shown = material.main_texture_offset;
        *h.hold = true;
        // Seven frames last 7 × 16 / 60, or nearly two sheet frames, so a sheet that kept running
        // would show a different offset.
        scene.h.step(7);
        EXPECT_EQ(material.main_texture_offset, shown);
        *h.hold = false;
        scene.h.step();
        // The sheet must jump to the frame for the current clock rather than resume where it
        // stopped. After the first hold the clock is at 28 / 60 s, which gives frame 7, although
        // frame 5 was on show.
        const double t = scene.world().time().time();
        AnimatedAtlas expected;
        expected.tileX = 4;
        expected.tileY = 2;
        expected.select_frame(t);
        EXPECT_EQ(material.main_texture_offset, expected.offset) << "back on the clock's frame";
    }
}

}  // namespace
