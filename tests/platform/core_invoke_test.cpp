// Delayed and repeating calls by operation name, on game time: when they fire, that a repeating
// call keeps its cadence, and how they are cancelled.
#include <gtest/gtest.h>

#include <cstdint>

#include "core_fixture.h"
#include "platform/core/log.h"

namespace {

// Notes the frame of every call of its handlers.
class Caller : public qv::Component {
public:
    static constexpr const char* type_name = "Caller";
    static void describe(qv::TypeBuilder<Caller>& t) {
        t.op("beep", &Caller::beep);
        t.op("boop", &Caller::boop);
        t.op("last_beep", &Caller::last_beep);
        t.op("chain", &Caller::chain);
        t.op("a_routine", &Caller::a_routine);
    }

    std::vector<int> beeps, boops;
    int stop_after = -1;  // last_beep cancels its own repetition after that many calls

    void beep() { beeps.push_back(frame()); }
    void boop() { boops.push_back(frame()); }
    void last_beep() {
        beep();
        if (static_cast<int>(beeps.size()) == stop_after) cancel_invoke("last_beep");
    }
    void chain() {
        beep();
        if (beeps.size() < 5) invoke("chain", 0);
    }
    qv::Routine a_routine() { co_return; }

private:
    int frame() const { return static_cast<int>(time().frame_count()); }
};

class CoreInvoke : public ::testing::Test {
protected:
    core_test::Trace trace;  // outlives the world, whose teardown still reports to it
    qv::World world;
    Caller& caller = world.create("Caller").add_component<Caller>();
};

TEST_F(CoreInvoke, ADelayedCallFiresOnceWhenItsGameTimeComes) {
    caller.invoke("beep", 0.5);
    EXPECT_TRUE(caller.is_invoking("beep"));
    world.step_frames(29);
    EXPECT_TRUE(caller.beeps.empty());
    world.step_frames(60);
    EXPECT_EQ(caller.beeps, (std::vector<int>{30}));
    EXPECT_FALSE(caller.is_invoking("beep"));
}

TEST_F(CoreInvoke, ACallWithNoDelayMadeInUpdateFiresInTheSameFrame) {
    auto& r = core_test::add_recorder(world, trace, "R");
    r.do_update = [&](core_test::Recorder&) {
        if (world.time().frame_count() == 2) caller.invoke("beep", 0);
    };
    world.step_frames(3);
    EXPECT_EQ(caller.beeps, (std::vector<int>{2}));
}

struct Cadence {
    const char* name;
    double delay, period;
    std::vector<int> frames;  // the frames with a call, within the first second
};

class CoreRepeatingCall : public CoreInvoke, public ::testing::WithParamInterface<Cadence> {};

TEST_P(CoreRepeatingCall, KeepsItsCadenceOnGameTime) {
    const Cadence& c = GetParam();
    caller.invoke_repeating("beep", c.delay, c.period);
    world.step_frames(60);
    EXPECT_EQ(caller.beeps, c.frames);
    EXPECT_TRUE(caller.is_invoking("beep"));
}

// A period that is not a whole number of frames: each call is due a period after the previous
// one was due, so the calls do not drift late by the rounding to frames.
INSTANTIATE_TEST_SUITE_P(
    Periods, CoreRepeatingCall,
    ::testing::Values(Cadence{"whole_frames", 0.5, 0.25, {30, 45, 60}},
                      Cadence{"between_frames", 0.1, 0.11, {6, 13, 20, 26, 33, 39, 46, 53, 59}},
                      Cadence{"no_delay", 0.0, 0.2, {1, 12, 24, 36, 48, 60}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreInvoke, CancelByNameLeavesTheOtherNames) {
    caller.invoke_repeating("beep", 0.1, 0.1);
    caller.invoke("boop", 0.5);
    caller.invoke("boop", 0.8);
    caller.cancel_invoke("beep");
    EXPECT_FALSE(caller.is_invoking("beep"));
    EXPECT_TRUE(caller.is_invoking("boop"));
    world.step_frames(60);
    EXPECT_TRUE(caller.beeps.empty());
    EXPECT_EQ(caller.boops, (std::vector<int>{30, 48}));
}

TEST_F(CoreInvoke, CancelWithoutANameEndsEveryCallOfThatComponentOnly) {
    Caller& neighbour = world.create("Neighbour").add_component<Caller>();
    caller.invoke_repeating("beep", 0.1, 0.1);
    caller.invoke("boop", 0.5);
    neighbour.invoke("beep", 0.5);
    world.step_frames(6);
    caller.cancel_invoke();
    EXPECT_FALSE(caller.is_invoking("beep"));
    EXPECT_FALSE(caller.is_invoking("boop"));
    EXPECT_TRUE(neighbour.is_invoking("beep"));
    world.step_frames(60);
    EXPECT_EQ(caller.beeps, (std::vector<int>{6}));
    EXPECT_TRUE(caller.boops.empty());
    EXPECT_EQ(neighbour.beeps, (std::vector<int>{30}));
}

TEST_F(CoreInvoke, ARepeatingCallCanCancelItselfFromItsHandler) {
    caller.stop_after = 3;
    caller.invoke_repeating("last_beep", 0, 0.1);
    world.step_frames(60);
    EXPECT_EQ(caller.beeps, (std::vector<int>{1, 6, 12}));
    EXPECT_FALSE(caller.is_invoking("last_beep"));
}

TEST_F(CoreInvoke, ACallMadeFromADelayedCallFirstRunsNextFrame) {
    caller.invoke("chain", 0);
    world.step_frames(10);
    EXPECT_EQ(caller.beeps, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(CoreInvoke, PendingCallsOfADestroyedObjectNeverRun) {
    auto& doomed = core_test::add_recorder(world, trace, "Doomed");
    doomed.invoke("tick", 0.0);
    doomed.invoke_repeating("tick", 0.0, 0.1);
    world.destroy(doomed.game_object());
    world.step_frames(30);  // both were due in the frame of the destroy, before it took effect
    EXPECT_EQ(trace.count("Doomed.tick"), 0);
    EXPECT_EQ(world.scheduler().invoke_count(), 0u);
}

TEST_F(CoreInvoke, NamesThatAreNotHandlersAreLoggedAndScheduleNothing) {
    qv::log::Capture log;
    caller.invoke("no_such_call", 0.1);
    caller.invoke_repeating("a_routine", 0.1, 0.1);
    EXPECT_FALSE(caller.is_invoking("no_such_call"));
    EXPECT_FALSE(caller.is_invoking("a_routine"));
    EXPECT_EQ(world.scheduler().invoke_count(), 0u);
    EXPECT_EQ(log.count("Caller on \"Caller\" has no operation \"no_such_call\""), 1);
    EXPECT_EQ(log.count("\"a_routine\""), 1);
    world.step_frames(10);
}

}  // namespace
