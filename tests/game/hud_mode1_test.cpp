// The head-up display inside the real gameplay scene: it waits, switched off, until a level is
// placed, then counts down from the seconds the level controller wrote.
#include <gtest/gtest.h>

#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_types.h"
#include "powerups/hud_script.h"
#include "state/lessons.h"
#include "state/prefs_codec.h"
#include "support/harness.h"

namespace {

TEST(HudInTheGameplayScene, StartsWithThePlacedLevelAndCountsItsSeconds) {
    quorvik::test::Harness h;
    qv::register_physics_types();
    qv::register_ui_types();
    if (!h.world().find_service<qv::PhysicsWorld>()) h.world().install(std::make_shared<qv::PhysicsWorld>());
    quorvik::mark_lessons_done(h.prefs());
    h.prefs().set_int("shieldPowerValue", 3);

    ASSERT_TRUE(h.game().start_level(1, 3));
    auto* hud = h.component<HUDScript>("UI Root");
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->enabled()) << "nothing to count before a level is placed";
    h.step();
    ASSERT_TRUE(hud->enabled());
    auto timer = [&] { return h.component<qv::Label>("UI Root/TimerLabel")->text; };

    // The intro holds the countdown for its 2.5 seconds.
    h.step(149);
    EXPECT_EQ(timer(), "40");
    EXPECT_EQ(h.component<qv::Label>("UI Root/powers/ShieldPowerButton/value")->text, "3");
    h.step(60);
    EXPECT_EQ(timer(), "39");
    h.step(60);
    EXPECT_EQ(timer(), "38");
    EXPECT_FALSE(h.log().contains("HUDScript:"))
        << "the scene and the level give the display all it looks for";
    EXPECT_FALSE(h.log().contains("money_found:"));
    EXPECT_FALSE(h.log().contains("dollarAnimation:"));
}

}  // namespace
