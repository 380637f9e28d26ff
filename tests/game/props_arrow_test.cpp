// The exit arrow's showings, frame by frame: the first one after delayToStart, the repeated ones
// every cycleStep seconds of level time (with their log line), settings placed per level, and
// paused time that holds every showing back.
#include <gtest/gtest.h>

#include <string>

#include "hazards/exit_arrow_helper.h"
#include "platform/render/renderers.h"
#include "support/harness.h"

namespace {

using quorvik::test::Harness;

/// A scene holding only the arrow, placed as a level would place it, with optional settings.
class ArrowScene {
  public:
    ArrowScene(float delay, float show, int step) {
        h.world().scenes().register_scene("arrow_test", [=](qv::World& w) {
            qv::GameObject& arrow = w.create("exit_arrow");
            arrow.set_active(false);  // set up whole before it wakes, as a template would be
            arrow.add_component<qv::SpriteRenderer>().material().color = {1, 0.9f, 0.2f, 1};
            ExitArrowHelper& e = arrow.add_component<ExitArrowHelper>();
            e.delayToStart = delay;
            e.showTime = show;
            e.cycleStep = step;
            arrow.set_active(true);
        });
    }
    bool open() { return h.open("arrow_test") && arrow() && renderer(); }

    ExitArrowHelper* arrow() { return h.component<ExitArrowHelper>("exit_arrow"); }
    qv::Renderer* renderer() { return h.component<qv::Renderer>("exit_arrow"); }
    bool on() { return renderer()->enabled(); }
    float alpha() { return renderer()->material().color.a; }
    /// Steps until frame `n` of the run has been stepped.
    void to_frame(uint64_t n) {
        while (h.world().time().frame_count() < n) h.step();
    }

    Harness h;
};

struct Showing {
    float delay, show;
    int step;
};

class ArrowTimings : public ::testing::TestWithParam<Showing> {};

// It starts in frame 1, so a wait of d seconds ends in frame 1 + 60 d; the repeated showing is due
// in the first frame whose level time exceeds the step.
TEST_P(ArrowTimings, ShowsFadesAndSwitchesOffOnTime) {
    const Showing s = GetParam();
    ArrowScene a(s.delay, s.show, s.step);
    ASSERT_TRUE(a.open());
    EXPECT_FALSE(a.on()) << "hidden from the start";
    EXPECT_EQ(a.alpha(), 0.0f);
    EXPECT_EQ(a.arrow()->cycleDelay, s.step);

    const uint64_t shown = 1 + static_cast<uint64_t>(60 * s.delay);
    const uint64_t fading = shown + static_cast<uint64_t>(60 * s.show);
    const uint64_t off = fading + static_cast<uint64_t>(60 * s.delay);
    a.to_frame(shown - 1);
    EXPECT_FALSE(a.on());
    a.to_frame(shown);
    EXPECT_TRUE(a.on());
    EXPECT_TRUE(a.arrow()->canShow);

    // Half a second of fading in, by 2 per second, and no further.
    a.to_frame(shown + 29);
    EXPECT_NEAR(a.alpha(), 29.0f / 30.0f, 1e-4f);
    a.to_frame(shown + 40);
    EXPECT_GE(a.alpha(), 1.0f - 1e-4f);
    EXPECT_LT(a.alpha(), 1.0f + 2.0f / 60.0f);

    a.to_frame(fading - 1);
    EXPECT_TRUE(a.arrow()->canShow);
    a.to_frame(fading);
    EXPECT_FALSE(a.arrow()->canShow);
    a.to_frame(off - 1);
    EXPECT_TRUE(a.on()) << "faded out but not yet switched off";
    EXPECT_LE(a.alpha(), 2.0f / 60.0f);
    a.to_frame(off);
    EXPECT_FALSE(a.on());

    const std::string line = "Show Helper Again at Second: #" + std::to_string(s.step);
    const uint64_t again = 60 * static_cast<uint64_t>(s.step) + 1;
    a.to_frame(again - 1);
    EXPECT_EQ(a.h.log().count("Show Helper Again"), 0);
    EXPECT_FALSE(a.on());
    a.to_frame(again);
    EXPECT_EQ(a.h.log().count(line), 1);
    EXPECT_TRUE(a.on());
    EXPECT_TRUE(a.arrow()->canShow);
    EXPECT_EQ(a.arrow()->cycleDelay, 2 * s.step);
    a.to_frame(again + static_cast<uint64_t>(60 * (s.show + s.delay)));
    EXPECT_FALSE(a.on());
    a.to_frame(2 * again - 1);
    EXPECT_EQ(a.h.log().count("Show Helper Again at Second: #" + std::to_string(2 * s.step)), 1);
}

INSTANTIATE_TEST_SUITE_P(Props, ArrowTimings,
                         ::testing::Values(Showing{2, 3, 30},  // as shipped
                                           Showing{1, 1.5f, 5}, Showing{0.5f, 2, 10}));

TEST(ArrowPause, PausedTimeHoldsEveryShowingBack) {
    ArrowScene a(2, 3, 30);
    ASSERT_TRUE(a.open());
    a.to_frame(60);
    a.h.world().time().set_time_scale(0);
    a.h.step(600);
    EXPECT_FALSE(a.on()) << "ten paused seconds count for nothing";
    a.h.world().time().set_time_scale(1);
    a.to_frame(720);
    EXPECT_FALSE(a.on());
    a.to_frame(721);
    EXPECT_TRUE(a.on());
    // Level time also stood still, so the repeated showing comes ten seconds late too.
    a.to_frame(2400);
    EXPECT_EQ(a.h.log().count("Show Helper Again"), 0);
    a.to_frame(2401);
    EXPECT_EQ(a.h.log().count("Show Helper Again at Second: #30"), 1);
}

TEST(ArrowTemplate, ShippedArrowStartsHidden) {
    Harness h;
    qv::GameObject* arrow = h.world().instantiate("exit_arrow");
    ASSERT_NE(arrow, nullptr);
    ExitArrowHelper* e = arrow->get_component<ExitArrowHelper>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->delayToStart, 2.0f);
    EXPECT_EQ(e->showTime, 3.0f);
    EXPECT_EQ(e->cycleDelay, 30);
    EXPECT_FALSE(arrow->get_component<qv::Renderer>()->enabled());
    EXPECT_EQ(arrow->get_component<qv::Renderer>()->material().color.a, 0.0f);
}

}  // namespace
