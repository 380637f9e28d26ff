// The achievements: which rows the stored progress earns, the pass that reports them, the home
// panel's two games-service buttons signed in or not, and an unlock earned in a level that is
// reported only when the home scene loads next.
#include "menus/achievements.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "menu_fixture.h"
#include "menus/load_levels.h"
#include "platform/physics/colliders.h"
#include "platform/services/games_service.h"
#include "platform/ui/label.h"
#include "state/game_play_script.h"
#include "state/lessons.h"
#include "state/prefs_codec.h"
#include "support/harness.h"

namespace {

using quorvik::test::Harness;

// One case of the table: integers written into otherwise empty prefs, the inputs that do not come
// from prefs, and the rows expected back. The comparison is exact, so `rows` must be complete and
// in ascending order.
struct EarnCase {
    const char* name;
    std::vector<std::pair<const char*, int>> stored;
    achievements::Inputs inputs;
    std::vector<int> rows;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in a failure, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const EarnCase& c, std::ostream* os) {
    *os << c.name;
}

// The cases sit at the edges of each rule. 161 stars give rows 1 to 3 and 162 add row 4. A power
// used twice earns one of rows 6 to 11 and used eleven times one of rows 12 to 17 as well, so
// freeze gives 7 at 2 and both 7 and 13 at 11. The six-in-one-attempt row needs exactly 6, since 7
// earns nothing, while the friends row is earned at 5 and not at 4.
const EarnCase kEarn[] = {
    {"Nothing", {}, {}, {}},
    {"Stars150", {{"Total_Stars", 150}}, {}, {1, 2, 3}},
    {"Stars161", {{"Total_Stars", 161}}, {}, {1, 2, 3}},
    {"Stars162", {{"Total_Stars", 162}}, {}, {1, 2, 3, 4}},
    {"Stars9", {{"Total_Stars", 9}}, {}, {}},
    {"TutorialsDone", {{"isTutorialCompleted", 1}}, {}, {5}},
    {"TutorialFlagTwo", {{"isTutorialCompleted", 2}}, {}, {}},  // only 1 reads as true
    {"UsedOnce", {{"freeze_power_count", 1}}, {}, {}},
    {"UsedTwice", {{"freeze_power_count", 2}}, {}, {7}},
    {"UsedElevenTimes", {{"freeze_power_count", 11}}, {}, {7, 13}},
    {"EveryPowerTwice",
     {{"invisible_power_count", 2},
      {"freeze_power_count", 2},
      {"shield_power_count", 2},
      {"glue_power_count", 2},
      {"noise_power_count", 2},
      {"extra_time_count", 2}},
     {},
     {6, 7, 8, 9, 10, 11}},
    {"EveryPowerElevenTimes",
     {{"invisible_power_count", 11},
      {"freeze_power_count", 12},
      {"shield_power_count", 30},
      {"glue_power_count", 11},
      {"noise_power_count", 11},
      {"extra_time_count", 11}},
     {},
     {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
    {"SixInOneAttempt", {{"allPowerInOnceCount", 6}}, {}, {18}},
    {"SevenInOneAttempt", {{"allPowerInOnceCount", 7}}, {}, {}},
    {"ModesAndFriends", {}, {true, true, 5}, {19, 20, 21}},
    {"FourFriends", {}, {false, false, 4}, {}},
};

class Earned : public ::testing::TestWithParam<EarnCase> {};

// Each case gets fresh in-memory prefs, so a key that the case does not list is unset rather than
// left over from the case before.
TEST_P(Earned, RowsFollowTheStoredProgress) {
    auto prefs = qv::Prefs::in_memory();
    for (const auto& [key, value] : GetParam().stored) prefs->set_int(key, value);
    EXPECT_EQ(achievements::earned(*prefs, GetParam().inputs), GetParam().rows);
}

// The case name becomes the end of the test's name, as in
// Cases/Earned.RowsFollowTheStoredProgress/Stars150. GoogleTest accepts only letters, digits and
// underscores there and wants each name once, so a new case needs a unique name without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, Earned, ::testing::ValuesIn(kEarn),
                         [](const auto& info) { return std::string(info.param.name); });

// As integers these two values would earn rows: 162 stars reach row 4 and a count of 6 gives row
// 18. The empty result shows that a string or a float is not converted but read as if the key were
// unset. The plain test can share the name Earned because the parameterised suite is registered as
// Cases/Earned.
TEST(Earned, AStoredValueOfTheWrongTypeEarnsNothing) {
    auto prefs = qv::Prefs::in_memory();
    prefs->set_string("Total_Stars", "162");
    prefs->set_float("allPowerInOnceCount", 6.0f);
    EXPECT_TRUE(achievements::earned(*prefs, {}).empty());
}

// A harness signed in, as the ad engine's sign-in at start leaves the player a frame later.
class AchievementPass : public ::testing::Test {
  protected:
    // The sign-in is answered on a later frame, so without the step each test would begin signed
    // out. The empty argument means that nobody waits for the answer.
    void SetUp() override {
        games().authenticate({});
        h.step();
    }
    // Looks the service up at every call instead of keeping a reference, because a test may
    // install another service in the same world and must then see the new one.
    qv::GamesService& games() { return qv::games_service(h.world()); }
    // Returns the ids in the order they were reported, repeats and failed reports included, and
    // checks on the way that each report was for the full 100 percent. The list grows over the
    // whole test, so a second pass adds to what the first one left.
    std::vector<std::string> reported() {
        std::vector<std::string> ids;
        for (const auto& r : games().reported_progress()) {
            EXPECT_EQ(r.percent, 100.0);
            ids.push_back(r.achievement_id);
        }
        return ids;
    }
    // Pads the row number to five digits: row 9 gives "00009" and row 19 gives "00019" after the
    // prefix. The subtraction is unsigned, so a row must not have more than five digits.
    static std::string id(int row) {
        const std::string n = std::to_string(row);
        return "CgkIexampleAC" + std::string(5 - n.size(), '0') + n;
    }
    Harness h;
};

// 80 stars are enough for rows 1 and 2 but not for row 3, and three uses of glue give row 9, so
// three reports are expected in row order.
TEST_F(AchievementPass, ReportsEveryEarnedRowWithItsIdEachTimeAndMovesThePopUpsToTheTop) {
    ASSERT_TRUE(games().is_authenticated());
    h.prefs().set_int("Total_Stars", 80);
    h.prefs().set_int("glue_power_count", 3);
    achievements::chk_achievements(h.world(), {false, false, 0});
    EXPECT_EQ(reported(), (std::vector<std::string>{id(1), id(2), id(9)}));
    EXPECT_EQ(games().popup_position(), qv::PopupPosition::Bottom) << "until a report has succeeded";
    // The answers to the reports arrive with this frame. Both the move of the pop-ups and the
    // unlocked state depend on them, so neither can be checked before it.
    h.step();
    EXPECT_EQ(games().popup_position(), qv::PopupPosition::Top);
    EXPECT_TRUE(games().unlocked(id(9)));
    EXPECT_EQ(h.component<qv::Label>("GamesServiceOverlay/popup/name")->text, "Pickpocket")
        << "the listing's name";

    // The pass keeps no record: the next one reports them all again, which the service shrugs off.
    achievements::chk_achievements(h.world(), {false, false, 0});
    // Three reports from the first pass and the same three from the second make six.
    EXPECT_EQ(reported().size(), 6u);
    h.step();
    EXPECT_FALSE(h.log().contains("error"));
}

TEST_F(AchievementPass, SignedOutReportsFailAndThePopUpsStayWhereTheyWere) {
    // Takes the place of the service that SetUp signed in; from here on games() returns this new
    // one, whose reports are refused.
    h.world().install<qv::GamesService>(std::make_shared<qv::GamesService>());  // never signed in
    // Ten stars earn row 1, where the table above shows that nine earn nothing.
    h.prefs().set_int("Total_Stars", 10);
    achievements::chk_achievements(h.world(), {});
    h.step();
    // A refused report still appears in the list, so the attempt is visible here while the
    // unlocked state and the pop-up position show that it had no effect.
    EXPECT_EQ(reported(), std::vector<std::string>{id(1)});
    EXPECT_FALSE(games().unlocked(id(1)));
    EXPECT_EQ(games().popup_position(), qv::PopupPosition::Bottom);
}

// The level page reads the stored unlock lists when it starts; the pass after it sees mode 2 open.
TEST_F(AchievementPass, ReachingModeTwoCountsOnceTheLevelPageHasReadTheUnlocks) {
    // One flag for each of the 18 levels of the mode. Opening only the first is enough for the
    // mode to count as reached.
    std::vector<bool> mode2(18, false);
    mode2[0] = true;
    PrefsCodec::StoreBoolArray(h.prefs(), "isLevelUnock2", mode2);  // as the completion of 1-18 stores it
    // inputs_now takes the number of friends as its argument and the two mode flags from the lists
    // in memory, not from the prefs just written. With 0 friends the mode is the only thing that
    // could earn a row here.
    achievements::chk_achievements(h.world(), achievements::inputs_now(0));
    EXPECT_TRUE(reported().empty()) << "the lists in memory are still those read before";

    // Copies the stored lists into memory, which is what makes the same call to inputs_now give
    // another answer below.
    load_levels::LoadProgress(h.prefs());
    achievements::chk_achievements(h.world(), achievements::inputs_now(0));
    // The list holds row 19 alone, since the first pass added nothing to it.
    EXPECT_EQ(reported(), std::vector<std::string>{id(19)});
}

TEST_F(AchievementPass, ADamagedUnlockListCountsAsClosed) {
    h.prefs().set_string("isLevelUnock3", "AQ==");  // an integer array, not booleans
    load_levels::LoadProgress(h.prefs());
    EXPECT_FALSE(achievements::inputs_now(0).mode3_open);
    // Seven friends pass the limit of five, so row 21 is reported. That proves the pass ran to its
    // end, and the absence of row 20 then means that mode 3 was read as closed.
    achievements::chk_achievements(h.world(), achievements::inputs_now(7));
    EXPECT_EQ(reported(), std::vector<std::string>{id(21)});
}

// One button of the panel as the function it calls, with the screen that function must open once
// the player is signed in.
struct ButtonCase {
    const char* name;
    std::function<void(qv::World&)> press;
    qv::GamesService::Screen opens;
};

void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

class GamesButtons : public ::testing::TestWithParam<ButtonCase> {};

// Three presses in a row: one whose sign-in fails, one whose sign-in succeeds and one made while
// signed in. Only the third may open a screen, so a successful sign-in does not carry on to the
// screen by itself.
TEST_P(GamesButtons, SignedOutStartASignInAndOpenNothingSignedInOpenTheirScreen) {
    Harness h;
    auto& games = qv::games_service(h.world());
    // Set before the first frame, so that a sign-in already under way also ends in failure and the
    // test begins signed out.
    games.sign_in_succeeds = false;
    h.step();
    ASSERT_FALSE(games.is_authenticated());
    // Counted from here because sign-ins may have been made while the harness started; the checks
    // below look only at what the presses add.
    const int before = games.authenticate_calls();
    GetParam().press(h.world());
    h.step();
    EXPECT_EQ(games.authenticate_calls(), before + 1);
    EXPECT_EQ(games.screen(), qv::GamesService::Screen::None);
    EXPECT_EQ(h.find("GamesServiceOverlay/achievements_screen"), nullptr);
    EXPECT_EQ(h.find("GamesServiceOverlay/leaderboard_screen"), nullptr);

    games.sign_in_succeeds = true;
    GetParam().press(h.world());  // signs in; the player presses again
    h.step();
    ASSERT_TRUE(games.is_authenticated());
    EXPECT_EQ(games.screen(), qv::GamesService::Screen::None);
    GetParam().press(h.world());
    h.step();
    EXPECT_EQ(games.screen(), GetParam().opens);
    // Three presses but two sign-ins: the press made while signed in goes straight to the screen.
    EXPECT_EQ(games.authenticate_calls(), before + 2);
}

INSTANTIATE_TEST_SUITE_P(Home, GamesButtons,
                         ::testing::Values(ButtonCase{"score_btn", achievements::score_btn,
                                                      qv::GamesService::Screen::Leaderboards},
                                           ButtonCase{"achievement_btn", achievements::achievement_btn,
                                                      qv::GamesService::Screen::Achievements}),
                         [](const auto& info) { return std::string(info.param.name); });

// Twelve stars earn row 1 and nothing else, so the list must show one unlocked row and twenty
// locked ones. The listing's own rows are numbered from 1, like the rows that the pass reports.
TEST_F(AchievementPass, TheScreenListsEveryAchievementWithItsTextsAndState) {
    h.prefs().set_int("Total_Stars", 12);
    achievements::chk_achievements(h.world(), {});
    // Lets the report be answered before the screen opens, so that row 1 is already unlocked when
    // its state is read.
    h.step();
    achievements::achievement_btn(h.world());
    h.step();
    // Reads one label of one list row, for example ".../list/row4/name". The result is
    // dereferenced without a check, so the screen must be open and the row must exist.
    auto text = [&](int row, const char* part) {
        return h
            .component<qv::Label>("GamesServiceOverlay/achievements_screen/list/row" + std::to_string(row) +
                                  "/" + part)
            ->text;
    };
    for (int row = 1; row <= 21; ++row) {
        EXPECT_FALSE(text(row, "name").empty()) << row;
        EXPECT_FALSE(text(row, "description").empty()) << row;
        EXPECT_EQ(text(row, "state"), row == 1 ? "Unlocked" : "Locked") << row;
    }
    EXPECT_EQ(text(4, "name"), "Legend of the night");
    EXPECT_EQ(text(18, "description"), "Use six power-ups in one attempt.");
}

// The asset root is a temporary folder without a listing, so the texts cannot be loaded. The
// sign-in has to come first, because a signed-out press of the button would open no screen to read
// the ids from.
TEST(AchievementListing, WithoutItsTextsTheServiceShowsTheIdsAndTheLogSaysWhy) {
    Harness::Options o;
    o.asset_root = Harness::temp_dir("no-listing");
    Harness h(std::move(o));
    qv::games_service(h.world()).authenticate({});
    h.step();
    achievements::achievement_btn(h.world());
    h.step();
    EXPECT_TRUE(h.log().contains("listing.json"));
    EXPECT_EQ(h.component<qv::Label>("GamesServiceOverlay/achievements_screen/list/row2/name")->text,
              "CgkIexampleAC00002");
}

// A listing must be an object whose two members are both arrays, and a name must be a string. The
// refused inputs break these rules one after another, and the last input shows the smallest
// listing with an entry that is accepted.
TEST(AchievementListing, BadListingsAreRefusedWithTheRule) {
    std::vector<achievements::Texts> a, l;
    std::string error;
    EXPECT_FALSE(achievements::parse_listing("[]", a, l, error));
    EXPECT_FALSE(achievements::parse_listing(R"({"achievements": [], "leaderboards": {}})", a, l, error));
    EXPECT_FALSE(
        achievements::parse_listing(R"({"achievements": [{"name": 3}], "leaderboards": []})", a, l, error));
    // Belongs to the call just above, whose only entry has a number as its name. Entries are
    // counted from 1 in the message, not from 0.
    EXPECT_NE(error.find("entry 1"), std::string::npos) << error;
    const std::string long_name(201, 'x');
    EXPECT_FALSE(achievements::parse_listing(
        R"({"achievements": [{"name": ")" + long_name + R"(", "description": ""}], "leaderboards": []})", a,
        l, error));
    EXPECT_TRUE(achievements::parse_listing(
        R"({"achievements": [{"name": "A", "description": "B"}], "leaderboards": []})", a, l, error));
    // One entry after four refused listings and one accepted: nothing of a refused listing is left
    // in the output.
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].name, "A");
}

// ---------------------------------------------------------------- in the game's scenes

using menu_test::showing;
using menu_test::tap;

const std::string kHome = "UI Root/home_panel/";

// The home panel's two buttons, pressed by the pointer: signed out, a sign-in starts and nothing
// opens; signed in, each opens its screen, which covers the game and takes its clicks.
TEST(HomePanelGamesButtons, SignedOutStartASignInAndOpenNothing) {
    Harness::Options options;
    options.settings = {{"ads.test_sign_in", "fail"}};  // the sign-in at start fails
    auto h = menu_test::boot_home(std::move(options));
    // The failing answer to the sign-in at start arrives by the end of this frame, before the
    // state is checked.
    h->step();
    auto& games = qv::games_service(h->world());
    ASSERT_GE(games.authenticate_calls(), 1) << "the ad engine's sign-in at start";
    ASSERT_FALSE(games.is_authenticated());
    // The sign-in started by the first button fails as well, so the player is still signed out
    // when the second is pressed and both are tested from the same state. The strings are the
    // object names in the scene, which differ from the function names.
    for (const char* button : {"score_btn", "achivementBtn"}) {
        SCOPED_TRACE(button);
        const int before = games.authenticate_calls();
        tap(*h, kHome + button);
        h->step();
        EXPECT_EQ(games.authenticate_calls(), before + 1);
        EXPECT_EQ(games.screen(), qv::GamesService::Screen::None);
        EXPECT_FALSE(showing(*h, "GamesServiceOverlay/achievements_screen"));
        EXPECT_FALSE(showing(*h, "GamesServiceOverlay/leaderboard_screen"));
        EXPECT_TRUE(showing(*h, "UI Root/home_panel"));
    }
}

// The screens take the pointer's clicks, so each one is closed before the next home button is
// tapped; otherwise that tap would land on the open screen.
TEST(HomePanelGamesButtons, SignedInEachOpensItsScreenWhichTakesTheClicksBeneath) {
    auto h = menu_test::boot_home();
    h->step();
    auto& games = qv::games_service(h->world());
    ASSERT_TRUE(games.is_authenticated()) << "the ad engine signed in at start";
    tap(*h, kHome + "score_btn");
    h->step();
    EXPECT_TRUE(showing(*h, "GamesServiceOverlay/leaderboard_screen"));
    tap(*h, "GamesServiceOverlay/leaderboard_screen/close_btn");
    h->step();
    EXPECT_FALSE(showing(*h, "GamesServiceOverlay/leaderboard_screen"));

    tap(*h, kHome + "achivementBtn");
    h->step();
    ASSERT_TRUE(showing(*h, "GamesServiceOverlay/achievements_screen"));
    tap(*h, kHome + "store_btn");  // under the screen
    EXPECT_FALSE(showing(*h, "UI Root/store_panel")) << "the store stayed closed";
    tap(*h, "GamesServiceOverlay/achievements_screen/close_btn");
    h->step();
    tap(*h, kHome + "store_btn");
    EXPECT_TRUE(showing(*h, "UI Root/store_panel")) << "with the screen closed the button works";
}

// A stub level 18 of mode 1 in an asset folder of its own: a room with the thief.
std::filesystem::path last_level_of_mode1() {
    // The helper writes the room as level 1 of mode 1. The rename below turns it into level 18,
    // the one that the test starts.
    const auto root = Harness::level_asset_root(
        "mode1-last", Harness::room_level(
                          R"({"template": "_Player", "position": [-8, 0.5, -4]}, {"template": "joystick"})"));
    std::filesystem::rename(root / "levels/Mode1/mode1_lvl1.json", root / "levels/Mode1/mode1_lvl18.json");
    // This folder replaces the usual asset root, so the games data has to be brought along. Called
    // without options, the copy creates the target folder and takes the files directly inside the
    // source, but not what lies in its subfolders.
    std::filesystem::copy(std::filesystem::path(QV_ASSET_DIR) / "games", root / "games");
    return root;
}

// Achievements are earned at the home screen, not in the level: completing level 18 of mode 1
// opens mode 2, and row 19 is reported when the home scene loads next.
TEST(ModeTwoReached, IsReportedAtTheNextHomeLoadNotAtTheCompletion) {
    // The first argument fills the stored prefs and the second sets the asset folder. All 18
    // levels of mode 1 are stored as open, so that level 18 can be started.
    auto h = menu_test::boot_home(
        [](qv::Prefs& p) {
            quorvik::mark_lessons_done(p);
            std::vector<bool> open(18, true);
            PrefsCodec::StoreBoolArray(p, "isLevelUnock1", open);
        },
        last_level_of_mode1());
    auto& games = qv::games_service(h->world());
    const std::string row19 = "CgkIexampleAC00019";
    // Searches everything reported since the start, so it answers whether row 19 has been reported
    // at any time so far, not just in the last pass.
    const auto reported19 = [&] {
        for (const auto& r : games.reported_progress())
            if (r.achievement_id == row19) return true;
        return false;
    };
    // Loading home at the start may already have reported something. This rules row 19 out, so
    // that finding it later can only be due to the completed level.
    ASSERT_FALSE(reported19());

    ASSERT_TRUE(h->game().start_level(1, 18));
    h->run_seconds(3.0);
    ASSERT_EQ(h->world().scenes().current(), "mode1");
    GamePlayScript::islevelCompleted = true;  // the thief at the exit with the key
    const std::string home_btn = "UI Root/Panel_levelComplete/btns/home_btn";
    // Waits until the button can really be pressed: visible, with its collider enabled and without
    // the loading screen in front. A tap sent earlier would miss it. The limit ends the wait if
    // that never happens.
    ASSERT_TRUE(h->run_until(
        [&] {
            // Looked up again at each try and tested for null, since the panel's button may not be
            // there yet.
            auto* box = h->component<qv::BoxCollider>(home_btn);
            // The interstitial's loading screen comes first and goes by itself.
            return showing(*h, home_btn) && box && box->enabled() &&
                   !showing(*h, "AdPrompts/InterLoadingPrompt");
        },
        1800));
    // The completion has stored the unlock by now, so the missing report below is not due to the
    // mode still being closed.
    ASSERT_TRUE(PrefsCodec::LoadBoolArray(h->prefs(), "isLevelUnock2").at(0)) << "mode 2 is open";
    // A few spare frames, so that a report made at the completion would have arrived before its
    // absence is checked.
    h->step(5);
    EXPECT_FALSE(reported19()) << "nothing is reported at the completion";
    EXPECT_FALSE(games.unlocked(row19));

    tap(*h, home_btn);
    // The scene's name alone is not enough; its UI root must exist as well before the pass and its
    // results can be looked at.
    ASSERT_TRUE(
        h->run_until([&] { return h->world().scenes().current() == "home" && h->find("UI Root"); }, 120));
    // The report and its answer do not come in the same frame, and the unlocked state and pop-up
    // position below need the answer.
    h->step(2);
    EXPECT_TRUE(reported19());
    EXPECT_TRUE(games.unlocked(row19));
    EXPECT_EQ(games.popup_position(), qv::PopupPosition::Top);
    // Polled because the pop-up need not show this name, or be visible, as soon as the unlock is
    // known.
    EXPECT_TRUE(h->run_until(
        [&] {
            auto* name = h->component<qv::Label>("GamesServiceOverlay/popup/name");
            return name && name->text == "Upstairs" && showing(*h, "GamesServiceOverlay/popup");
        },
        600))
        << "its unlock pop-up";
}

}  // namespace
