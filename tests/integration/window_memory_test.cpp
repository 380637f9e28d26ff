// The window's size between runs: what the file gives back, and what it does with sizes that make
// no sense (a hand-edited file, one from another machine).
#include "app/window_memory.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/options.h"
#include "platform/core/log.h"
#include "support/harness.h"

namespace {

using quorvik::WindowSize;
using quorvik::test::Harness;

TEST(WindowMemory, TheSizeWrittenIsTheSizeRead) {
    const auto file = Harness::temp_dir("window_memory") / "quorvik" / "window.toml";
    // 1600 x 900 differs from the 1280 x 720 default, so a read that fell back to the default
    // would fail the checks below. The test itself makes no quorvik folder before this write.
    ASSERT_TRUE(quorvik::write_window_size(file, {1600, 900, true}));
    const WindowSize back = quorvik::read_window_size(file);
    EXPECT_EQ(back.width, 1600);
    EXPECT_EQ(back.height, 900);
    EXPECT_TRUE(back.fullscreen);
    const WindowSize none = quorvik::read_window_size(file.parent_path() / "missing.toml");
    EXPECT_EQ(none.width, 1280) << "no file: the default";
    EXPECT_EQ(none.height, 720);
}

struct Absurd {
    const char* name;
    const char* text;
    int width, height;   // what opens
    const char* logged;  // what the log says; null: nothing
};

class WindowMemoryRefuses : public ::testing::TestWithParam<Absurd> {};

TEST_P(WindowMemoryRefuses, ASizeThatMakesNoSenseOpensASensibleWindowAndSaysSo) {
    const Absurd& a = GetParam();
    const auto file = Harness::temp_dir(std::string("window_absurd_") + a.name) / "window.toml";
    // The stream is a temporary, closed and flushed at the end of this statement, so the read
    // below finds the whole text.
    std::ofstream(file) << a.text;
    qv::log::Capture log;
    const WindowSize size = quorvik::read_window_size(file);
    EXPECT_EQ(size.width, a.width);
    EXPECT_EQ(size.height, a.height);
    if (a.logged) {
        EXPECT_TRUE(log.contains(a.logged)) << "the log says why";
        EXPECT_TRUE(log.contains(file.string())) << "and names the file";
    }
}

// A number out of range goes to the nearest limit, each side on its own: width -5 becomes 800
// while height 720 stays. In the last two rows both sides take the default instead: the width of 1
// after the unclosed header opens at 1280, not at the 800 minimum.
const Absurd kAbsurd[] = {
    {"negative", "[window]\nwidth = -5\nheight = 720\n", 800, 720, "outside"},
    {"huge", "[window]\nwidth = 100000\nheight = 99999999999\n", 16384, 16384, "outside"},
    {"tiny", "[window]\nwidth = 10\nheight = 10\n", 800, 480, "outside"},
    {"words", "[window]\nwidth = \"wide\"\nheight = 600.5\n", 1280, 720, "whole number"},
    {"broken", "[window\nwidth = 1\n", 1280, 720, "line"},
};

INSTANTIATE_TEST_SUITE_P(EachKind, WindowMemoryRefuses, ::testing::ValuesIn(kAbsurd),
                         [](const auto& info) { return std::string(info.param.name); });

// 800 x 480 is the smallest size accepted, so 799 and 479 each miss by one. What a refused text
// leaves in s is not checked.
TEST(WindowMemory, TheCommandLineSizeIsReadExactly) {
    WindowSize s;
    EXPECT_TRUE(quorvik::parse_window_size("800x480", s));
    EXPECT_EQ(s.width, 800);
    EXPECT_EQ(s.height, 480);
    for (const char* bad :
         {"799x480", "800x479", "800", "x480", "800x480x2", "-800x480", "800 x 480", "20000x480"})
        EXPECT_FALSE(quorvik::parse_window_size(bad, s)) << bad;
}

}  // namespace
