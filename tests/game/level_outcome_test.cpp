// How an attempt ends: the score, stars, unlocks and coins of a completion; the money kept and the
// single firing of a failure; the panels' reveal timings; the best score and its report.
#include <functional>
#include <vector>

#include "level_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/core/settings.h"
#include "platform/store/prefs.h"
#include "state/sound_clips.h"

namespace level_test {
namespace {

// ---------------------------------------------------------------- score, stars and unlocks

struct ScoreCase {
    // The expected score is 20 × level + 4 × seconds left + money − 2 × extra time uses. The
    // second run gives 100 + 120 + 250 − 4 = 466.
    int mode, level, seconds_left, money, extra_time_uses;
    int score, stars;
};

// SetUp runs afresh for each case, with its own harness and a folder named after the test; the
// slash in a parameterised test's name is turned into an underscore there.
class Completion : public LevelFixture, public ::testing::WithParamInterface<ScoreCase> {};

// Follows one completion in two stages: what is settled in the frame that sees the exit, then what
// the panel adds when its count-up is over.
TEST_P(Completion, ScoresStoresStarsUnlocksTheNextLevelAndCreditsTheScore) {
    const ScoreCase c = GetParam();
    start(c.mode, c.level);
    complete(c.seconds_left, c.money, c.extra_time_uses);
    EXPECT_EQ(controller()->level_money_achieved, c.score);
    EXPECT_EQ(controller()->current_levelStars, c.stars);
    EXPECT_TRUE(hold());
    // The flag is taken down in the same frame, so later frames do not find it and complete the
    // level again.
    EXPECT_FALSE(GamePlayScript::islevelCompleted);

    // Unlocks and stars are stored at once; the coins only when the count-up ends.
    const std::string m = std::to_string(c.mode);
    auto unlocks = PrefsCodec::LoadBoolArray(prefs(), "isLevelUnock" + m);
    ASSERT_EQ(unlocks.size(), 18u);
    // The list counts from zero, so index `level` is the following level: finishing level 5 sets
    // index 5, which is level 6. The stars below use `level - 1` for the level just played.
    EXPECT_TRUE(unlocks[static_cast<size_t>(c.level)]);
    auto stars = PrefsCodec::LoadIntArray(prefs(), "NoOfStars_" + m);
    ASSERT_EQ(stars.size(), 18u);
    EXPECT_EQ(stars[static_cast<size_t>(c.level - 1)], c.stars);
    // Still the opening balance; the score is not credited yet.
    EXPECT_EQ(prefs().get_int("Total_cash"), 1000);

    // Live buttons mark the end of the count-up, so the coin checks have to wait for this.
    ASSERT_TRUE(run_until_buttons_live());
    EXPECT_EQ(text("level_score"), std::to_string(c.score));
    // The new balance must agree in three places: the stored value, the static copy and the label
    // on screen.
    EXPECT_EQ(prefs().get_int("Total_cash"), 1000 + c.score);
    EXPECT_EQ(GamePlayScript::Total_cash, 1000 + c.score);
    EXPECT_EQ(text("total_money_bg/total_money"), std::to_string(1000 + c.score));
    // Stars fill from the left, so a two-star run shows 1 and 2 and leaves 3 hidden.
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(shown("Panel_levelComplete/star" + std::to_string(s) + "/star"), s <= c.stars)
            << "star " << s;
}

INSTANTIATE_TEST_SUITE_P(Runs, Completion,
                         ::testing::Values(ScoreCase{1, 5, 30, 300, 0, 520, 3},  // all the money
                                           ScoreCase{1, 5, 30, 250, 2, 466, 2},  // some, two extra times
                                           ScoreCase{1, 5, 30, 0, 3, 214, 1},  // none: below 20 × L + 4 × T
                                           ScoreCase{2, 9, 12, 1200, 0, 1428, 3},
                                           ScoreCase{3, 1, 3, 1, 0, 33, 2}),
                         [](const auto& info) {
                             // Test names have to be unique within the suite and may hold only
                             // letters and digits, with underscores discouraged. Three cases share
                             // mode 1, level 5, and the money tells them apart.
                             const ScoreCase& c = info.param;
                             return "Mode" + std::to_string(c.mode) + "Level" + std::to_string(c.level) +
                                    "Money" + std::to_string(c.money) + "ExtraTime" +
                                    std::to_string(c.extra_time_uses);
                         });

TEST_F(LevelFixture, LastLevelOfTheFirstModeOpensTheSecondMode) {
    start(1, 18);
    complete(5, 950);
    // A mode has 18 levels, so there is no index 18 to unlock in mode 1; the step goes to index 0
    // of mode 2 instead.
    EXPECT_TRUE(PrefsCodec::LoadBoolArray(prefs(), "isLevelUnock2").at(0));
    EXPECT_TRUE(load_levels::isUnlockMode2.at(0));
    // The stored list and the one in memory must not drift apart.
    EXPECT_EQ(PrefsCodec::LoadBoolArray(prefs(), "isLevelUnock1"), load_levels::isUnlockMode1);
}

TEST_F(LevelFixture, LastLevelOfTheGameUnlocksNothing) {
    start(3, 18);
    // Read after the start, so that the comparison covers the completion alone.
    const auto before = PrefsCodec::LoadBoolArray(prefs(), "isLevelUnock3");
    complete(5, 3000);
    EXPECT_EQ(PrefsCodec::LoadBoolArray(prefs(), "isLevelUnock3"), before);
    EXPECT_EQ(PrefsCodec::LoadBoolArray(prefs(), "isLevelUnock1").at(0), true);
}

TEST_F(LevelFixture, ReplayWithFewerStarsKeepsTheBest) {
    std::vector<int32_t> best(18, 0);
    // Index 6 is level 7, the level replayed below.
    best[6] = 3;
    PrefsCodec::StoreIntArray(prefs(), "NoOfStars_1", best);
    start(1, 7);
    // No money taken earns one star, fewer than the stored three. The stored list and the one in
    // memory must both keep the three.
    complete(10, 0);
    EXPECT_EQ(controller()->current_levelStars, 1);
    EXPECT_EQ(PrefsCodec::LoadIntArray(prefs(), "NoOfStars_1"), best);
    EXPECT_EQ(load_levels::starM1[6], 3);
}

TEST_F(LevelFixture, DamagedStarListIsLeftAloneWithoutACrash) {
    start(1, 7);
    // Damaged after the start, so it is the completion that first meets the bad list while saving
    // its stars.
    prefs().set_string("NoOfStars_1", "AQ==");  // a tag and no entries
    complete(10, 400);
    EXPECT_EQ(prefs().get_string("NoOfStars_1"), "AQ==");
    // The log must name the list that was skipped, and the panel must still run to its end.
    EXPECT_TRUE(h().log().contains("NoOfStars_1"));
    EXPECT_TRUE(run_until_buttons_live());
}

// ---------------------------------------------------------------- the completion panel

TEST_F(LevelFixture, CompletionPanelRevealsStepByStepAndButtonsStayInertUntilTheCoinsAreIn) {
    start(1, 5);
    complete(30, 300);
    ASSERT_TRUE(shown("Panel_levelComplete"));
    EXPECT_TRUE(shown("bg_black"));
    EXPECT_TRUE(shown("total_money_bg"));
    EXPECT_TRUE(obj("Camera1")->get_component<qv::AudioSource>()->mute);
    EXPECT_EQ(heard(quorvik::clips::kLevelCompleted), 1);

    // In the order in which they are revealed: home, retry, next.
    const char* buttons[] = {"Panel_levelComplete/btns/home_btn", "Panel_levelComplete/btns/reload_btn",
                             "Panel_levelComplete/btns/nxt_btn"};
    struct Step {
        const char* what;
        std::function<bool()> done;
        // Frames counted from the previous step's reveal, not from the start. Together the steps
        // take 36 + 6 + 6 + 36 + 23 + 20 + 68 + 30 = 225 frames.
        int frames;
    };
    const Step steps[] = {
        {"home", [&] { return shown(buttons[0]); }, 36},
        {"retry", [&] { return shown(buttons[1]); }, 6},
        {"next", [&] { return shown(buttons[2]); }, 6},
        {"star 1", [&] { return shown("Panel_levelComplete/star1/star"); }, 36},
        {"star 2", [&] { return shown("Panel_levelComplete/star2/star"); }, 23},
        {"star 3", [&] { return shown("Panel_levelComplete/star3/star"); }, 20},
        {"caption", [&] { return shown("level_score_lbl"); }, 68},
        {"score", [&] { return shown("level_score"); }, 30},
    };
    // The steps must be run in order, since each wait starts where the last one ended. A reveal
    // that comes early makes its own count too small and the next one too large.
    for (const Step& s : steps) {
        EXPECT_EQ(h().frames_until(s.done), s.frames) << s.what;
        for (const char* b : buttons) {
            // Being visible is not enough: a button on screen keeps its collider off until the
            // coins are stored.
            if (shown(b)) {
                EXPECT_FALSE(level_ui::collider_on(obj(b))) << b << " at " << s.what;
            }
        }
        EXPECT_EQ(prefs().get_int("Total_cash"), 1000) << s.what;
    }
    EXPECT_EQ(heard(quorvik::clips::kStar), 3);

    std::vector<std::string> count_up;
    // The first six frames of the count-up show 2 and then 3 more per frame, up to 17; the
    // seventh, stepped below, goes straight to the full 520.
    for (int i = 0; i < 6; ++i) {
        h().step();
        count_up.push_back(text("level_score"));
    }
    EXPECT_EQ(count_up, (std::vector<std::string>{"2", "5", "8", "11", "14", "17"}));
    EXPECT_FALSE(level_ui::collider_on(obj(buttons[2])));
    // Compared with its own earlier value, so the check does not depend on which button was
    // pressed last.
    const std::string pressed_before = level_ui::last_button();
    h().click(buttons[2]);  // an inert button ignores the click
    EXPECT_EQ(level_ui::last_button(), pressed_before);
    EXPECT_EQ(controller()->running_routines("next_btn_anim"), 0);
    EXPECT_EQ(ads().full_calls, 0);
    // The final frame does everything together: full score, stored coins, live buttons and the
    // full-screen ad.
    h().step();
    EXPECT_EQ(text("level_score"), "520");
    EXPECT_EQ(prefs().get_int("Total_cash"), 1520);
    for (const char* b : buttons) EXPECT_TRUE(level_ui::collider_on(obj(b))) << b;
    EXPECT_EQ(ads().full_calls, 1);
    EXPECT_EQ(ads().unhide_calls, 1);
}

TEST_F(LevelFixture, OneStarSkipsStraightToTheScore) {
    start(1, 5);
    complete(30, 0);
    // The same 36 + 6 + 6 + 36 = 84 frames as in the three-star run; the paths part after the
    // first star.
    ASSERT_EQ(h().frames_until([&] { return shown("Panel_levelComplete/star1/star"); }), 84);
    // With no further stars to wait for, the caption comes after 71 frames, against 23 + 20 + 68 =
    // 111 with three stars.
    EXPECT_EQ(h().frames_until([&] { return shown("level_score_lbl"); }), 11 + 60);
    EXPECT_FALSE(shown("Panel_levelComplete/star2/star"));
    EXPECT_EQ(heard(quorvik::clips::kStar), 1);
}

struct BestCase {
    // The values sit around the run's score of 520. 519 is beaten, while 520 is only equalled and
    // so counts as no new best.
    int stored_best;
    bool reported;
};

class BestScore : public LevelFixture, public ::testing::WithParamInterface<BestCase> {};

TEST_P(BestScore, NewBestIsStoredAndReportedOnceAtTheEndOfTheCountUp) {
    // Stored before the level starts, so the attempt runs against this best from the beginning.
    prefs().set_int("ShowHighestScore", GetParam().stored_best);
    start(1, 5);
    complete(30, 300);  // 520
    auto& service = qv::games_service(world());
    // Short of the 225 frames after which the score appears, so the count-up has not begun and
    // nothing may be stored or reported.
    h().step(200);
    EXPECT_TRUE(service.reported_scores().empty());
    EXPECT_EQ(prefs().get_int("ShowHighestScore"), GetParam().stored_best);
    ASSERT_TRUE(run_until_buttons_live());
    // Runs on after the end so that a second report would show up in the count below.
    h().run_seconds(2);
    const int expected = GetParam().reported ? 520 : GetParam().stored_best;
    EXPECT_EQ(prefs().get_int("ShowHighestScore"), expected);
    EXPECT_EQ(GamePlayScript::ShowHighestScore, expected);
    // An ASSERT, because the lines below index the list and must not run if it is empty.
    ASSERT_EQ(service.reported_scores().size(), GetParam().reported ? 1u : 0u);
    if (GetParam().reported) {
        EXPECT_EQ(service.reported_scores()[0].score, 520);
        EXPECT_EQ(service.reported_scores()[0].leaderboard_id, "CgkIexampleLB00001") << "the setting";
    }
}

INSTANTIATE_TEST_SUITE_P(Scores, BestScore,
                         ::testing::Values(BestCase{519, true}, BestCase{0, true}, BestCase{520, false},
                                           BestCase{9000, false}),
                         [](const auto& info) {
                             return "StoredBest" + std::to_string(info.param.stored_best);
                         });

TEST(LeaderboardId, ComesFromTheSettings) {
    // A bare world without the harness, so no settings are present until the test installs them.
    qv::World world(1);
    EXPECT_EQ(qv::leaderboard_id(world), "") << "no settings, no id";
    // install() hands back the settings, so the value can be set on the same line.
    world.install(std::make_shared<qv::Settings>()).set("games.leaderboard_id", "CgkItestBoard12345");
    EXPECT_EQ(qv::leaderboard_id(world), "CgkItestBoard12345");
}

// ---------------------------------------------------------------- failure

TEST_F(LevelFixture, CaptureCreditsTheMoneyTakenAtOnce) {
    start(1, 5);
    h().step(150);
    // Stands in for bundles picked up: 150 on top of the opening 1000 gives the 1150 below.
    GamePlayScript::currentGamePlayMoney = 150;
    GamePlayScript::isLevelOver = true;
    h().step();
    // Credited in the frame that sees the flag. A completion, by contrast, holds its coins back
    // until the count-up ends.
    EXPECT_EQ(prefs().get_int("Total_cash"), 1150);
    EXPECT_EQ(GamePlayScript::Total_cash, 1150);
    EXPECT_EQ(text("total_money_bg/total_money"), "1150");
    EXPECT_TRUE(shown("total_money_bg"));
    EXPECT_TRUE(shown("bg_black"));
    // Cleared once handled, so the same capture cannot be credited again in a later frame.
    EXPECT_FALSE(GamePlayScript::isLevelOver);
    EXPECT_TRUE(hold());
    EXPECT_EQ(text("TimerLabel"), "00");
    EXPECT_TRUE(obj("Camera1")->get_component<qv::AudioSource>()->mute);
}

TEST_F(LevelFixture, TimeOutFailsOnceAndRevealsTheFailurePanelInStep) {
    start(1, 5);
    h().step(150);
    // No flag is raised here: the label's text alone ends the attempt. It then reads "00", with
    // the failure already handled.
    set_text("TimerLabel", "0");
    h().step();
    EXPECT_EQ(text("TimerLabel"), "00");
    ASSERT_TRUE(shown("Panel_failPrompt"));
    EXPECT_FALSE(shown("Panel_failPrompt/Heart"));
    EXPECT_TRUE(shown("Panel_failPrompt/level_failed_lbl"));
    EXPECT_FALSE(shown("Panel_failPrompt/home_btn"));

    // The reveal runs heart, broken heart, home, retry, taking 12 + 42 + 12 + 6 = 72 frames. Each
    // count starts at the previous reveal.
    EXPECT_EQ(h().frames_until([&] { return shown("Panel_failPrompt/Heart"); }), 12);
    // The picture's name is taken from the controller, so the check follows the scene's own
    // setting.
    const std::string broken = controller()->level_fail_close;
    EXPECT_EQ(h().frames_until([&] { return level_ui::picture(obj("Panel_failPrompt/Heart")) == broken; }),
              42);
    EXPECT_EQ(h().frames_until([&] { return shown("Panel_failPrompt/home_btn"); }), 12);
    EXPECT_FALSE(shown("Panel_failPrompt/reload_btn"));
    // The ad is tied to the retry button, the last to appear: none when home shows, one when retry
    // does.
    EXPECT_EQ(ads().full_calls, 0);
    EXPECT_EQ(h().frames_until([&] { return shown("Panel_failPrompt/reload_btn"); }), 6);
    EXPECT_EQ(ads().full_calls, 1);

    h().run_seconds(3);  // the countdown stays at zero: nothing fires again
    EXPECT_EQ(heard(quorvik::clips::kLevelFail), 1);
    EXPECT_EQ(ads().unhide_calls, 1);
    EXPECT_EQ(ads().full_calls, 1);
    // No money was taken, so the failure credits nothing.
    EXPECT_EQ(prefs().get_int("Total_cash"), 1000);
}

TEST_F(LevelFixture, ExitReachedWithTheLabelAtZeroIsACompletion) {
    start(1, 5);
    set_text("TimerLabel", "0");
    // The same label that fails the attempt in the test above; with the exit flag raised before
    // the same frame, the exit wins.
    GamePlayScript::islevelCompleted = true;
    h().step();
    EXPECT_FALSE(shown("Panel_failPrompt"));
    EXPECT_TRUE(shown("Panel_levelComplete"));
}

TEST_F(LevelFixture, CaptureAndExitInTheSameFrameRunBothOutcomes) {
    start(1, 5);
    GamePlayScript::currentGamePlayMoney = 100;
    GamePlayScript::isLevelOver = true;
    GamePlayScript::islevelCompleted = true;
    h().step();
    EXPECT_TRUE(shown("Panel_failPrompt"));
    EXPECT_TRUE(shown("Panel_levelComplete"));
    // 1000 + 100. The completion's own score is not in it yet, since that waits for the count-up.
    EXPECT_EQ(prefs().get_int("Total_cash"), 1100);               // the failure's credit, at once
    EXPECT_EQ(controller()->level_money_achieved, 20 * 5 + 100);  // the label already reads "00"
}

TEST_F(LevelFixture, MutedGameRunsTheOutcomeSilently) {
    // Set before the level starts, so that the outcome's sounds find the mute in place.
    PrefsCodec::StoreBool(prefs(), "isMute", true);
    start(1, 5);
    complete(30, 300);
    // Run to the end of the panel, so the three star sounds had their chance to play; a check
    // right after the completion would prove nothing about them.
    ASSERT_TRUE(run_until_buttons_live());
    EXPECT_EQ(heard(quorvik::clips::kLevelCompleted), 0);
    EXPECT_EQ(heard(quorvik::clips::kStar), 0);
}

}  // namespace
}  // namespace level_test
