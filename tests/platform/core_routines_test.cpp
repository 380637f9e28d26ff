// Routines belong to their component: they end with its object's activity, are stopped by name,
// and a routine that starts itself again by name hands over to a fresh one.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "core_fixture.h"
#include "platform/core/log.h"

namespace {

// Counts the passes of its routines, so a test can tell which ones still run.
class Worker : public qv::Component {
public:
    static constexpr const char* type_name = "Worker";
    static void describe(qv::TypeBuilder<Worker>& t) {
        t.op("loop", &Worker::loop);
        t.op("other", &Worker::other);
        t.op("pulse", &Worker::pulse);
        t.op("relay", &Worker::relay);
        t.op("quit_self", &Worker::quit_self);
        t.op("throws", &Worker::throws);
    }

    int loops = 0, others = 0;
    int pulses_begun = 0, pulses_done = 0, ran_after_stop = 0;
    std::vector<int> relay_locals;  // what each relay routine's own counter read when it ended
    int relays_left = 0;
    bool quit_passed = false;

    qv::Routine loop() {
        for (;;) {
            ++loops;
            co_await qv::next_frame();
        }
    }
    qv::Routine other() {
        for (;;) {
            ++others;
            co_await qv::next_frame();
        }
    }
    // Stops itself and starts afresh, as the game's repeating counters do.
    qv::Routine pulse() {
        ++pulses_begun;
        co_await qv::wait_seconds(0.25);
        ++pulses_done;
        stop_routine("pulse");
        start_routine("pulse");
        co_await qv::next_frame();
        ++ran_after_stop;  // a stopped routine must not get past its next wait
    }
    // Starts its successor by name and then finishes on its own.
    qv::Routine relay() {
        int passes = 0;
        for (int i = 0; i < 3; ++i) {
            ++passes;
            co_await qv::next_frame();
        }
        relay_locals.push_back(passes);
        if (--relays_left > 0) start_routine("relay");
    }
    qv::Routine quit_self() {
        co_await qv::next_frame();
        stop_routine("quit_self");
        co_await qv::next_frame();
        quit_passed = true;
    }
    qv::Routine throws() {
        co_await qv::next_frame();
        throw std::runtime_error("boom");
    }
};

class CoreRoutines : public ::testing::Test {
public:
    core_test::Trace trace;  // outlives the world, whose teardown still reports to it
    qv::World world;
    qv::GameObject& parent = world.create("Parent");
    qv::GameObject& object = world.create("Guard", &parent.transform());
    Worker& worker = object.add_component<Worker>();
};

TEST_F(CoreRoutines, StartRunsTheBodyAtOnceUpToItsFirstWait) {
    ASSERT_TRUE(worker.start_routine("loop"));
    EXPECT_EQ(worker.loops, 1);
    EXPECT_EQ(worker.running_routines("loop"), 1);
    world.step_frames(3);
    EXPECT_EQ(worker.loops, 4);
}

struct SwitchOff {
    const char* name;
    std::function<void(CoreRoutines&)> act;
    std::function<void(CoreRoutines&)> undo;
    bool keeps_running;
};

class CoreRoutineOwnerSwitchedOff : public CoreRoutines, public ::testing::WithParamInterface<SwitchOff> {};

TEST_P(CoreRoutineOwnerSwitchedOff, EndsTheRoutineUnlessOnlyTheComponentIsDisabled) {
    const SwitchOff& c = GetParam();
    worker.start_routine("loop");
    world.step_frames(2);
    c.act(*this);
    world.step_frames(5);
    c.undo(*this);
    world.step_frames(5);
    if (c.keeps_running) {
        EXPECT_EQ(worker.loops, 13);
        EXPECT_EQ(worker.running_routines("loop"), 1);
    } else {
        EXPECT_EQ(worker.loops, 3) << "switching back on must not revive it either";
        EXPECT_EQ(worker.running_routines("loop"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CoreRoutineOwnerSwitchedOff,
    ::testing::Values(SwitchOff{"component_disabled", [](CoreRoutines& t) { t.worker.set_enabled(false); },
                                [](CoreRoutines& t) { t.worker.set_enabled(true); }, true},
                      SwitchOff{"object_deactivated", [](CoreRoutines& t) { t.object.set_active(false); },
                                [](CoreRoutines& t) { t.object.set_active(true); }, false},
                      SwitchOff{"parent_deactivated", [](CoreRoutines& t) { t.parent.set_active(false); },
                                [](CoreRoutines& t) { t.parent.set_active(true); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreRoutines, DestroyingTheObjectEndsItsRoutinesThatSameFrame) {
    core_test::Recorder& doomed = core_test::add_recorder(world, trace, "Doomed");
    doomed.start_routine("frames");
    world.destroy(doomed.game_object());
    world.step();  // the routine step comes before the object goes: it must not resume
    world.step_frames(3);
    EXPECT_EQ(trace.count("Doomed.frames"), 1);
    EXPECT_EQ(world.scheduler().routine_count(), 0u);
}

TEST_F(CoreRoutines, DestroyingOnlyTheComponentEndsItsRoutinesAndCallsThatSameFrame) {
    core_test::Recorder& doomed = object.add_component<core_test::Recorder>(trace);
    doomed.start_routine("frames");
    doomed.invoke_repeating("tick", 0, qv::kFrameSeconds);
    worker.start_routine("loop");
    world.destroy(doomed);
    world.step_frames(3);
    EXPECT_EQ(trace.count("Guard.frames"), 1);  // the pass it made when it started
    EXPECT_EQ(trace.count("Guard.tick"), 0);
    EXPECT_EQ(worker.loops, 4) << "its sibling's routines go on";
}

TEST_F(CoreRoutines, StopByNameEndsEveryRoutineOfThatNameOnThatComponentOnly) {
    Worker& neighbour = world.create("Neighbour").add_component<Worker>();
    for (int i = 0; i < 3; ++i) worker.start_routine("loop");
    worker.start_routine("other");
    neighbour.start_routine("loop");
    EXPECT_EQ(worker.running_routines("loop"), 3);

    worker.stop_routine("loop");
    world.step_frames(4);
    EXPECT_EQ(worker.running_routines("loop"), 0);
    EXPECT_EQ(worker.loops, 3);  // each ran once, to its first wait
    EXPECT_EQ(worker.others, 5);
    EXPECT_EQ(neighbour.loops, 5);

    worker.stop_all_routines();
    world.step();
    EXPECT_EQ(worker.others, 5);
    EXPECT_EQ(neighbour.loops, 6);
}

TEST_F(CoreRoutines, StoppingAndRestartingItselfByNameMakesAFreshRoutine) {
    worker.start_routine("pulse");
    world.step_frames(60);  // one second: restarts at 0.25, 0.5, 0.75 and 1.0
    EXPECT_EQ(worker.pulses_begun, 5);
    EXPECT_EQ(worker.pulses_done, 4);
    EXPECT_EQ(worker.ran_after_stop, 0);
    EXPECT_EQ(worker.running_routines("pulse"), 1);
}

TEST_F(CoreRoutines, ARoutineStartingItsSuccessorByNameGivesItFreshLocals) {
    worker.relays_left = 3;
    worker.start_routine("relay");
    world.step_frames(20);
    EXPECT_EQ(worker.relay_locals, (std::vector<int>{3, 3, 3}));
    EXPECT_EQ(worker.running_routines("relay"), 0);
}

TEST_F(CoreRoutines, ARoutineStoppedFromInsideItselfEndsAtItsNextWait) {
    worker.start_routine("quit_self");
    world.step_frames(5);
    EXPECT_FALSE(worker.quit_passed);
    EXPECT_EQ(worker.running_routines("quit_self"), 0);
}

TEST_F(CoreRoutines, AnExceptionEndsOnlyThatRoutineWithALoggedError) {
    qv::log::Capture log;
    worker.start_routine("throws");
    worker.start_routine("loop");
    world.step_frames(3);
    EXPECT_EQ(log.count("Routine \"throws\" of \"Guard\""), 1);
    EXPECT_EQ(worker.running_routines("throws"), 0);
    EXPECT_EQ(worker.loops, 4);
}

TEST_F(CoreRoutines, AnInactiveObjectCannotStartOne) {
    qv::log::Capture log;
    object.set_active(false);
    EXPECT_FALSE(worker.start_routine("loop"));
    EXPECT_EQ(worker.loops, 0);
    EXPECT_EQ(worker.running_routines("loop"), 0);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("Guard"));
}

TEST_F(CoreRoutines, ARoutineStartedDuringTheRoutineStepFirstResumesNextFrame) {
    Worker& starter = world.create("Starter").add_component<Worker>();
    starter.start_routine("relay");  // its successor starts during the routine step
    starter.relays_left = 2;
    world.step_frames(3);  // the first relay ends in frame 3 and starts the second at once
    EXPECT_EQ(starter.relay_locals.size(), 1u);
    EXPECT_EQ(starter.running_routines("relay"), 1);
    world.step_frames(2);
    EXPECT_EQ(starter.relay_locals.size(), 1u);
    world.step();  // three frames after it began, not four: it was not resumed in frame 3
    EXPECT_EQ(starter.relay_locals.size(), 2u);
}

}  // namespace
