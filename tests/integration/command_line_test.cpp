// The quorvik command line: what each option sets and how bad values are refused.
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// Parses `args` as if typed after "quorvik"; returns the exit code, or −1 to go on and run.
int parse(std::vector<std::string> args, quorvik::Options& out) {
    // Inserted before any pointer is taken, because the insertion may move the strings that argv
    // points into.
    args.insert(args.begin(), "quorvik");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    // Keeps usage and error text out of the test output. Each capture must be ended by its
    // matching Get call before the next parse can start one.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    auto code = quorvik::parse_options(static_cast<int>(argv.size()), argv.data(), out);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    // An exit code of 0 stays distinct from having no code at all, which is reported as −1.
    return code ? *code : -1;
}

TEST(CommandLine, HeadlessRunSettings) {
    quorvik::Options o;
    ASSERT_EQ(parse({"--headless", "--frames", "120", "--seed", "7", "--save", "/tmp/s.sqlite3", "--level", "3-18"}, o),
              -1);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.save, "/tmp/s.sqlite3");
    // An assertion, since the next lines dereference the optional.
    ASSERT_TRUE(o.level);
    EXPECT_EQ(o.level->mode, 3);
    EXPECT_EQ(o.level->level, 18);
}

struct LevelText {
    const char* text;
    bool valid;
};

class LevelOption : public ::testing::TestWithParam<LevelText> {};

TEST_P(LevelOption, AcceptsOnlyTheLevelsThatExist) {
    quorvik::Options o;
    const int code = parse({"--headless", "--level", GetParam().text}, o);
    if (GetParam().valid) {
        EXPECT_EQ(code, -1);
        EXPECT_TRUE(o.level);
    } else {
        EXPECT_EQ(code, 2) << "a bad level is a usage error";
        // A refused level must leave the option unset, not half filled.
        EXPECT_FALSE(o.level);
    }
}

// Modes 1 to 3 and levels 1 to 18 bound the cases: 0-1, 4-1, 1-0 and 1-19 each lie one step
// outside. The rest are malformed: trailing text, no dash, a leading minus.
INSTANTIATE_TEST_SUITE_P(CommandLine, LevelOption,
                         ::testing::Values(LevelText{"1-1", true}, LevelText{"2-9", true}, LevelText{"3-18", true},
                                           LevelText{"0-1", false}, LevelText{"4-1", false}, LevelText{"1-0", false},
                                           LevelText{"1-19", false}, LevelText{"1-1x", false},
                                           LevelText{"11", false}, LevelText{"-1-1", false}));

TEST(CommandLine, UnknownOptionIsAUsageError) {
    quorvik::Options o;
    EXPECT_EQ(parse({"--no-such-option"}, o), 2);
}

}  // namespace
