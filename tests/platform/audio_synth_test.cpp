// The synthesiser and the game's sounds made with it: pitches, envelopes, timing, limiting, and
// every clip at its registered length, audible and never clipped.
#include "platform/audio/audio_clip.h"
#include "platform/audio/synth.h"
#include "state/sound_clips.h"
#include "state/sound_recipes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using namespace qv::synth;

// The gain of 0.5 is the peak the tests below expect back, as the flat envelope does not alter it.
Tone flat_tone(Wave wave, float hz) {
    Tone t;
    t.wave = wave;
    t.freq = hz;
    t.gain = 0.5f;
    t.env = {0.0f, 0.0f, 1.0f, 0.0f};  // no attack, full level, no release: pure oscillator
    return t;
}

// Cycles per second between two times, counted as upward zero crossings of channel 0.
double rate_between(const Pcm& p, double from, double to) {
    // The loop starts one frame after `a` because each step looks at the frame before it.
    // Multiplying by the channel count picks channel 0 out of interleaved samples. The result is
    // in steps of one crossing per window: 1.25 Hz over 0.8 s but 10 Hz over 0.1 s, hence the
    // callers' different tolerances.
    int crossings = 0;
    const int a = frames_for(from), b = frames_for(to);
    for (int i = a + 1; i < b; ++i) {
        const float prev = p.samples[static_cast<size_t>((i - 1) * p.channels)];
        const float cur = p.samples[static_cast<size_t>(i * p.channels)];
        // Strict on one side only, so a sample of exactly zero on the way up is counted once.
        if (prev < 0.0f && cur >= 0.0f) ++crossings;
    }
    return crossings / (to - from);
}

// Looks at channel 0 only, from `from` up to but not including `to`.
bool silent(const Pcm& p, double from, double to) {
    for (int i = frames_for(from); i < frames_for(to); ++i)
        if (std::abs(p.samples[static_cast<size_t>(i * p.channels)]) > 1e-6f) return false;
    return true;
}

TEST(Synth, EveryPitchedWaveSoundsAtItsFrequencyAndGain) {
    for (Wave wave : {Wave::Square, Wave::Saw, Wave::Triangle, Wave::Sine}) {
        SCOPED_TRACE(static_cast<int>(wave));
        Pcm p = silence(kSampleRate);
        // At 44100 frames a second, 441 Hz is exactly 100 frames a cycle, so the rate and the peak
        // are not blurred by cycles that fall between samples.
        add_tone(p, 0.0, 1.0f, flat_tone(wave, 441.0f));
        EXPECT_NEAR(rate_between(p, 0.1, 0.9), 441.0, 3.0);
        EXPECT_NEAR(peak(p), 0.5f, 0.01f);
    }
}

TEST(Synth, NoiseIsRepeatableBySeedAndCentred) {
    auto noise = [](uint32_t seed) {
        Pcm p = silence(kSampleRate / 4);
        Tone t = flat_tone(Wave::Noise, 20000.0f);
        t.seed = seed;
        add_tone(p, 0.0, 0.25f, t);
        return p;
    };
    const Pcm a = noise(7), b = noise(7), c = noise(8);
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_NE(a.samples, c.samples);
    double sum = 0;
    for (float s : a.samples) sum += s;
    // A mean near zero shows that the noise carries no constant offset.
    EXPECT_NEAR(sum / static_cast<double>(a.samples.size()), 0.0, 0.02);
    EXPECT_GT(peak(a), 0.45f);
}

TEST(Synth, EnvelopeRisesDecaysHoldsAndReleases) {
    // Attack 0.1 s, decay 0.1 s down to a level of 0.5, then a release of 0.2 s. At t = 0.15 the
    // decay is half done, giving 0.75; at 1.1, after being held for 1.0, the release is half done,
    // giving 0.25. In the last case the note is let go at 0.05 with its attack at 0.5, and a
    // quarter of the release later it stands at 0.5 * 0.75 = 0.375.
    const Envelope env{0.1f, 0.1f, 0.5f, 0.2f};
    struct Case {
        float t, held, level;
    } cases[] = {
        {-0.1f, 1.0f, 0.0f},  {0.05f, 1.0f, 0.5f},   {0.1f, 1.0f, 1.0f}, {0.15f, 1.0f, 0.75f},
        {0.5f, 1.0f, 0.5f},   {1.1f, 1.0f, 0.25f},   {1.2f, 1.0f, 0.0f}, {2.0f, 1.0f, 0.0f},
        {0.05f, 0.05f, 0.5f}, {0.1f, 0.05f, 0.375f},  // let go during the attack: released from there
    };
    for (const Case& c : cases)
        EXPECT_NEAR(env.at(c.t, c.held), c.level, 1e-4f) << "t=" << c.t << " held=" << c.held;
    // The held time plus the release: 1.0 + 0.2.
    EXPECT_FLOAT_EQ(env.length(1.0f), 1.2f);
}

TEST(Synth, PitchSlidesFromStartToEnd) {
    Pcm p = silence(kSampleRate);
    Tone t = flat_tone(Wave::Sine, 200.0f);
    t.freq_end = 800.0f;
    add_tone(p, 0.0, 1.0f, t);
    EXPECT_NEAR(rate_between(p, 0.0, 0.1), 214.0, 20.0);  // 200 * 4^0.05 at the window's middle
    // The slide goes by equal ratios, not equal steps: the window's middle is 0.95 s, and 200 *
    // 4^0.95 is about 746.
    EXPECT_NEAR(rate_between(p, 0.9, 1.0), 746.0, 25.0);
}

TEST(Synth, SequenceNotesLandOnTheirBeats) {
    // Keys are numbered as in MIDI, twelve to the octave with 69 at 440 Hz. Key 60 is nine
    // semitones lower: 440 * 2^(-9/12) = 261.63.
    EXPECT_FLOAT_EQ(key_hz(69), 440.0f);
    EXPECT_NEAR(key_hz(60), 261.63f, 0.01f);
    Pcm p = silence(2 * kSampleRate);
    const Note notes[] = {{2.0f, 1.0f, 69, 1.0f}};  // beat 2 at 120 bpm: one second in, half a second long
    // The voice is given at 1 Hz on purpose: the note's key must replace that pitch, as the 440 Hz
    // measured below shows.
    add_sequence(p, 0.0, 120.0f, notes, flat_tone(Wave::Square, 1.0f), 1.0f);
    EXPECT_TRUE(silent(p, 0.0, 0.999));
    EXPECT_NEAR(rate_between(p, 1.0, 1.5), 440.0, 4.0);
    EXPECT_TRUE(silent(p, 1.501, 2.0));
}

TEST(Synth, TailsPastTheEndAreCutOrWrapped) {
    for (Tail tail : {Tail::Cut, Tail::Wrap}) {
        Pcm p = silence(kSampleRate);
        // The note runs from 0.9 to 1.2 s in a buffer of one second, so 0.2 s hang over. Cut drops
        // them; Wrap adds them at the start, from 0 to 0.2 s, as a loop needs.
        add_tone(p, 0.9, 0.3f, flat_tone(Wave::Sine, 300.0f), tail);
        EXPECT_EQ(silent(p, 0.0, 0.09), tail == Tail::Cut);
        EXPECT_TRUE(silent(p, 0.21, 0.89));  // the wrapped part ends where the note does
    }
}

TEST(Synth, StereoVoicesFollowTheirPan) {
    Pcm p = silence(kSampleRate / 10, 2);
    Tone t = flat_tone(Wave::Square, 500.0f);
    t.pan = -1.0f;
    add_tone(p, 0.0, 0.1f, t);
    float left = 0, right = 0;
    for (int i = 0; i < p.frames(); ++i) {
        // Stereo samples are interleaved: frame i has its left sample at 2i and its right one at
        // 2i + 1.
        left = std::max(left, std::abs(p.samples[2 * static_cast<size_t>(i)]));
        right = std::max(right, std::abs(p.samples[2 * static_cast<size_t>(i) + 1]));
    }
    // Full left keeps the whole gain of 0.5 on that side.
    EXPECT_NEAR(left, 0.5f, 1e-3f);
    EXPECT_LT(right, 1e-6f);
}

TEST(Synth, LimiterLeavesQuietSamplesAndNeverPassesTheCeiling) {
    // Levels up to the knee at 0.6 must come through unchanged, with either sign.
    for (float x : {0.0f, 0.3f, -0.6f}) EXPECT_FLOAT_EQ(soft_limit_sample(x), x);
    float previous = 0.0f;
    for (float x = 0.0f; x < 20.0f; x += 0.01f) {
        const float y = soft_limit_sample(x);
        EXPECT_LE(y, 0.95f);
        EXPECT_GE(y, previous);  // never folds back: louder stays louder
        EXPECT_FLOAT_EQ(soft_limit_sample(-x), -y);
        previous = y;
    }
    EXPECT_NEAR(soft_limit_sample(0.61f), 0.61f, 1e-3f);  // no corner at the knee
}

TEST(Synth, ConvertsToSixteenBitAndStereo) {
    Pcm mono;
    // The 3.0 lies beyond full scale: to_stereo passes it on unchanged, while to_int16 holds it at
    // 32767. Full scale is 32767 on both sides, so -1 becomes -32767, and 0.5 gives 16383.5,
    // rounded up to 16384.
    mono.samples = {0.0f, 1.0f, -1.0f, 0.5f, 3.0f};
    const Pcm stereo = to_stereo(mono);
    ASSERT_EQ(stereo.channels, 2);
    EXPECT_EQ(stereo.samples, (std::vector<float>{0, 0, 1, 1, -1, -1, 0.5f, 0.5f, 3, 3}));
    EXPECT_EQ(to_int16(mono), (std::vector<int16_t>{0, 32767, -32767, 16384, 32767}));
    // 0.35 is stored a hair below its decimal value, so the product with 44100 must be rounded;
    // cutting it off could lose a frame.
    EXPECT_EQ(frames_for(0.35), 15435);
}

// ------------------------------------------------------------------ the game's sounds

class GameSound : public ::testing::TestWithParam<std::string> {
protected:
    // Runs once before the suite's first case, as the clips must be registered before find can
    // return them.
    static void SetUpTestSuite() { quorvik::register_sound_clips(); }
};

TEST_P(GameSound, HasItsLengthIsAudibleAndNeverClips) {
    const std::string& name = GetParam();
    const qv::AudioClip clip = qv::ClipLibrary::find(name);
    ASSERT_TRUE(clip) << "no such clip";
    const Pcm p = quorvik::make_sound(name);
    EXPECT_EQ(p.frames(), frames_for(clip.length));
    EXPECT_EQ(p.channels, quorvik::is_music(name) ? 2 : 1);
    EXPECT_GT(peak(p), 0.1f);
    // Just above the limiter's ceiling of 0.95, so a sound that skips the limiter and runs hotter
    // fails here.
    EXPECT_LT(peak(p), 0.96f);
    // Sound must fill the clip: some of its last quarter is heard (the player counts it busy till then)...
    float late = 0;
    for (size_t i = p.samples.size() * 3 / 4; i < p.samples.size(); ++i)
        late = std::max(late, std::abs(p.samples[i]));
    EXPECT_GT(late, 0.005f);
    // ...and an effect ends at silence, so it stops without a click.
    if (!quorvik::is_music(name)) {
        EXPECT_LT(std::abs(p.samples.back()), 0.01f);
    }
}

std::vector<std::string> all_clip_names() {
    using namespace quorvik::clips;
    // Listed here from the clip names themselves, so a clip added without a recipe is caught.
    return {kStar,        kLevelCompleted, kButton,      kCoinIncrease, kClick,      kNotCompatible,
            kPromptCome,  kPromptExit,     kLevelFail,   kCoinCollect,  kDeathGun,   kDeathLaser,
            kDeathPolice, kPowerUpCollect, kWheelSpin,   kWheelOpen,    kSiren,      kAlert,
            kHit,         kKeyPickup1,     kKeyPickup2,  kHackDone1,    kHackDone2,  kLaserOff,
            kGunFire,     kPoliceTalk1,    kPoliceTalk2, kMenuMusic,    kLevelMusic, kLevelMusic2};
}

// Each clip becomes a test case called by its own name. gtest accepts only unique names of
// letters, digits and underscores here, so a clip name with a space in it would be refused.
INSTANTIATE_TEST_SUITE_P(EveryClip, GameSound, ::testing::ValuesIn(all_clip_names()),
                         [](const auto& info) { return info.param; });

TEST(GameSounds, EveryRecipeIsAClipAndEveryClipHasOne) {
    quorvik::register_sound_clips();
    std::vector<std::string> recipes(quorvik::sound_recipe_names().begin(),
                                     quorvik::sound_recipe_names().end());
    std::vector<std::string> clips = all_clip_names();
    std::sort(recipes.begin(), recipes.end());
    std::sort(clips.begin(), clips.end());
    // Whole sorted lists are compared, so a missing recipe, one without a clip and a duplicate
    // each fail.
    EXPECT_EQ(recipes, clips);
    EXPECT_EQ(quorvik::make_sound("no such clip").frames(), 0);
    // Rendering the same clip twice must give identical samples.
    EXPECT_EQ(quorvik::make_sound(quorvik::clips::kStar).samples,
              quorvik::make_sound(quorvik::clips::kStar).samples);
}

TEST(GameSounds, MusicLoopsAreSixteenSecondsAndDifferFromEachOther) {
    quorvik::register_sound_clips();
    using namespace quorvik::clips;
    const Pcm loops[] = {quorvik::make_sound(kMenuMusic), quorvik::make_sound(kLevelMusic),
                         quorvik::make_sound(kLevelMusic2)};
    for (const Pcm& p : loops) EXPECT_DOUBLE_EQ(p.seconds(), 16.0);
    // Correlation of the sample streams: the same tune in another guise would score near 1.
    auto correlation = [](const Pcm& a, const Pcm& b) {
        double ab = 0, aa = 0, bb = 0;
        // `b` is indexed by the size of `a`, so both must be equally long, as loops of the same
        // length and channel count are.
        for (size_t i = 0; i < a.samples.size(); ++i) {
            ab += a.samples[i] * b.samples[i];
            aa += a.samples[i] * a.samples[i];
            bb += b.samples[i] * b.samples[i];
        }
        // Dividing by both energies takes loudness out and leaves a value from -1 to 1. The caller
        // uses its absolute value, so an inverted copy would count as the same tune too.
        return ab / std::sqrt(aa * bb);
    };
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            EXPECT_LT(std::abs(correlation(loops[i], loops[j])), 0.3) << i << " vs " << j;
}

}  // namespace
