// Sound players: how long a clip counts as playing, one-shots over it, and what tests can hear.
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"

#include <gtest/gtest.h>

namespace {

class SoundPlayer : public ::testing::Test {
protected:
    SoundPlayer() {
        qv::ClipLibrary::add("siren", 0.5f);
        qv::ClipLibrary::add("coin", 0.1f);
        source = &world.create("Thief").add_component<qv::AudioSource>();
    }
    qv::World world{1};
    // Uses world in its initialiser, so it must stay declared below it. The world keeps the system
    // alive, since the shared pointer passed in is a temporary.
    qv::AudioSystem& audio = world.install(std::make_shared<qv::AudioSystem>());
    qv::AudioSource* source = nullptr;
};

TEST_F(SoundPlayer, ClipPlaysForItsLengthOnRealTimeEvenWhenPaused) {
    source->clip = qv::ClipLibrary::find("siren");
    source->play();
    world.time().set_time_scale(0.0f);
    // At 60 frames a second the 0.5 s siren spans 30 frames: 29 leave it just short of its end and
    // one more reaches it. With the time scale at zero, a clip timed by game time would not end
    // here.
    for (int i = 0; i < 29; ++i) world.step();
    EXPECT_TRUE(source->is_playing());
    world.step();
    EXPECT_FALSE(source->is_playing());
}

TEST_F(SoundPlayer, LoopingClipPlaysUntilStopped) {
    source->clip = qv::ClipLibrary::find("coin");
    source->loop = true;
    source->play();
    for (int i = 0; i < 100; ++i) world.step();
    EXPECT_TRUE(source->is_playing());
    source->stop();
    EXPECT_FALSE(source->is_playing());
}

TEST_F(SoundPlayer, OneShotsKeepThePlayerBusyUntilTheyEnd) {
    source->play();  // no clip set: nothing starts
    EXPECT_FALSE(source->is_playing());
    source->play_one_shot(qv::ClipLibrary::find("coin"));
    EXPECT_TRUE(source->is_playing());
    for (int i = 0; i < 7; ++i) world.step();  // 0.1 s and a frame
    EXPECT_FALSE(source->is_playing());
    // The play() without a clip left no entry, so the one-shot is the only one.
    EXPECT_EQ(audio.history().size(), 1u);
}

TEST_F(SoundPlayer, MutedPlaysAreRecordedButNotHeard) {
    source->clip = qv::ClipLibrary::find("coin");
    source->play();
    source->mute = true;
    source->play();
    ASSERT_EQ(audio.history().size(), 2u);
    EXPECT_TRUE(audio.history()[1].muted);
    EXPECT_EQ(audio.history()[0].object, "Thief");
    EXPECT_EQ(audio.heard("coin"), 1);
}

TEST_F(SoundPlayer, ALongRunKeepsEveryCountButOnlyTheLatestPlays) {
    // An odd number, so the last index is even and siren gets one play more than coin. If kHistory
    // were 10, there would be 43 plays: 21 coin and 22 siren.
    const int plays = static_cast<int>(qv::AudioSystem::kHistory) * 4 + 3;
    for (int i = 0; i < plays; ++i) source->play_one_shot(qv::ClipLibrary::find(i % 2 ? "coin" : "siren"));
    // The two counts add up to more plays than the history holds, so they cannot be tallied from
    // its entries.
    EXPECT_EQ(audio.heard("coin"), plays / 2);
    EXPECT_EQ(audio.heard("siren"), plays - plays / 2);
    ASSERT_EQ(audio.history().size(), qv::AudioSystem::kHistory);
    EXPECT_EQ(audio.history().back().clip, "siren") << "the last play is the newest entry";
    audio.clear_history();
    EXPECT_EQ(audio.heard("coin"), 0);
}

TEST(SoundClips, UnknownNamesAreEmpty) {
    EXPECT_FALSE(qv::ClipLibrary::find("no such clip"));
}

}  // namespace
