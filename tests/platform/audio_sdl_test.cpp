// The SDL_mixer speakers on SDL's dummy device: which mixer channels really play for which player,
// at what volume, and when they stop. The dummy device outputs nothing, so the backend is asked.
#include "app/game.h"
#include "menus/sound_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sdl/sdl_audio_backend.h"
#include "platform/store/prefs.h"
#include "state/sound_clips.h"
#include "state/sound_recipes.h"
#include "support/harness.h"

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using Sounding = qv::SdlAudioBackend::Sounding;

// The driver is chosen through the environment, so it has to be set before the backend opens SDL's
// audio. The lambda hands the backend a clip's samples by name. A null result leaves the reason in
// `error`.
std::unique_ptr<qv::SdlAudioBackend> open_dummy(std::string& error) {
    // The last argument overwrites an existing value, so a driver name set by an earlier test in
    // the same process does not survive.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return qv::SdlAudioBackend::open([](std::string_view name) { return quorvik::make_sound(name); }, error);
}

// The game with the speakers installed, as the window build runs it.
class Speakers : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto backend = open_dummy(error);
        // A fatal failure here makes gtest skip the test body, so the tests can use `speakers` and
        // `game` without checking them.
        ASSERT_TRUE(backend) << error;
        // Taken before the move below, which leaves `backend` empty.
        speakers = backend.get();
        quorvik::GameSetup setup;
        setup.audio = std::move(backend);
        game = std::make_unique<quorvik::Game>(std::move(setup));
    }

    qv::World& world() { return game->world(); }
    // Makes a new object with one audio source on it. Nothing sounds until the test calls play,
    // and the reference is good only while that object lives in the world.
    qv::AudioSource& player(const char* name, const char* clip, bool loop = false) {
        auto& s = world().create(name).add_component<qv::AudioSource>();
        s.clip = qv::ClipLibrary::find(clip);
        s.loop = loop;
        return s;
    }

    std::unique_ptr<quorvik::Game> game;
    qv::SdlAudioBackend* speakers = nullptr;  // owned by the game's audio service
};

TEST_F(Speakers, AnEffectTakesTheSecondPlayersChannelWhileTheFirstIsBusy) {
    SoundController& sc = ensure_sound_controller(world());
    speakers->prepare(quorvik::clips::kCoinCollect);  // rendered up front: the two start back to back
    speakers->prepare(quorvik::clips::kStar);
    sc.PlayCoinCollect();
    sc.PlayStar();
    game->step();
    // Both effects were asked for in the same frame. The first source is still busy with the coin
    // sound, so the controller has to pass the star to the second.
    const auto first = speakers->playing(*sc.audioSources[0]);
    const auto second = speakers->playing(*sc.audioSources[1]);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first[0].clip, quorvik::clips::kCoinCollect);
    EXPECT_EQ(second[0].clip, quorvik::clips::kStar);
    EXPECT_TRUE(second[0].one_shot);
    EXPECT_EQ(second[0].volume, MIX_MAX_VOLUME);
    // Channel -1 asks SDL_mixer for the number of channels playing across the whole mixer.
    EXPECT_EQ(Mix_Playing(-1), 2);  // two channels, not one restarted
}

TEST_F(Speakers, MuteAndVolumeReachTheMixerEveryFrame) {
    qv::AudioSource& music = player("music", quorvik::clips::kLevelMusic, true);
    // Muted before the first play, so both channels must already be at zero after their first
    // frame.
    music.mute = true;
    music.play();
    music.play_one_shot(qv::ClipLibrary::find(quorvik::clips::kPoliceTalk1), 0.5f);
    game->step();
    for (const Sounding& s : speakers->playing(music)) EXPECT_EQ(s.volume, 0) << s.clip;

    // Expected volumes are 128 times the player's volume, and the one-shot's own 0.5 scale comes
    // on top: at volume 0.5 the main clip gets 128 * 0.5 = 64 and the one-shot 128 * 0.5 * 0.5 =
    // 32. Mute gives 0 whatever the volume is.
    struct Step {
        bool mute;
        float volume;
        int main_volume, one_shot_volume;
    } steps[] = {{false, 1.0f, 128, 64}, {false, 0.5f, 64, 32}, {true, 0.5f, 0, 0}, {false, 0.0f, 0, 0}};
    for (const Step& s : steps) {
        music.mute = s.mute;
        music.volume = s.volume;
        game->step();
        const auto now = speakers->playing(music);
        // Still two channels in the muted and zero-volume steps: silence is a volume of 0 and does
        // not stop a clip, which is why the sound can come back.
        ASSERT_EQ(now.size(), 2u);
        for (const Sounding& playing : now)
            EXPECT_EQ(playing.volume, playing.one_shot ? s.one_shot_volume : s.main_volume)
                << playing.clip << " mute=" << s.mute << " volume=" << s.volume;
    }
}

TEST_F(Speakers, StoppingOrDestroyingAPlayerSilencesItsChannels) {
    qv::AudioSource& music = player("music", quorvik::clips::kMenuMusic, true);
    music.play();
    game->step();
    ASSERT_EQ(speakers->playing(music).size(), 1u);
    music.stop();
    game->step();
    EXPECT_TRUE(speakers->playing(music).empty());

    qv::AudioSource& siren = player("siren", quorvik::clips::kSiren, true);
    siren.play();
    // A one-shot plays beside the looping main clip, so this one player holds two channels. The
    // music was stopped above, so the mixer's total of 2 belongs to the siren alone.
    siren.play_one_shot(qv::ClipLibrary::find(quorvik::clips::kPoliceTalk1));
    game->step();
    ASSERT_EQ(Mix_Playing(-1), 2);
    world().destroy(siren.game_object());
    game->step();  // gone at the end of this frame,
    game->step();  // and its channels with it at the next
    // Counted over the whole mixer because `siren` refers to a component that no longer exists and
    // cannot be passed to playing().
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(Speakers, ReplayingTheMainClipReusesItsChannel) {
    qv::AudioSource& alarm = player("alarm", quorvik::clips::kAlert);
    alarm.play();
    alarm.clip = qv::ClipLibrary::find(quorvik::clips::kSiren);
    // The second play comes before any step, while the first clip is still on. It must replace
    // that clip on the main channel, leaving one channel with the new clip and not marked as a
    // one-shot.
    alarm.play();
    game->step();
    const auto now = speakers->playing(alarm);
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0].clip, quorvik::clips::kSiren);
    EXPECT_FALSE(now[0].one_shot);
}

TEST_F(Speakers, MusicRenderedInTheBackgroundStartsWhenItArrives) {
    speakers->render_in_background({quorvik::clips::kLevelMusic, quorvik::clips::kLevelMusic2});
    qv::AudioSource& wanted = player("wanted", quorvik::clips::kLevelMusic, true);
    qv::AudioSource& dropped = player("dropped", quorvik::clips::kLevelMusic2, true);
    wanted.play();
    dropped.play();
    dropped.stop();  // stopped before its clip arrived: it must not start later
    // Brings in the clips still being rendered. No game step runs between the plays and the
    // checks, so the wanted music has to be on its channel when this returns.
    speakers->finish_background();
    const auto now = speakers->playing(wanted);
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0].clip, quorvik::clips::kLevelMusic);
    EXPECT_TRUE(speakers->playing(dropped).empty());
}

TEST_F(Speakers, EveryClipBecomesAChunkOfItsRegisteredLength) {
    for (const char* name : quorvik::sound_recipe_names()) {
        speakers->prepare(name);
        // A chunk is measured in sample frames, so the clip's registered seconds are converted
        // with the synthesiser's own rounding before the two are compared.
        EXPECT_EQ(speakers->chunk_frames(name), qv::synth::frames_for(qv::ClipLibrary::find(name).length))
            << name;
    }
    // A name without a recipe must be tolerated by prepare and count as zero frames.
    speakers->prepare("no such clip");
    EXPECT_EQ(speakers->chunk_frames("no such clip"), 0);
}

TEST(SpeakersMissing, NoDeviceIsAnErrorNotACrash) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string error;
    // An empty renderer will do, since the open is expected to fail at the device. The error has
    // to name the driver that was asked for.
    EXPECT_FALSE(qv::SdlAudioBackend::open({}, error));
    EXPECT_NE(error.find("no-such-driver"), std::string::npos) << error;
    // The device is left closed, so a working driver opens afterwards.
    EXPECT_TRUE(open_dummy(error)) << error;
}

TEST(SpeakersMissing, TheWindowRunSaysSoOnceAndPlaysOnSilent) {
    const auto dir = quorvik::test::Harness::temp_dir("audio_missing");
    const auto err_file = dir / "stderr.txt";
    // The variables stand in front of the command, so they apply to the child process only. Its
    // stderr goes to a file to be searched afterwards, and its save goes into the test's own
    // directory.
    const std::string command = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=no_such_driver ") +
                                QV_QUORVIK_EXE + " --frames 5 --level 1-1 --save " + (dir / "save").string() +
                                " 2>" + err_file.string() + " >/dev/null";
    const int status = std::system(command.c_str());
    std::ifstream in(err_file);
    const std::string err((std::istreambuf_iterator<char>(in)), {});
    // Where the program cannot open even an offscreen window it runs headless, and then the
    // speakers' message is not what is being tested.
    if (err.find("going on headless") != std::string::npos) GTEST_SKIP() << "no offscreen window here: " << err;
    EXPECT_EQ(status, 0) << err;
    const std::string line = "quorvik: no audio device (";
    const size_t at = err.find(line);
    ASSERT_NE(at, std::string::npos) << err;
    // Searching again from one past the first match finds a second copy if there is one.
    EXPECT_EQ(err.find(line, at + 1), std::string::npos) << "said once";
    EXPECT_NE(err.find("no_such_driver"), std::string::npos) << err;
    EXPECT_NE(err.find("playing without sound"), std::string::npos) << err;
}

}  // namespace
