// The game run as a player's machine runs it: the quorvik program, a save file, a recorded
// route; afterwards the save holds exactly what the attempt earned.
#include "platform/store/prefs.h"
#include "state/prefs_codec.h"
#include "support/harness.h"
#include "support/run_summary.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using quorvik::test::Harness;

/// Runs quorvik with `args`; returns its exit status and puts its standard output in `out`.
int run_quorvik(const std::string& args, std::string& out) {
    const std::string command = std::string(QV_QUORVIK_EXE) + " " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    return pclose(pipe);
}

TEST(HeadlessRun, WinningRouteLeavesTheEarningsInTheSave) {
    const auto save = Harness::temp_dir("headless_run") / "prefs.sqlite3";
    // A fresh install, past the lessons the route does not play.
    std::string out;
    const std::string route = std::string(QV_ROUTE_DIR) + "/mode1_lvl1.txt";
    ASSERT_EQ(run_quorvik("--headless --seed 3 --level 1-1 --skip-tutorials --script " + route + " --save " +
                              save.string(),
                          out),
              0)
        << out;

    ASSERT_EQ(quorvik::test::summary_value(out, "level"), "1-1") << out;
    ASSERT_EQ(quorvik::test::summary_value(out, "outcome"), "completed") << out;
    ASSERT_EQ(quorvik::test::summary_value(out, "stars"), "3") << out;
    const int score = std::stoi(quorvik::test::summary_value(out, "score"));

    auto prefs = qv::Prefs::open(save);
    EXPECT_EQ(prefs->get_int("Total_cash"), 1000 + score);
    EXPECT_EQ(prefs->get_int("ShowHighestScore"), score);
    const std::vector<bool> unlocked = PrefsCodec::LoadBoolArray(*prefs, "isLevelUnock1");
    ASSERT_EQ(unlocked.size(), 18u);
    EXPECT_TRUE(unlocked[0]);
    EXPECT_TRUE(unlocked[1]) << "level 2 is open";
    EXPECT_FALSE(unlocked[2]);
    const std::vector<int32_t> stars = PrefsCodec::LoadIntArray(*prefs, "NoOfStars_1");
    ASSERT_EQ(stars.size(), 18u);
    EXPECT_EQ(stars[0], 3);
    EXPECT_EQ(stars[1], 0);
    // The rest is the game-state load's defaults.
    EXPECT_FLOAT_EQ(prefs->get_float("musicVolume"), 1.0f);
    EXPECT_EQ(prefs->get_int("isJoystick", -1), 0);
    EXPECT_EQ(prefs->get_int("isMute", -1), 0);
    EXPECT_EQ(prefs->get_int("isTutorial_mode3", -1), 0) << "past every lesson, mode 3's too";
    EXPECT_EQ(prefs->get_int("isTutorial", -1), 0);
    EXPECT_EQ(prefs->get_int("invisiblePowerValue", -1), 0);
    EXPECT_EQ(prefs->get_int("extra_time_count", -1), 0);
}

// Level 3-1 holds the terminal lesson's trigger; a route recorded past the lessons replays on a
// fresh save with the command its header gives, the lesson's card never holding the level.
TEST(HeadlessRun, SkippingTheLessonsLetsARouteThroughTheTerminalLessonPlay) {
    const auto save = Harness::temp_dir("headless_run_3_1") / "prefs.sqlite3";
    std::string out;
    const std::string route = std::string(QV_ROUTE_DIR) + "/mode3_lvl1.txt";
    ASSERT_EQ(run_quorvik("--headless --seed 1 --level 3-1 --skip-tutorials --script " + route + " --save " +
                              save.string(),
                          out),
              0)
        << out;
    EXPECT_EQ(quorvik::test::summary_value(out, "outcome"), "completed") << out;
    EXPECT_EQ(quorvik::test::summary_value(out, "stars"), "3") << out;
}

}  // namespace
