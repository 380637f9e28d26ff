// Settings: shipped defaults, the player's file over them, environment variables last, and a
// broken file skipped with a clear line.
#include "app/settings_files.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using quorvik::test::Harness;

TEST(Settings, LaterSourcesWinAndOnlyKnownKeysAreOverridden) {
    const auto dir = Harness::temp_dir("settings_layers");
    std::ofstream(dir / "defaults.toml") << "[ads]\nserver = \"http://127.0.0.1:8765\"\nappid = 12\n[games]\nleaderboard_id = \"A\"\n";
    std::ofstream(dir / "player.toml") << "[ads]\nappid = 40\n";
    // The first variable names a key that a file already has and replaces it, the second names one
    // that no file has and is dropped, and the third lacks the prefix.
    std::string env1 = "QUORVIK_GAMES_LEADERBOARD_ID=B", env2 = "QUORVIK_ADS_INVENTED=1", env3 = "HOME=/x";
    char* env[] = {env1.data(), env2.data(), env3.data(), nullptr};
    // Files are laid over each other in this order, so appid goes from 12 to 40 while ads.server,
    // absent from the player's file, stays. The file that does not exist is passed over.
    const qv::Settings s = quorvik::load_settings({{dir / "defaults.toml", dir / "player.toml", dir / "absent.toml"}, env});
    EXPECT_EQ(s.get("ads.server"), "http://127.0.0.1:8765");
    EXPECT_EQ(s.get_int("ads.appid"), 40);
    EXPECT_EQ(s.get("games.leaderboard_id"), "B");
    EXPECT_FALSE(s.has("ads.invented"));
}

TEST(Settings, ABrokenFileIsSkippedWithTheLineNamed) {
    const auto dir = Harness::temp_dir("settings_broken");
    std::ofstream(dir / "defaults.toml") << "[games]\nleaderboard_id = \"A\"\n";
    std::ofstream(dir / "player.toml") << "[games\nleaderboard_id = \n";
    qv::log::Capture log;
    const qv::Settings s = quorvik::load_settings({{dir / "defaults.toml", dir / "player.toml"}, nullptr});
    EXPECT_EQ(s.get("games.leaderboard_id"), "A");
    ASSERT_EQ(log.count("player.toml line 1"), 1) << (log.lines().empty() ? "" : log.lines().back());
}

TEST(Settings, TheShippedDefaultsCarryTheLeaderboard) {
    Harness h;
    EXPECT_EQ(h.world().service<qv::Settings>().get("games.leaderboard_id").size(), 18u);
}

}  // namespace

TEST(Settings, TypedReadsFallBackOnTextTheyCannotRead) {
    qv::Settings s;
    s.set("a.seconds", "0.25");
    s.set("a.word", "soon");
    s.set("a.yes", "true");
    s.set("a.no", "false");
    // Split at the commas this gives four pieces; spaces and tabs are trimmed and the blank second
    // piece is dropped, which leaves three.
    s.set("a.list", " vz1, ,vz2 ,\tvz3 ");
    EXPECT_DOUBLE_EQ(s.get_number("a.seconds", 9), 0.25);
    // The fallback is 9 and not 0, so a failed conversion that yields 0 would show.
    EXPECT_DOUBLE_EQ(s.get_number("a.word", 9), 9);
    EXPECT_DOUBLE_EQ(s.get_number("a.missing", 9), 9);
    // Each fallback is the opposite of the value expected, so a read that only returned its
    // fallback would fail.
    EXPECT_TRUE(s.get_bool("a.yes", false));
    EXPECT_FALSE(s.get_bool("a.no", true));
    EXPECT_TRUE(s.get_bool("a.word", true));  // neither word: the fallback
    EXPECT_EQ(s.get_list("a.list"), (std::vector<std::string>{"vz1", "vz2", "vz3"}));
    EXPECT_TRUE(s.get_list("a.missing").empty());
}
