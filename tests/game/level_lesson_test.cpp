// The lessons' edges, on the shipped levels and on test levels of our own: triggers walked into
// through real physics, powers pressed in the tray, cards answered by their buttons. The whole
// chains of levels 1-1 to 1-3 are played by tests/levels/lesson_routes_test.cpp.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "hazards/money_found.h"
#include "platform/physics/colliders.h"
#include "platform/ui/label.h"
#include "powerups/hud_script.h"
#include "state/game_play_script.h"
#include "state/lessons.h"
#include "state/prefs_codec.h"
#include "support/harness.h"

namespace {

using quorvik::test::Harness;

// Plays levels with chosen lessons left pending and checks when the tutorial cards open, hold the
// thief or freeze time. A test calls open() first, because that creates the harness the other
// helpers work through, then starts a level and runs frames until its cards are due. Results are
// read from the card objects, from prefs, and from static flags such as the one returned here.
// Those flags belong to the process and not to a harness, so two tests raise them by hand to see
// whether a signal reaches a level it does not belong to.
bool hold() { return GamePlayScript::levelCompleted_stop_movement; }

class Lesson : public ::testing::Test {
  protected:
    /// The shipped levels; the lessons still pending are the ones named.
    void open(std::initializer_list<const char*> pending, Harness::Options options = {}) {
        // Options are moved into the harness, so an asset root has to be set before open() is
        // called.
        h_ = std::make_unique<Harness>(std::move(options));
        quorvik::mark_lessons_done(h_->prefs());
        // The order matters: marking the lessons done first clears the slate, then the named ones
        // are set pending again. The other way round would leave nothing pending.
        for (const char* key : pending) PrefsCodec::StoreBool(h_->prefs(), key, true);
    }
    Harness& h() { return *h_; }
    // False both for a card that is hidden, itself or through a parent, and for one that does not
    // exist, so a misspelt name passes an EXPECT_FALSE.
    bool card(const std::string& name) {
        qv::GameObject* go = h_->find_any("UI Root/Panel_tutorial/" + name);
        return go && go->active_in_hierarchy();
    }
    void ok(const std::string& name) {
        // A failed ASSERT returns from this helper alone; the calling test records the failure and
        // carries on.
        ASSERT_TRUE(h_->click("Panel_tutorial/" + name + "/ok_btn")) << name;
        // One frame lets the game act on the click before the caller looks at cards or flags.
        h_->step();
    }
    void use(const char* power) {
        ASSERT_TRUE(h_->click(std::string("powers/") + power)) << power;
        h_->step();
    }
    /// Holds the pointer on the floor point for `seconds`.
    void walk(float x, float z, double seconds) {
        // The pointer stays down for the whole run, then one more frame passes after the release
        // so that the game sees it lifted.
        ASSERT_TRUE(h_->press_floor(x, z));
        h_->run_seconds(seconds);
        h_->release();
        h_->step();
    }
    float time_scale() { return h_->world().time().time_scale(); }

    // Null until open() runs, and the helpers dereference it without a check.
    std::unique_ptr<Harness> h_;
};

// ---------------------------------------------------------------- level 1

TEST_F(Lesson, TheCameraTriggerIsWalkedIntoAndTheMoneyCardFollowsAtItsOwn) {
    open({"isTutorial"});
    ASSERT_TRUE(h().game().start_level(1, 1));
    // Two frames: one places the level, the next loads the game state.
    h().step(2);
    for (const char* c : {"tut_welcome", "tut_description", "tut_touch"}) ok(c);
    ASSERT_FALSE(hold());

    // The pointer is not released again in this test. The thief therefore stops at the card
    // because of the hold, and goes on to the money trigger after the button without a second
    // press.
    ASSERT_TRUE(h().press_floor(-8, 1));
    ASSERT_TRUE(h().run_until([&] { return card("tut_vision"); }, 120)) << "the thief crossed the trigger";
    EXPECT_TRUE(hold());
    EXPECT_FALSE(h().find("collider_tut")) << "a trigger tells once";
    // Taken once the card is up and compared 30 frames later, with the pointer still down; any
    // drift means the hold leaks movement.
    const float stopped = h().world().find_with_tag("Player")->transform().position().z;
    h().step(30);
    EXPECT_EQ(h().world().find_with_tag("Player")->transform().position().z, stopped) << "held on the card";
    ok("tut_vision");
    EXPECT_FALSE(hold());
    ASSERT_TRUE(h().run_until([&] { return card("tut_collectMoney"); }, 120));
    EXPECT_TRUE(hold());
    EXPECT_FALSE(h().find("collider_tut_money"));
    EXPECT_EQ(GamePlayScript::currentGamePlayMoney, 0) << "before the first bundle";
}

TEST_F(Lesson, TheMovementCardSpeaksOfTheJoystickUnderTheJoystickScheme) {
    open({"isTutorial"});
    // Set after open(), which creates the prefs, and before the level starts, so the scheme is in
    // place when the card text is chosen.
    PrefsCodec::StoreBool(h().prefs(), "isJoystick", true);
    ASSERT_TRUE(h().game().start_level(1, 1));
    h().step(2);
    ok("tut_welcome");
    ok("tut_description");
    auto* label = h().component<qv::Label>("UI Root/Panel_tutorial/tut_touch/lbl");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Touch on Joystick to move in any direction.");
}

TEST_F(Lesson, AfterItsLessonLevel1sTriggersAreWalkedThroughWithNoCard) {
    open({});
    ASSERT_TRUE(h().game().start_level(1, 1));
    h().run_seconds(3);
    // The same floor point as in the lesson's own run, so the route leads through the same
    // triggers.
    walk(-8, 1, 2.5);
    // The missing trigger proves the thief got there; without this check the absent cards below
    // could just mean that he fell short.
    EXPECT_FALSE(h().find("collider_tut_money")) << "crossed";
    for (const char* c : {"tut_vision", "tut_collectMoney", "tut_collectKey"}) EXPECT_FALSE(card(c)) << c;
    EXPECT_FALSE(hold());
}

// ---------------------------------------------------------------- level 2

TEST_F(Lesson, Level2FreezesTheGameOnTheInvisibilityCardUntilItsButton) {
    open({"isTutorial_level2"});
    ASSERT_TRUE(h().game().start_level(1, 2));
    // The card opens after a delay, so the run goes a little past it. The restart test below finds
    // it still absent 0.5 seconds in.
    h().run_seconds(2.1);
    ASSERT_TRUE(card("tut_level2_vision"));
    // The lesson hands out one use of the power it is about to ask for.
    EXPECT_EQ(h().prefs().get_int("invisiblePowerValue"), 1);
    // Passes when the button cannot be found as well as when its collider is off; either way it
    // takes no click.
    EXPECT_FALSE(h().find("more_btn") && h().find("more_btn")->get_component<qv::BoxCollider>()->enabled());
    use("InvisiblePowerButton");
    EXPECT_FALSE(card("tut_level2_vision"));
    EXPECT_TRUE(card("tut_level2_vision_time"));
    EXPECT_EQ(time_scale(), 0.0f);
    // Longer than the 3 seconds that bring the laser card once time runs again, so a lesson that
    // ignored the freeze would show it here.
    h().run_seconds(5);
    EXPECT_EQ(time_scale(), 0.0f);
    EXPECT_FALSE(card("tut_level2_laser")) << "nothing moves on while frozen";
    ok("tut_level2_vision_time");
    EXPECT_EQ(time_scale(), 1.0f);
    EXPECT_FALSE(hold());
    h().run_seconds(3);
    EXPECT_TRUE(card("tut_level2_laser"));
    EXPECT_EQ(h().prefs().get_int("shieldPowerValue"), 1);
}

TEST_F(Lesson, FailingLevel2DuringItsLessonStartsItAgainWithAnotherGift) {
    open({"isTutorial_level2"});
    ASSERT_TRUE(h().game().start_level(1, 2));
    h().run_seconds(2.1);
    ASSERT_TRUE(card("tut_level2_vision"));
    // Raises the flag directly instead of steering the thief into a guard; the reload button needs
    // the next 1.5 seconds to appear.
    GamePlayScript::isLevelOver = true;  // caught
    h().run_seconds(1.5);
    ASSERT_TRUE(h().click("Panel_failPrompt/reload_btn"));
    h().run_seconds(0.5);
    ASSERT_TRUE(h().world().find_with_tag("Player")) << "placed again";
    EXPECT_FALSE(card("tut_level2_vision"));
    h().run_seconds(2);
    EXPECT_TRUE(card("tut_level2_vision"));
    // The first gift was not used, so the restart's gift adds to it: 1 + 1 = 2.
    EXPECT_EQ(h().prefs().get_int("invisiblePowerValue"), 2);
    // Failing does not finish the lesson, which is why the card came back.
    EXPECT_EQ(h().prefs().get_int("isTutorial_level2"), 1);
}

// ---------------------------------------------------------------- lessons stay in their levels

TEST_F(Lesson, APendingLessonOpensNoCardInAnotherLevel) {
    // Lessons left unfinished (a player who never pressed the power) while playing level 1-1.
    const struct {
        const char* pending;
        // Points at the static flag itself, so the loop can raise a different signal for each row.
        bool* signal;
        const char* card;
    } cases[] = {
        {"isTutorial_level2", &HUDScript::isVisionTimePrompt, "tut_level2_vision_time"},
        {"isTutorial_level2", &HUDScript::isLaserPrompt, "tut_level2_laser_time"},
        {"isTutorial_level3", &HUDScript::isNoisePower, "tut_level3_noise_time"},
        {"isTutorial_level3", &HUDScript::isBothPower, "tut_level3_both_time"},
        {"isTutorial_level3", &HUDScript::isFreezePower, "tut_level3_freeze_time"},
    };
    // Both lessons are pending together, so one run of level 1-1 serves the five rows. Level 1's
    // own lesson is done and opens no cards of its own.
    open({"isTutorial_level2", "isTutorial_level3"});
    ASSERT_TRUE(h().game().start_level(1, 1));
    h().run_seconds(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        *c.signal = true;  // what the display raises when the power is used
        h().step();
        EXPECT_FALSE(card(c.card));
        EXPECT_FALSE(hold());
        EXPECT_EQ(time_scale(), 1.0f);
    }
}

TEST_F(Lesson, ASignalLeftFromAnotherLevelDoesNotSkipAhead) {
    open({"isTutorial_level3"});
    // Raised before the level starts, so the lesson has to begin at its first card with both flags
    // already set.
    HUDScript::isBothPower = true;  // glue used in some earlier level while this lesson was pending
    HUDScript::isFreezePower = true;
    ASSERT_TRUE(h().game().start_level(1, 3));
    h().run_seconds(3.1);
    EXPECT_TRUE(card("tut_level3_noiseDect"));
    EXPECT_FALSE(card("tut_level3_both_time"));
    EXPECT_FALSE(card("tut_level3_freeze_time"));
}

// ---------------------------------------------------------------- mode 3's terminal

TEST_F(Lesson, TheTerminalCardComesOnceInTheGamesLifetime) {
    // A mode-3 test level: a corridor with the lesson's trigger across it.
    const auto root = Harness::level_asset_root("lesson_computer", "{}");
    // An ofstream does not create missing directories, so the folder must exist before the file is
    // written.
    std::filesystem::create_directories(root / "levels" / "Mode3");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // harness reads it. The trigger is centred on x = -4 and is 12 deep, reaching from z = -6 to
    // 6, so a walk from x = -8 to (0, 0) has to cross it.
    std::ofstream(root / "levels" / "Mode3" / "mode3_lvl1.json") << Harness::room_level(R"(
      {"template": "_Player", "position": [-8, 0.5, 0]},
      {"template": "joystick"},
      {"name": "collider_tut_computer", "layer": "Ignore Raycast", "position": [-4, 0.5, 0],
       "components": [{"type": "BoxCollider", "isTrigger": true, "size": [0.5, 1, 12]}]})");
    Harness::Options options;
    options.asset_root = root;
    open({"isTutorial_mode3"}, std::move(options));
    ASSERT_TRUE(h().game().start_level(3, 1));
    h().run_seconds(3);
    // Starting the level does not use up the lesson.
    ASSERT_EQ(h().prefs().get_int("isTutorial_mode3"), 1);

    ASSERT_TRUE(h().press_floor(0, 0));
    ASSERT_TRUE(h().run_until([&] { return card("tut_mode3_computer_tut"); }, 120));
    h().release();
    EXPECT_TRUE(hold());
    // Cleared as soon as the card opens, before its button is pressed.
    EXPECT_EQ(h().prefs().get_int("isTutorial_mode3"), 0);
    ok("tut_mode3_computer_tut");
    EXPECT_FALSE(hold());
    EXPECT_FALSE(card("tut_mode3_computer_tut"));

    // The level again, through the pause panel's retry: the trigger is there, the card is not.
    ASSERT_TRUE(h().click("pause_btn"));
    ASSERT_TRUE(h().click("Panel_pausePrompt/reload_btn"));
    h().run_seconds(3);
    // Checked before the walk, so that its absence afterwards means it was crossed and not that
    // the retry left it out.
    ASSERT_TRUE(h().find("collider_tut_computer"));
    walk(0, 0, 2.5);
    EXPECT_FALSE(h().find("collider_tut_computer")) << "crossed";
    EXPECT_FALSE(card("tut_mode3_computer_tut"));
    EXPECT_FALSE(hold());
}

}  // namespace
