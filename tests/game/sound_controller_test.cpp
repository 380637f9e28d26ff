// The sound controller: effects alternate between two players, and completion silences the
// background player.
#include "menus/sound_controller.h"
#include "platform/audio/audio_system.h"
#include "state/sound_clips.h"
#include "support/harness.h"

#include <gtest/gtest.h>

namespace {

using quorvik::test::Harness;

// Each test builds a fresh Harness and drives the controller that ensure_sound_controller returns
// for its world. Effects go to player 0, or to player 1 while 0 is still busy, so frames must run
// before player 0 is free again. Results are read from the players' own state and from the audio
// system's history of clips.
TEST(SoundController, SecondEffectTakesTheOtherPlayerWhileTheFirstIsBusy) {
    Harness h;
    SoundController& sc = ensure_sound_controller(h.world());
    sc.PlayCoinCollect();
    sc.PlayStar();
    EXPECT_TRUE(sc.audioSources[0]->is_playing());
    EXPECT_TRUE(sc.audioSources[1]->is_playing());
    const auto& played = h.world().service<qv::AudioSystem>().history();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, quorvik::clips::kCoinCollect);
    EXPECT_EQ(played[1].clip, quorvik::clips::kStar);

    h.run_seconds(2.0);  // both done: the next effect is player 0's again
    sc.PlaydeathLaser();
    EXPECT_TRUE(sc.audioSources[0]->is_playing());
    EXPECT_FALSE(sc.audioSources[1]->is_playing());
}

TEST(SoundController, CompletionSilencesTheBackgroundUntilSomeoneSetsItsVolume) {
    Harness h;
    SoundController& sc = ensure_sound_controller(h.world());
    sc.PlaylevelCompleted();
    EXPECT_EQ(sc.bgAudio->volume, 0.0f);
    h.run_seconds(1.0);
    EXPECT_EQ(sc.bgAudio->volume, 0.0f);
}

TEST(SoundController, SurvivesSceneLoadsAndIsBuiltOnce) {
    Harness h;
    SoundController& sc = ensure_sound_controller(h.world());
    ASSERT_TRUE(h.open("demo"));
    h.step();
    EXPECT_EQ(SoundController::INSTANCE.get(), &sc);
    // Asking again after the scene load must return the same address, so references taken before
    // the load still point at the live controller.
    EXPECT_EQ(&ensure_sound_controller(h.world()), &sc);
}

}  // namespace
