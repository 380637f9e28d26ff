// The terminal hack: the bar on the head-up display, the keypad, and a whole hack with the thief.
#include <gtest/gtest.h>

#include "game/hud_scene.h"
#include "platform/core/log.h"
#include "thief/player_manager.h"

namespace {

using hud_test::HudScene;
using hud_test::Thief;

constexpr const char* kBase = "UI Root/Panel_GamePlay/BaseBar";
constexpr const char* kFill = "UI Root/Panel_GamePlay/BaseBar/BarToFill";

class HudHackBar : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(s.open());
        s.start_hud();
    }
    void at_terminal(bool on) { s.gps().isComputerHackPowerValueStart = on; }
    HudScene s;
};

TEST_F(HudHackBar, FillsInHundredAndOneFramesAndDrainsInTwenty) {
    EXPECT_FALSE(s.at(kBase).active_self());
    at_terminal(true);
    s.h.step(100);
    EXPECT_TRUE(s.at(kBase).active_self());
    EXPECT_LT(s.fill(kFill), 1.0f);
    EXPECT_FLOAT_EQ(s.gps().isComputerHackPowerAmount, 0.0f);
    s.h.step();
    EXPECT_EQ(s.fill(kFill), 1.0f);
    EXPECT_EQ(s.gps().isComputerHackPowerAmount, 1.0f);
    // Leaning on after it is full keeps the amount full, frame after frame.
    s.gps().isComputerHackPowerAmount = 0;
    s.h.step();
    EXPECT_EQ(s.gps().isComputerHackPowerAmount, 1.0f);

    at_terminal(false);
    s.h.step(19);
    EXPECT_GT(s.fill(kFill), 0.0f);
    EXPECT_TRUE(s.at(kBase).active_self());
    s.h.step();
    EXPECT_EQ(s.fill(kFill), 0.0f);
    EXPECT_FALSE(s.at(kBase).active_self());
}

TEST_F(HudHackBar, LeavingEarlyDrainsWhatWasFilled) {
    at_terminal(true);
    s.h.step(60);
    EXPECT_NEAR(s.fill(kFill), 0.6f, 1e-5f);
    at_terminal(false);
    s.h.step(11);
    EXPECT_GT(s.fill(kFill), 0.0f);
    s.h.step();
    EXPECT_EQ(s.fill(kFill), 0.0f);
    EXPECT_FALSE(s.at(kBase).active_self());
    EXPECT_EQ(s.gps().isComputerHackPowerAmount, 0.0f);
}

TEST_F(HudHackBar, TheKeypadFillsFourLabelsLeftToRight) {
    EXPECT_FALSE(s.at("UI Root/PasswordSystemManager").active_self()) << "hidden when the display starts";
    s.at("UI Root/PasswordSystemManager").set_active(true);
    for (const char* key : {"key_7", "key_3", "key_9", "key_1", "key_5"})
        ASSERT_TRUE(s.h.click(std::string("UI Root/PasswordSystemManager/") + key));
    const char* expected[] = {"7", "3", "9", "1"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(s.text("UI Root/PasswordSystemManager/PasswordLabel_" + std::to_string(i)), expected[i]);
    EXPECT_EQ(s.hud().PasswordCounter, 5) << "the fifth press counts but changes no label";
}

TEST_F(HudHackBar, AKeyWithoutItsCharacterIsReported) {
    s.hud().OnPasswordClick(s.world().create("keypad"));
    EXPECT_TRUE(s.h.log().contains("keypad"));
    EXPECT_EQ(s.hud().PasswordCounter, 0);
    s.hud().OnPasswordClick(s.world().create("key_A_2"));
    EXPECT_EQ(s.text("UI Root/PasswordSystemManager/PasswordLabel_0"), "A");
}

// The thief from its template leaning on a terminal from its template.
class HudHackWithThief : public ::testing::Test {
  protected:
    HudHackWithThief()
        : s([](qv::World& w) { w.instantiate("computer", qv::Vec3(0, 0.5f, 3), qv::Quat(1, 0, 0, 0)); },
            Thief::Real) {}
    void SetUp() override {
        ASSERT_TRUE(s.open());
        ASSERT_NE(s.h.find("_Player"), nullptr);
        ASSERT_NE(s.h.find("computer"), nullptr);
        s.start_hud("120");
        s.h.step(3);
    }
    // Holds the finger on a floor point until `frames` have passed.
    void walk_to(float x, float z, int frames) {
        s.h.press_floor(x, z);
        s.h.step(frames);
        s.h.release();
        s.h.step(12);
    }
    HudScene s;
};

TEST_F(HudHackWithThief, OneTerminalGivesOneKey) {
    walk_to(0, 3, 200);  // against the desk long enough to fill the bar
    EXPECT_EQ(s.fill(kFill), 1.0f);
    walk_to(0, -4, 150);  // out of the terminal's area
    EXPECT_EQ(PlayerManager::keyFoundForLaser, 1);
    EXPECT_EQ(s.at("computer").tag(), "ComputerHackStop");
    const int keys = PlayerManager::keyFoundForLaser;

    walk_to(0, 3, 200);
    EXPECT_FALSE(s.gps().isComputerHackPowerValueStart);
    EXPECT_EQ(s.fill(kFill), 0.0f) << "a hacked terminal fills no bar";
    walk_to(0, -4, 150);
    EXPECT_EQ(PlayerManager::keyFoundForLaser, keys);
}

// Two terminals from their template, far enough apart that their areas do not meet.
TEST(HudHackTwoTerminals, EachHackedTerminalCountsOnce) {
    HudScene s(
        [](qv::World& w) {
            w.instantiate("computer", qv::Vec3(-4, 0.5f, 3), qv::Quat(1, 0, 0, 0));
            w.instantiate("computer", qv::Vec3(4, 0.5f, 3), qv::Quat(1, 0, 0, 0));
        },
        Thief::Real);
    ASSERT_TRUE(s.open());
    s.start_hud("120");
    s.h.step(3);
    auto walk_to = [&s](float x, float z, int frames) {
        s.h.press_floor(x, z);
        s.h.step(frames);
        s.h.release();
        s.h.step(12);
    };
    walk_to(-4, 3, 260);  // lean on the first until its bar fills, and a while longer
    walk_to(-4, -3, 150);
    EXPECT_EQ(PlayerManager::keyFoundForLaser, 1);
    walk_to(4, -3, 200);
    walk_to(4, 3, 260);
    walk_to(4, -3, 150);
    EXPECT_EQ(PlayerManager::keyFoundForLaser, 2)
        << "the second terminal adds one, it does not start again from one";
}

}  // namespace
