// Scene entry and the per-frame watch of the gameplay scene: the level table, the intro and the
// tutorial starts, the timer icon, the key icon, the back key and the elapsed-seconds counter.
#include "level_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/store/prefs.h"

namespace level_test {
namespace {

constexpr int kIntroFrames = 150;  // 2.5 s of black cover after the placing frame

// ---------------------------------------------------------------- level table

struct TableCase {
    int mode, level;
    const char* time;  // nullptr: outside the table, the scene's own values stay
    // Read only when a time is given. The rows outside the table carry 0 as a filler.
    int target;
};

class LevelTable : public LevelFixture, public ::testing::WithParamInterface<TableCase> {};

TEST_P(LevelTable, WritesTheTimeLabelAndTheMoneyTarget) {
    const TableCase c = GetParam();
    // 777 and the 999 below are markers. A level in the table overwrites both, and one outside it
    // leaves both as they were.
    GamePlayScript::level_target = 777;
    ASSERT_TRUE(h().game().start_level(c.mode, c.level));
    // Set between the start and the first step, so whatever replaces it was written in that one
    // frame.
    set_text("TimerLabel", "999");
    h().step();
    EXPECT_EQ(text("TimerLabel"), c.time ? c.time : "999");
    EXPECT_EQ(GamePlayScript::level_target, c.time ? c.target : 777);
}

// The rows sit on the table's edges: level 18 is still in and 19 is out, and so are level 0 and
// modes 0 and 4.
INSTANTIATE_TEST_SUITE_P(Levels, LevelTable,
                         ::testing::Values(TableCase{2, 5, "70", 1000}, TableCase{3, 7, "70", 1900},
                                           TableCase{1, 9, "135", 500}, TableCase{1, 18, "210", 950},
                                           TableCase{3, 18, "150", 3000}, TableCase{1, 19, nullptr, 0},
                                           TableCase{1, 0, nullptr, 0}, TableCase{4, 1, nullptr, 0},
                                           TableCase{0, 5, nullptr, 0}),
                         [](const auto& info) {
                             // Test names may hold letters and digits but no dashes or spaces, so
                             // a row reads as Mode2Level5.
                             return "Mode" + std::to_string(info.param.mode) + "Level" +
                                    std::to_string(info.param.level);
                         });

// ---------------------------------------------------------------- intro and tutorial starts

TEST_F(LevelFixture, ChosenLevelIsPlacedBehindTheBlackCoverForTwoAndAHalfSeconds) {
    start(1, 4);
    ASSERT_NE(obj("level_m1_l4"), nullptr);
    EXPECT_TRUE(GamePlayScript::levelCompleted_stop_movement);
    EXPECT_TRUE(shown("startingBlackScreen"));
    EXPECT_FALSE(level_ui::animation_on(obj("startingBlackScreen")));
    EXPECT_FALSE(shown("pad"));  // touch scheme stored: no joystick
    EXPECT_TRUE(obj("UI Root")->get_component<GamePlayScript>()->enabled());

    h().step(60 - 2);  // the cover starts fading one second after the placing frame
    EXPECT_FALSE(level_ui::animation_on(obj("startingBlackScreen")));
    h().step(1);
    EXPECT_TRUE(level_ui::animation_on(obj("startingBlackScreen")));

    // The steps add up to 58 + 1 + 89 = 148 frames after the start, with the cover still up. The
    // next one, the 149th, begins play, so a step of the full 150 ends just inside free play.
    h().step(kIntroFrames - 60 - 1);
    EXPECT_TRUE(hold());
    EXPECT_TRUE(shown("_Player/base"));
    h().step(1);
    EXPECT_FALSE(hold());
    EXPECT_FALSE(shown("startingBlackScreen"));
    EXPECT_FALSE(shown("_Player/base"));
}

TEST_F(LevelFixture, JoystickSchemeShowsThePadWhenPlayStarts) {
    PrefsCodec::StoreBool(prefs(), "isJoystick", true);
    start(2, 3);
    EXPECT_TRUE(shown("pad"));
    EXPECT_TRUE(shown("joy"));
}

TEST_F(LevelFixture, FirstTutorialLevelSkipsTheCoverAndOpensWithTheWelcomeCard) {
    // This flag replaces the normal intro: there is no cover, and the hold belongs to the welcome
    // card instead of a timer.
    PrefsCodec::StoreBool(prefs(), "isTutorial", true);
    start(1, 1);
    EXPECT_FALSE(shown("startingBlackScreen"));
    EXPECT_FALSE(shown("pause_btn"));
    EXPECT_TRUE(shown("Panel_tutorial/tut_welcome"));
    EXPECT_TRUE(shown("collider_tut"));
    EXPECT_TRUE(shown("collider_tut_key"));
    EXPECT_FALSE(shown("powers"));
    EXPECT_TRUE(hold());  // the card waits for its button
    h().step(120 - 2);
    EXPECT_TRUE(shown("_Player/base"));
    h().step(1);
    EXPECT_FALSE(shown("_Player/base"));
}

TEST_F(LevelFixture, SecondTutorialLevelGivesAnInvisibilityAndShowsItsCardAfterTwoSeconds) {
    PrefsCodec::StoreBool(prefs(), "isTutorial_level2", true);
    // A stock other than 0 shows that the gift is added to what the player has: 4 becomes 5, both
    // in the store and in the script's own copy.
    prefs().set_int("invisiblePowerValue", 4);
    start(1, 2);
    EXPECT_FALSE(shown("startingBlackScreen"));
    EXPECT_FALSE(hold());
    EXPECT_FALSE(shown("collider_tut_key"));
    EXPECT_FALSE(shown("Panel_tutorial/tut_level2_vision"));
    h().step(120 - 2);
    EXPECT_FALSE(shown("Panel_tutorial/tut_level2_vision"));
    h().step(1);
    EXPECT_TRUE(shown("Panel_tutorial/tut_level2_vision"));
    EXPECT_TRUE(shown("powers"));
    EXPECT_TRUE(hold());
    EXPECT_EQ(prefs().get_int("invisiblePowerValue"), 5);
    EXPECT_EQ(GamePlayScript::invisiblePowerValue, 5);
    EXPECT_FALSE(shown("_Player/base"));
}

TEST_F(LevelFixture, OrdinaryLevelHidesTheTutorialTriggersAndTheTray) {
    start(1, 6);
    EXPECT_FALSE(shown("collider_tut"));
    EXPECT_FALSE(shown("collider_tut_key"));
    EXPECT_FALSE(shown("powers"));
    EXPECT_FALSE(shown("Panel_selectControl"));
    // The default of -1 tells a stored 0 apart from a value that was never written.
    EXPECT_EQ(prefs().get_int("isSelectionPrompt", -1), 0);
    EXPECT_TRUE(shown("pause_btn"));
}

TEST_F(LevelFixture, SceneHoldsEveryObjectTheControllerLooksFor) {
    start(1, 4);
    auto* music = obj("Camera1")->get_component<qv::AudioSource>();
    EXPECT_TRUE(music->is_playing());
    EXPECT_TRUE(music->loop);
    h().step(kIntroFrames);
    complete(20, 100);
    ASSERT_TRUE(run_until_buttons_live());
    // The log is the witness here: a line naming the controller is taken as a complaint about an
    // object it could not find, and is printed on failure.
    for (const std::string& line : h().log().lines())
        EXPECT_EQ(line.find("level_controller"), std::string::npos) << line;
}

TEST_F(LevelFixture, SceneWithoutAChosenLevelPlacesNothing) {
    // Opens the scene by name, with no level started first. The controller must then end up
    // disabled and leave no hold behind.
    ASSERT_TRUE(h().open("mode1"));
    h().step(200);
    EXPECT_EQ(world().find_with_tag("Player"), nullptr);
    EXPECT_FALSE(obj("UI Root")->get_component<GamePlayScript>()->enabled());
    EXPECT_FALSE(hold());
}

// ---------------------------------------------------------------- timer and key icons

TEST_F(LevelFixture, TimerIconBlinksOnlyInTheLastTenSeconds) {
    start(1, 4);
    // 11 and 10 straddle the limit, and 0 is outside again, as the time is then up.
    const std::pair<const char*, bool> cases[] = {
        {"11", false}, {"10", true}, {"5", true}, {"1", true}, {"0", false}};
    for (auto [left, blinking] : cases) {
        // The watch reads the seconds from the label's text, so writing the text is enough to set
        // the time left for the next frame.
        set_text("TimerLabel", left);
        h().step();
        EXPECT_EQ(level_ui::animation_on(obj("timer_icon")), blinking) << left << " s left";
    }
}

TEST_F(LevelFixture, TakenKeyLightsTheKeyIcon) {
    start(1, 4);
    EXPECT_FALSE(level_ui::animation_on(obj("isKeyCollected_img")));
    // The flag is a message that gets used up: the next frame lights the icon and clears the flag
    // again.
    GamePlayScript::iskeyFound = true;
    h().step();
    EXPECT_FALSE(GamePlayScript::iskeyFound);
    EXPECT_TRUE(level_ui::animation_on(obj("isKeyCollected_img")));
    EXPECT_EQ(level_ui::picture(obj("isKeyCollected_img")), controller()->keyFound_img);
}

TEST_F(LevelFixture, MoreButtonIsInertWhileAPowerTutorialIsPending) {
    start(1, 5);
    h().step();
    EXPECT_TRUE(level_ui::collider_on(obj("more_btn")));
    // Stored while the level is running and noticed a frame later, so the watch reads the flag
    // during play and not just at the start.
    PrefsCodec::StoreBool(prefs(), "isTutorial_level3", true);
    h().step();
    EXPECT_FALSE(level_ui::collider_on(obj("more_btn")));
}

// ---------------------------------------------------------------- back key

struct BackCase {
    const char* name;
    // A plain function pointer, which takes lambdas that capture nothing. They stand outside the
    // class, so they get the fixture as an argument and work through its public members.
    void (*arrange)(LevelFixture&);
    bool pauses;
};

class BackKey : public LevelFixture, public ::testing::WithParamInterface<BackCase> {
  public:
    void arrange() { GetParam().arrange(*this); }
};

TEST_P(BackKey, PausesOnlyDuringFreePlay) {
    start(1, 5);
    h().step(kIntroFrames);
    arrange();
    h().back();
    // One frame is enough to tell whether the panel opens. The second after it lets the 0.8 s
    // opening end, since time freezes only then.
    h().step();
    EXPECT_EQ(shown("Panel_pausePrompt"), GetParam().pauses);
    h().run_seconds(1);
    EXPECT_EQ(world().time().time_scale(), GetParam().pauses ? 0.0f : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackKey,
    ::testing::Values(BackCase{"Playing", [](LevelFixture&) {}, true},
                      BackCase{"CompletionShown", [](LevelFixture& f) { f.complete(20, 0); }, false},
                      BackCase{"FailureShown",
                               [](LevelFixture& f) {
                                   GamePlayScript::isLevelOver = true;
                                   f.h().step();
                               },
                               false},
                      BackCase{"TutorialPending",
                               [](LevelFixture& f) { PrefsCodec::StoreBool(f.prefs(), "isTutorial", true); },
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelFixture, BackKeyOnThePausePanelClosesTheStoreAndLeavesTheGameFrozen) {
    start(1, 5);
    h().step(kIntroFrames);
    h().back();
    h().run_seconds(1);
    ASSERT_EQ(world().time().time_scale(), 0.0f);
    // The store is opened from the pause panel, which runs the game again behind it.
    world().time().set_time_scale(1);
    // Switched on directly. With the time scale set above, this copies the state that the panel's
    // store button leaves behind.
    obj("store_panel")->set_active(true);
    h().back();
    h().step();
    EXPECT_FALSE(shown("store_panel"));
    EXPECT_TRUE(shown("Panel_pausePrompt"));
    EXPECT_EQ(world().time().time_scale(), 0.0f);
    EXPECT_FALSE(hold());
}

TEST_F(LevelFixture, BackKeyOnThePausePanelClosesTheSettingsAfterTheirAnimation) {
    start(1, 5);
    h().step(kIntroFrames);
    h().back();
    h().run_seconds(1);
    world().time().set_time_scale(1);
    obj("settingPrompt")->set_active(true);
    h().back();
    // The settings are still up after 30 frames and gone on the 31st, one more than the 30 that
    // follow a click on their cross button.
    h().step(30);
    EXPECT_TRUE(shown("settingPrompt"));
    h().step(1);
    EXPECT_FALSE(shown("settingPrompt"));
    EXPECT_EQ(world().time().time_scale(), 1.0f);  // the pause panel is still up: the hold keeps it
    EXPECT_TRUE(hold());
}

TEST_F(LevelFixture, BackKeyOnThePausePanelAloneDoesNothing) {
    start(1, 5);
    h().step(kIntroFrames);
    h().back();
    h().run_seconds(1);
    h().back();
    h().run_seconds(1);
    EXPECT_TRUE(shown("Panel_pausePrompt"));
    EXPECT_EQ(world().time().time_scale(), 0.0f);
    EXPECT_TRUE(hold());
}

TEST_F(LevelFixture, ResumeRunsTimeAtOnceAndReleasesTheHoldWhenThePanelHasClosed) {
    start(1, 5);
    h().step(kIntroFrames);
    h().back();
    h().run_seconds(1);
    ASSERT_TRUE(obj("Camera1")->get_component<qv::AudioSource>()->mute);
    ASSERT_TRUE(h().click("Panel_pausePrompt/resume_btn"));
    EXPECT_EQ(world().time().time_scale(), 1.0f);
    EXPECT_FALSE(obj("Camera1")->get_component<qv::AudioSource>()->mute);
    EXPECT_FALSE(shown("bg_black"));
    // The backdrop and the mute end with the click, but the hold stays for 24 frames, 23 here and
    // one more below, so play does not go on behind a closing panel.
    h().step(23);
    EXPECT_TRUE(hold());
    EXPECT_TRUE(shown("Panel_pausePrompt"));
    h().step();
    EXPECT_FALSE(hold());
    EXPECT_FALSE(shown("Panel_pausePrompt"));
}

TEST_F(LevelFixture, MusicSliderShowsAndStoresTheVolume) {
    prefs().set_float("musicVolume", 0.5f);
    start(1, 5);
    EXPECT_FLOAT_EQ(level_ui::slider_value(obj("music_slider"), -1), 0.5f);
    // No frame runs between the move and the checks: the slider writes the stored volume and the
    // script's copy in the same call.
    level_ui::set_slider(obj("music_slider"), 0.25f);
    EXPECT_FLOAT_EQ(prefs().get_float("musicVolume"), 0.25f);
    EXPECT_FLOAT_EQ(GamePlayScript::musicVolume, 0.25f);
}

// ---------------------------------------------------------------- elapsed seconds

TEST_F(LevelFixture, ElapsedCounterHoldsWhilePausedAndStopsAtTheOutcome) {
    start(1, 5);
    // The count includes the intro: 178 frames after the start it shows 2, and the 179th brings 3.
    h().step(3 * 60 - 2);
    EXPECT_EQ(text("counter"), "2");
    h().step(1);
    EXPECT_EQ(text("counter"), "3");

    // Frames keep running at a time scale of 0, but the counter waits on game time, so five
    // seconds of them add nothing.
    world().time().set_time_scale(0);
    h().run_seconds(5);
    EXPECT_EQ(text("counter"), "3");
    world().time().set_time_scale(1);
    h().run_seconds(1);
    EXPECT_EQ(text("counter"), "4");

    complete(20, 0);
    h().run_seconds(3);
    EXPECT_EQ(text("counter"), "4");
    // The count stands still because the routine itself has ended, not because it is waiting to go
    // on.
    EXPECT_EQ(controller()->running_routines("counter_co"), 0);
}

}  // namespace
}  // namespace level_test
