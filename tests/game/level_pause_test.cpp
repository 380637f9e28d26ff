// Pause, the in-level store and settings, the control scheme and the power-up tray, driven by clicks
// on the gameplay scene's own buttons and by the back key.
#include "level_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/store/prefs.h"
#include "platform/ui/canvas.h"

namespace level_test {
namespace {

constexpr int kIntroFrames = 150;
constexpr int kPauseFreezeFrames = 48;  // 0.8 s
constexpr int kResumeFrames = 24;       // 0.4 s
constexpr int kSettingsCloseFrames = 30;  // 0.5 s

// The tests begin in free play on level 1-5. Play can be stopped in two separate ways, by the hold
// and by a time scale of 0, and a pause passes through different mixes of them, so the tests check
// both.
class Pause : public LevelFixture {
  public:
    void SetUp() override {
        LevelFixture::SetUp();
        start(1, 5);
        h().step(kIntroFrames);
        ASSERT_FALSE(hold());
    }
    float time_scale() { return world().time().time_scale(); }
    void click(std::string_view path) { ASSERT_TRUE(h().click(path)) << path; }
    // Waits out the opening, so that the clicks which follow meet a fully frozen panel. Tests of
    // presses during the opening click the pause button themselves instead.
    void pause_fully() {
        click("pause_btn");
        h().step(kPauseFreezeFrames);
        ASSERT_EQ(time_scale(), 0.0f);
    }
    // Reads which way the icon faces from its horizontal scale: 1 for muted or joystick, -1 for
    // sounding or touch.
    float icon(const char* name) { return obj(std::string("settingPrompt/") + name)->transform().local_scale().x; }
};

// ---------------------------------------------------------------- pause and resume

TEST_F(Pause, HoldsAtOnceFreezesAfterTheOpeningAndResumesInTwoSteps) {
    click("pause_btn");
    EXPECT_TRUE(hold());
    EXPECT_TRUE(shown("Panel_pausePrompt"));
    EXPECT_TRUE(shown("bg_black"));
    EXPECT_TRUE(shown("total_money_bg"));
    EXPECT_TRUE(obj("Camera1")->get_component<qv::AudioSource>()->mute);
    EXPECT_EQ(heard("prompt_come"), 1);
    // Stopping one frame short pins the freeze to an exact frame: time still runs after 47 frames
    // and stands still after the 48th.
    h().step(kPauseFreezeFrames - 1);
    EXPECT_EQ(time_scale(), 1.0f);
    h().step();
    EXPECT_EQ(time_scale(), 0.0f);

    click("Panel_pausePrompt/resume_btn");
    // The first step is the click itself, which runs time again. The second comes 24 frames later,
    // when the hold is released and the panel closes.
    EXPECT_EQ(time_scale(), 1.0f);
    EXPECT_FALSE(shown("total_money_bg"));
    EXPECT_TRUE(controller()->pausePromptAnim->get_bool("exit"));
    h().step(kResumeFrames - 1);
    EXPECT_TRUE(hold());
    h().step();
    EXPECT_FALSE(hold());
    EXPECT_FALSE(shown("Panel_pausePrompt"));
    EXPECT_EQ(time_scale(), 1.0f);
}

// The player is quicker than the panel's animations: whatever is pressed while one runs, the game
// ends up either playing or frozen behind a panel, never frozen with nothing to press.
TEST_F(Pause, PressesDuringTheAnimationsNeverLeaveTheGameFrozenWithoutAPanel) {
    // The waits are chosen against the animation lengths. A wait of 20 falls inside the 48-frame
    // opening and 60 is past it. The 10 after resume falls inside the 24-frame closing; in the
    // store and settings rows it makes 30, still before the opening's freeze was due.
    const struct {
        const char* name;
        std::vector<std::pair<int, const char*>> presses;  // frames to wait, then the button
        bool paused;                                          // the pause panel is up at the end
    } cases[] = {
        {"resume while opening", {{20, "Panel_pausePrompt/resume_btn"}}, false},
        {"pause again while resuming",
         {{60, "Panel_pausePrompt/resume_btn"}, {10, "pause_btn"}}, true},
        {"settings while opening, then closed",
         {{20, "Panel_pausePrompt/setting_btn"}, {10, "settingPrompt/cross_btn"}}, true},
        {"store while opening, then closed",
         {{20, "Panel_pausePrompt/store_btn"}, {10, "store_panel/back_btn"}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        click("pause_btn");
        for (auto [wait, button] : c.presses) {
            h().step(wait);
            click(button);
        }
        // Three seconds outlast the opening, the resume and the settings closing together, so a
        // freeze that was still due would have struck by now.
        h().run_seconds(3);
        EXPECT_EQ(shown("Panel_pausePrompt"), c.paused);
        // Either state counts as paused, since the way back differs: closing the store leaves time
        // at 0 with no hold, while closing the settings leaves time running under a hold.
        EXPECT_EQ(hold() || time_scale() == 0, c.paused) << "play goes on exactly when no panel is up";
        // Back to free play for the next case.
        if (shown("Panel_pausePrompt")) click("Panel_pausePrompt/resume_btn");
        h().run_seconds(1);
        ASSERT_FALSE(hold());
        ASSERT_EQ(time_scale(), 1.0f);
    }
}

TEST_F(Pause, TheStoreRunsTimeWhileOpenAndClosesBackToAFrozenPanel) {
    pause_fully();
    click("Panel_pausePrompt/store_btn");
    EXPECT_TRUE(shown("store_panel"));
    EXPECT_EQ(time_scale(), 1.0f);
    // Time runs behind the store, so the hold is now what keeps play stopped.
    EXPECT_TRUE(hold());
    h().run_seconds(2);
    EXPECT_EQ(time_scale(), 1.0f) << "the opening's freeze does not come back";
    click("store_panel/back_btn");
    EXPECT_FALSE(shown("store_panel"));
    EXPECT_TRUE(shown("Panel_pausePrompt"));
    // Closing swaps the two: time stops and the hold is dropped, so the freeze alone keeps the
    // level still.
    EXPECT_EQ(time_scale(), 0.0f);
    EXPECT_FALSE(hold());
    click("Panel_pausePrompt/resume_btn");
    EXPECT_EQ(time_scale(), 1.0f);
    h().step(kResumeFrames);
    EXPECT_FALSE(hold());
    EXPECT_FALSE(shown("Panel_pausePrompt"));
}

TEST_F(Pause, ClosedSettingsLeaveTheGameHeldWhileTheElapsedCounterKeepsCounting) {
    pause_fully();
    const std::string frozen_count = text("counter");
    const std::string countdown = text("TimerLabel");
    click("Panel_pausePrompt/setting_btn");
    EXPECT_TRUE(shown("settingPrompt"));
    EXPECT_EQ(time_scale(), 1.0f);
    click("settingPrompt/cross_btn");
    EXPECT_TRUE(controller()->setting_anim->get_bool("exit"));
    h().step(kSettingsCloseFrames - 1);
    EXPECT_TRUE(shown("settingPrompt"));
    h().step();
    EXPECT_FALSE(shown("settingPrompt"));
    EXPECT_TRUE(shown("Panel_pausePrompt"));
    // Unlike the store, the settings do not freeze time again when they close. The hold takes over
    // that role.
    EXPECT_EQ(time_scale(), 1.0f);
    EXPECT_TRUE(hold());
    h().run_seconds(3);
    // Game time has moved on by 30 closing frames and 3 seconds, 3.5 s in all, in which the
    // counter passes three whole seconds.
    EXPECT_EQ(std::stoi(text("counter")), std::stoi(frozen_count) + 3) << "counts on game time, which runs";
    // The countdown stands still under the hold even though game time runs.
    EXPECT_EQ(text("TimerLabel"), countdown);
    click("Panel_pausePrompt/resume_btn");
    h().step(kResumeFrames - 1);
    EXPECT_TRUE(hold());
    h().step();
    EXPECT_FALSE(hold());
}

TEST_F(Pause, ThePauseButtonDoesNotPauseOverAnOutcomePanel) {
    complete(20, 0);
    h().run_seconds(0.5);
    // The button still takes the click here, or the helper would fail. What must not follow is the
    // pause panel or a frozen clock.
    click("pause_btn");
    h().run_seconds(1);
    EXPECT_FALSE(shown("Panel_pausePrompt"));
    EXPECT_EQ(time_scale(), 1.0f);
    EXPECT_TRUE(run_until_buttons_live()) << "the score still counts in";
}

// ---------------------------------------------------------------- panels over panels

TEST_F(Pause, APanelTakesTheClicksOverItsWholeSizeSoNothingUnderItIsPressed) {
    // Presses a point instead of a named button, so that whatever lies on top there receives it.
    // Press and release get a frame each.
    const auto tap = [this](qv::Vec2 canvas_point) {
        h().press(qv::Canvas::of(world()).canvas_to_screen(canvas_point));
        h().step();
        h().release();
        h().step();
    };
    // The power tray under the backdrop of the pause.
    prefs().set_int("shieldPowerValue", 1);
    // The tray has to be open before the pause, or there would be no button under the backdrop to
    // press by mistake.
    click("more_btn");
    pause_fully();
    tap(qv::Vec2(obj("powers/ShieldPowerButton")->transform().position()));
    EXPECT_EQ(prefs().get_int("shieldPowerValue"), 1);
    // The pause panel's resume button, partly under the settings where they show nothing.
    click("Panel_pausePrompt/setting_btn");
    // This point is pressed twice in the test, first covered by the settings and later uncovered.
    // The second press proves that the point really lies on the resume button, without which the
    // first would prove nothing.
    tap({-100, 75});
    EXPECT_TRUE(shown("settingPrompt"));
    EXPECT_TRUE(hold());
    h().run_seconds(1);
    EXPECT_TRUE(hold()) << "not resumed behind the settings";
    // With nothing over it, the same point resumes.
    click("settingPrompt/cross_btn");
    h().run_seconds(1);
    tap({-100, 75});
    h().run_seconds(1);
    EXPECT_FALSE(hold());
}

// ---------------------------------------------------------------- the back key

TEST_F(Pause, BackKeyClosesTheOpenSubPanelAndOtherwiseLeavesThePauseAlone) {
    const struct {
        const char* name;
        const char* opener;  // a button on the pause panel, or null
        const char* sub_panel;
        // Expected time scale and hold one second after the back key. The mixes match those left
        // by the sub-panel's own close button.
        float time_scale;
        bool hold;
    } cases[] = {
        {"pause panel alone", nullptr, nullptr, 0.0f, true},
        {"store open", "Panel_pausePrompt/store_btn", "store_panel", 0.0f, false},
        {"settings open", "Panel_pausePrompt/setting_btn", "settingPrompt", 1.0f, true},
        {"share prompt open", nullptr, "FacebookShare_Prompt", 0.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pause_fully();
        if (c.opener) click(c.opener);
        if (!c.opener && c.sub_panel) obj(c.sub_panel)->set_active(true);  // as its picture opens it
        h().back();
        h().run_seconds(1);
        EXPECT_TRUE(shown("Panel_pausePrompt"));
        if (c.sub_panel) {
            EXPECT_FALSE(shown(c.sub_panel));
        }
        EXPECT_EQ(time_scale(), c.time_scale);
        EXPECT_EQ(hold(), c.hold);
        // The resume button has to lead back to free play from each of these end states, whether
        // frozen, held or both.
        click("Panel_pausePrompt/resume_btn");
        h().run_seconds(1);
        ASSERT_FALSE(hold());
    }
}

// ---------------------------------------------------------------- settings

TEST_F(Pause, MuteAndSoundStoreTheSettingAndFlipTheIcon) {
    const struct {
        bool muted_before;
        const char* button;
        bool muted_after;
        float icon;
    } cases[] = {
        {false, "settingPrompt/mute_btn", true, 1},
        {true, "settingPrompt/mute_btn", true, 1},  // already muted: only the icon is reset
        {true, "settingPrompt/sound_btn", false, -1},
        {false, "settingPrompt/sound_btn", false, -1},
    };
    pause_fully();
    click("Panel_pausePrompt/setting_btn");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button + std::string(c.muted_before ? " when muted" : " when sounding"));
        PrefsCodec::StoreBool(prefs(), "isMute", c.muted_before);
        // Turns the icon the wrong way first. With an expected 1 it starts at -1, so the click
        // itself must have set it, even where the stored flag does not change.
        obj("settingPrompt/sound_img")->transform().set_local_scale({c.icon * -1, 1, 1});
        click(c.button);
        EXPECT_EQ(prefs().get_int("isMute"), c.muted_after ? 1 : 0);
        EXPECT_EQ(icon("sound_img"), c.icon);
    }
    EXPECT_FALSE(GamePlayScript::isMute);
}

TEST_F(Pause, TheSettingsIconsShowTheStoredStateWhenTheLevelStartsAndWhenOpened) {
    EXPECT_EQ(icon("sound_img"), -1.0f);
    EXPECT_EQ(icon("control_img"), -1.0f);
    // Changed after the level has started, so the turned icons show that opening the settings
    // reads the stored values again.
    PrefsCodec::StoreBool(prefs(), "isMute", true);
    PrefsCodec::StoreBool(prefs(), "isJoystick", true);
    pause_fully();
    click("Panel_pausePrompt/setting_btn");
    EXPECT_EQ(icon("sound_img"), 1.0f);
    EXPECT_EQ(icon("control_img"), 1.0f);
}

TEST_F(Pause, EitherSchemeChosenInTheSettingsShowsOnResume) {
    const struct {
        const char* button;
        bool joystick;
    } cases[] = {{"settingPrompt/joystick_btn_setting", true}, {"settingPrompt/touch_btn_setting", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        pause_fully();
        click("Panel_pausePrompt/setting_btn");
        // Earlier clicks have already sounded, so the check starts from the count just before this
        // button and expects one more.
        const int clicks = heard("button");
        click(c.button);
        EXPECT_EQ(prefs().get_int("isJoystick"), c.joystick ? 1 : 0);
        EXPECT_EQ(GamePlayScript::isJoystick, c.joystick);
        EXPECT_EQ(icon("control_img"), c.joystick ? 1.0f : -1.0f);
        EXPECT_EQ(heard("button"), clicks + 1);
        EXPECT_TRUE(hold());
        EXPECT_FALSE(shown("pad")) << "not while paused";
        click("settingPrompt/cross_btn");
        h().step(kSettingsCloseFrames);
        click("Panel_pausePrompt/resume_btn");
        // The joystick shows in the resume click itself, ahead of the 24 frames after which the
        // hold ends.
        EXPECT_EQ(shown("pad"), c.joystick);
        EXPECT_EQ(shown("joy"), c.joystick);
        h().step(kResumeFrames);
        ASSERT_FALSE(hold());
    }
}

// ---------------------------------------------------------------- the control-choice panel

TEST_F(Pause, EitherSchemeChosenOnTheControlChoicePanelStartsPlay) {
    const struct {
        const char* button;
        bool joystick;
    } cases[] = {{"Panel_selectControl/joystick_btn", true}, {"Panel_selectControl/touch_btn", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Stores the opposite scheme first, so the value read after the click cannot be a
        // leftover.
        PrefsCodec::StoreBool(prefs(), "isJoystick", !c.joystick);
        obj("Panel_selectControl")->set_active(true);  // the level never offers it by itself
        h().step();
        EXPECT_TRUE(hold()) << "held while the panel is up";
        click(c.button);
        EXPECT_EQ(prefs().get_int("isJoystick"), c.joystick ? 1 : 0);
        EXPECT_FALSE(shown("Panel_selectControl"));
        EXPECT_FALSE(hold());
        EXPECT_EQ(shown("pad"), c.joystick);
        EXPECT_EQ(shown("joy"), c.joystick);
        // One more frame shows that the hold does not come back once the panel is gone.
        h().step();
        EXPECT_FALSE(hold());
    }
}

TEST_F(Pause, OkClosesTheControlChoiceKeepingTheSchemeAndLetsPlayGoOn) {
    obj("Panel_selectControl")->set_active(true);
    h().step();
    click("Panel_selectControl/ok_btn");
    EXPECT_FALSE(shown("Panel_selectControl"));
    h().step();
    EXPECT_FALSE(hold());
    EXPECT_EQ(prefs().get_int("isJoystick"), 0);
}

TEST_F(Pause, TheCheckBoxTogglesItsMarkAndWhetherThePanelIsOfferedAgain) {
    obj("Panel_selectControl")->set_active(true);
    EXPECT_FALSE(shown("Panel_selectControl/chkBtn/Checkmark"));
    // The mark and the stored prompt are opposites: a checked box stores 0, so the panel is not
    // offered again. The third press shows that the toggle goes round.
    const std::pair<bool, int> presses[] = {{true, 0}, {false, 1}, {true, 0}};  // mark shown, stored prompt
    for (auto [mark, prompt] : presses) {
        click("Panel_selectControl/chkBtn");
        EXPECT_EQ(shown("Panel_selectControl/chkBtn/Checkmark"), mark);
        EXPECT_EQ(prefs().get_int("isSelectionPrompt"), prompt);
        EXPECT_EQ(GamePlayScript::isSelectionPrompt, prompt == 1);
    }
}

// ---------------------------------------------------------------- the power-up tray

TEST_F(Pause, TheTrayOpensAtOnceAndSlidesAwayAfterItsAnimation) {
    EXPECT_FALSE(shown("powers"));
    click("more_btn");
    EXPECT_TRUE(shown("powers"));
    EXPECT_TRUE(GamePlayScript::isMoreBtnActive);
    EXPECT_TRUE(level_ui::animation_on(obj("more_btn")));
    obj("more_btn")->transform().set_local_scale({1.2f, 1.2f, 1});  // mid-pulse
    // The pulse lasts 8 frames, so it is still on after 7 and off after the next.
    h().step(7);
    EXPECT_TRUE(level_ui::animation_on(obj("more_btn")));
    h().step();
    EXPECT_FALSE(level_ui::animation_on(obj("more_btn")));
    // Stopping mid-pulse would leave the button at 1.2 times its size, so the scale is put back to
    // 1.
    EXPECT_EQ(obj("more_btn")->transform().local_scale(), qv::Vec3(1, 1, 1));

    click("more_btn");
    EXPECT_FALSE(GamePlayScript::isMoreBtnActive);
    EXPECT_TRUE(controller()->powers_anim->get_bool("exit"));
    h().step(11);
    EXPECT_TRUE(shown("powers"));
    h().step();
    EXPECT_FALSE(shown("powers"));

    click("more_btn");
    EXPECT_TRUE(shown("powers"));
    // The exit flag was set by the closing just before, so opening has to clear it.
    EXPECT_FALSE(controller()->powers_anim->get_bool("exit")) << "reopened, not closing";
}

}  // namespace
}  // namespace level_test
