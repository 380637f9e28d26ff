// Leaving an attempt: next, retry and home load the right scene, and the new gameplay scene places
// the right level from the name of the button that was pressed.
#include "level_fixture.h"
#include "platform/store/prefs.h"

namespace level_test {
namespace {

// At 60 frames a second, 0.4 × 60 = 24. The tests step 23 frames to see that nothing has loaded
// yet, then one more to see the load.
constexpr int kButtonAnimFrames = 24;  // the 0.4 s every panel button waits before leaving

class Buttons : public LevelFixture {
  public:
    // Completes the level and waits until the panel's buttons take clicks.
    void win() {
        complete(20, 100);
        // A fatal assertion inside a helper ends only the helper, so the calling test still goes
        // on to its own asserted click.
        ASSERT_TRUE(run_until_buttons_live());
    }
    // Fails the level and waits until the failure panel is whole.
    void lose() {
        // The flag is raised directly, so no hazard has to catch the thief first.
        GamePlayScript::isLevelOver = true;
        h().run_seconds(1.5);
    }
};

TEST_F(Buttons, NextLoadsTheFollowingLevelBehindTheBlackCover) {
    start(1, 4);
    win();
    // Taken before the click, while the level still exists; once the scene is rebuilt, the
    // reference reports the object as missing instead of dangling.
    qv::Ref<qv::GameObject> old_level = obj("level_m1_l4");
    ASSERT_TRUE(h().click("Panel_levelComplete/btns/nxt_btn"));
    EXPECT_EQ(level_ui::last_button(), "nxt_btn");
    h().step(kButtonAnimFrames - 1);
    EXPECT_EQ(mode1_builds, 1);
    h().step();
    EXPECT_EQ(mode1_builds, 2);
    EXPECT_TRUE(old_level.missing());
    EXPECT_EQ(load_levels::currentLevel, 5);

    // The level number already moved to 5 with the rebuild, but the level object appears only
    // after this frame.
    h().step();  // the new instance starts and places the level
    EXPECT_NE(obj("level_m1_l5"), nullptr);
    EXPECT_EQ(world().find_all_with_tag("Player").size(), 1u);
    EXPECT_TRUE(shown("startingBlackScreen"));
    EXPECT_TRUE(hold());
    EXPECT_EQ(text("TimerLabel"), "45");
    // With the placing frame this makes 150 frames, 2.5 s, still held; the next one lifts hold and
    // cover together.
    h().step(149);
    EXPECT_TRUE(hold());
    h().step();
    EXPECT_FALSE(hold());
    EXPECT_FALSE(shown("startingBlackScreen"));
    EXPECT_EQ(world().find_all_with_tag("Player").size(), 1u);  // placed once per scene instance
}

TEST_F(Buttons, NextIntoAPendingTutorialLevelSkipsTheCover) {
    start(1, 1);
    win();
    // Stored after the win and before the click, so level 1 is played without it and it is already
    // set when level 2 starts.
    PrefsCodec::StoreBool(prefs(), "isTutorial_level2", true);
    ASSERT_TRUE(h().click("Panel_levelComplete/btns/nxt_btn"));
    ASSERT_TRUE(run_until_rebuilt());
    h().step();
    EXPECT_NE(obj("level_m1_l2"), nullptr);
    EXPECT_FALSE(shown("startingBlackScreen"));
    EXPECT_FALSE(hold());
    // The base stays for 1 + 119 = 120 frames, two seconds, and is gone on the next.
    h().step(119);
    EXPECT_TRUE(shown("_Player/base"));
    h().step();
    EXPECT_FALSE(shown("_Player/base"));
}

TEST_F(Buttons, RetryAfterACapturePlacesTheSameLevelWithNoCover) {
    start(2, 7);
    lose();
    ASSERT_TRUE(h().click("Panel_failPrompt/reload_btn"));
    EXPECT_EQ(level_ui::last_button(), "reload_btn");
    h().step(kButtonAnimFrames);
    // The counter rises for mode 2 as well: the same gameplay scene serves the modes, and the
    // static mode and level choose what it places.
    ASSERT_EQ(mode1_builds, 2);
    h().step();
    EXPECT_NE(obj("level_m2_l7"), nullptr);
    EXPECT_EQ(load_levels::current_mode, 2);
    EXPECT_EQ(load_levels::currentLevel, 7);
    EXPECT_FALSE(shown("startingBlackScreen"));
    EXPECT_FALSE(hold());
    EXPECT_FALSE(shown("Panel_failPrompt"));
    h().step(119);
    EXPECT_TRUE(shown("_Player/base"));
    h().step();
    EXPECT_FALSE(shown("_Player/base"));
}

TEST_F(Buttons, RetryFromThePausedGameRunsTimeAgain) {
    start(1, 3);
    h().step(150);
    h().back();
    h().run_seconds(1);
    ASSERT_EQ(world().time().time_scale(), 0.0f);
    ASSERT_TRUE(h().click("Panel_pausePrompt/reload_btn"));
    // Checked before the rebuild, so the time scale is restored by the press and not by the new
    // scene.
    EXPECT_EQ(world().time().time_scale(), 1.0f);
    ASSERT_TRUE(run_until_rebuilt());
    h().step();
    EXPECT_NE(obj("level_m1_l3"), nullptr);
    EXPECT_FALSE(hold());
}

struct HomeCase {
    int mode;
    bool* flag;
};

// The parameter comes through the interface class because the fixture already has a test base;
// TestWithParam would bring in a second one.
class HomeButton : public Buttons, public ::testing::WithParamInterface<HomeCase> {};

TEST_P(HomeButton, ReturnsToTheLevelListOfTheModeJustPlayed) {
    start(GetParam().mode, 6);
    win();
    // Starting a level already hides ads, so the press is measured against this count and not
    // against zero.
    const int hides = ads().hide_calls;
    ASSERT_TRUE(h().click("Panel_levelComplete/btns/home_btn"));
    EXPECT_EQ(level_ui::last_button(), "home_btn");
    EXPECT_EQ(ads().hide_calls, hides + 1);
    EXPECT_FALSE(shown("bg_black"));
    // The flag is up before the wait ends, ready for the home scene to find when it loads.
    EXPECT_TRUE(*GetParam().flag);
    h().step(kButtonAnimFrames - 1);
    EXPECT_EQ(home_loads, 0);
    h().step();
    EXPECT_EQ(home_loads, 1);
    EXPECT_EQ(world().scenes().current(), "home");
    // Each bool adds 0 or 1, so mode 2 gives 0 + 1 + 0 = 1; a stale flag from another mode would
    // make it 2.
    int flags = level_controller::isMainBtn + level_controller::isMainBtn2 + level_controller::isMainBtn3;
    EXPECT_EQ(flags, 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, HomeButton,
                         ::testing::Values(HomeCase{1, &level_controller::isMainBtn},
                                           HomeCase{2, &level_controller::isMainBtn2},
                                           HomeCase{3, &level_controller::isMainBtn3}),
                         [](const auto& info) { return "Mode" + std::to_string(info.param.mode); });

TEST_F(Buttons, HomeFromTheFailurePanelWorksToo) {
    start(1, 6);
    lose();
    ASSERT_TRUE(h().click("Panel_failPrompt/home_btn"));
    h().step(kButtonAnimFrames);
    EXPECT_EQ(world().scenes().current(), "home");
    EXPECT_TRUE(level_controller::isMainBtn);
}

struct LastLevelCase {
    int mode;
    // Where the static mode and level must point after the press, although no gameplay scene is
    // loaded.
    int next_mode, next_level;
    bool* flag;  // null: no list is reopened
};

class LastLevelNext : public Buttons, public ::testing::WithParamInterface<LastLevelCase> {};

TEST_P(LastLevelNext, GoesHomeToTheNextModesList) {
    const LastLevelCase c = GetParam();
    start(c.mode, 18);
    win();
    ASSERT_TRUE(h().click("Panel_levelComplete/btns/nxt_btn"));
    h().step(kButtonAnimFrames);
    EXPECT_EQ(world().scenes().current(), "home");
    // Still the first build: the press leads home and places no further level.
    EXPECT_EQ(mode1_builds, 1);
    EXPECT_EQ(load_levels::current_mode, c.next_mode);
    EXPECT_EQ(load_levels::currentLevel, c.next_level);
    // Each flag must be up exactly when the case points to it. Mode 1 expects true then false; the
    // null of mode 3 matches neither, so both must be down.
    EXPECT_EQ(level_controller::isNextModeOpen, c.flag == &level_controller::isNextModeOpen);
    EXPECT_EQ(level_controller::isNextModeOpen3, c.flag == &level_controller::isNextModeOpen3);
}

// Modes 1 and 2 move on to level 1 of the next mode. Mode 3 has no successor, so it keeps its mode
// and the level simply counts on from 18 to 19.
INSTANTIATE_TEST_SUITE_P(Modes, LastLevelNext,
                         ::testing::Values(LastLevelCase{1, 2, 1, &level_controller::isNextModeOpen},
                                           LastLevelCase{2, 3, 1, &level_controller::isNextModeOpen3},
                                           LastLevelCase{3, 3, 19, nullptr}),
                         [](const auto& info) { return "Mode" + std::to_string(info.param.mode); });

TEST_F(Buttons, ReturnFlagsAreClearedWhenTheNextLevelStarts) {
    // These statics outlive a scene, so they are raised before the start to stand for leftovers
    // from an earlier visit home.
    level_controller::isMainBtn2 = true;
    level_controller::isNextModeOpen = true;
    start(1, 2);
    EXPECT_FALSE(level_controller::isMainBtn2);
    EXPECT_FALSE(level_controller::isNextModeOpen);
    EXPECT_GE(ads().hide_calls, 1);
}

}  // namespace
}  // namespace level_test
