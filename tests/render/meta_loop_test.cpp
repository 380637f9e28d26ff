// The loop a player closes, played by the quorvik program itself from its input script alone
// (scripts/meta-loop-script: clicks and pointer presses): the first coins buy two extra times in the
// home store, level 1-1 is won twice with one of them taken each time, and the achievements screen
// opened from the home panel shows "Borrowed time" unlocked. The picture of that screen is kept.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/services/games_record.h"
#include "platform/store/prefs.h"
#include "png_reader.h"
#include "support/harness.h"
#include "support/run_summary.h"

namespace {

namespace fs = std::filesystem;
using quorvik::test::Harness;
using quorvik::test::summary_value;

// Standard output of `command`, and its exit status in `status`.
std::string run(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return status = -1, out;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    const int raw = pclose(pipe);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

std::string read_text(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool gold(const uint8_t* p) {
    return p[0] > 170 && p[1] > 120 && p[2] < 110;
}

TEST(MetaLoop, TheScriptBuysPlaysTwiceAndFindsTheAchievementUnlocked) {
    const fs::path dir = Harness::temp_dir("meta_loop");
    const fs::path source = fs::path(QV_ASSET_DIR).parent_path();
    int status = 0;
    const std::string script = run((source / "scripts/meta-loop-script").string(), status);
    ASSERT_EQ(status, 0) << script;
    std::ofstream(dir / "loop.txt") << script;
    // The time of the script's "end" line, read by hand: std::regex under the sanitizers' -O2 trips
    // GCC 12's maybe-uninitialized warning inside the library.
    const size_t end = script.find(" end\n");
    ASSERT_NE(end, std::string::npos);
    const size_t line = script.rfind('\n', end);
    ASSERT_NE(line, std::string::npos);
    const double shot_at = std::stod(script.substr(line + 1, end - line - 1)) - 0.5;  // up some 1.5 s

    const fs::path picture = dir / "achievements.png";
    const std::string out =
        run("XDG_CONFIG_HOME=" + dir.string() + " QUORVIK_ADS_SERVER= " + QV_QUORVIK_EXE +
                " --headless --seed 3 --skip-tutorials --script " + (dir / "loop.txt").string() + " --save " +
                (dir / "prefs.sqlite3").string() + " --screenshot " + std::to_string(shot_at) + ":" +
                picture.string() + " 2>" + (dir / "stderr.txt").string(),
            status);
    ASSERT_EQ(status, 0) << out << read_text(dir / "stderr.txt");
    EXPECT_EQ(summary_value(out, "scene") + " " + summary_value(out, "level") + " " + summary_value(out, "outcome") +
                  " " + summary_value(out, "stars"),
              "home 1-1 completed 3")
        << out;

    {
        auto prefs = qv::Prefs::open(dir / "prefs.sqlite3");
        EXPECT_EQ(prefs->get_int("extraLifeValue", -1), 0) << "both bought, both taken";
        EXPECT_EQ(prefs->get_int("extra_time_count"), 2);
        EXPECT_GT(prefs->get_int("Total_cash"), 0) << "the two wins paid coins after the 1000 were spent";
        EXPECT_LT(prefs->get_int("Total_cash"), 1000);
    }
    qv::GamesRecord record;
    std::string error;
    ASSERT_TRUE(qv::parse_games_record(read_text(dir / "games_service.json"), record, error)) << error;
    EXPECT_TRUE(record.unlocked.count("CgkIexampleAC00011")) << "Borrowed time";
    EXPECT_FALSE(record.unlocked.count("CgkIexampleAC00017")) << "Time lord needs 11";
    EXPECT_GT(record.best_scores["CgkIexampleLB00001"], 0) << "the best score went to the leaderboard";

    const std::string err = read_text(dir / "stderr.txt");
    if (!fs::exists(picture)) GTEST_SKIP() << "no offscreen GL here, so no picture: " << err;
    const render_test::DecodedPng png = render_test::read_png(picture.string());
    ASSERT_EQ(png.error, "");
    ASSERT_EQ(png.width, 1280);
    ASSERT_EQ(png.height, 720);
    // The badges of the left column's rows 10 and 11 (x 54; 150 and 100 pixels up): the star of
    // "Borrowed time" is lit, the one of "Soft steps" above it is not.
    const auto at = [&](int x, int y_up) {
        return &png.rgba[(static_cast<size_t>(719 - y_up) * 1280 + x) * 4];
    };
    EXPECT_TRUE(gold(at(54, 100)));
    EXPECT_FALSE(gold(at(54, 150)));
}

}  // namespace
