// One frame runs its nine steps in a fixed order: the game's timings and its replays depend on it.
#include <gtest/gtest.h>

#include <algorithm>

#include "core_fixture.h"

namespace {

using core_test::Recorder;
using core_test::SystemRecorder;
using core_test::Trace;
using Lines = std::vector<std::string>;

class CoreFrameOrder : public ::testing::Test {
protected:
    CoreFrameOrder() {
        world.scenes().register_scene("next", [this](qv::World& w) { build_next(w); });
    }

    void build_next(qv::World& w) {
        trace.add("scene.build");
        core_test::add_recorder(w, trace, "C");
    }

    Trace trace;
    qv::World world{7};
    SystemRecorder& sys = world.install(std::make_shared<SystemRecorder>(trace));
};

TEST_F(CoreFrameOrder, StepsRunInTheirFixedOrderFrameAfterFrame) {
    Recorder& a = core_test::add_recorder(world, trace, "A");
    Recorder& b = core_test::add_recorder(world, trace, "B");
    a.game_object().set_survives_scene_loads();
    EXPECT_EQ(trace.take(), (Lines{"A.awake", "A.on_enable", "B.awake", "B.on_enable"}));

    a.do_start = [](Recorder& r) {
        r.start_routine("frames");  // runs at once, up to its first wait
        r.invoke_repeating("tick", 0, qv::kFrameSeconds);
    };
    int updates = 0;
    a.do_update = [&](Recorder& r) {
        if (++updates != 2) return;
        r.world().destroy(b.game_object());
        r.world().load_scene("next");
    };

    world.step();
    EXPECT_EQ(trace.take(), (Lines{"sys.pump", "sys.physics",                               // 1 to 3
                                   "A.start", "A.frames", "B.start",                        // 4
                                   "A.update", "B.update",                                  // 5
                                   "A.tick",                                                // 6
                                   "A.late_update", "B.late_update",                        // 7
                                   "sys.render", "A.on_gui", "B.on_gui", "sys.present"}));  // 9

    // B is destroyed in A's update: it gets no further call this frame; it goes at step 8, the
    // requested scene is built right after, and the new object first takes part next frame.
    world.step();
    EXPECT_EQ(trace.take(), (Lines{"sys.pump", "sys.physics", "A.update", "A.frames",
                                   "A.tick",  // routines before delayed calls
                                   "A.late_update", "B.on_disable", "B.on_destroy", "scene.build", "C.awake",
                                   "C.on_enable", "sys.render", "A.on_gui", "sys.present"}));

    world.step();
    EXPECT_EQ(trace.take(),
              (Lines{"sys.pump", "sys.physics", "C.start", "A.update", "C.update", "A.frames", "A.tick",
                     "A.late_update", "C.late_update", "sys.render", "A.on_gui", "C.on_gui", "sys.present"}));
}

TEST_F(CoreFrameOrder, ClockMovesBetweenInputAndPhysics) {
    world.step_frames(3);
    EXPECT_NEAR(sys.time_at_pump, 2 * qv::kFrameSeconds, 1e-12);  // still the previous frame's time
    EXPECT_NEAR(sys.time_at_physics, 3 * qv::kFrameSeconds, 1e-12);
    EXPECT_FLOAT_EQ(sys.last_dt, static_cast<float>(qv::kFrameSeconds));
    EXPECT_EQ(world.time().frame_count(), 3u);
}

// A second backend of another type: both take part, in the order they were installed.
struct LaterSystem : SystemRecorder {
    using SystemRecorder::SystemRecorder;
};

TEST_F(CoreFrameOrder, BackendsTakePartInInstallOrder) {
    world.install(std::make_shared<LaterSystem>(trace, "later"));
    world.step();
    EXPECT_EQ(trace.take(), (Lines{"sys.pump", "later.pump", "sys.physics", "later.physics", "sys.render",
                                   "later.render", "sys.present", "later.present"}));
}

TEST_F(CoreFrameOrder, InstallingATypeAgainReplacesTheBackendThatIsStepped) {
    auto first = std::make_shared<LaterSystem>(trace, "first");  // still owned here after the swap
    world.install(first);
    auto& second = world.install(std::make_shared<LaterSystem>(trace, "second"));
    EXPECT_EQ(world.find_service<LaterSystem>(), &second);
    world.step();
    EXPECT_EQ(trace.take(), (Lines{"sys.pump", "second.pump", "sys.physics", "second.physics", "sys.render",
                                   "second.render", "sys.present", "second.present"}));
}

// A backend that, at one step of its first frame, installs more backends, as an SDK installs itself
// on first use from inside another backend's callback.
struct InstallingSystem : qv::System {
    std::string at;
    Trace& trace;
    InstallingSystem(std::string step, Trace& t) : at(std::move(step)), trace(t) {}
    template <int N>
    struct Newcomer : SystemRecorder {
        using SystemRecorder::SystemRecorder;
    };
    void maybe_install(qv::World& w, const char* step) {
        if (at != step || installed) return;
        installed = true;
        // Enough of them that the list has to grow: a walk by iterator would read freed memory.
        w.install(std::make_shared<Newcomer<1>>(trace, "new1"));
        w.install(std::make_shared<Newcomer<2>>(trace, "new2"));
        w.install(std::make_shared<Newcomer<3>>(trace, "new3"));
        w.install(std::make_shared<Newcomer<4>>(trace, "new4"));
        w.install(std::make_shared<Newcomer<5>>(trace, "new5"));
    }
    void pump(qv::World& w) override { maybe_install(w, "pump"); }
    void physics_step(qv::World& w, float) override { maybe_install(w, "physics"); }
    void render(qv::World& w) override { maybe_install(w, "render"); }
    void present(qv::World& w) override { maybe_install(w, "present"); }
    bool installed = false;
};

class CoreSystemInstalledMidStep : public CoreFrameOrder, public ::testing::WithParamInterface<const char*> {};

TEST_P(CoreSystemInstalledMidStep, TakesPartFromThatStepOn) {
    world.install(std::make_shared<InstallingSystem>(GetParam(), trace));
    world.step();
    const Lines first = trace.take();
    // The newcomers join the step that made them, right after the backend that made them.
    const std::string joined = std::string("new5.") + GetParam();
    EXPECT_NE(std::find(first.begin(), first.end(), joined), first.end()) << joined;
    world.step();
    const Lines second = trace.take();
    for (const char* step : {"new1.pump", "new5.physics", "new3.render", "new5.present"})
        EXPECT_NE(std::find(second.begin(), second.end(), step), second.end()) << step;
}

INSTANTIATE_TEST_SUITE_P(Steps, CoreSystemInstalledMidStep, ::testing::Values("pump", "physics", "render", "present"));

}  // namespace
