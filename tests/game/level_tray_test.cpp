// The power-up tray in an ordinary shipped level: opened from the "more" button, a power bought in
// the store is spent from it and runs.
#include <gtest/gtest.h>

#include "platform/render/renderers.h"
#include "state/game_play_script.h"
#include "state/lessons.h"
#include "state/prefs_codec.h"
#include "support/harness.h"

namespace {

using quorvik::test::Harness;

TEST(Tray, APowerIsSpentFromTheTrayInAnOrdinaryLevel) {
    Harness h;
    quorvik::mark_lessons_done(h.prefs());
    h.prefs().set_int("invisiblePowerValue", 1);
    ASSERT_TRUE(h.game().start_level(1, 1));
    h.run_seconds(3);
    ASSERT_FALSE(GamePlayScript::levelCompleted_stop_movement);

    EXPECT_FALSE(h.find("powers")) << "closed until asked for";
    EXPECT_FALSE(h.click("powers/InvisiblePowerButton"));
    ASSERT_TRUE(h.click("more_btn"));
    ASSERT_TRUE(h.click("powers/InvisiblePowerButton"));
    EXPECT_EQ(h.prefs().get_int("invisiblePowerValue"), 0);
    EXPECT_EQ(h.prefs().get_int("invisible_power_count"), 1);
    EXPECT_TRUE(h.component<GamePlayScript>("UI Root")->isInvisiblePowerValueStart);
    EXPECT_TRUE(h.find("InvisiblePower_bar"));

    // The thief blinks while invisible.
    auto* look = h.world().find_with_tag("Player")->get_component<qv::SpriteRenderer>();
    bool blinked = false;
    for (int frame = 0; frame < 30; ++frame) {
        h.step();
        blinked = blinked || !look->enabled();
    }
    EXPECT_TRUE(blinked);
    EXPECT_TRUE(h.find("powers/InvisiblePowerButton/disable")) << "none left to spend";
}

}  // namespace
