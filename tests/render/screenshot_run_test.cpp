// The game program taking screenshots as a user asks for them: headless, offscreen, at game times.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/options.h"
#include "png_reader.h"
#include "support/harness.h"

namespace {

using quorvik::test::Harness;

/// Runs quorvik with `args`; its exit status, with standard error in `err`.
int run_quorvik(const std::string& args, std::string& err, const std::string& env = "") {
    const auto log = Harness::temp_dir("screenshot_run_log") / "stderr.txt";
    const std::string command =
        env + " " + QV_QUORVIK_EXE + " " + args + " 2>" + log.string() + " >/dev/null";
    const int status = std::system(command.c_str());
    if (FILE* f = std::fopen(log.c_str(), "r")) {
        char buffer[512];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, f)) err.append(buffer, n);
        std::fclose(f);
    }
    return status;
}

struct Arg {
    const char* text;
    bool ok;
    double seconds;
};

TEST(ScreenshotOption, ReadsSecondsAndAPngFile) {
    const Arg cases[] = {
        {"3:level.png", true, 3},   {"0:/tmp/a b.png", true, 0}, {"2.5:shots/x.png", true, 2.5},
        {"3:level.jpg", false, 0},  {"level.png", false, 0},     {":level.png", false, 0},
        {"-1:level.png", false, 0}, {"3s:level.png", false, 0},  {"3:.png", false, 0},
    };
    for (const Arg& c : cases) {
        quorvik::ScreenshotAt shot;
        EXPECT_EQ(quorvik::parse_screenshot(c.text, shot), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(shot.seconds, c.seconds) << c.text;
        }
    }
}

TEST(ScreenshotRun, HeadlessRunWritesEachPictureAtItsTime) {
    const auto dir = Harness::temp_dir("screenshot_run");
    const std::string early = (dir / "early.png").string(), late = (dir / "late.png").string();
    std::string err;
    // Asked for out of order, and with no run length: the run lasts until both are taken.
    const int status =
        run_quorvik("--headless --seed 2 --level 1-1 --skip-tutorials --save " + (dir / "save").string() +
                        " --screenshot 3:" + late + " --screenshot 0.2:" + early,
                    err);
    if (err.find("no offscreen") != std::string::npos || err.find("OpenGL") != std::string::npos)
        GTEST_SKIP() << err;
    ASSERT_EQ(status, 0) << err;
    const render_test::DecodedPng a = render_test::read_png(early), b = render_test::read_png(late);
    ASSERT_EQ(a.error, "");
    ASSERT_EQ(b.error, "");
    EXPECT_EQ(b.width, 1280);
    EXPECT_EQ(b.height, 720);
    // At 0.2 s the cover still hides the level; by 3 s it shows.
    long lit_early = 0, lit_late = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4 * 97)
        lit_early += a.rgba[i] + a.rgba[i + 1] + a.rgba[i + 2] > 60;
    for (size_t i = 0; i < b.rgba.size(); i += 4 * 97)
        lit_late += b.rgba[i] + b.rgba[i + 1] + b.rgba[i + 2] > 60;
    EXPECT_LT(lit_early * 20, lit_late) << "the two pictures are of different moments";
}

TEST(ScreenshotRun, WindowLoopStepsFramesDrawsAndStops) {
    // The window run on SDL's offscreen driver: real time paces it, the run length ends it.
    const auto dir = Harness::temp_dir("window_run");
    const std::string shot = (dir / "window.png").string();
    std::string err;
    const int status = run_quorvik("--seconds 2.8 --seed 2 --level 1-1 --skip-tutorials --save " +
                                       (dir / "save").string() + " --screenshot 2.7:" + shot,
                                   err, "SDL_VIDEODRIVER=offscreen");
    if (err.find("going on headless") != std::string::npos) GTEST_SKIP() << err;
    ASSERT_EQ(status, 0) << err;
    const render_test::DecodedPng p = render_test::read_png(shot);
    ASSERT_EQ(p.error, "");
    long lit = 0;
    for (size_t i = 0; i < p.rgba.size(); i += 4 * 97) lit += p.rgba[i] + p.rgba[i + 1] + p.rgba[i + 2] > 60;
    EXPECT_GT(lit, 500) << "the window's frame shows the level";
}

TEST(ScreenshotRun, PlainHeadlessRunNeedsNoDisplay) {
    std::string err;
    // A display that cannot be opened, and a video driver that does not exist: neither is touched.
    ASSERT_EQ(run_quorvik("--headless --seconds 1 --level 1-1 --save " +
                              (Harness::temp_dir("screenshot_none") / "save").string(),
                          err, "DISPLAY=:999 WAYLAND_DISPLAY= SDL_VIDEODRIVER=no_such_driver"),
              0)
        << err;
    EXPECT_EQ(err.find("quorvik: no "), std::string::npos) << err;
}

// --overview pictures the whole floor, a level the camera follows (2-8, 34 x 18) as well as one it
// does not (1-1): most of each quarter of the picture's middle differs from the empty space round
// the level (the colour at the left edge, below the display's top band).
TEST(ScreenshotRun, OverviewFramesTheWholeFloorOfStillAndFollowedLevels) {
    for (const char* level : {"1-1", "2-8"}) {
        SCOPED_TRACE(level);
        const auto dir = Harness::temp_dir(std::string("overview_") + level);
        const std::string shot = (dir / "overview.png").string();
        std::string err;
        const int status = run_quorvik(std::string("--headless --seed 1 --level ") + level +
                                           " --skip-tutorials --overview --seconds 3.3 --save " +
                                           (dir / "save").string() + " --screenshot 3.2:" + shot,
                                       err);
        if (err.find("no offscreen") != std::string::npos || err.find("OpenGL") != std::string::npos)
            GTEST_SKIP() << err;
        ASSERT_EQ(status, 0) << err;
        const render_test::DecodedPng p = render_test::read_png(shot);
        ASSERT_EQ(p.error, "");
        auto at = [&](int x, int y) { return p.rgba.data() + (size_t(y) * p.width + x) * 4; };
        const uint8_t* space = at(2, p.height / 2);
        const int w = 2 * p.width / 5, h = 3 * p.height / 10;
        for (int qx = 0; qx < 2; ++qx)
            for (int qy = 0; qy < 2; ++qy) {
                long level_pixels = 0, seen = 0;
                for (int y = p.height / 5 + qy * h; y < p.height / 5 + (qy + 1) * h; y += 7)
                    for (int x = p.width / 10 + qx * w; x < p.width / 10 + (qx + 1) * w; x += 7) {
                        const uint8_t* c = at(x, y);
                        level_pixels += std::abs(c[0] - space[0]) + std::abs(c[1] - space[1]) +
                                            std::abs(c[2] - space[2]) >
                                        8;
                        ++seen;
                    }
                EXPECT_GT(level_pixels * 2, seen) << "quarter " << qx << "," << qy << ": the floor is not in view";
            }
    }
}

}  // namespace
