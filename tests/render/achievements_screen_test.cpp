// The loop a player closes: coins buy freeze in the store, two attempts of a level each use one,
// and the next visit to the menus unlocks "Cold feet" with its pop-up; the achievements screen then
// shows it unlocked. The last frame is kept as a picture for a look.
#include <filesystem>

#include "offscreen.h"
#include "platform/render/gl/png_writer.h"
#include "platform/services/games_overlay.h"
#include "platform/services/games_service.h"
#include "platform/ui/label.h"
#include "state/prefs_codec.h"
#include "support/harness.h"

namespace {

using quorvik::test::Harness;

class AchievementsScreen : public render_test::Offscreen {};

TEST_F(AchievementsScreen, TwoFreezesBoughtAndUsedUnlockColdFeet) {
    const auto dir = Harness::temp_dir("achievements-screen");
    Harness::Options options;
    options.save = dir / "prefs.sqlite3";
    Harness h(std::move(options));
    for (const char* key : {"isTutorial", "isTutorial_level2", "isTutorial_level3"})
        PrefsCodec::StoreBool(h.prefs(), key, false);

    ASSERT_TRUE(h.open("meta_demo"));
    h.step();
    ASSERT_TRUE(h.click("store_panel/double_powerUp/next_btn"));
    ASSERT_TRUE(h.click("store_panel/freeze_powerUP/buy_btn"));
    ASSERT_TRUE(h.click("store_panel/freeze_powerUP/buy_btn"));
    ASSERT_EQ(h.prefs().get_int("allFreezePowerValue"), 2);

    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_TRUE(h.game().start_level(1, 4));
        h.run_seconds(3.0);                              // past the intro
        h.find_any("UI Root/powers")->set_active(true);  // the tray open, as its "+" button leaves it
        ASSERT_TRUE(h.click("UI Root/powers/FreezePowerButton"));
        h.step();
        EXPECT_EQ(h.prefs().get_int("freeze_power_count"), attempt);
    }
    EXPECT_EQ(h.prefs().get_int("allFreezePowerValue"), 0);

    ASSERT_TRUE(h.open("meta_demo"));  // the menus' start runs the achievement pass
    h.step(2);
    auto& games = qv::games_service(h.world());
    EXPECT_TRUE(games.unlocked("CgkIexampleAC00007"));
    // The lessons were marked done, which earns "Quick learner" (row 5) too: its pop-up comes first.
    EXPECT_EQ(h.component<qv::Label>("GamesServiceOverlay/popup/name")->text, "Quick learner");
    h.run_seconds(qv::GamesOverlay::kPopupSeconds);
    EXPECT_EQ(h.component<qv::Label>("GamesServiceOverlay/popup/name")->text, "Cold feet");
    ASSERT_TRUE(h.click("store_panel/back_btn"));
    ASSERT_TRUE(h.click("achivementBtn"));
    h.step();
    ASSERT_NE(h.find("GamesServiceOverlay/achievements_screen"), nullptr);
    EXPECT_EQ(h.component<qv::Label>("GamesServiceOverlay/achievements_screen/list/row7/state")->text,
              "Unlocked");
    EXPECT_EQ(h.component<qv::Label>("GamesServiceOverlay/achievements_screen/summary")->text,
              "2 of 21 unlocked");

    const render_test::Picture picture = draw(h.world());
    std::string error;
    EXPECT_TRUE(qv::write_png(dir / "achievements.png", picture.width, picture.height, picture.rgba, error))
        << error;
    // The pop-up's card lies along the top edge, over the screen's dark cover.
    const unsigned char* card = picture.at(picture.width / 2, picture.height - 40);
    const unsigned char* cover = picture.at(picture.width / 2, picture.height - 160);
    EXPECT_GT(card[0] + card[1] + card[2], cover[0] + cover[1] + cover[2] + 60);
}

}  // namespace
