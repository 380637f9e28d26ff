// Why an attempt failed: the hazard that caught the thief records itself, the failure panel names
// the cause in one line, and the moment that shows it (the level in view, the thief and the hazard
// ringed) changes neither the panel's steps nor their timings nor what the failure stores.
#include "level/capture_moment.h"

#include <functional>
#include <string>

#include "level_fixture.h"
#include "platform/render/renderers.h"
#include "platform/ui/widget.h"
#include "state/capture_record.h"
#include "state/lessons.h"
#include "state/texts.h"

namespace level_test {
namespace {

struct CauseCase {
    CaptureCause cause;
    texts::Text line;
};

class FailureCause : public LevelFixture, public ::testing::WithParamInterface<CauseCase> {};

TEST_P(FailureCause, ThePanelNamesWhatCaughtTheThief) {
    start(1, 5);
    h().step(150);
    qv::GameObject& hazard = world().create("the_hazard");
    hazard.transform().set_position({3, 0.5f, 2});
    CaptureRecord::report(GetParam().cause, hazard);
    GamePlayScript::isLevelOver = true;
    h().step();
    EXPECT_EQ(text("Panel_failPrompt/level_failed_lbl/fail_cause_lbl"), texts::text(GetParam().line));
    EXPECT_TRUE(shown("Panel_failPrompt/level_failed_lbl/fail_cause_lbl"))
        << "one line, shown with the title";
    EXPECT_EQ(CaptureRecord::take().cause, CaptureCause::None) << "the record is spent by the failure";
}

INSTANTIATE_TEST_SUITE_P(EachHazard, FailureCause,
                         ::testing::Values(CauseCase{CaptureCause::Camera, texts::Text::CaughtByCamera},
                                           CauseCase{CaptureCause::Laser, texts::Text::CaughtByLaser},
                                           CauseCase{CaptureCause::Police, texts::Text::CaughtByPolice},
                                           CauseCase{CaptureCause::Gun, texts::Text::ShotByGun},
                                           CauseCase{CaptureCause::Press, texts::Text::CrushedByPress},
                                           CauseCase{CaptureCause::NoiseDetector,
                                                     texts::Text::HeardByDetector},
                                           CauseCase{CaptureCause::None, texts::Text::CaughtAnyway}));

TEST_F(LevelFixture, ATimeOutSaysTimesUpAndFlashesTheCountdown) {
    start(1, 5);
    h().step(150);
    set_text("TimerLabel", "0");
    h().step();
    EXPECT_EQ(text("Panel_failPrompt/level_failed_lbl/fail_cause_lbl"), "Time's up");
    auto* moment = obj("UI Root")->get_component<CaptureMoment>();
    EXPECT_TRUE(moment->running());
    EXPECT_EQ(moment->hazard_marker(), nullptr) << "nothing caught the thief";
}

// The capture moment over the failure panel's own steps: the panel is shown (and revealed step by
// step) at the frames the failure always had; only how it looks waits for the moment.
TEST_F(LevelFixture, TheMomentKeepsThePanelsStepsTimingsAndTheCoinsCredited) {
    start(1, 5);
    h().step(150);
    qv::GameObject& hazard = world().create("camera_stand_in");
    hazard.transform().set_position({2, 0.5f, 1});
    GamePlayScript::currentGamePlayMoney = 150;
    const auto* panel = obj("Panel_failPrompt")->get_component<qv::Widget>();
    const auto* dim = obj("bg_black")->get_component<qv::Widget>();
    const float panel_alpha = panel->color.a, dim_alpha = dim->color.a;
    CaptureRecord::report(CaptureCause::Camera, hazard);
    GamePlayScript::isLevelOver = true;
    h().step();
    // What the failure stores is stored at once.
    EXPECT_EQ(prefs().get_int("Total_cash"), 1150);
    EXPECT_EQ(text("TimerLabel"), "00");
    ASSERT_TRUE(shown("Panel_failPrompt"));
    EXPECT_FALSE(shown("Panel_failPrompt/Heart"));
    EXPECT_TRUE(shown("Panel_failPrompt/level_failed_lbl"));

    // Meanwhile the level is in view: the panel and the dimming drawn clear, the thief and the
    // hazard ringed.
    auto* moment = obj("UI Root")->get_component<CaptureMoment>();
    ASSERT_TRUE(moment->running());
    EXPECT_EQ(panel->color.a, 0.0f);
    EXPECT_EQ(dim->color.a, 0.0f);
    ASSERT_NE(moment->thief_marker(), nullptr);
    ASSERT_NE(moment->hazard_marker(), nullptr);
    const qv::Vec3 ring = moment->hazard_marker()->transform().position();
    EXPECT_NEAR(ring.x, 2, 1e-4f);
    EXPECT_NEAR(ring.z, 1, 1e-4f);

    // The steps, frame for frame as without the moment (the time-out test of the outcome).
    EXPECT_EQ(h().frames_until([&] { return shown("Panel_failPrompt/Heart"); }), 12);
    const std::string broken = controller()->level_fail_close;
    EXPECT_EQ(h().frames_until([&] { return level_ui::picture(obj("Panel_failPrompt/Heart")) == broken; }),
              42);
    EXPECT_FALSE(moment->running()) << "the moment is over before the heart breaks";
    EXPECT_NEAR(panel->color.a, panel_alpha, 1e-5f) << "and the panel looks as it always did";
    EXPECT_NEAR(dim->color.a, dim_alpha, 1e-5f);
    EXPECT_EQ(h().frames_until([&] { return shown("Panel_failPrompt/home_btn"); }), 12);
    EXPECT_EQ(h().frames_until([&] { return shown("Panel_failPrompt/reload_btn"); }), 6);
    EXPECT_EQ(prefs().get_int("Total_cash"), 1150) << "credited once";
}

// A real capture: a static laser lighting up over a thief standing in it records itself.
TEST(CaptureRecordOf, ALaserThatCatchesTheThiefNamesItself) {
    Harness::Options options;
    options.asset_root = Harness::level_asset_root("capture_laser", Harness::room_level(R"(
        {"template": "_Player", "position": [0, 0.5, 0]},
        {"template": "joystick"},
        {"template": "laser", "name": "the_laser", "position": [0, 0.5, 0],
         "components": [{"type": "StaticLaser", "startDelay": 3, "laserOffTimeMin": 3, "laserOffTimeMax": 3}]})"));
    Harness h(std::move(options));
    quorvik::mark_lessons_done(h.prefs());
    ASSERT_TRUE(h.game().start_level(1, 1));
    ASSERT_TRUE(h.run_until([&] { return h.find("Panel_failPrompt") != nullptr; }, 60 * 6));
    EXPECT_EQ(level_ui::text(h.find("Panel_failPrompt/level_failed_lbl/fail_cause_lbl")),
              "Caught by a laser");
    const auto* moment = h.find("UI Root")->get_component<CaptureMoment>();
    ASSERT_NE(moment->hazard_marker(), nullptr);
    const qv::Vec3 at = moment->hazard_marker()->transform().position();
    EXPECT_NEAR(at.x, 0, 0.01f) << "the ring is on the beam";
    EXPECT_NEAR(at.z, 0, 0.01f);
}

}  // namespace
}  // namespace level_test
