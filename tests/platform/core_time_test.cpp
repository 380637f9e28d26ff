// Game time follows the time scale, real time does not: pausing with a scale of 0 must hold every
// game-time wait and delayed call while real-time waits and per-frame routines go on.
#include <gtest/gtest.h>

#include <cstdint>

#include "core_fixture.h"
#include "platform/core/log.h"

namespace {

constexpr int kNever = -1;

// Notes the frame in which each of its waits ends, and the frame times its update sees.
class Waiter : public qv::Component {
public:
    static constexpr const char* type_name = "Waiter";
    static void describe(qv::TypeBuilder<Waiter>& t) {
        t.op("game_wait", &Waiter::game_wait);
        t.op("real_wait", &Waiter::real_wait);
        t.op("every_frame", &Waiter::every_frame);
        t.op("due", &Waiter::due);
    }

    int game_done = kNever, real_done = kNever, due_at = kNever;
    int frames_seen = 0;
    float delta = -1, unscaled_delta = -1;

    void update() override {
        delta = time().delta_time();
        unscaled_delta = time().unscaled_delta_time();
    }
    qv::Routine game_wait() {
        co_await qv::wait_seconds(0.5);
        game_done = frame();
    }
    qv::Routine real_wait() {
        co_await qv::wait_realtime(0.5);
        real_done = frame();
    }
    qv::Routine every_frame() {
        for (;;) {
            co_await qv::next_frame();
            ++frames_seen;
        }
    }
    void due() { due_at = frame(); }

private:
    int frame() const { return static_cast<int>(time().frame_count()); }
};

// A routine started by member rather than by name.
struct OneSecond : qv::Component {
    static constexpr const char* type_name = "OneSecond";
    int done = kNever;
    qv::Routine body() {
        co_await qv::wait_seconds(1.0);
        done = static_cast<int>(time().frame_count());
    }
};

struct ScaleCase {
    const char* name;
    float scale;
    int game_frames;  // frame in which a 0.5 s game-time wait ends
};

class CoreTimeScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CoreTimeScale, GameWaitsFollowTheScaleAndRealWaitsDoNot) {
    const ScaleCase& c = GetParam();
    core_test::Trace trace;
    qv::World world;
    auto& sys = world.install(std::make_shared<core_test::SystemRecorder>(trace));
    world.time().set_time_scale(c.scale);
    Waiter& w = world.create("Waiter").add_component<Waiter>();
    for (const char* routine : {"game_wait", "real_wait", "every_frame"})
        ASSERT_TRUE(w.start_routine(routine));
    w.invoke("due", 0.5);

    constexpr int kFrames = 240;
    world.step_frames(kFrames);

    EXPECT_EQ(w.game_done, c.game_frames);
    EXPECT_EQ(w.due_at, c.game_frames);
    EXPECT_EQ(w.real_done, 30);
    EXPECT_EQ(w.frames_seen, kFrames);
    EXPECT_FLOAT_EQ(w.delta, static_cast<float>(qv::kFrameSeconds) * c.scale);
    EXPECT_FLOAT_EQ(w.unscaled_delta, static_cast<float>(qv::kFrameSeconds));
    EXPECT_NEAR(world.time().time(), kFrames * qv::kFrameSeconds * c.scale, 1e-9);
    EXPECT_NEAR(world.time().unscaled_time(), kFrames * qv::kFrameSeconds, 1e-9);
    // A frozen clock steps no physics; any other steps it every frame.
    EXPECT_EQ(sys.physics_steps, c.scale > 0 ? kFrames : 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, CoreTimeScale,
                         ::testing::Values(ScaleCase{"normal", 1.0f, 30}, ScaleCase{"half", 0.5f, 60},
                                           ScaleCase{"double", 2.0f, 15}, ScaleCase{"frozen", 0.0f, kNever}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CoreTime, PausingHoldsAGameWaitForExactlyThePausedFrames) {
    qv::World world;
    Waiter& w = world.create("Waiter").add_component<Waiter>();
    w.start_routine("game_wait");
    w.invoke("due", 0.5);
    world.step_frames(10);
    world.time().set_time_scale(0);
    world.step_frames(500);
    EXPECT_EQ(w.game_done, kNever);
    EXPECT_EQ(w.due_at, kNever);
    EXPECT_TRUE(w.is_invoking("due"));
    world.time().set_time_scale(1);
    world.step_frames(19);
    EXPECT_EQ(w.game_done, kNever);
    world.step();
    EXPECT_EQ(w.game_done, 530);  // 10 frames before the pause, 20 after it
    EXPECT_EQ(w.due_at, 530);
}

TEST(CoreTime, ANegativeScaleFreezesLikeZero) {
    qv::World world;
    world.time().set_time_scale(-2);
    EXPECT_EQ(world.time().time_scale(), 0.0f);
    world.step_frames(5);
    EXPECT_EQ(world.time().time(), 0.0);
    EXPECT_EQ(world.time().frame_count(), 5u);
}

TEST(CoreTime, SixtyFramesMakeExactlyOneSecondOfWaiting) {
    // Summing 1/60 sixty times falls a hair short of 1: the wait must still end on frame 60.
    qv::World world;
    auto& c = world.create("o").add_component<OneSecond>();
    c.start_routine("one_second", c.body());
    world.step_frames(61);
    EXPECT_EQ(c.done, 60);
}

TEST(CoreTime, TimeSinceLevelLoadRestartsAtEachSceneLoad) {
    qv::World world;
    world.scenes().register_scene("level", [](qv::World&) {});
    world.step_frames(30);
    world.load_scene("level");
    world.step();  // the load happens at the end of this frame
    EXPECT_NEAR(world.time().time_since_level_load(), 0.0, 1e-12);
    world.step_frames(60);
    EXPECT_NEAR(world.time().time_since_level_load(), 1.0, 1e-9);
    EXPECT_NEAR(world.time().time(), 91 * qv::kFrameSeconds, 1e-9);
}

}  // namespace
