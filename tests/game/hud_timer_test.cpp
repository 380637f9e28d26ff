// The level countdown in "TimerLabel" and the extra-time power.
#include <gtest/gtest.h>

#include "game/hud_scene.h"
#include "hazards/score_effect.h"
#include "state/sound_clips.h"

namespace {

using hud_test::HudScene;

// Steps the display frame by frame, sixty to the second, and compares the label with the seconds
// that should be left. Each test starts the display itself, after storing any extra-time units,
// because start_hud also writes the starting seconds and steps the frame in which the countdown
// begins. The extra-time tests then click the button and follow one press through the label, the
// stock, the use counters, the sound and the announcement object.
constexpr int kSecond = 60;

class HudCountdown : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(s.open()); }
    std::string timer() { return s.text("UI Root/TimerLabel"); }
    // Objects already marked for destruction are skipped, so an announcement stops counting as
    // soon as its removal begins.
    int score_effects() {
        int n = 0;
        for (auto& o : s.world().objects())
            if (o->name() == "ScoreEffect" && !o->is_destroying()) ++n;
        return n;
    }
    HudScene s;
};

TEST_F(HudCountdown, CountsDownOnceASecondAndStopsAtZero) {
    s.start_hud("3");
    EXPECT_EQ(s.hud().TimerCounter, 3);
    // The frame stepped by start_hud is not part of the first second: 59 more leave "3", and the
    // 60th brings "2".
    s.h.step(kSecond - 1);
    EXPECT_EQ(timer(), "3");
    s.h.step();
    EXPECT_EQ(timer(), "2");
    s.h.step(2 * kSecond);
    EXPECT_EQ(timer(), "0");
    // The label stays at "0" for the level controller, which rewrites it at the failure.
    s.set_text("UI Root/TimerLabel", "00");
    // A tick still running would overwrite the "00" within these three seconds.
    s.h.step(3 * kSecond);
    EXPECT_EQ(timer(), "00");
    EXPECT_EQ(s.hud().running_routines("Wait_Timer_Start"), 0);
}

TEST_F(HudCountdown, HoldsUnderTheMovementHoldAndThePause) {
    s.start_hud("45");
    s.h.step(2 * kSecond);
    ASSERT_EQ(timer(), "43");
    GamePlayScript::levelCompleted_stop_movement = true;
    s.h.step(5 * kSecond);
    EXPECT_EQ(timer(), "43");
    GamePlayScript::levelCompleted_stop_movement = false;
    // The hold flag stops the count while time runs on; a time scale of zero stops game time
    // itself. Both begin on a whole second, so one full second afterwards gives 42.
    s.world().time().set_time_scale(0);
    s.h.step(5 * kSecond);
    EXPECT_EQ(timer(), "43");
    s.world().time().set_time_scale(1);
    s.h.step(kSecond);
    EXPECT_EQ(timer(), "42");
}

TEST_F(HudCountdown, TwoExtraTimePressesAddTwentySeconds) {
    s.prefs().set_int("extraLifeValue", 2);
    s.prefs().set_int("extra_time_count", 7);
    s.start_hud("45");
    s.h.step(kSecond);
    ASSERT_TRUE(s.h.click("UI Root/powers/timePowerButton"));
    ASSERT_TRUE(s.h.click("UI Root/powers/timePowerButton"));
    // One second leaves 44, and each press adds ten. Both fall in the same frame, so the second
    // has to build on the first one's total.
    EXPECT_EQ(timer(), "64");
    EXPECT_EQ(GamePlayScript::noOfTimePowerCollected, 2);
    EXPECT_EQ(s.prefs().get_int("extraLifeValue"), 0);
    EXPECT_EQ(s.prefs().get_int("extra_time_count"), 9);
    EXPECT_EQ(GamePlayScript::extra_time_count, 9);
    EXPECT_EQ(GamePlayScript::allPowerInOnceCount, 2);
    EXPECT_EQ(s.heard(quorvik::clips::kPowerUpCollect), 2);
    EXPECT_EQ(score_effects(), 2);
    // The countdown goes on from the new total.
    s.h.step(kSecond);
    EXPECT_EQ(timer(), "63");

    // A third press with no stock only sounds.
    ASSERT_TRUE(s.h.click("UI Root/powers/timePowerButton"));
    EXPECT_EQ(timer(), "63");
    EXPECT_EQ(GamePlayScript::noOfTimePowerCollected, 2);
    EXPECT_EQ(s.heard(quorvik::clips::kPowerUpCollect), 3);
    // Announcements last two seconds and only one has passed, so the first two are still there and
    // the refused press added none.
    EXPECT_EQ(score_effects(), 2);
}

TEST_F(HudCountdown, TheAnnouncementGoesAfterTwoSeconds) {
    s.prefs().set_int("extraLifeValue", 1);
    s.start_hud("45");
    ASSERT_TRUE(s.h.click("UI Root/powers/timePowerButton"));
    qv::GameObject* effect = s.h.find("ScoreEffect");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform().position(), qv::Vec3(0, 0, 0));
    ASSERT_NE(effect->get_component<ScoreEffect>(), nullptr);
    // The object is gone after frame 120, so from here on the test counts by name and no longer
    // uses the pointer.
    s.h.step(2 * kSecond - 1);
    EXPECT_EQ(score_effects(), 1);
    s.h.step();
    EXPECT_EQ(score_effects(), 0);
}

TEST_F(HudCountdown, ATimerThatIsNoNumberIsReported) {
    s.start_hud("ten");
    EXPECT_TRUE(s.h.log().contains("TimerLabel"));
    EXPECT_EQ(s.hud().TimerCounter, 0);
}

}  // namespace
