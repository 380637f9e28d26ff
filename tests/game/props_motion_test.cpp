// The small props' rates: the spinning prop and the roller, the flickering light's range and
// rate (slow frames included), the self-clearing particle, the random background music, and
// every prop template building as shipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "hazards/change_random_bg_sound.h"
#include "hazards/props.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/render/renderers.h"
#include "support/harness.h"

namespace {

using quorvik::test::Harness;

// Each test puts a prop in an empty scene, steps frames of 1/60 s and compares an angle, an alpha,
// a clock or the prop's existence with what its rate gives for that many frames. Pauses and slow
// frames come from the time scale, which changes the game time per frame and not the number of
// frames. Props come from shipped templates through place, or are assembled from components where
// a test needs its own setup.
class PropsMotion : public ::testing::Test {
  protected:
    void SetUp() override {
        h.world().scenes().register_scene("props_test", [](qv::World&) {});
        ASSERT_TRUE(h.open("props_test"));
    }
    qv::World& world() { return h.world(); }
    qv::GameObject* place(const char* path) { return world().instantiate(path); }

    Harness h;
};

TEST_F(PropsMotion, SpinningPropTurnsAHundredDegreesASecondKeepingItsTilt) {
    qv::GameObject& fan = world().create("fan");
    fan.transform().set_euler_angles({20, 30, 0});
    fan.add_component<Rotate>();
    h.step();  // starts: the angles are taken, then the first turn
    // The starting frame turned it too, so 60 turns of 100/60 degrees take y from 30 to 130.
    h.step(59);
    const qv::Vec3 e = fan.transform().euler_angles();
    EXPECT_NEAR(e.x, 20.0f, 1e-2f) << "the tilt is kept";
    EXPECT_NEAR(e.y, 130.0f, 1e-2f);
    EXPECT_NEAR(e.z, 0.0f, 1e-2f);

    world().time().set_time_scale(0);
    // At normal speed these 30 frames would add another 50 degrees.
    h.step(30);
    EXPECT_NEAR(fan.transform().euler_angles().y, 130.0f, 1e-2f) << "paused time holds it";
}

TEST_F(PropsMotion, RollerRollsFiveHundredDegreesASecondAboutItsOwnForwardAxis) {
    qv::GameObject& roller = world().create("roller");
    roller.transform().set_euler_angles({0, 90, 0});  // its forward axis is world +x
    const qv::Vec3 forward = roller.transform().forward();
    roller.add_component<roller_rotation>();
    h.step(60);
    // A turn about world z would swing this vector away from +x; only a roll about the local axis
    // leaves it in place.
    EXPECT_NEAR(glm::length(roller.transform().forward() - forward), 0.0f, 1e-4f) << "rolls about its axle";
    // 500 degrees is 140 past a full turn: the roller's up now points that far round the axle.
    const qv::Quat expected = qv::euler(qv::Vec3(0, 90, 0)) * qv::angle_axis(140.0f, qv::Vec3(0, 0, 1));
    // The roll is multiplied on the right, so it applies in the roller's own space. Comparing up
    // vectors avoids Euler angles, which can describe one rotation in several ways.
    EXPECT_NEAR(glm::length(roller.transform().up() - expected * qv::Vec3(0, 1, 0)), 0.0f, 1e-3f);
}

TEST_F(PropsMotion, FlickerStaysInRangeAtTwelveAndAHalfChangesASecond) {
    qv::GameObject* light = place("flicker_light");
    ASSERT_NE(light, nullptr);
    auto& flicker = *light->get_component<MatAlphaRandomizer>();
    const qv::Renderer& r = *light->get_component<qv::Renderer>();
    // Low starts above and high below the alphas expected, so the first sample replaces both.
    float low = 1, high = 0;
    int changes = 0;
    float last_start = flicker.startTime;
    for (int frame = 0; frame < 600; ++frame) {
        h.step();
        if (flicker.startTime != last_start) ++changes;
        // Each change moves startTime on by flickDelay, so a larger jump would mean two changes in
        // one frame.
        EXPECT_LE(std::abs(flicker.startTime - last_start), flicker.flickDelay + 1e-6f)
            << "one change a frame";
        last_start = flicker.startTime;
        low = std::min(low, r.material().color.a);
        high = std::max(high, r.material().color.a);
    }
    // 10 s / 0.08 s is 125; the margin of one covers where the first and last changes fall.
    EXPECT_NEAR(changes, 125, 1) << "every 0.08 s over ten seconds";
    EXPECT_GE(low, 0.16f);
    EXPECT_LE(high, 0.16f + 1.0f / 1.2f + 1e-6f);
    // If draws are even, about a sixth of the range lies below 0.3 and as much above 0.85, so 125
    // changes hardly ever miss either end.
    EXPECT_LT(low, 0.3f) << "the range is used";
    EXPECT_GT(high, 0.85f);
    EXPECT_EQ(r.material().color.r, 1.0f) << "the colour is kept";
}

TEST_F(PropsMotion, FlickerOnSlowFramesChangesOncePerFrameAndCatchesUp) {
    qv::GameObject* light = place("flicker_light");
    auto& flicker = *light->get_component<MatAlphaRandomizer>();
    // Ten frames of 1/6 s each, twice the flicker delay: one change each, no more.
    world().time().set_time_scale(10);
    h.step(10);
    // Ten changes advance startTime by 0.8 s while level time advances by about 1.67 s, which
    // leaves the lag used below.
    EXPECT_NEAR(flicker.startTime, 10 * 0.08f, 1e-4f);
    // Back at normal speed it changes every frame until it has caught up with the level time.
    world().time().set_time_scale(1);
    int in_a_row = 0;
    // The loop ends at the first frame without a change; the limit of 100 ends it if that frame
    // never comes.
    for (float before = flicker.startTime; in_a_row < 100; ++in_a_row, before = flicker.startTime) {
        h.step();
        if (flicker.startTime == before) break;
    }
    const double behind = world().time().time_since_level_load() - flicker.startTime;
    // The lag has to shrink from 0.87 s to under 0.08 s at 0.063 s a frame, which takes about 12.4
    // frames.
    EXPECT_GE(in_a_row, 12) << "each frame closes 0.08 − 1/60 s of the 0.87 s it fell behind";
    EXPECT_LE(in_a_row, 15);
    EXPECT_LT(behind, 0.08) << "caught up";
}

TEST_F(PropsMotion, ParticleBurstClearsItselfAFifthOfASecondAfterItStarts) {
    ASSERT_NE(place("spark_particle"), nullptr);
    h.step(12);  // it starts in the first of these frames
    EXPECT_NE(h.find("spark_particle"), nullptr);
    // Twelve frames make 0.2 s, but the wait begins in the first of them, so it ends in the
    // thirteenth.
    h.step();
    EXPECT_EQ(h.find("spark_particle"), nullptr);
}

TEST_F(PropsMotion, BackgroundMusicPicksEachOfTwoPiecesAboutHalfTheTime) {
    std::map<std::string, int> picks;
    for (int i = 0; i < 400; ++i) {
        qv::GameObject* music = place("bg_music");
        ASSERT_NE(music, nullptr);
        // The component picks and plays its piece when it starts, which needs a frame.
        h.step();
        const qv::AudioSource& source = *music->get_component<qv::AudioSource>();
        EXPECT_TRUE(source.is_playing());
        ++picks[source.clip.name];
        world().destroy(*music);
    }
    // The size is checked first, because the lookups below would insert any missing name.
    EXPECT_EQ(picks.size(), 2u);
    // An even choice gives 200 of 400 with a standard deviation of 10, so 160 is four deviations
    // down and chance failures are rare.
    EXPECT_GT(picks["level_music"], 160);
    EXPECT_GT(picks["level_music_2"], 160);
}

TEST_F(PropsMotion, BackgroundMusicWithNothingToPlayStaysQuiet) {
    qv::GameObject& quiet = world().create("quiet");
    qv::AudioSource& source = quiet.add_component<qv::AudioSource>();
    quiet.add_component<changeRandomBGSOUND>();
    qv::GameObject& bare = world().create("bare");
    // The opposite case to the object above: a piece to play but no audio source to play it.
    bare.add_component<changeRandomBGSOUND>().bgMusics = {qv::ClipLibrary::find("level_music")};
    h.step();
    EXPECT_FALSE(source.is_playing());
    EXPECT_TRUE(h.log().contains("changeRandomBGSOUND on \"bare\": no sound player"));
}

class PropTemplate : public ::testing::TestWithParam<const char*> {};

TEST_P(PropTemplate, BuildsAsShipped) {
    Harness h;
    // The last log line is printed as the reason for a failure; the empty check is needed because
    // back() on an empty vector is undefined.
    EXPECT_NE(h.world().instantiate(GetParam()), nullptr)
        << (h.log().lines().empty() ? "" : h.log().lines().back());
}

// A template is covered only if its name is listed here.
INSTANTIATE_TEST_SUITE_P(Props, PropTemplate,
                         ::testing::Values("gate", "closed_door", "exit_door", "exit_arrow", "spinning_fan",
                                           "roller", "flicker_light", "spark_particle", "bg_music"));

}  // namespace
