// The static laser through the real physics: its lit and dark phases frame by frame, its shutdown by
// terminal hacks, and how shield and freeze hold it as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "hazards/static_laser.h"
#include "platform/render/material.h"
#include "state/sound_clips.h"
#include "thief_scene.h"

namespace {

using thief_test::ThiefScene;
namespace clips = quorvik::clips;

// The thief stands at the origin; a laser at z = 3 is clear of it, one at z = 0 runs through it.
class StaticLaserScene {
  public:
    explicit StaticLaserScene(float z = 3.0f)
        : scene([z](qv::World& w) { w.instantiate("laser", qv::Vec3(0, 0.5f, z), qv::Quat(1, 0, 0, 0)); }) {}

    bool open() {
        if (!scene.open() || !scene.h.find("laser")) return false;
        PlayerManager::keyFoundForLaser = 0;
        return true;
    }
    StaticLaser& laser() { return *scene.h.find("laser")->get_component<StaticLaser>(); }
    qv::Collider& beam_collider() {
        return *scene.h.find_any("laser/laserRay")->get_component<qv::Collider>();
    }
    bool lit() {
        const qv::Material* m = laser().MAT();
        return m && m->color.a == 1.0f && beam_collider().enabled();
    }
    bool dark() {
        const qv::Material* m = laser().MAT();
        return m && m->color.a == 0.0f && !beam_collider().enabled();
    }
    /// Steps `frames` frames and records, after each, whether the beam was lit.
    std::vector<bool> record(int frames) {
        std::vector<bool> out;
        for (int i = 0; i < frames; ++i) {
            scene.h.step();
            EXPECT_TRUE(lit() || dark()) << "the beam's colour and collider disagree at frame " << i + 1;
            out.push_back(lit());
        }
        return out;
    }
    /// Steps until the beam is lit (true) or dark (false), at most `max_frames`.
    bool run_until_lit(bool want, int max_frames = 600) {
        return scene.h.run_until([&] { return lit() == want; }, max_frames);
    }
    GamePlayScript& game_state() { return scene.game_state(); }

    ThiefScene scene;
};

// Frames a wait of `seconds` of game time lasts at 60 frames a second.
int frames_of(float seconds) {
    return static_cast<int>(std::ceil(seconds * 60.0 - 1e-3));
}

struct PhaseRun {
    bool lit;
    int first, length;  // frame numbers counted from 1 after the scene opens
};

std::vector<PhaseRun> runs(const std::vector<bool>& frames) {
    std::vector<PhaseRun> out;
    for (int i = 0; i < static_cast<int>(frames.size()); ++i)
        if (out.empty() || out.back().lit != frames[static_cast<size_t>(i)])
            out.push_back({frames[static_cast<size_t>(i)], i + 1, 1});
        else
            ++out.back().length;
    return out;
}

struct TimelineCase {
    const char* name;
    float startDelay, offMin, offMax;
};

class StaticLaserTimeline : public ::testing::TestWithParam<TimelineCase> {};

// Dark for the start delay, then lit for exactly 60 frames and dark for the drawn phase (one frame
// longer than its seconds: the next lit phase starts on the frame after the phase ends), repeated.
TEST_P(StaticLaserTimeline, LightsForOneSecondThenStaysDarkForOneDrawnLength) {
    const TimelineCase& c = GetParam();
    StaticLaserScene s;
    ASSERT_TRUE(s.open());
    s.laser().startDelay = c.startDelay;
    s.laser().laserOffTimeMin = c.offMin;
    s.laser().laserOffTimeMax = c.offMax;
    const std::vector<PhaseRun> r = runs(s.record(60 * 30));
    ASSERT_GE(r.size(), 6u);
    EXPECT_FALSE(r[0].lit);
    // The set-up runs in the first frame; its wait ends startDelay later, and the beam lights the
    // frame after that.
    EXPECT_EQ(r[1].first, 2 + frames_of(c.startDelay)) << c.name;
    const int dark = r[2].length;
    for (size_t i = 1; i + 1 < r.size(); ++i) {
        if (r[i].lit)
            EXPECT_EQ(r[i].length, 60) << c.name << ", lit phase " << i;
        else
            EXPECT_EQ(r[i].length, dark) << c.name << ": every dark phase of one laser is as long";
    }
    EXPECT_EQ(dark, frames_of(s.laser().laserMainOfftime) + 1);
    EXPECT_GE(s.laser().laserMainOfftime, c.offMin - 1e-4f);
    EXPECT_LE(s.laser().laserMainOfftime, c.offMax + 1e-4f);
    EXPECT_EQ(PlayerManager::keyFoundForLaser, 0);
    EXPECT_FALSE(GamePlayScript::isLevelOver) << "a beam clear of the thief catches nothing";
}

INSTANTIATE_TEST_SUITE_P(Settings, StaticLaserTimeline,
                         ::testing::Values(TimelineCase{"defaults", 0.5f, 3.0f, 5.0f},
                                           TimelineCase{"fixed dark phase", 0.5f, 2.0f, 2.0f},
                                           TimelineCase{"late start", 1.5f, 1.0f, 1.0f}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

TEST(StaticLaserDarkPhase, IsDrawnAcrossTheWholeRangeFromTheSeededGenerator) {
    float lowest = 10, highest = 0;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        StaticLaserScene s;
        s.scene.world().random().reseed(seed);
        ASSERT_TRUE(s.open());
        s.scene.h.step(40);
        lowest = std::min(lowest, s.laser().laserMainOfftime);
        highest = std::max(highest, s.laser().laserMainOfftime);
    }
    EXPECT_GE(lowest, 3.0f);
    EXPECT_LE(highest, 5.0f);
    EXPECT_GT(highest - lowest, 0.5f) << "the dark phase is drawn, not fixed";
}

// Lighting the beam around a thief standing in it is the thief walking into it; dark, it is harmless.
TEST(StaticLaserCatch, TheLitBeamCatchesAThiefStandingInItTheDarkOneDoesNot) {
    StaticLaserScene s(0.0f);
    ASSERT_TRUE(s.open());
    s.scene.h.step(31);
    EXPECT_TRUE(s.dark());
    EXPECT_FALSE(GamePlayScript::isLevelOver);
    s.scene.h.step(2);  // lit in frame 32, its trigger met in the next physics step
    EXPECT_TRUE(s.lit());
    EXPECT_TRUE(GamePlayScript::isLevelOver);
    EXPECT_EQ(s.scene.heard(clips::kDeathLaser), 1);
}

struct ShutdownCase {
    const char* name;
    bool marked;
    int32_t required;
    int32_t keys;     // hack keys counted when the laser has just lit for the first time
    bool shuts_down;  // then, at once
};

// Enough hack keys shut a marked laser down for good: dark at once, the open sound, the effect
// objects shown for two seconds; an unmarked laser never shuts down.
TEST(StaticLaserShutdown, HackKeysShutAMarkedLaserDownForGood) {
    const ShutdownCase cases[] = {
        {"marked, one key needed, one counted", true, 1, 1, true},
        {"marked, two keys needed, one counted", true, 2, 1, false},
        {"marked, two needed, three counted", true, 2, 3, true},
        {"unmarked, keys counted", false, 0, 5, false},
    };
    for (const ShutdownCase& c : cases) {
        SCOPED_TRACE(c.name);
        StaticLaserScene s;
        ASSERT_TRUE(s.open());
        s.laser().requireKeyToShutdown = c.marked;
        s.laser().howManyKeyRequired = c.required;
        qv::GameObject* fx_left = s.scene.h.find_any("laser/fx_left");
        qv::GameObject* fx_right = s.scene.h.find_any("laser/fx_right");
        ASSERT_TRUE(s.run_until_lit(true));
        PlayerManager::keyFoundForLaser = c.keys;
        s.scene.h.step();
        EXPECT_EQ(s.laser().isOff, c.shuts_down);
        EXPECT_EQ(s.dark(), c.shuts_down) << "a laser shut down while lit goes dark at once";
        EXPECT_EQ(s.scene.heard(clips::kLaserOff), c.shuts_down ? 1 : 0);
        EXPECT_EQ(fx_left->active_self(), c.shuts_down);
        EXPECT_EQ(fx_right->active_self(), c.shuts_down);
        s.scene.h.step(119);
        EXPECT_EQ(fx_left->active_self(), c.shuts_down) << "shown for two seconds";
        s.scene.h.step();
        EXPECT_FALSE(fx_left->active_self());
        EXPECT_FALSE(fx_right->active_self());
        // Ten more seconds: a shut-down laser never lights; the others keep cycling.
        bool ever_lit = false;
        for (int i = 0; i < 600; ++i) {
            s.scene.h.step();
            ever_lit = ever_lit || s.lit();
        }
        EXPECT_EQ(ever_lit, !c.shuts_down);
    }
}

TEST(StaticLaserShutdown, AMarkedLaserNeedingNoKeyShutsDownOnItsFirstFrameAndNeverLights) {
    StaticLaserScene s(0.0f);  // across the thief: it would catch it if it ever lit
    ASSERT_TRUE(s.open());
    s.laser().requireKeyToShutdown = true;
    s.laser().howManyKeyRequired = 0;
    s.scene.h.step();
    EXPECT_TRUE(s.laser().isOff);
    EXPECT_EQ(s.scene.heard(clips::kLaserOff), 1);
    s.scene.h.step(60 * 12);
    EXPECT_TRUE(s.dark());
    EXPECT_FALSE(GamePlayScript::isLevelOver);
    EXPECT_EQ(s.scene.heard(clips::kLaserOff), 1);
}

// While levelCompleted_stop_movement holds, a phase that ends still ends, but no new one starts.
TEST(StaticLaserHold, TheMovementHoldLetsALitPhaseEndButStartsNoNewOne) {
    StaticLaserScene s;
    ASSERT_TRUE(s.open());
    s.laser().laserOffTimeMin = s.laser().laserOffTimeMax = 1.0f;
    ASSERT_TRUE(s.run_until_lit(true));
    GamePlayScript::levelCompleted_stop_movement = true;
    EXPECT_TRUE(s.run_until_lit(false, 61));
    s.scene.h.step(300);
    EXPECT_TRUE(s.dark());
    GamePlayScript::levelCompleted_stop_movement = false;
    s.scene.h.step();
    EXPECT_TRUE(s.lit()) << "the due lit phase starts on the first frame free of the hold";
}

enum class Power { Shield, Freeze, Both };

class StaticLaserPowers : public ::testing::TestWithParam<Power> {
  protected:
    void set_power(StaticLaserScene& s, bool on) {
        GamePlayScript& g = s.game_state();
        g.isShieldPowerValueStart = on && GetParam() != Power::Freeze;
        g.isAllFreezePowerValueStart = on && GetParam() != Power::Shield;
    }
};

// A power taken while the beam is dark keeps it dark past the end of its dark phase; the held
// lit phase starts on the first frame free of the power and lasts its full second.
TEST_P(StaticLaserPowers, KeepADarkBeamDarkUntilThePowerEnds) {
    StaticLaserScene s;
    ASSERT_TRUE(s.open());
    s.laser().laserOffTimeMin = s.laser().laserOffTimeMax = 1.0f;
    ASSERT_TRUE(s.run_until_lit(true));
    ASSERT_TRUE(s.run_until_lit(false, 61));
    set_power(s, true);
    s.scene.h.step(60 * 4);
    EXPECT_TRUE(s.dark());
    set_power(s, false);
    s.scene.h.step();
    EXPECT_TRUE(s.lit());
    const std::vector<PhaseRun> r = runs(s.record(70));
    EXPECT_EQ(r[0].length, 59) << "one second lit, this frame included";
}

// A power taken while the beam is lit keeps it lit, and its trigger on, until the power ends; the
// lit second then ends only after the power has.
TEST_P(StaticLaserPowers, KeepALitBeamLitUntilThePowerEnds) {
    StaticLaserScene s;
    ASSERT_TRUE(s.open());
    ASSERT_TRUE(s.run_until_lit(true));
    set_power(s, true);
    s.scene.h.step(60 * 3);
    EXPECT_TRUE(s.lit());
    set_power(s, false);
    s.scene.h.step();
    EXPECT_TRUE(s.dark()) << "the held end of the lit phase happens on the first free frame";
    const float off = s.laser().laserMainOfftime;
    const std::vector<PhaseRun> r = runs(s.record(60 * 6));
    EXPECT_EQ(r[0].length, frames_of(off)) << "then a normal dark phase (this frame was its first)";
}

INSTANTIATE_TEST_SUITE_P(ShieldAndFreeze, StaticLaserPowers,
                         ::testing::Values(Power::Shield, Power::Freeze, Power::Both), [](const auto& info) {
                             return std::string(info.param == Power::Shield   ? "Shield"
                                                : info.param == Power::Freeze ? "Freeze"
                                                                              : "Both");
                         });

// Freeze holds the lit beam but does not make it safe: a thief that walks into it is caught.
TEST(StaticLaserPowers, AFrozenLitBeamStillCatchesAThiefWalkingIntoIt) {
    StaticLaserScene s(1.5f);
    ASSERT_TRUE(s.open());
    ASSERT_TRUE(s.run_until_lit(true));
    s.game_state().isAllFreezePowerValueStart = true;
    s.scene.h.press(s.scene.screen_of(0, 4));
    EXPECT_TRUE(s.scene.h.run_until([] { return GamePlayScript::isLevelOver; }, 120));
    EXPECT_TRUE(s.lit());
    EXPECT_EQ(s.scene.heard(clips::kDeathLaser), 1);
}

}  // namespace
