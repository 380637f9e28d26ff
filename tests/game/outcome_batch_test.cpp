// A completion stores its progress in two moments, each whole: the unlock with the stars, the coins
// with the best score. A save that refuses one key of a moment keeps none of that moment.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/script_runner.h"
#include "level/attempt_record.h"
#include "platform/save_fixture.h"
#include "state/lessons.h"
#include "state/prefs_codec.h"
#include "support/harness.h"

namespace {

using quorvik::test::Harness;

struct Refusal {
    const char* key;           // the one key the save refuses to change
    bool unlock_and_stars_kept;  // the first moment of the completion
    bool coins_and_best_kept;    // the end of the count-up
    friend void PrintTo(const Refusal& r, std::ostream* os) { *os << "refusing " << r.key; }
};

class CompletionMoments : public testing::TestWithParam<Refusal> {};

TEST_P(CompletionMoments, AreKeptWholeOrNotAtAll) {
    const Refusal& r = GetParam();
    save_test::TempDir dir;
    const auto file = dir.path() / "prefs.sqlite3";
    std::ifstream in(std::string(QV_ROUTE_DIR) + "/mode1_lvl1.txt");
    std::stringstream route;
    route << in.rdbuf();

    Harness::Options options;
    options.prefs = qv::Prefs::open(file);
    quorvik::mark_lessons_done(*options.prefs);
    qv::Script script;
    std::string error;
    ASSERT_TRUE(qv::parse_script(route.str(), script, error)) << error;
    options.script = std::move(script);
    Harness h(std::move(options));
    ASSERT_TRUE(h.game().start_level(1, 1));  // stores the defaults the refusal below leaves alone
    save_test::RawDb raw(file);
    raw.exec(std::string("CREATE TRIGGER refuse BEFORE UPDATE ON prefs WHEN new.key = '") + r.key +
             "' BEGIN SELECT RAISE(ABORT, 'refused for the test'); END;");

    ASSERT_TRUE(h.run_until([&] { return h.game().script()->ended(); }, 60 * 40));
    ASSERT_EQ(last_attempt.outcome, AttemptRecord::Outcome::Completed);
    ASSERT_EQ(last_attempt.score, 220);

    const auto unlocks = PrefsCodec::LoadBoolArray(h.prefs(), "isLevelUnock1");
    const auto stars = PrefsCodec::LoadIntArray(h.prefs(), "NoOfStars_1");
    ASSERT_EQ(unlocks.size(), 18u);
    ASSERT_EQ(stars.size(), 18u);
    EXPECT_EQ(unlocks[1], r.unlock_and_stars_kept) << "level 2";
    EXPECT_EQ(stars[0], r.unlock_and_stars_kept ? 3 : 0);
    EXPECT_EQ(h.prefs().get_int("Total_cash"), r.coins_and_best_kept ? 1220 : 1000);
    EXPECT_EQ(h.prefs().get_int("ShowHighestScore"), r.coins_and_best_kept ? 220 : 0);

    // The disk holds what the game reads.
    h.prefs().set_int("unrelated", 1);  // the cache and the file agree on every other key too
    auto reread = qv::Prefs::open(file);
    EXPECT_EQ(PrefsCodec::LoadBoolArray(*reread, "isLevelUnock1"), unlocks);
    EXPECT_EQ(PrefsCodec::LoadIntArray(*reread, "NoOfStars_1"), stars);
    EXPECT_EQ(reread->get_int("Total_cash"), h.prefs().get_int("Total_cash"));
    EXPECT_EQ(reread->get_int("ShowHighestScore"), h.prefs().get_int("ShowHighestScore"));
}

INSTANTIATE_TEST_SUITE_P(Save, CompletionMoments,
                         testing::Values(Refusal{"NoOfStars_1", false, true}, Refusal{"isLevelUnock1", false, true},
                                         Refusal{"ShowHighestScore", true, false}, Refusal{"Total_cash", true, false},
                                         Refusal{"nothing", true, true}),
                         [](const auto& info) { return std::string("Refusing_") + info.param.key; });

}  // namespace
