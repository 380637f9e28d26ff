// FramePacer: the window loop's pacing on simulated drivers, from swaps that never wait to a
// display refreshing faster than the game; the clock is the test's own.
#include "app/frame_pacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using quorvik::FramePacer;

// The window loop of window_run.cpp on a simulated clock: a draw takes `draw` seconds, then the
// swap ends when `swap_end` says (given the time it starts).
struct Loop {
    double draw = 0.003;
    std::function<double(double)> swap_end = [](double t) { return t + 0.0002; };
    std::function<void(double&)> stall = [](double&) {};

    FramePacer pacer;
    double now = 0;
    long steps = 0, draws = 0, batches = 0, rests = 0, idle_spins = 0;

    void run(double seconds) {
        while (now < seconds) {
            stall(now);
            const quorvik::Turn turn = pacer.turn(now);
            if (turn.steps == 0) {
                ++rests;
                if (turn.rest_seconds <= 0) ++idle_spins;
                now += std::max(turn.rest_seconds, 1e-5);
                continue;
            }
            steps += turn.steps;
            batches += turn.steps > 1;
            ++draws;
            now += draw;
            const double end = swap_end(now);
            pacer.swapped(end - now);
            now = end;
        }
    }
};

double next_refresh(double t, double hz) {
    return std::ceil(t * hz - 1e-9) / hz;
}

TEST(FramePacer, DrawsEachGameFrameOnceAndRestsBetweenWhateverTheSwapDoes) {
    struct Case {
        const char* driver;
        std::function<double(double)> swap_end;
        bool waits;
    };
    const Case cases[] = {
        {"swaps that never wait (offscreen, virtual display)", [](double t) { return t + 0.0002; }, false},
        {"a 60 Hz display", [](double t) { return next_refresh(t, 60); }, true},
        {"a 59.94 Hz display", [](double t) { return next_refresh(t, 59.94); }, true},
        {"a 144 Hz display", [](double t) { return next_refresh(t, 144); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver);
        Loop loop;
        loop.swap_end = c.swap_end;
        loop.run(10.0);
        EXPECT_NEAR(loop.steps, 600, 2) << "real time sets the game's pace";
        EXPECT_NEAR(loop.draws, 600, 4) << "one draw per game frame, whatever the refresh rate";
        EXPECT_LE(loop.batches, 3) << "frames are stepped one at a time, not in bursts";
        EXPECT_EQ(loop.idle_spins, 0) << "with nothing due the loop sleeps";
        EXPECT_LE(loop.rests, loop.steps + 1) << "one rest per frame at most";
        EXPECT_EQ(loop.pacer.swaps_wait(), c.waits);
    }
}

TEST(FramePacer, AfterAStallTheGameSlowsDownInsteadOfRacing) {
    Loop loop;
    bool stalled = false;
    loop.stall = [&](double& now) {
        if (!stalled && now >= 1.0) stalled = true, now += 0.5;  // half a second lost (a page-in, a debugger)
    };
    loop.run(3.0);
    // 180 frames of real time, less the half second beyond the four frames one turn may catch up.
    EXPECT_NEAR(loop.steps, 180 - 30 + FramePacer::kMaxStepsPerTurn, 2);
    EXPECT_EQ(loop.batches, 1);
}

TEST(FramePacer, TellsWaitingSwapsFromInstantOnesByTheirTimes) {
    FramePacer pacer;
    for (int i = 0; i < 7; ++i) pacer.swapped(0.008);
    EXPECT_FALSE(pacer.swaps_wait()) << "too few swaps to tell";
    pacer.swapped(0.008);
    EXPECT_TRUE(pacer.swaps_wait());
    pacer.swapped(0.0001);
    pacer.swapped(0.0002);  // a refresh that happened to be near: still waiting swaps
    EXPECT_TRUE(pacer.swaps_wait());
    for (int i = 0; i < 8; ++i) pacer.swapped(0.0003);
    EXPECT_FALSE(pacer.swaps_wait()) << "vsync promised but the swaps came back at once";
}

TEST(FramePacer, TheFirstTurnStepsAtOnce) {
    FramePacer pacer;
    EXPECT_EQ(pacer.turn(42.0).steps, 1);
    const quorvik::Turn next = pacer.turn(42.001);
    EXPECT_EQ(next.steps, 0);
    EXPECT_NEAR(next.rest_seconds, 1.0 / 60 - 0.001, 1e-9);
}

}  // namespace
