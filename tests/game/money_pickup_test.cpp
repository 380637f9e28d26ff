// Money bundles: the value in the name, the pick-up, the counting label and the coin icon.
#include <gtest/gtest.h>

#include "game/hud_scene.h"
#include "hazards/money_found.h"
#include "platform/core/log.h"
#include "state/prefs_codec.h"
#include "state/sound_clips.h"

namespace {

using hud_test::HudScene;
using hud_test::Thief;

// The value is whatever stands between the first underscore and the next one or the end, and all
// of it must be a number. So "bundle_7_8" gives 7, while "money__50" has nothing between its
// underscores and fails.
TEST(MoneyValue, ReadsTheNumberAfterTheFirstUnderscore) {
    struct Case {
        const char* name;
        bool ok;
        int32_t value;
    };
    const Case cases[] = {
        {"money_50", true, 50},          {"money_100", true, 100}, {"money_25_left", true, 25},
        {"bundle_7_8", true, 7},         {"money", false, 0},      {"money_", false, 0},
        {"money__50", false, 0},         {"money_5x", false, 0},   {"money_ten", false, 0},
        {"money_99999999999", false, 0},
    };
    for (const Case& c : cases) {
        // Starting from -1 shows that a refused name leaves the caller's variable untouched.
        int32_t v = -1;
        EXPECT_EQ(money_value(c.name, v), c.ok) << c.name;
        EXPECT_EQ(v, c.ok ? c.value : -1) << c.name;
    }
}

// A bundle from its template at (0, 0.3, 2), straight ahead of the thief.
class MoneyPickup : public ::testing::Test {
  protected:
    explicit MoneyPickup(const char* bundle = "money_100")
        : s(
              [bundle](qv::World& w) {
                  // The template is renamed while the scene is being built, so the bundle already
                  // carries its value when the level loads.
                  qv::GameObject* m = w.instantiate("money", qv::Vec3(0, 0.3f, 2), qv::Quat(1, 0, 0, 0));
                  m->set_name(bundle);
              },
              Thief::Real) {}
    // The scene must be open before its labels can be set. The label starts at 40 while the real
    // total is 0, so a test can tell counting on from the label apart from showing the total.
    void SetUp() override {
        ASSERT_TRUE(s.open());
        s.start_hud("120");
        s.set_text("UI Root/currentMoney", "40");
    }
    // Looked up on each call, so it turns null once the bundle has been removed.
    qv::GameObject* bundle() { return s.h.find("money_100"); }
    std::string money() { return s.text("UI Root/currentMoney"); }
    bool coin_spins() { return s.at("UI Root/coin_icon").get_component<qv::Animator>()->enabled(); }
    // Walks the thief forward until it takes the bundle; false if it never does.
    bool take() {
        // The target lies beyond the bundle at z 2, so the thief walks through it and does not
        // stop short. The wait ends on the first money gained, which requires the total to be 0
        // beforehand.
        s.h.press_floor(0, 4);
        const bool took = s.h.run_until([] { return GamePlayScript::currentGamePlayMoney > 0; }, 120);
        s.h.release();
        return took;
    }
    HudScene s;
};

TEST_F(MoneyPickup, AddsItsValueAndCountsTheLabelUp) {
    ASSERT_TRUE(take());
    EXPECT_EQ(GamePlayScript::currentGamePlayMoney, 100);
    EXPECT_TRUE(money_found::isMoneyTook);
    EXPECT_EQ(s.heard(quorvik::clips::kCoinCollect), 1);
    ASSERT_NE(bundle(), nullptr);
    // The collider goes off at once so that the bundle cannot be taken twice, and the sprite is
    // hidden, but the object lives on until its count is finished.
    EXPECT_FALSE(bundle()->get_component<qv::BoxCollider>()->enabled());
    EXPECT_FALSE(bundle()->get_component<qv::SpriteRenderer>()->enabled());
    EXPECT_TRUE(bundle()->find_child("coin_particle")->active_self());
    EXPECT_TRUE(coin_spins());

    // Half a second on, the label steps by 5 on ten frames, then shows the true total.
    s.h.step(29);
    EXPECT_EQ(money(), "40");
    s.h.step();  // the count reads the label here and waits a frame
    EXPECT_EQ(money(), "40");
    // Ten steps of 5 bring the label from 40 to 90. The frame after them writes the real total of
    // 100, not 40 plus 100.
    for (int k = 1; k <= 10; ++k) {
        s.h.step();
        EXPECT_EQ(money(), std::to_string(40 + 5 * k)) << "frame " << k;
    }
    EXPECT_NE(bundle(), nullptr);
    s.h.step();
    EXPECT_EQ(money(), "100");
    EXPECT_FALSE(coin_spins());
    EXPECT_EQ(s.at("UI Root/coin_icon").transform().local_scale(), qv::Vec3(-1.25f, 1.25f, 1));
    EXPECT_EQ(bundle(), nullptr) << "gone at the end of its count";
    EXPECT_EQ(GamePlayScript::currentGamePlayMoney, 100);
}

// The thirty steps walked here fall inside the 41 that a count takes, so the bundle still exists
// and only its disabled collider keeps it from paying again.
TEST_F(MoneyPickup, ASecondTouchAddsNothing) {
    ASSERT_TRUE(take());
    // Walk on through where the bundle lies, back and forth, while it still counts.
    s.h.press_floor(0, -2);
    s.h.step(10);
    s.h.press_floor(0, 4);
    s.h.step(20);
    s.h.release();
    EXPECT_EQ(GamePlayScript::currentGamePlayMoney, 100);
    EXPECT_EQ(s.heard(quorvik::clips::kCoinCollect), 1);
}

TEST_F(MoneyPickup, MutedCountsTheSame) {
    PrefsCodec::StoreBool(s.prefs(), "isMute", true);
    ASSERT_TRUE(take());
    // The whole count: 29 steps of waiting, one to read the label, ten to raise it and one to show
    // the total.
    s.h.step(41);
    EXPECT_EQ(money(), "100");
    EXPECT_EQ(s.heard(quorvik::clips::kCoinCollect), 0);
}

// The crate has a body and a collider and sits exactly on the bundle, so they do touch; the
// collider still being enabled shows that the touch was ignored.
TEST_F(MoneyPickup, OnlyTheThiefTakesIt) {
    qv::GameObject& crate = s.world().create("crate");
    crate.set_tag("Untagged");
    crate.transform().set_position(qv::Vec3(0, 0.3f, 2));
    crate.add_component<qv::Rigidbody>();
    crate.add_component<qv::BoxCollider>().size = qv::Vec3(0.5f, 0.5f, 0.5f);
    s.h.step(5);
    EXPECT_EQ(GamePlayScript::currentGamePlayMoney, 0);
    EXPECT_TRUE(bundle()->get_component<qv::BoxCollider>()->enabled());
}

// Each count raises the label from what it read there, so two in a row could leave it wrong. The
// closing write of the real total, 50 + 30, settles it.
TEST(MoneyBundles, TwoCountsLeaveTheTrueTotal) {
    HudScene s(
        [](qv::World& w) {
            w.instantiate("money", qv::Vec3(0, 0.3f, 1.5f), qv::Quat(1, 0, 0, 0))->set_name("money_50");
            w.instantiate("money", qv::Vec3(0, 0.3f, 2.4f), qv::Quat(1, 0, 0, 0))->set_name("money_30");
        },
        Thief::Real);
    ASSERT_TRUE(s.open());
    s.start_hud("120");
    s.h.press_floor(0, 5);
    ASSERT_TRUE(s.h.run_until([] { return GamePlayScript::currentGamePlayMoney == 80; }, 180));
    s.h.release();
    // Longer than the 41 steps of one count, so the later bundle has finished too.
    s.h.step(60);
    EXPECT_EQ(s.text("UI Root/currentMoney"), "80");
    EXPECT_EQ(s.h.find("money_50"), nullptr);
    EXPECT_EQ(s.h.find("money_30"), nullptr);
}

// The bundle keeps the template's name, which has no underscore. Nobody walks to it: the complaint
// must come from loading alone, before any touch.
TEST(MoneyBundles, ANameWithoutValueIsRefusedWhenTheLevelLoads) {
    HudScene s([](qv::World& w) { w.instantiate("money", qv::Vec3(3, 0.3f, 0), qv::Quat(1, 0, 0, 0)); });
    ASSERT_TRUE(s.open());
    EXPECT_TRUE(s.h.log().contains("bundle \"money\" carries no value"));
}

}  // namespace
