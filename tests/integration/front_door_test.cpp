// The game started as a player starts it: the quorvik program on a fresh save, the pointer on the
// screen. The first run goes through the privacy prompt, the home screen, the play sequence and the
// level page into level 1, wins it and comes back home; the next run on that save goes straight home.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "menus/load_levels.h"
#include "platform/physics/colliders.h"
#include "platform/store/prefs.h"
#include "platform/ui/label.h"
#include "state/prefs_codec.h"
#include "support/harness.h"
#include "support/run_summary.h"

namespace {

using quorvik::test::Harness;
using quorvik::test::summary_value;

/// Runs quorvik with `args`, on its shipped settings only and with no ad server; returns its exit
/// status and puts its standard output in `out`.
int run_quorvik(const std::filesystem::path& dir, const std::string& args, std::string& out) {
    const std::string command = "XDG_CONFIG_HOME=" + dir.string() + " QUORVIK_ADS_SERVER= " + QV_QUORVIK_EXE +
                                " " + args + " 2>" + (dir / "stderr.txt").string();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The pointer on a 1280 × 720 screen: the canvas is one unit a pixel, its origin in the middle.
std::string tap_at(double at, float canvas_x, float canvas_y) {
    std::ostringstream line;
    line << at << " hold " << canvas_x + 640 << " " << canvas_y + 360 << " for 0.1\n";
    return line.str();
}

// The first run's script: the front door by the pointer, then level 1-1 along its recorded route,
// moved to the moment the level opens, then home from the completion panel.
std::string front_door_script() {
    std::string script = "# privacy, home, play, the level page, level 1 of mode 1\n";
    script += tap_at(1.0, 0, -165);      // "ACCEPT" on the privacy prompt
    script += tap_at(2.0, 0, -272);      // play: the level page appears 7.4 s later
    script += tap_at(10.5, -287.5, 98);  // level 1 of mode 1, the first button of the page
    // The button is released at 10.6 s; the gameplay scene opens 0.3 s later, at the end of frame 653.
    const double level_start = 653.0 / 60;
    std::ifstream route(std::string(QV_ROUTE_DIR) + "/mode1_lvl1.txt");
    for (std::string line; std::getline(route, line);) {
        std::istringstream words(line);
        double at = 0;
        std::string action;
        if (!(words >> at >> action) || action == "end") continue;
        script += std::to_string(at + level_start) + line.substr(line.find(action) - 1) + "\n";
    }
    // Home from the completion panel, once the count-up and the interstitial's loading screen are over.
    script += tap_at(level_start + 42, -150, -160);
    script += std::to_string(level_start + 44) + " end\n";
    return script;
}

TEST(FrontDoor, AFreshSaveGoesThroughPrivacyHomeAndLevel1AndTheNextRunStraightHome) {
    const auto dir = Harness::temp_dir("front_door");
    const auto save = dir / "prefs.sqlite3";
    const auto script = dir / "front_door.txt";
    std::ofstream(script) << front_door_script();

    std::string out;
    ASSERT_EQ(run_quorvik(dir,
                          "--headless --seed 3 --skip-tutorials --script " + script.string() + " --save " +
                              save.string(),
                          out),
              0)
        << out;
    EXPECT_EQ(summary_value(out, "scene") + " " + summary_value(out, "level") + " " +
                  summary_value(out, "outcome") + " " + summary_value(out, "stars"),
              "home 1-1 completed 3")
        << out;
    {
        auto prefs = qv::Prefs::open(save);
        EXPECT_EQ(prefs->get_int("isPrivacyPolicy", -1), 0);
        const auto stars = PrefsCodec::LoadIntArray(*prefs, "NoOfStars_1");
        ASSERT_EQ(stars.size(), 18u);
        EXPECT_EQ(stars[0], 3);
        const auto open = PrefsCodec::LoadBoolArray(*prefs, "isLevelUnock1");
        ASSERT_EQ(open.size(), 18u);
        EXPECT_TRUE(open[1]);
        EXPECT_FALSE(open[2]);
        EXPECT_EQ(prefs->get_int("Total_Stars"), 3);
    }

    out.clear();
    ASSERT_EQ(run_quorvik(dir, "--headless --seconds 1 --save " + save.string(), out), 0) << out;
    EXPECT_EQ(summary_value(out, "frames"), "60") << out;
    EXPECT_EQ(summary_value(out, "scene"), "home") << out;
    EXPECT_EQ(summary_value(out, "level"), "") << "no level was played in this run: " << out;

    // The same save, the game started in process to read the page it shows: the same progress.
    Harness::Options options;
    options.save = save;
    Harness h(std::move(options));
    ASSERT_TRUE(h.open("engine"));
    h.step(3);
    ASSERT_EQ(h.world().scenes().current(), "home");
    const std::string row = "UI Root/level_panel/Scroll View/mode1/";
    for (int k = 1; k <= 3; ++k) {
        qv::GameObject* star = h.find_any(row + "1/unlock/str" + std::to_string(k));
        ASSERT_NE(star, nullptr);
        EXPECT_TRUE(star->active_in_hierarchy()) << "star " << k << " of level 1";
    }
    EXPECT_TRUE(h.component<qv::BoxCollider>(row + "2")->enabled()) << "level 2 is open";
    EXPECT_FALSE(h.component<qv::BoxCollider>(row + "3")->enabled()) << "level 3 is not";
    EXPECT_EQ(h.component<qv::Label>("UI Root/level_panel/total_stars")->text, "3 / 162");
}

TEST(FrontDoor, TheExitPromptsYesEndsTheRunWithStatus0AndTheSaveIntact) {
    const auto dir = Harness::temp_dir("front_door_exit");
    const auto save = dir / "prefs.sqlite3";
    const auto script = dir / "exit.txt";
    std::ofstream(script) << tap_at(1.0, 0, -165) << "2.0 back\n" << tap_at(2.5, -110, -80) << "20 end\n";
    std::string out;
    ASSERT_EQ(run_quorvik(dir, "--headless --script " + script.string() + " --save " + save.string(), out), 0)
        << out;
    // "Yes" is released at 2.6 s, in frame 156, and the run ends with that frame.
    EXPECT_EQ(summary_value(out, "frames"), "156") << out;
    EXPECT_EQ(summary_value(out, "scene"), "home") << out;
    auto prefs = qv::Prefs::open(save);
    EXPECT_EQ(prefs->get_int("isPrivacyPolicy", -1), 0);
    EXPECT_EQ(prefs->get_int("Total_cash"), 1000);
    EXPECT_EQ(PrefsCodec::LoadBoolArray(*prefs, "isLevelUnock1").size(), 18u);
}

TEST(FrontDoor, AnUnknownFirstSceneIsRefusedWithAMessage) {
    const auto dir = Harness::temp_dir("front_door_scene");
    std::string out;
    EXPECT_EQ(run_quorvik(dir, "--headless --frames 5 --scene Level_1 --save " + (dir / "s").string(), out),
              2);
    std::ifstream err(dir / "stderr.txt");
    const std::string text((std::istreambuf_iterator<char>(err)), {});
    EXPECT_NE(text.find("Scene \"Level_1\" cannot be loaded"), std::string::npos) << text;
}

}  // namespace
