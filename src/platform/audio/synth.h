// The synthesiser that makes every sound the game plays: a few classic oscillators with envelopes
// and pitch slides, note sequences on a tempo, and a limiter, all rendered into float PCM. Pure
// code, so the sounds come from the program itself and tests can listen to them sample by sample.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qv::synth {

inline constexpr int kSampleRate = 44100;  // frames per second of everything rendered here

/// Float PCM at 44100 Hz, interleaved when stereo; samples in [-1, 1] once limited.
struct Pcm {
    int channels = 1;
    std::vector<float> samples;

    /// Frames (one sample per channel) held.
    int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
    /// Length in seconds.
    double seconds() const { return static_cast<double>(frames()) / kSampleRate; }
};

/// `frames` frames of silence.
Pcm silence(int frames, int channels = 1);
/// The frame count nearest to `seconds`, so clips match their registered lengths exactly.
int frames_for(double seconds);

enum class Wave { Square, Saw, Triangle, Sine, Noise };

/// Attack, decay and release in seconds; sustain is a level (0 to 1) held until the note ends.
struct Envelope {
    float attack = 0.004f;
    float decay = 0.04f;
    float sustain = 0.7f;
    float release = 0.04f;

    /// Level `t` seconds into a note held for `held` seconds (the release starts when it ends).
    float at(float t, float held) const;
    /// Seconds the note sounds in all: held plus the release.
    float length(float held) const { return held + release; }
};

/// One voice's sound. Frequencies in Hz; a noise voice draws a new random value `freq` times a second.
struct Tone {
    Wave wave = Wave::Square;
    float freq = 440.0f;
    float freq_end = 0.0f;  // > 0: the pitch glides there (exponentially) over the held time
    float duty = 0.5f;      // square waves only: the high part of each cycle
    float gain = 0.3f;
    float pan = 0.0f;  // -1 left, 0 centre, 1 right (stereo targets only)
    float vibrato_hz = 0.0f;
    float vibrato_semitones = 0.0f;
    float lowpass_hz = 0.0f;  // > 0: a gentle one-pole low-pass softens the edges
    uint32_t seed = 1;        // noise only: the same seed gives the same noise
    Envelope env;
};

/// What happens to sound that runs past the end of the buffer.
enum class Tail {
    Cut,   // dropped: one-shot effects
    Wrap,  // added to the start: loops whose last notes ring into their first bar
};

/// Adds `tone` starting `start` seconds in, held `held` seconds, then released.
void add_tone(Pcm& out, double start, float held, const Tone& tone, Tail tail = Tail::Cut);

/// A note of a sequence: when (in beats) and how long, a MIDI key (60 is middle C), a loudness.
struct Note {
    float beat = 0.0f;
    float beats = 1.0f;
    int key = 60;
    float velocity = 1.0f;
};

/// The frequency of MIDI key `key` (69 is A 440 Hz).
float key_hz(int key);
/// Plays `notes` with `tone` at `bpm` beats a minute, from `start` seconds; each note is held for
/// `legato` of its length (the rest is silence before the next).
void add_sequence(Pcm& out, double start, float bpm, std::span<const Note> notes, const Tone& tone,
                  float legato = 0.9f, Tail tail = Tail::Cut);

/// Adds `from` (same channel count) into `into` from `start` seconds, scaled by `gain`.
void mix(Pcm& into, const Pcm& from, double start, float gain = 1.0f);
/// Fades the last `seconds` down to silence, so a cut-off tail does not click.
void fade_out(Pcm& pcm, double seconds);

/// Bends loud samples smoothly towards `ceiling`: untouched up to `knee`, never above `ceiling`.
void soft_limit(Pcm& pcm, float knee = 0.6f, float ceiling = 0.95f);
/// A limited single sample (the curve `soft_limit` applies).
float soft_limit_sample(float x, float knee = 0.6f, float ceiling = 0.95f);

/// The largest absolute sample.
float peak(const Pcm& pcm);
/// Mono becomes two equal channels; stereo is returned as is.
Pcm to_stereo(const Pcm& pcm);
/// 16-bit signed PCM (rounded, clamped), interleaved as the source is.
std::vector<int16_t> to_int16(const Pcm& pcm);

}  // namespace qv::synth
