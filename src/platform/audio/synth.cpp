/*
 * Renders tones into float buffers and finishes those buffers for playback. `add_sequence` turns
 * each note into a tone for `add_tone`, which runs an oscillator frame by frame, shapes it with
 * the envelope and adds it to what the buffer already holds. Since voices add up, sums can pass 1;
 * `soft_limit` bends them back, and `to_int16` clamps whatever is left. The buffer's length is
 * fixed beforehand, for instance by `silence`, and adding a tone does not extend it.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace qv::synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Sine from a table: long pads and vibratos call it millions of times per music loop.
float fast_sin(double cycles) {
    constexpr int kSize = 2048;
    static const auto table = [] {
        // One entry more than the steps in a cycle, so interpolating from the last step can read
        // its right-hand neighbour.
        std::array<float, kSize + 1> t{};
        for (int i = 0; i <= kSize; ++i)
            t[static_cast<size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kSize));
        return t;
    }();
    // Only the fraction of a cycle counts: 1.25 cycles becomes 0.25, table position 512, where the
    // sine is 1.
    const double pos = (cycles - std::floor(cycles)) * kSize;
    const int i = static_cast<int>(pos);
    const float f = static_cast<float>(pos - i);
    return table[static_cast<size_t>(i)] +
           f * (table[static_cast<size_t>(i) + 1] - table[static_cast<size_t>(i)]);
}

// A small xorshift: noise must be the same on every run and every platform.
struct Noise {
    // Must not be zero, since xorshift would then yield zero for ever; the oscillator turns a zero
    // seed into 1.
    uint32_t state;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// One oscillator's running state; the phase runs in cycles, [0, 1).
struct Oscillator {
    const Tone& tone;
    double phase = 0.0;
    // Declared before `held_value`, whose initialiser already draws from it.
    Noise noise{tone.seed ? tone.seed : 1u};
    float held_value = noise.next();
    float filtered = 0.0f;
    // Share of the gap to the raw sample closed each frame: about 0.13 for 1000 Hz. With the
    // filter off it is 1, so the raw sample passes through.
    float lowpass_a = tone.lowpass_hz > 0.0f
                          ? static_cast<float>(1.0 - std::exp(-kTwoPi * tone.lowpass_hz / kSampleRate))
                          : 1.0f;

    float shape() const {
        const float p = static_cast<float>(phase);
        switch (tone.wave) {
            case Wave::Square:
                return p < tone.duty ? 1.0f : -1.0f;
            case Wave::Saw:
                return 2.0f * p - 1.0f;
            case Wave::Triangle:
                // Runs from -1 at phase 0 up to 1 at 0.5 and back down.
                return 1.0f - 4.0f * std::abs(p - 0.5f);
            case Wave::Sine:
                return fast_sin(phase);
            case Wave::Noise:
                return held_value;
        }
        return 0.0f;
    }

    // The next sample at `hz`, then the phase moves on by one frame.
    float step(double hz) {
        const float raw = shape();
        phase += hz / kSampleRate;
        // Noise draws its next value only when the phase wraps, so `hz` sets how often it changes,
        // with at most one new value a frame.
        if (phase >= 1.0) {
            phase -= std::floor(phase);
            if (tone.wave == Wave::Noise) held_value = noise.next();
        }
        filtered += lowpass_a * (raw - filtered);
        return filtered;
    }
};

// Equal-power panning keeps a centred voice as loud as a hard-panned one.
void pan_gains(float pan, float& left, float& right) {
    // Maps pan to a quarter circle: -1 gives gains 1 and 0, the centre about 0.707 each, 1 gives 0
    // and 1.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
    left = static_cast<float>(std::cos(angle));
    right = static_cast<float>(std::sin(angle));
}

}  // namespace

Pcm silence(int frames, int channels) {
    Pcm p;
    p.channels = channels;
    p.samples.assign(static_cast<size_t>(std::max(frames, 0)) * static_cast<size_t>(channels), 0.0f);
    return p;
}

int frames_for(double seconds) {
    return static_cast<int>(std::lround(seconds * kSampleRate));
}

float Envelope::at(float t, float held) const {
    auto level_while_held = [this](float s) {
        // A zero attack or decay never reaches its division, because the test before it already
        // fails.
        if (s < attack) return s / attack;
        if (s < attack + decay) return 1.0f - (1.0f - sustain) * (s - attack) / decay;
        return sustain;
    };
    if (t < 0.0f) return 0.0f;
    if (t < held) return level_while_held(t);
    if (release <= 0.0f) return 0.0f;
    // The release falls from the level reached when the note ended, not from `sustain`. With the
    // defaults, a note held 0.002 s is released halfway up its attack, at 0.5, and fades from
    // there without a jump.
    return std::max(0.0f, level_while_held(held) * (1.0f - (t - held) / release));
}

void add_tone(Pcm& out, double start, float held, const Tone& tone, Tail tail) {
    const int total = out.frames();
    // An empty buffer must leave here, as the wrap below divides by `total`.
    if (total == 0 || held <= 0.0f) return;
    const int first = frames_for(start);
    const int count = frames_for(tone.env.length(held));
    float left = 1.0f, right = 1.0f;
    if (out.channels == 2) pan_gains(tone.pan, left, right);

    Oscillator osc{tone};
    // At least one frame, so the exponent of the glide stays finite. A glide from 440 to 880 Hz
    // passes about 622 Hz halfway, the same ratio on both sides.
    const int glide_frames = std::max(1, frames_for(held));
    // Per-frame ratio of an exponential glide: a pitch slide sounds even across octaves.
    const double glide = tone.freq_end > 0.0f ? std::pow(tone.freq_end / tone.freq, 1.0 / glide_frames) : 1.0;
    double hz = tone.freq;
    double vibrato = 1.0;
    for (int i = 0; i < count; ++i) {
        int at = first + i;
        if (at >= total) {
            if (tail == Tail::Cut) break;
            // In a buffer of 100 frames, frame 105 lands on 5; a tone longer than the buffer goes
            // round again.
            at %= total;
        }
        const float t = static_cast<float>(i) / kSampleRate;
        // Vibrato moves slowly next to the sample rate: a new pitch every 32 frames is smooth enough.
        if (tone.vibrato_hz > 0.0f && i % 32 == 0)
            vibrato = std::exp2(tone.vibrato_semitones * fast_sin(tone.vibrato_hz * t) / 12.0);
        // Vibrato is applied to this frame's pitch only and is not multiplied into `hz`, so it
        // cannot make the glide drift.
        const double now_hz = hz * vibrato;
        const float v = osc.step(now_hz) * tone.gain * tone.env.at(t, held);
        if (i < glide_frames) hz *= glide;
        // Frames before the buffer are skipped only after the oscillator and glide have moved on,
        // so a tone with a negative start enters in mid-course.
        if (at < 0) continue;
        if (out.channels == 2) {
            out.samples[2 * static_cast<size_t>(at)] += v * left;
            out.samples[2 * static_cast<size_t>(at) + 1] += v * right;
        } else {
            out.samples[static_cast<size_t>(at)] += v;
        }
    }
}

float key_hz(int key) {
    return 440.0f * std::exp2(static_cast<float>(key - 69) / 12.0f);
}

void add_sequence(Pcm& out, double start, float bpm, std::span<const Note> notes, const Tone& tone,
                  float legato, Tail tail) {
    // At 120 bpm a beat is 0.5 s: a one-beat note at beat 2 with legato 0.9 starts 1 s after
    // `start` and is held 0.45 s, its release following.
    const double beat_seconds = 60.0 / bpm;
    for (const Note& n : notes) {
        Tone t = tone;
        t.freq = key_hz(n.key);
        if (tone.freq_end > 0.0f)
            t.freq_end = t.freq * tone.freq_end / tone.freq;  // slides keep their interval
        t.gain = tone.gain * n.velocity;
        // The seed depends on the key: repeats of a key get the same noise, other keys a different
        // one.
        t.seed = tone.seed + static_cast<uint32_t>(n.key) * 7919u;
        add_tone(out, start + n.beat * beat_seconds, static_cast<float>(n.beats * beat_seconds * legato), t,
                 tail);
    }
}

void mix(Pcm& into, const Pcm& from, double start, float gain) {
    if (into.channels != from.channels) return;
    // A negative start is moved to 0, so `from` is heard from its own beginning; what runs past
    // the end of `into` is dropped.
    const size_t offset =
        static_cast<size_t>(std::max(0, frames_for(start))) * static_cast<size_t>(into.channels);
    for (size_t i = 0; i < from.samples.size() && offset + i < into.samples.size(); ++i)
        into.samples[offset + i] += from.samples[i] * gain;
}

void fade_out(Pcm& pcm, double seconds) {
    const int n = std::min(pcm.frames(), frames_for(seconds));
    const int first = pcm.frames() - n;
    for (int i = 0; i < n; ++i) {
        // The last frame reaches exactly 0: over four frames the gains are 0.75, 0.5, 0.25 and 0.
        const float g = 1.0f - static_cast<float>(i + 1) / static_cast<float>(n);
        for (int c = 0; c < pcm.channels; ++c)
            pcm.samples[static_cast<size_t>(first + i) * static_cast<size_t>(pcm.channels) +
                        static_cast<size_t>(c)] *= g;
    }
}

float soft_limit_sample(float x, float knee, float ceiling) {
    const float a = std::abs(x);
    if (a <= knee) return x;
    // tanh leaves the knee with slope 1 and only approaches the ceiling: no corner, no clipping.
    const float room = ceiling - knee;
    // With the default knee and ceiling, a sample of 1.0 comes out near 0.885, and -1.0 near
    // -0.885.
    const float bent = knee + room * std::tanh((a - knee) / room);
    return std::copysign(bent, x);
}

void soft_limit(Pcm& pcm, float knee, float ceiling) {
    for (float& s : pcm.samples) s = soft_limit_sample(s, knee, ceiling);
}

float peak(const Pcm& pcm) {
    float p = 0.0f;
    for (float s : pcm.samples) p = std::max(p, std::abs(s));
    return p;
}

Pcm to_stereo(const Pcm& pcm) {
    if (pcm.channels == 2) return pcm;
    Pcm out = silence(pcm.frames(), 2);
    for (size_t i = 0; i < pcm.samples.size(); ++i)
        out.samples[2 * i] = out.samples[2 * i + 1] = pcm.samples[i];
    return out;
}

std::vector<int16_t> to_int16(const Pcm& pcm) {
    std::vector<int16_t> out(pcm.samples.size());
    // Clamping comes before the cast, which would otherwise overflow on loud samples. Scaling by
    // 32767 keeps both signs equal, so -1 becomes -32767.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(pcm.samples[i], -1.0f, 1.0f) * 32767.0f));
    return out;
}

}  // namespace qv::synth
