// The game-state load: what a fresh save gets, which stored values win, how booleans read back,
// and the tutorial-completion check.
#include "support/harness.h"
#include "state/game_play_script.h"

#include <gtest/gtest.h>

#include <variant>

namespace {

using quorvik::test::Harness;

/// Boots the demo scene (it carries a game-state component on "UI Root") on a store set up by `fill`.
Harness boot(const std::function<void(qv::Prefs&)>& fill = {}) {
    Harness::Options options;
    options.prefs = qv::Prefs::in_memory();
    // Runs before the harness is built, so the seeded values are already in the store when the
    // load reads it.
    if (fill) fill(*options.prefs);
    return Harness(std::move(options));
}

// A failed open ends only this helper, not the test that called it; the test carries on and its
// own checks then run on a scene that was not opened.
void start_demo(Harness& h) {
    ASSERT_TRUE(h.open("demo"));
    h.step(2);  // start runs the load; the next update runs the tutorial check
}

// The type held in the variant decides which getter checks the key, so a default meant as a float
// has to be written as 1.0f and not as 1.
struct StoredDefault {
    const char* key;
    std::variant<int32_t, float> value;
};

TEST(GameStateLoad, FreshSaveGetsEveryDefaultWritten) {
    Harness h = boot();
    start_demo(h);
    const StoredDefault defaults[] = {
        {"ShowHighestScore", 0},      {"isMute", 0},
        {"musicVolume", 1.0f},        {"isTutorial", 1},
        {"isTutorial_level2", 1},     {"isTutorial_level3", 1},
        {"isTutorial_mode3", 1},      {"isJoystick", 0},
        {"isSelectionPrompt", 1},     {"Total_cash", 1000},
        {"invisiblePowerValue", 0},   {"allFreezePowerValue", 0},
        {"extraLifeValue", 0},        {"shieldPowerValue", 0},
        {"gluePowerValue", 0},        {"noisePowerValue", 0},
        {"Total_Stars", 0},           {"isTutorialCompleted", 0},
        {"invisible_power_count", 0}, {"freeze_power_count", 0},
        {"shield_power_count", 0},    {"glue_power_count", 0},
        {"extra_time_count", 0},      {"noise_power_count", 0},
        {"allPowerInOnceCount", 0},
    };
    for (const StoredDefault& d : defaults) {
        SCOPED_TRACE(d.key);
        // Checked before the value because a getter with a fallback cannot by itself tell a
        // written default from an absent key.
        ASSERT_TRUE(h.prefs().has_key(d.key));
        // The fallback -99 matches no default in the table, so a read that falls back to it cannot
        // pass.
        if (const int32_t* i = std::get_if<int32_t>(&d.value))
            EXPECT_EQ(h.prefs().get_int(d.key, -99), *i);
        else
            EXPECT_FLOAT_EQ(h.prefs().get_float(d.key, -99.0f), std::get<float>(d.value));
    }
    // The load fills the static fields as well as the store, so a few of them are checked on that
    // side too.
    EXPECT_EQ(GamePlayScript::Total_cash, 1000);
    EXPECT_TRUE(GamePlayScript::isTutorial);
    EXPECT_FLOAT_EQ(GamePlayScript::musicVolume, 1.0f);
    // Arrays belong to the level page, not to this load.
    EXPECT_FALSE(h.prefs().has_key("isLevelUnock1"));
}

TEST(GameStateLoad, StoredValuesWinAndMissingOnesAreFilledIn) {
    // Seeds three keys and leaves the others absent, so one load has to keep some values and write
    // the rest.
    Harness h = boot([](qv::Prefs& p) {
        p.set_int("invisiblePowerValue", 5);
        p.set_int("Total_cash", 40);
        p.set_int("isMute", 1);
    });
    start_demo(h);
    EXPECT_EQ(GamePlayScript::invisiblePowerValue, 5);
    EXPECT_EQ(h.prefs().get_int("invisiblePowerValue"), 5);
    EXPECT_TRUE(h.prefs().has_key("invisible_power_count"));
    // With -1 as the fallback, a 0 here can only be a stored 0.
    EXPECT_EQ(h.prefs().get_int("invisible_power_count", -1), 0);
    EXPECT_EQ(GamePlayScript::Total_cash, 40);
    EXPECT_TRUE(GamePlayScript::isMute);
}

TEST(GameStateLoad, OnlyTheIntegerOneReadsAsTrue) {
    Harness h = boot([](qv::Prefs& p) {
        // Neither 2 nor -1 may read as true, which rules out a plain non-zero test; the 1 below
        // shows that true still gets through.
        p.set_int("isMute", 2);
        p.set_int("isTutorial", -1);
        p.set_int("isJoystick", 1);
    });
    start_demo(h);
    EXPECT_FALSE(GamePlayScript::isMute);
    EXPECT_FALSE(GamePlayScript::isTutorial);
    EXPECT_TRUE(GamePlayScript::isJoystick);
    // The load keeps what it found: the odd value stays in the save.
    EXPECT_EQ(h.prefs().get_int("isMute"), 2);
}

TEST(GameStateLoad, PerAttemptFlagsStartCleared) {
    Harness h = boot();
    // These are static fields, so values from an earlier attempt can outlive it. They are dirtied
    // after boot and before the scene starts, so the cleared values checked below have to come
    // from the start itself.
    GamePlayScript::isLevelOver = true;
    GamePlayScript::iskeyFound = true;
    GamePlayScript::currentGamePlayMoney = 300;
    GamePlayScript::noOfTimePowerCollected = 2;
    start_demo(h);
    EXPECT_FALSE(GamePlayScript::isLevelOver);
    EXPECT_FALSE(GamePlayScript::iskeyFound);
    EXPECT_EQ(GamePlayScript::currentGamePlayMoney, 0);
    EXPECT_EQ(GamePlayScript::noOfTimePowerCollected, 0);
}

// One row holds the three stored tutorial flags and whether the check should then report
// completion.
struct TutorialCase {
    const char* name;
    int32_t tutorial, level2, level3;
    bool completed;
};

class TutorialCheck : public ::testing::TestWithParam<TutorialCase> {};

TEST_P(TutorialCheck, CompletesOnlyWhenNoFlagIsStoredAsOne) {
    const TutorialCase& c = GetParam();
    Harness h = boot([&](qv::Prefs& p) {
        p.set_int("isTutorial", c.tutorial);
        p.set_int("isTutorial_level2", c.level2);
        p.set_int("isTutorial_level3", c.level3);
    });
    start_demo(h);
    // The check's result is a member of the component, not a static field, so the component has to
    // be found in the scene first.
    auto* gps = h.component<GamePlayScript>("UI Root");
    ASSERT_NE(gps, nullptr);
    EXPECT_EQ(gps->isTutorialCompleted, c.completed);
    // The outcome has to reach the save as well, as 1 or 0, and not just the component.
    EXPECT_EQ(h.prefs().get_int("isTutorialCompleted"), c.completed ? 1 : 0);
}

// A single 1 is enough to hold completion back, as in 0, 0, 1. In the last row 2, 0 and 5 all
// differ from 1, so it completes.
INSTANTIATE_TEST_SUITE_P(
    GameStateLoad, TutorialCheck,
    ::testing::Values(TutorialCase{"AllPending", 1, 1, 1, false},
                      TutorialCase{"OnePending", 0, 0, 1, false},
                      TutorialCase{"AllDone", 0, 0, 0, true},
                      TutorialCase{"OddValuesCountAsDone", 2, 0, 5, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameStateLoad, CompletionIsNeverCleared) {
    Harness h = boot([](qv::Prefs& p) {
        p.set_int("isTutorial", 0);
        p.set_int("isTutorial_level2", 0);
        p.set_int("isTutorial_level3", 0);
    });
    // With all three flags at 0, this first run already records completion.
    start_demo(h);
    // Makes one tutorial look pending again after the fact; three more updates must leave both the
    // component's flag and the stored 1 alone.
    h.prefs().set_int("isTutorial", 1);
    h.step(3);
    EXPECT_TRUE(h.component<GamePlayScript>("UI Root")->isTutorialCompleted);
    EXPECT_EQ(h.prefs().get_int("isTutorialCompleted"), 1);
}

}  // namespace
