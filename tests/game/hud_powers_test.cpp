// Spending power-ups on the head-up display: stock, running time, bar slots, the movement hold,
// the attempt's power count and the tutorial signals.
#include <gtest/gtest.h>

#include "game/hud_scene.h"
#include "state/prefs_codec.h"
#include "state/sound_clips.h"

namespace {

using hud_test::HudScene;

// Presses power-ups in a fresh scene and counts frames, sixty to the second, to pin down when each
// effect begins and ends. The parameterised suite puts the five timed powers through the same
// three checks by sending the handler's message straight to the display's root object. The tray
// tests click the buttons instead and look at how the powers share bar slots, counters and sounds.
// Results are read from the preferences, from the flags and static counters of the game state, and
// from the labels, tags and bars in the scene, and these have to agree after a press.
constexpr int kSecond = 60;

// Holds what differs between the timed powers, so one more row in kTimed puts a power through all
// three parameterised tests. `flag` is a pointer to member: it names a field without an object and
// is read as s.gps().*c.flag. An accepted press lowers the value under stock_key by one and raises
// the one under usage_key by one.
struct TimedCase {
    const char* name;
    const char* handler;
    const char* stock_key;
    const char* usage_key;
    bool GamePlayScript::*flag;
    const char* button;
    const char* bar;
    int frames_to_end;  // from the press to the frame whose routine step ends the power
};

// One-second cycles end in the 21st; invisibility's 0.2 s cycles in the 102nd.
const TimedCase kTimed[] = {
    {"freeze", "OnFreezePowerClick", "allFreezePowerValue", "freeze_power_count",
     &GamePlayScript::isAllFreezePowerValueStart, "FreezePowerButton", "FreezePower_bar", 21 * kSecond},
    {"shield", "OnShieldPowerClick", "shieldPowerValue", "shield_power_count",
     &GamePlayScript::isShieldPowerValueStart, "ShieldPowerButton", "ShieldPower_bar", 21 * kSecond},
    {"glue", "OnGluePowerClick", "gluePowerValue", "glue_power_count", &GamePlayScript::isGluePowerValueStart,
     "GluePowerButton", "GluePower_bar", 21 * kSecond},
    {"noise", "OnNoisePowerClick", "noisePowerValue", "noise_power_count",
     &GamePlayScript::isNoisePowerValueStart, "NoisePowerButton", "NoisePower_bar", 21 * kSecond},
    {"invisibility", "OnInvisiblePowerClick", "invisiblePowerValue", "invisible_power_count",
     &GamePlayScript::isInvisiblePowerValueStart, "InvisiblePowerButton", "InvisiblePower_bar", 102 * 12},
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// TimedCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TimedCase& c, std::ostream* os) {
    *os << c.name;
}

class HudPowers : public ::testing::TestWithParam<TimedCase> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(s.open());
        // 300 seconds outlast the longest run in this suite, 5 + 21 + 5 seconds in the hold test,
        // so the countdown cannot reach zero in the middle of a check.
        s.start_hud("300");
    }
    qv::GameObject& bar(const TimedCase& c) { return s.at("UI Root/power_bars/" + std::string(c.bar)); }
    HudScene s;
};

TEST_P(HudPowers, RunsItsExactTimeThenFreesEverything) {
    const TimedCase& c = GetParam();
    s.prefs().set_int(c.stock_key, 3);
    // Starting from 4 makes the 5 below prove that the stored count is raised, not overwritten
    // with this attempt's single use.
    s.prefs().set_int(c.usage_key, 4);
    ASSERT_TRUE(s.ui_root().send_message(c.handler));

    // No frame has been stepped since the message, so the handler itself must raise the flag, move
    // both counters, write the label and place the bar.
    EXPECT_TRUE(s.gps().*c.flag);
    EXPECT_EQ(s.prefs().get_int(c.stock_key), 2);
    EXPECT_EQ(s.prefs().get_int(c.usage_key), 5);
    EXPECT_EQ(s.text("UI Root/powers/" + std::string(c.button) + "/value"), "2");
    EXPECT_TRUE(bar(c).active_self());
    EXPECT_EQ(bar(c).transform().local_position(),
              s.at("UI Root/power_bars/first").transform().local_position());
    EXPECT_EQ(s.at("UI Root/power_bars/first").tag(), "filled");

    // For a one-second power this stops after frame 1259 of 1260, for invisibility after frame
    // 1223 of 1224. A power that ends early fails here, and one that ends late fails after the
    // single step below.
    s.h.step(c.frames_to_end - 1);
    EXPECT_TRUE(s.gps().*c.flag) << "one frame before its end";
    EXPECT_TRUE(bar(c).active_self());
    EXPECT_LT(s.fill("UI Root/power_bars/" + std::string(c.bar)), 0.1f);

    // The press has already sounded, so the count is taken just before the last frame and only the
    // increase is compared.
    const int sounds = s.heard(quorvik::clips::kPowerUpCollect);
    s.h.step();
    EXPECT_FALSE(s.gps().*c.flag);
    EXPECT_FALSE(bar(c).active_self());
    // The hidden bar is full again, so its drained level does not carry over to the next use.
    EXPECT_FLOAT_EQ(s.fill("UI Root/power_bars/" + std::string(c.bar)), 1.0f);
    EXPECT_EQ(s.at("UI Root/power_bars/first").tag(), "empty");
    EXPECT_EQ(s.heard(quorvik::clips::kPowerUpCollect), sounds + 1) << "the end is announced";
    EXPECT_EQ(s.prefs().get_int(c.stock_key), 2) << "a used unit is never given back";
}

TEST_P(HudPowers, HoldsWhileTheMovementHoldIsRaised) {
    const TimedCase& c = GetParam();
    s.prefs().set_int(c.stock_key, 1);
    // Raised before the press: the hold does not refuse the power, it only keeps its time from
    // running.
    GamePlayScript::levelCompleted_stop_movement = true;
    s.ui_root().send_message(c.handler);
    s.h.step(5 * kSecond);
    // A tutorial card over the level: the bar keeps all it had.
    EXPECT_FLOAT_EQ(s.fill("UI Root/power_bars/" + std::string(c.bar)), 1.0f);
    GamePlayScript::levelCompleted_stop_movement = false;
    // The held cycles count for nothing: the end comes five seconds late.
    s.h.step(c.frames_to_end - 1);
    EXPECT_TRUE(s.gps().*c.flag);
    // The end is only bounded here, not pinned to one frame as in the test above.
    s.h.step(5 * kSecond);
    EXPECT_FALSE(s.gps().*c.flag);
}

TEST_P(HudPowers, RefusesWithoutStockOrWhileRunningButStillSounds) {
    const TimedCase& c = GetParam();
    s.prefs().set_int(c.stock_key, 0);
    s.ui_root().send_message(c.handler);
    EXPECT_FALSE(s.gps().*c.flag);
    EXPECT_EQ(s.prefs().get_int(c.usage_key), 0);
    // The refused press is heard too. With the accepted press and the refused repeat below, that
    // makes the 3 at the end.
    EXPECT_EQ(s.heard(quorvik::clips::kPowerUpCollect), 1);

    s.prefs().set_int(c.stock_key, 2);
    s.ui_root().send_message(c.handler);
    // Half a second is well inside the shortest run of 1224 frames, and one unit is still in
    // stock, so the next press can only be refused because the power is running.
    s.h.step(30);
    s.ui_root().send_message(c.handler);
    EXPECT_EQ(s.prefs().get_int(c.stock_key), 1) << "a running power is not bought again";
    EXPECT_EQ(s.prefs().get_int(c.usage_key), 1);
    // Three presses were made but one was accepted, and only that one enters the attempt's count.
    EXPECT_EQ(GamePlayScript::allPowerInOnceCount, 1);
    EXPECT_EQ(s.heard(quorvik::clips::kPowerUpCollect), 3);
}

// GoogleTest allows only letters, digits and underscores in the suffix taken from `name`, and no
// two rows may share one.
INSTANTIATE_TEST_SUITE_P(Each, HudPowers, ::testing::ValuesIn(kTimed),
                         [](const auto& info) { return std::string(info.param.name); });

// The set-up gives one unit of each power, so a test that presses the same button twice has to
// restock in between.
class HudPowerTray : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(s.open());
        for (const char* key : {"invisiblePowerValue", "allFreezePowerValue", "shieldPowerValue",
                                "gluePowerValue", "noisePowerValue", "extraLifeValue"})
            s.prefs().set_int(key, 1);
        s.start_hud("300");
    }
    qv::Vec3 slot(const char* name) {
        return s.at(std::string("UI Root/power_bars/") + name).transform().local_position();
    }
    qv::Vec3 bar(const char* name) {
        return s.at(std::string("UI Root/power_bars/") + name).transform().local_position();
    }
    HudScene s;
};

TEST_F(HudPowerTray, SlotsAreTakenInOrderAndFreedWhenAPowerEnds) {
    ASSERT_TRUE(s.h.click("UI Root/powers/FreezePowerButton"));
    s.h.step(5 * kSecond);
    ASSERT_TRUE(s.h.click("UI Root/powers/ShieldPowerButton"));
    EXPECT_EQ(bar("FreezePower_bar"), slot("first"));
    EXPECT_EQ(bar("ShieldPower_bar"), slot("second"));
    EXPECT_EQ(s.at("UI Root/power_bars/third").tag(), "empty");

    s.h.step(16 * kSecond);  // freeze has run its 21 seconds
    ASSERT_FALSE(s.gps().isAllFreezePowerValueStart);
    EXPECT_EQ(s.at("UI Root/power_bars/first").tag(), "empty");
    EXPECT_EQ(s.at("UI Root/power_bars/second").tag(), "filled");
    // Shield started five seconds after freeze and is at 16 of its 21 seconds. Glue therefore
    // takes the freed first slot, although the third is empty as well.
    ASSERT_TRUE(s.h.click("UI Root/powers/GluePowerButton"));
    EXPECT_EQ(bar("GluePower_bar"), slot("first"));
    EXPECT_TRUE(s.gps().isShieldPowerValueStart);
}

TEST_F(HudPowerTray, FiveRunningPowersFillEverySlot) {
    // No frame passes between these clicks, so no power can end and free a slot before the tags
    // are read.
    for (const char* b : {"InvisiblePowerButton", "FreezePowerButton", "ShieldPowerButton", "GluePowerButton",
                          "NoisePowerButton"})
        ASSERT_TRUE(s.h.click(std::string("UI Root/powers/") + b));
    for (const char* name : {"first", "second", "third", "forth", "fifth"})
        EXPECT_EQ(s.at(std::string("UI Root/power_bars/") + name).tag(), "filled") << name;
    EXPECT_EQ(bar("NoisePower_bar"), slot("fifth"));
}

TEST_F(HudPowerTray, TheLastUnitDisablesItsButtonFromTheNextFrame) {
    qv::GameObject& overlay = s.at("UI Root/powers/GluePowerButton/disable");
    EXPECT_FALSE(overlay.active_self());
    ASSERT_TRUE(s.h.click("UI Root/powers/GluePowerButton"));
    // The press itself updates the store, its static copy and the label, while the overlay changes
    // only in the display's next frame.
    EXPECT_EQ(s.prefs().get_int("gluePowerValue"), 0);
    EXPECT_EQ(GamePlayScript::gluePowerValue, 0);
    EXPECT_EQ(s.text("UI Root/powers/GluePowerButton/value"), "0");
    s.h.step();
    EXPECT_TRUE(overlay.active_self());
    // The store is the truth: a unit bought meanwhile shows at once.
    s.prefs().set_int("gluePowerValue", 4);
    s.h.step();
    EXPECT_FALSE(overlay.active_self());
    EXPECT_EQ(s.text("UI Root/powers/GluePowerButton/value"), "4");
}

TEST_F(HudPowerTray, TheSixthPressOfTheAttemptIsStored) {
    const char* buttons[] = {"InvisiblePowerButton", "FreezePowerButton", "ShieldPowerButton",
                             "GluePowerButton", "NoisePowerButton"};
    for (const char* b : buttons) ASSERT_TRUE(s.h.click(std::string("UI Root/powers/") + b));
    // The step gives the display a frame in which it could store the count, so the 0 below means
    // withheld, not merely late.
    s.h.step();
    EXPECT_EQ(s.prefs().get_int("allPowerInOnceCount"), 0) << "five presses are not worth keeping";
    ASSERT_TRUE(s.h.click("UI Root/powers/timePowerButton"));
    s.h.step();
    EXPECT_EQ(s.prefs().get_int("allPowerInOnceCount"), 6);
    // The sixth press used the only unit from the set-up, and without a new one the seventh would
    // be refused and not counted.
    s.prefs().set_int("extraLifeValue", 1);
    ASSERT_TRUE(s.h.click("UI Root/powers/timePowerButton"));
    s.h.step();
    EXPECT_EQ(GamePlayScript::allPowerInOnceCount, 7);
    EXPECT_EQ(s.prefs().get_int("allPowerInOnceCount"), 6) << "only the count of six is kept";
}

TEST_F(HudPowerTray, MutedPressesWorkInSilence) {
    PrefsCodec::StoreBool(s.prefs(), "isMute", true);
    ASSERT_TRUE(s.h.click("UI Root/powers/NoisePowerButton"));
    EXPECT_TRUE(s.gps().isNoisePowerValueStart);
    // The full run covers both the press and the end of the power, so the final 0 speaks for both
    // sounds.
    s.h.step(21 * kSecond);
    EXPECT_FALSE(s.gps().isNoisePowerValueStart);
    EXPECT_EQ(s.heard(quorvik::clips::kPowerUpCollect), 0);
}

TEST_F(HudPowerTray, InvisibilityBlinksTheThiefAndLeavesItVisible) {
    auto visible = [&] { return s.at("_Player").get_component<qv::SpriteRenderer>()->enabled(); };
    auto base_visible = [&] { return s.at("_Player/base").get_component<qv::MeshRenderer>()->enabled(); };
    ASSERT_TRUE(s.h.click("UI Root/powers/InvisiblePowerButton"));
    // A cycle is 12 frames: the thief shows through frame 5, is hidden from frame 6 to frame 11
    // and shows again at frame 12.
    s.h.step(5);
    EXPECT_TRUE(visible());
    s.h.step();  // 0.1 s: hidden for the second half of each cycle
    EXPECT_FALSE(visible());
    EXPECT_FALSE(base_visible());
    s.h.step(5);
    EXPECT_FALSE(visible());
    s.h.step();
    EXPECT_TRUE(visible());
    EXPECT_TRUE(base_visible());
    // Twelve frames have passed already, so this reaches 12 + 1224 - 13 = 1223, the last frame
    // before the end.
    s.h.step(102 * 12 - 13);
    EXPECT_TRUE(s.gps().isInvisiblePowerValueStart);
    s.h.step();
    EXPECT_FALSE(s.gps().isInvisiblePowerValueStart);
    // Thirty frames span two and a half blink cycles, so a blink that outlived the power would be
    // caught in a hidden half.
    for (int i = 0; i < 30; ++i, s.h.step()) EXPECT_TRUE(visible()) << "frame " << i;
}

// `signal` points at a static member of HUDScript, so it can be read without a display at hand and
// outlives the scene that raised it.
struct TutorialCase {
    const char* tutorial_key;
    const char* other_key;
    const char* button;
    bool* signal;
};

TEST_F(HudPowerTray, FirstUsesSignalOnlyTheirOwnPendingTutorial) {
    const TutorialCase cases[] = {
        {"isTutorial_level2", "isTutorial_level3", "InvisiblePowerButton", &HUDScript::isVisionTimePrompt},
        {"isTutorial_level2", "isTutorial_level3", "ShieldPowerButton", &HUDScript::isLaserPrompt},
        {"isTutorial_level3", "isTutorial_level2", "FreezePowerButton", &HUDScript::isFreezePower},
        {"isTutorial_level3", "isTutorial_level2", "GluePowerButton", &HUDScript::isBothPower},
        {"isTutorial_level3", "isTutorial_level2", "NoisePowerButton", &HUDScript::isNoisePower},
    };
    const char* stocks[] = {"invisiblePowerValue", "allFreezePowerValue", "shieldPowerValue",
                            "gluePowerValue", "noisePowerValue"};
    // The round without a pending tutorial goes first, so none of its checks can meet a static
    // signal raised by the other round.
    for (bool pending : {false, true}) {
        for (const TutorialCase& c : cases) {
            HudScene fresh;
            ASSERT_TRUE(fresh.open());
            for (const char* key : stocks) fresh.prefs().set_int(key, 1);
            PrefsCodec::StoreBool(fresh.prefs(), c.tutorial_key, pending);
            // The other tutorial gets the opposite state, so a handler that looked at the wrong
            // key would give the inverted signal and fail in both rounds.
            PrefsCodec::StoreBool(fresh.prefs(), c.other_key, !pending);
            fresh.start_hud("300");
            ASSERT_TRUE(fresh.h.click(std::string("UI Root/powers/") + c.button));
            EXPECT_EQ(*c.signal, pending) << c.button << (pending ? " with " : " without ") << c.tutorial_key;
        }
    }
}

}  // namespace
