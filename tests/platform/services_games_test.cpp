// The local games service: achievement reports answered on a later frame and only for a signed-in
// player, unlocks and best scores kept beside the save, its screens over the game with the back
// key their own, and the pop-up that greets an unlock.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/services/games_overlay.h"
#include "platform/services/games_record.h"
#include "platform/services/games_service.h"
#include "platform/ui/label.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;
using quorvik::test::Harness;

// Drives the games service through a Harness, whose frames deliver answers and update the screens
// and pop-ups, and through bare GamesService objects where only the record file matters. Calls
// such as report_progress and show_achievements only make a request; its answer or screen is
// looked for after the next step. Sign-in has to be answered before reports can succeed, so the
// fixture does that first. The record tests build a service on a file path and then look at what a
// later service, or the parser alone, makes of that file.
constexpr const char* kId = "CgkIexampleAC00007";

// Signed in, as the ad engine's sign-in at start leaves the player a frame later.
struct GamesServiceSignedIn : ::testing::Test {
    // authenticate only asks; the step lets the answer arrive, and the assertion stops a test from
    // going on signed out.
    void SetUp() override {
        games().authenticate({});
        h.step();
        ASSERT_TRUE(games().is_authenticated());
    }
    qv::GamesService& games() { return qv::games_service(h.world()); }
    // False both when the object does not exist and when it or a parent is inactive, so it can be
    // asked before the overlay has been built.
    bool shown(const std::string& path) {
        qv::GameObject* go = h.find_any(path);
        return go && go->active_in_hierarchy();
    }
    Harness h;
};

TEST_F(GamesServiceSignedIn, AReportIsAnsweredOnTheNextFrameAndUnlocksOnceAtOneHundred) {
    std::vector<bool> answers;
    games().set_listing({{kId, "Cold feet", "Freeze the building twice."}}, {});
    // Progress of 50 is accepted, so the answer is true, yet the achievement stays locked: the
    // answer tells whether the report was taken, not whether it unlocked anything.
    games().report_progress(kId, 50.0, [&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(answers.empty()) << "answers come on a later frame";
    h.step();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(games().unlocked(kId));

    games().report_progress(kId, 100.0, [&](bool ok) { answers.push_back(ok); });
    games().report_progress(kId, 100.0, [&](bool ok) { answers.push_back(ok); });  // again: harmless
    h.step();
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(games().unlocked(kId));
    EXPECT_TRUE(shown("GamesServiceOverlay/popup")) << "one pop-up for the unlock";
    EXPECT_EQ(h.component<qv::Label>("GamesServiceOverlay/popup/name")->text, "Cold feet");
    // Just past one pop-up's time: had the repeated report queued a second one, it would be on
    // screen now.
    h.run_seconds(qv::GamesOverlay::kPopupSeconds + 0.1);
    EXPECT_FALSE(shown("GamesServiceOverlay/popup")) << "and none for the second report";
}

// A long run reports a score every completion and progress every check: the service keeps only the
// latest of each, so its memory stays flat, while the best score and unlocks stay whole.
TEST_F(GamesServiceSignedIn, KeepsOnlyTheLatestReports) {
    // Scores run from 0 to kKept + 43. Keeping the last kKept of them drops 0 to 43, which leaves
    // 44 at the front and many - 1 at the back.
    const size_t many = qv::GamesService::kKept + 44;
    for (size_t i = 0; i < many; ++i) {
        games().report_score("board", static_cast<int64_t>(i));
        // The remainder stays between 0 and 99, so these reports never reach 100 and no unlock or
        // pop-up gets mixed in.
        games().report_progress(kId, static_cast<double>(i % 100));
    }
    h.step();
    ASSERT_EQ(games().reported_scores().size(), qv::GamesService::kKept);
    EXPECT_EQ(games().reported_scores().front().score, 44) << "the oldest reports go first";
    EXPECT_EQ(games().reported_scores().back().score, static_cast<int64_t>(many - 1));
    EXPECT_EQ(games().reported_progress().size(), qv::GamesService::kKept);
    EXPECT_EQ(games().best_score("board"), static_cast<int64_t>(many - 1));
}

TEST(GamesServiceSignedOut, ReportsFailAndScreensStayClosed) {
    Harness h;
    auto& games = qv::games_service(h.world());
    // Set before the first frame runs, so that a sign-in answered during that frame is refused.
    games.sign_in_succeeds = false;
    h.step();
    ASSERT_FALSE(games.is_authenticated());
    std::vector<bool> answers;
    // A full 100 is reported so that only the missing sign-in can stop the unlock; the callback
    // still runs, with false.
    games.report_progress(kId, 100.0, [&](bool ok) { answers.push_back(ok); });
    games.show_achievements();
    h.step();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(games.unlocked(kId));
    EXPECT_EQ(games.screen(), qv::GamesService::Screen::None);
    EXPECT_EQ(h.find_any("GamesServiceOverlay"), nullptr) << "nothing was ever shown";
}

TEST_F(GamesServiceSignedIn, PopUpsShowWhereTheGameLastAskedOneAfterAnother) {
    games().report_progress("a", 100.0);
    games().report_progress("b", 100.0);
    h.step();
    // Looks the pop-up up again on each call, so it reads the present position; the pop-up must
    // already exist.
    auto y = [&] { return h.find_any("GamesServiceOverlay/popup")->transform().local_position().y; };
    EXPECT_LT(y(), 0) << "the client library starts at the bottom";
    EXPECT_EQ(h.component<qv::Label>("GamesServiceOverlay/popup/name")->text, "a") << "unlisted: its id";
    // The first pop-up is already showing, so this checks that a new position moves it as well as
    // those that follow.
    games().set_popup_position(qv::PopupPosition::Top);
    h.step();
    EXPECT_GT(y(), 300);
    // The first pop-up has been up for a frame or more already, so this wait carries it past its
    // end and the queued one takes its place.
    h.run_seconds(qv::GamesOverlay::kPopupSeconds);
    EXPECT_EQ(h.component<qv::Label>("GamesServiceOverlay/popup/name")->text, "b");
    EXPECT_TRUE(shown("GamesServiceOverlay/popup"));
    h.world().time().set_time_scale(0);  // a paused level: the pop-up still goes, on real time
    h.run_seconds(qv::GamesOverlay::kPopupSeconds + 0.1);
    EXPECT_FALSE(shown("GamesServiceOverlay/popup"));
}

TEST_F(GamesServiceSignedIn, ScreensOpenOnTheNextFrameAndCloseWithTheirButtonOrTheBackKey) {
    games().set_listing({{"x", "Pickpocket", "Earn 10 stars."}, {"y", "Safecracker", "Earn 75 stars."}},
                        {{"lb", "Best score", "The best score of any one level."}});
    // Only the second listed achievement is unlocked, which gives the two rows different states
    // and the summary its 1 of 2.
    games().report_progress("y", 100.0);
    games().report_score("lb", 740);
    // The lower score comes last on purpose: a board that showed the latest report would read 320.
    games().report_score("lb", 320);
    h.step();
    games().show_achievements();
    EXPECT_FALSE(shown("GamesServiceOverlay/achievements_screen"));
    h.step();
    ASSERT_TRUE(shown("GamesServiceOverlay/achievements_screen"));
    auto text = [&](const std::string& path) {
        return h.component<qv::Label>("GamesServiceOverlay/" + path)->text;
    };
    // Rows count from 1 and follow the order given to set_listing, so row1 is "x" and row2 is "y".
    EXPECT_EQ(text("achievements_screen/list/row1/name"), "Pickpocket");
    EXPECT_EQ(text("achievements_screen/list/row1/description"), "Earn 10 stars.");
    EXPECT_EQ(text("achievements_screen/list/row1/state"), "Locked");
    EXPECT_EQ(text("achievements_screen/list/row2/state"), "Unlocked");
    EXPECT_EQ(text("achievements_screen/summary"), "1 of 2 unlocked");
    ASSERT_TRUE(h.click("GamesServiceOverlay/achievements_screen/close_btn"));
    h.step();
    EXPECT_FALSE(shown("GamesServiceOverlay/achievements_screen"));

    games().show_leaderboards();
    h.step();
    ASSERT_TRUE(shown("GamesServiceOverlay/leaderboard_screen"));
    EXPECT_EQ(text("leaderboard_screen/list/row1/name"), "Best score");
    EXPECT_EQ(text("leaderboard_screen/list/row1/state"), "740") << "the best, not the last";

    // The back key closes the screen and the game never sees it.
    h.back();
    h.step();
    EXPECT_FALSE(shown("GamesServiceOverlay/leaderboard_screen"));
    // Checked in the very frame that closed the screen: the key press is used up there and does
    // not also reach the game.
    EXPECT_FALSE(h.input().back_pressed());
    h.back();
    h.step();
    EXPECT_TRUE(h.input().back_pressed()) << "with no screen open the key is the game's";
}

TEST(GamesServiceRecord, UnlocksAndBestScoresOutliveTheRun) {
    const fs::path dir = Harness::temp_dir("games-record");
    const fs::path file = dir / "games_service.json";
    {
        qv::GamesService first(file);
        first.authenticate({});
        qv::World w;
        // Delivers the sign-in without a harness; it must come before the reports, since a
        // signed-out player's reports fail.
        first.pump(w);
        first.report_progress(kId, 100.0);
        // Nothing is pumped after the two reports, so the record has to reach the file without
        // another frame, at the latest when this object is destroyed.
        first.report_score("lb", 900);
    }
    qv::GamesService second(file);
    EXPECT_TRUE(second.unlocked(kId));
    EXPECT_EQ(second.best_score("lb"), 900);
    EXPECT_TRUE(second.take_popups().empty()) << "an unlock of an earlier run greets nobody again";
}

TEST(GamesServiceRecord, ADamagedRecordIsMovedAsideAndLogged) {
    const fs::path dir = Harness::temp_dir("games-record-damaged");
    const fs::path file = dir / "games_service.json";
    // One kind of damage each: ids that are numbers, text that is not JSON, a score that is a
    // string, an array where an object belongs, and an empty id.
    const char* bad[] = {"{\"unlocked\": [1, 2]}", "not json", "{\"best_scores\": {\"lb\": \"lots\"}}", "[]",
                         "{\"unlocked\": [\"\"]}"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        std::ofstream(file) << text;
        // The record is read in the service's constructor, so the capture has to be in place
        // before it.
        qv::log::Capture log;
        qv::GamesService service(file);
        // The first text lists the number 1, which must not be turned into the id "1"; a damaged
        // record unlocks nothing.
        EXPECT_FALSE(service.unlocked("1"));
        EXPECT_TRUE(log.contains("cannot be read"));
        EXPECT_FALSE(fs::exists(file)) << "moved aside, never deleted";
        // Clears the whole folder, including the copy moved aside, so each text meets an empty
        // one.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
}

TEST(GamesRecordFile, ReadsBackWhatItWrites) {
    qv::GamesRecord r;
    r.unlocked = {"a", "b"};
    // A negative score is included so that the sign is shown to survive the round trip.
    r.best_scores = {{"lb", 12}, {"other", -3}};
    qv::GamesRecord back;
    std::string error;
    ASSERT_TRUE(qv::parse_games_record(qv::games_record_text(r), back, error)) << error;
    EXPECT_EQ(back.unlocked, r.unlocked);
    EXPECT_EQ(back.best_scores, r.best_scores);
    // This number is 2^64 - 1, beyond the signed 64-bit range; it must be refused, not wrapped
    // round to -1.
    EXPECT_FALSE(qv::parse_games_record("{\"best_scores\": {\"lb\": 18446744073709551615}}", back, error));
    // The text is one byte longer than kGamesRecordMaxBytes, just past the largest size allowed.
    EXPECT_FALSE(qv::parse_games_record(std::string(qv::kGamesRecordMaxBytes + 1, ' '), back, error));
}

}  // namespace
