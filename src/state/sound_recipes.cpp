/*
 * Builds the game's sounds from code: a name is looked up in the recipe table, and its recipe
 * mixes synthesised tones into a silent buffer of the requested length. Recipes describe a sound
 * as timed beeps, note patterns or drum patterns, which the helpers at the top turn into tones.
 * make_sound then fades the end of effects, but not of music, and limits the mix last. Music is
 * stereo and wraps its tails round to the start so that it can loop; effects are mono.
 */
#include "state/sound_recipes.h"

#include "platform/audio/audio_clip.h"
#include "state/sound_clips.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
#include <string>
#include <vector>

namespace quorvik {

namespace {

using namespace qv::synth;

// ------------------------------------------------------------------ building blocks

Tone voice(Wave wave, float hz, float gain, Envelope env) {
    // Fields not set here keep their Tone defaults. The helpers below take a Tone by value and
    // return the changed copy, so calls can be nested and a shared tone stays as it was.
    Tone t;
    t.wave = wave;
    t.freq = hz;
    t.gain = gain;
    t.env = env;
    return t;
}

Tone glide(Tone t, float to_hz) {
    // beeps treats a freq_end above zero as a glide and rescales it for each beep.
    t.freq_end = to_hz;
    return t;
}

Tone panned(Tone t, float pan) {
    // Only the music recipes use this, as effects are rendered with one channel.
    t.pan = pan;
    return t;
}

Tone soft(Tone t, float lowpass_hz) {
    t.lowpass_hz = lowpass_hz;
    return t;
}

Tone wobble(Tone t, float hz, float semitones) {
    t.vibrato_hz = hz;
    t.vibrato_semitones = semitones;
    return t;
}

constexpr Envelope kBlip{0.002f, 0.03f, 0.6f, 0.04f};
constexpr Envelope kPluck{0.002f, 0.08f, 0.25f, 0.05f};
constexpr Envelope kTick{0.001f, 0.015f, 0.0f, 0.01f};
constexpr Envelope kSwell{0.05f, 0.1f, 0.8f, 0.15f};

// "C#4" -> 61: a letter, an optional sharp or flat, an octave.
int parse_key(std::string_view token) {
    // Semitones above C, indexed by letter from A, so A is 9 and C is 0.
    static constexpr int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    // The token must start with a letter from A to G, since the letter indexes the table directly.
    // The cast is there because toupper is undefined for negative char values.
    int key = kLetters[std::toupper(static_cast<unsigned char>(token[0])) - 'A'];
    size_t i = 1;
    // Starting at index 1 keeps a leading B apart from a flat sign: "Bb3" is 11 - 1 + 12 * 4 = 58.
    if (i < token.size() && token[i] == '#') key += 1, ++i;
    if (i < token.size() && token[i] == 'b') key -= 1, ++i;
    // The octave is raised by one to give MIDI key numbers, where C4 is 60 and A4 is 69. std::stoi
    // throws if no octave number follows.
    return key + 12 * (std::stoi(std::string(token.substr(i))) + 1);
}

// A line of music, one token per step: a note ("E5"), "-" holds the previous note one more step,
// "." is a rest; "|" marks bars for the reader and takes no time. Written this way, a tune reads
// like a tracker pattern rather than a table of numbers.
std::vector<Note> notes(std::string_view pattern, float step_beats, float velocity = 1.0f) {
    // With steps of 0.25 beats, "C5 E5 - ." gives C5 at beat 0 for 0.25 and E5 at beat 0.25 for
    // 0.5; the rest only uses up the fourth step.
    std::vector<Note> out;
    int step = 0;
    bool holding = false;
    size_t i = 0;
    while (i < pattern.size()) {
        while (i < pattern.size() && (pattern[i] == ' ' || pattern[i] == '|')) ++i;
        // At the last token find_first_of returns npos, which min turns into the end of the
        // pattern.
        const size_t end = std::min(pattern.find_first_of(" |", i), pattern.size());
        const std::string_view token = pattern.substr(i, end - i);
        i = end;
        // Blanks or a bar at the end of the pattern leave an empty token, which must not count as
        // a step.
        if (token.empty()) continue;
        if (token == "-") {
            // A hold after a rest, or before the first note, just passes as silence. The flag also
            // keeps back() from being called on an empty list.
            if (holding) out.back().beats += step_beats;
        } else if (token == ".") {
            holding = false;
        } else {
            out.push_back({step * step_beats, step_beats, parse_key(token), velocity});
            holding = true;
        }
        // Notes, holds and rests each advance one step, so a note's start depends only on its
        // place in the pattern and parallel lines stay aligned.
        ++step;
    }
    return out;
}

void play(Pcm& out, float bpm, std::string_view pattern, float step_beats, const Tone& tone,
          float legato = 0.9f, Tail tail = Tail::Wrap, double start = 0.0) {
    // The default Tail::Wrap suits loops. Effects written as patterns pass Tail::Cut, so that a
    // late release does not sound at their beginning.
    const std::vector<Note> line = notes(pattern, step_beats);
    add_sequence(out, start, bpm, line, tone, legato, tail);
}

// Percussion: "x" a hit, "o" a soft hit, anything else a silent step; every hit uses `tone` as is.
void hits(Pcm& out, float bpm, std::string_view pattern, float step_beats, const Tone& tone, float held) {
    // At 120 bpm a step of half a beat lasts 60 / 120 * 0.5 = 0.25 seconds.
    const double step_seconds = 60.0 / bpm * step_beats;
    int step = 0;
    for (char c : pattern) {
        if (c == ' ' || c == '|') continue;
        if (c == 'x' || c == 'o') {
            Tone t = tone;
            t.gain *= c == 'x' ? 1.0f : 0.5f;
            // The seed depends on the step, so noise hits differ from one another while the same
            // pattern gives the same seeds each time.
            t.seed = tone.seed + static_cast<uint32_t>(step) * 131u;
            add_tone(out, step * step_seconds, held, t, Tail::Wrap);
        }
        ++step;
    }
}

// A quick tone sequence for effects: (seconds in, held seconds, Hz) triples.
struct Beep {
    double at;
    float held;
    float hz;
};

void beeps(Pcm& out, std::initializer_list<Beep> list, const Tone& tone) {
    for (const Beep& b : list) {
        Tone t = tone;
        // The glide is kept as a ratio, so each beep bends by the same interval: a tone from 220
        // to 200 Hz played at 240 Hz ends near 218. It divides by tone.freq, the template's pitch,
        // which must not be zero when a glide is set.
        if (tone.freq_end > 0.0f) t.freq_end = b.hz * tone.freq_end / tone.freq;
        t.freq = b.hz;
        add_tone(out, b.at, b.held, t);
    }
}

// ------------------------------------------------------------------ effects

void coin_collect(Pcm& o) {
    // The classic coin: a short low note jumping a fourth up and ringing out.
    Tone t = voice(Wave::Square, 988, 0.28f, kBlip);
    // Keys 83 and 88 are B5 and E6. beeps puts these pitches in place of the 988 Hz given to the
    // tone.
    beeps(o, {{0.0, 0.05f, key_hz(83)}, {0.055, 0.16f, key_hz(88)}}, t);
}

void coin_increase(Pcm& o) {
    Tone t = voice(Wave::Square, 1319, 0.2f, kBlip);
    t.duty = 0.25f;
    // The same leap of five semitones as coin_collect, but starting from E6 and shorter, to suit a
    // clip of 0.2 seconds.
    beeps(o, {{0.0, 0.04f, key_hz(88)}, {0.045, 0.1f, key_hz(93)}}, t);
}

void star(Pcm& o) {
    Tone t = voice(Wave::Square, 1047, 0.22f, kBlip);
    t.duty = 0.25f;
    // A C major arpeggio, C6 E6 G6 C7, with the top note held about twice as long as the others.
    beeps(o,
          {{0.0, 0.06f, key_hz(84)},
           {0.07, 0.06f, key_hz(88)},
           {0.14, 0.06f, key_hz(91)},
           {0.21, 0.13f, key_hz(96)}},
          t);
    // A quiet C8 sounds together with the final C7, one octave above it.
    beeps(o, {{0.21, 0.13f, key_hz(108)}}, voice(Wave::Sine, 4186, 0.1f, kBlip));
}

void level_completed(Pcm& o) {
    // A bright major fanfare over a plain bass: the reward after a tense level.
    Tone lead = voice(Wave::Square, 523, 0.2f, {0.004f, 0.06f, 0.7f, 0.08f});
    lead.duty = 0.25f;
    // At 150 bpm each step lasts 0.1 seconds, so the 16 steps fill the registered 1.6 seconds. The
    // three lines must keep equal step counts to stay together.
    play(o, 150, "C5 E5 G5 E5 | G5 - C6 - | - - - - | - . . .", 0.25f, lead, 0.9f, Tail::Cut);
    Tone harmony = voice(Wave::Triangle, 262, 0.2f, {0.004f, 0.06f, 0.7f, 0.08f});
    play(o, 150, "E4 G4 C5 G4 | E5 - G5 - | - - - - | - . . .", 0.25f, harmony, 0.9f, Tail::Cut);
    Tone bass = voice(Wave::Triangle, 131, 0.35f, kPluck);
    play(o, 150, "C3 . G2 . | C3 - - - | - - - - | - . . .", 0.25f, bass, 0.9f, Tail::Cut);
}

void level_fail(Pcm& o) {
    // Falling tones, the last one sagging further: the heist went wrong.
    Tone t = voice(Wave::Square, 392, 0.25f, {0.004f, 0.05f, 0.75f, 0.06f});
    beeps(o, {{0.0, 0.2f, key_hz(67)}, {0.25, 0.2f, key_hz(66)}, {0.5, 0.2f, key_hz(65)}}, t);
    // beeps changed only copies, so t still starts at 392 Hz: the last tone begins back at the
    // first pitch, G4, and slides down to E3.
    add_tone(o, 0.75, 0.5f, wobble(glide(t, key_hz(52)), 6.0f, 0.3f));
    // The triangle runs from E2 to E1 beneath it, starting an octave below the note where the
    // upper slide ends.
    add_tone(o, 0.75, 0.5f, glide(voice(Wave::Triangle, key_hz(40), 0.3f, kSwell), key_hz(28)));
}

void button(Pcm& o) {
    add_tone(o, 0.0, 0.05f, glide(voice(Wave::Square, 880, 0.22f, {0.002f, 0.03f, 0.6f, 0.06f}), 1175));
}

void click(Pcm& o) {
    add_tone(o, 0.0, 0.012f, voice(Wave::Noise, 9000, 0.25f, kTick));
    add_tone(o, 0.0, 0.04f, voice(Wave::Sine, 2200, 0.25f, {0.001f, 0.015f, 0.3f, 0.03f}));
}

void not_compatible(Pcm& o) {
    Tone t = soft(voice(Wave::Saw, 196, 0.28f, {0.004f, 0.05f, 0.8f, 0.05f}), 1800);
    beeps(o, {{0.0, 0.16f, 196}, {0.22, 0.2f, 185}}, t);
    beeps(o, {{0.0, 0.16f, 208}, {0.22, 0.2f, 196}}, t);  // a semitone rub: "no"
}

void prompt_come(Pcm& o) {
    add_tone(o, 0.0, 0.22f, glide(voice(Wave::Sine, 420, 0.35f, kSwell), 920));
}

void prompt_exit(Pcm& o) {
    add_tone(o, 0.0, 0.18f, glide(voice(Wave::Sine, 900, 0.35f, kSwell), 380));
}

void power_up_collect(Pcm& o) {
    Tone sweep = wobble(glide(voice(Wave::Square, 300, 0.2f, kSwell), 1200), 14.0f, 0.5f);
    sweep.duty = 0.3f;
    add_tone(o, 0.0, 0.3f, sweep);
    // These notes, E6 G#6 B6, start at 0.3 seconds, just as the held part of the sweep ends.
    beeps(o, {{0.3, 0.05f, key_hz(88)}, {0.36, 0.05f, key_hz(92)}, {0.42, 0.04f, key_hz(95)}},
          voice(Wave::Triangle, 1319, 0.25f, kBlip));
}

void wheel_spin(Pcm& o) {
    // Ticks slowing down as the wheel loses speed.
    double at = 0.0, gap = 0.04;
    const Tone tick = voice(Wave::Sine, 1800, 0.3f, kTick);
    const Tone rattle = soft(voice(Wave::Noise, 6000, 0.15f, kTick), 4000);
    // Each gap is 12% longer than the one before, which gives 12 ticks, the last near 0.83
    // seconds. Stopping before 0.9 leaves that tick room to die away within the one-second clip.
    while (at < 0.9) {
        add_tone(o, at, 0.01f, tick);
        add_tone(o, at, 0.008f, rattle);
        at += gap;
        gap *= 1.12;
    }
}

void wheel_open(Pcm& o) {
    const Tone t = voice(Wave::Triangle, 523, 0.2f, kSwell);
    // The notes of a C major chord enter 0.04 seconds apart, and each is held that much less than
    // the one before, so all are released together at 0.4 seconds.
    beeps(o,
          {{0.0, 0.4f, key_hz(72)},
           {0.04, 0.36f, key_hz(76)},
           {0.08, 0.32f, key_hz(79)},
           {0.12, 0.28f, key_hz(84)}},
          t);
}

void siren(Pcm& o) {
    // Two tones, high and low, twice: the alarm of the building.
    const Tone t = soft(voice(Wave::Saw, 880, 0.2f, {0.01f, 0.02f, 0.9f, 0.02f}), 2500);
    // Each tone is held for 0.27 of its 0.3 seconds, leaving a short gap; four of them fill the
    // 1.2 second clip.
    beeps(o, {{0.0, 0.27f, 880}, {0.3, 0.27f, 660}, {0.6, 0.27f, 880}, {0.9, 0.27f, 660}}, t);
}

void alert(Pcm& o) {
    const Tone t = voice(Wave::Square, 1320, 0.22f, kBlip);
    beeps(o, {{0.0, 0.09f, 1320}, {0.14, 0.09f, 1320}, {0.28, 0.2f, 1760}}, t);
}

void hit(Pcm& o) {
    add_tone(o, 0.0, 0.18f, glide(voice(Wave::Sine, 160, 0.5f, {0.002f, 0.1f, 0.3f, 0.08f}), 55));
    add_tone(o, 0.0, 0.05f, soft(voice(Wave::Noise, 4000, 0.35f, kPluck), 1500));
}

void key_pickup(Pcm& o, int a, int b, int c) {
    // A small bell: a triangle note with a sine an octave up for the shine.
    const Tone bell = voice(Wave::Triangle, 1760, 0.25f, kPluck);
    const Tone shine = voice(Wave::Sine, 3520, 0.1f, kPluck);
    beeps(o, {{0.0, 0.06f, key_hz(a)}, {0.07, 0.06f, key_hz(b)}, {0.14, 0.14f, key_hz(c)}}, bell);
    // Only the last of the three notes gets the shine, with key c raised by 12 semitones.
    beeps(o, {{0.14, 0.14f, key_hz(c + 12)}}, shine);
    add_tone(o, 0.0, 0.05f, soft(voice(Wave::Noise, 12000, 0.05f, kTick), 8000));
}

void hack_done(Pcm& o, std::string_view pattern, float bpm) {
    // Terminal chatter: a fast run of square beeps ending on a held "granted" note.
    Tone t = voice(Wave::Square, 1000, 0.16f, {0.001f, 0.01f, 0.8f, 0.015f});
    t.duty = 0.125f;
    // At 400 bpm a step takes 0.0375 seconds. Both patterns in the table have 13 steps, about 0.49
    // seconds, which just fits the registered 0.5; a longer pattern would be cut off.
    play(o, bpm, pattern, 0.25f, t, 0.85f, Tail::Cut);
}

void laser_off(Pcm& o) {
    add_tone(o, 0.0, 0.45f, soft(glide(voice(Wave::Saw, 900, 0.3f, {0.002f, 0.05f, 0.8f, 0.1f}), 50), 3000));
    add_tone(o, 0.0, 0.45f, glide(voice(Wave::Sine, 450, 0.2f, {0.002f, 0.05f, 0.8f, 0.1f}), 30));
}

void gun_fire(Pcm& o) {
    add_tone(o, 0.0, 0.06f, voice(Wave::Noise, 14000, 0.45f, {0.001f, 0.08f, 0.2f, 0.15f}));
    add_tone(o, 0.0, 0.06f, glide(voice(Wave::Sine, 140, 0.45f, kPluck), 45));
    add_tone(o, 0.15, 0.1f,
             soft(voice(Wave::Noise, 9000, 0.12f, {0.01f, 0.05f, 0.5f, 0.12f}), 2000));  // the room answers
}

void death_gun(Pcm& o) {
    // A burst of three shots, then the thud.
    for (double at : {0.0, 0.11, 0.22}) {
        add_tone(o, at, 0.04f, voice(Wave::Noise, 12000, 0.4f, {0.001f, 0.05f, 0.2f, 0.06f}));
        // Each shot pairs a noise crack with a falling sine that gives it weight.
        add_tone(o, at, 0.04f, glide(voice(Wave::Sine, 130, 0.35f, kPluck), 50));
    }
    add_tone(o, 0.4, 0.25f, glide(voice(Wave::Triangle, 110, 0.4f, kSwell), 40));
}

void death_laser(Pcm& o) {
    Tone zap = wobble(glide(voice(Wave::Saw, 1800, 0.28f, {0.002f, 0.1f, 0.7f, 0.2f}), 110), 30.0f, 1.0f);
    add_tone(o, 0.0, 0.6f, soft(zap, 5000));
    add_tone(o, 0.0, 0.6f, glide(voice(Wave::Square, 1200, 0.1f, {0.002f, 0.1f, 0.6f, 0.2f}), 80));
}

void death_police(Pcm& o) {
    // Two whistle blasts: a sine with a fast trill, the second one long.
    const Tone whistle = wobble(voice(Wave::Sine, 2100, 0.35f, {0.01f, 0.03f, 0.85f, 0.04f}), 28.0f, 0.6f);
    add_tone(o, 0.0, 0.18f, whistle);
    add_tone(o, 0.28, 0.5f, whistle);
    add_tone(o, 0.28, 0.5f, soft(voice(Wave::Noise, 8000, 0.05f, kSwell), 6000));  // breath
}

void police_talk(Pcm& o, std::initializer_list<Beep> syllables) {
    // Radio mumble: low buzzy syllables through a dull filter, each pitch bending a little.
    Tone t = soft(voice(Wave::Square, 220, 0.35f, {0.01f, 0.03f, 0.7f, 0.03f}), 900);
    t.duty = 0.35f;
    // Only the ratio of 200 to 220 matters here, because beeps applies it to every syllable: one
    // at 300 Hz falls to about 273.
    t = glide(t, 200);
    beeps(o, syllables, t);
    add_tone(o, 0.0, 1.4f,
             soft(voice(Wave::Noise, 9000, 0.025f, {0.02f, 0.1f, 0.9f, 0.05f}), 5000));  // static
}

// ------------------------------------------------------------------ music

// Sixteen seconds each: 32 beats at 120 bpm or 24 at 90, so each loops on a bar line.

void menu_music(Pcm& o) {
    // A minor, light and waiting: a plucked bass, a thin lead, soft chords and a ticking hat.
    constexpr float kBpm = 120.0f;
    const Tone bass = panned(soft(voice(Wave::Saw, 110, 0.3f, kPluck), 700), -0.2f);
    // The compiler joins the string pieces with nothing between them, so the bar sign ending the
    // first piece is needed: without it "B2A2" would be read as one token and a step would be
    // lost. Eight bars of eight half-beat steps make the 32 beats.
    play(o, kBpm,
         "A2 . A2 E2 A2 . C3 B2 | A2 . A2 E2 A2 . G2 E2 | F2 . F2 C3 F2 . A2 G2 | E2 . E2 B2 E2 . G#2 B2 |"
         "A2 . A2 E2 A2 . C3 B2 | D2 . D2 A2 D3 . C3 A2 | F2 . F2 C3 E2 . E2 G#2 | A2 . E2 . A2 . . .",
         0.5f, bass, 0.6f);
    Tone lead = panned(voice(Wave::Square, 440, 0.12f, {0.01f, 0.1f, 0.6f, 0.12f}), 0.25f);
    lead.duty = 0.25f;
    play(o, kBpm,
         "E5 - - . C5 . D5 E5 | A4 - - - . . . . | F5 - - . E5 . C5 A4 | B4 - - - G#4 - - . |"
         "E5 - - . C5 . D5 E5 | F5 - - . E5 D5 C5 D5 | C5 - B4 - A4 - G#4 - | A4 - - - - - . .",
         0.5f, wobble(lead, 5.0f, 0.08f));
    const Tone pad = voice(Wave::Sine, 220, 0.06f, {0.4f, 0.3f, 0.8f, 0.5f});
    // Each string is one voice of the pad, not one chord, because a pattern can hold only one note
    // at a time. Chords are read down the three strings: first A3 C4 E4, fourth E3 G#3 B3. Eight
    // steps of four beats give one chord per bar.
    for (std::string_view chord :
         {"A3 A3 F3 E3 A3 D3 F3 A3", "C4 C4 A3 G#3 C4 F3 A3 C4", "E4 E4 C4 B3 E4 A3 C4 E4"})
        play(o, kBpm, chord, 4.0f, pad, 0.85f);
    const Tone hat = voice(Wave::Noise, 16000, 0.06f, kTick);
    // Each group of eight characters is a bar. Hits fall on every beat, alternating loud and soft,
    // and the fourth bar ends with an extra soft one.
    hits(o, kBpm, "x.o.x.o. x.o.x.o. x.o.x.o. x.o.x.oo x.o.x.o. x.o.x.o. x.o.x.o. x.o.x.o.", 0.5f, hat,
         0.02f);
}

void level_music(Pcm& o) {
    // E minor, creeping: a chromatic walking bass, a thin lead answering itself, kick and rim.
    constexpr float kBpm = 120.0f;
    const Tone bass = soft(voice(Wave::Square, 82, 0.28f, kPluck), 500);
    play(o, kBpm,
         "E2 . E2 . G2 . A2 A#2 | B2 . B2 . A2 . G2 F#2 | E2 . E2 . G2 . A2 A#2 | C3 . C3 . B2 . A2 G2 |"
         "E2 . E2 . G2 . A2 A#2 | B2 . B2 . A2 . G2 F#2 | C3 . C3 . B2 . A2 G2 | B1 . B1 . D#2 . F#2 A2",
         0.5f, bass, 0.5f);
    Tone lead = panned(voice(Wave::Square, 660, 0.11f, {0.005f, 0.08f, 0.5f, 0.1f}), -0.3f);
    lead.duty = 0.125f;
    play(o, kBpm,
         ". . B4 . . . E5 . | D#5 - - . . . . . | . . B4 . . . G5 F#5 | E5 - - - . . . . |"
         ". . G5 . F#5 . E5 . | F#5 - - . D#5 - - . | E5 . G5 . C6 - B5 A5 | B5 - - - D#5 - - -",
         0.5f, lead);
    const Tone echo = panned(voice(Wave::Triangle, 660, 0.06f, {0.005f, 0.08f, 0.5f, 0.1f}), 0.5f);
    // This follows the lead one step, or 0.25 seconds, later and on the other side, with some
    // notes shortened or left out. A change to the lead's tune needs the same change here.
    play(o, kBpm,
         ". . . B4 . . . E5 | . D#5 - . . . . . | . . . B4 . . . G5 | . E5 - - . . . . |"
         ". . . G5 . F#5 . E5 | . F#5 - . . D#5 - . | . E5 . G5 . C6 - B5 | . B5 - - . D#5 - -",
         0.5f, echo);
    const Tone kick = glide(voice(Wave::Sine, 120, 0.35f, kPluck), 45);
    // The kick falls on the first and fourth beats, with the third added in bars four and eight.
    // The rim below marks the second and fourth.
    hits(o, kBpm, "x.....x. x.....x. x.....x. x...x.x. x.....x. x.....x. x.....x. x...x.x.", 0.5f, kick,
         0.06f);
    const Tone rim = soft(voice(Wave::Noise, 7000, 0.08f, kTick), 3500);
    hits(o, kBpm, "..x...x. ..x...x. ..x...x. ..x...xo ..x...x. ..x...x. ..x...x. ..x.o.xo", 0.5f, rim,
         0.02f);
}

void level_music_2(Pcm& o) {
    // D minor at half the pace: heavy steps in the bass, a sighing lead, a slow shaker.
    constexpr float kBpm = 90.0f;
    const Tone bass = panned(soft(voice(Wave::Square, 73, 0.3f, kPluck), 400), 0.15f);
    // Six bars of eight half-beat steps make 24 beats, which at 90 bpm also last 16 seconds.
    play(o, kBpm,
         "D2 . . D2 . . A1 C2 | A#1 . . A#1 . . F2 A1 | G1 . . G1 . . D2 A#1 | A1 . . A1 . . C#2 E2 |"
         "D2 . . D2 . . F2 E2 | A1 . . E2 . A1 . C#2",
         0.5f, bass, 0.55f);
    const Tone lead =
        panned(wobble(voice(Wave::Triangle, 587, 0.2f, {0.03f, 0.15f, 0.7f, 0.2f}), 4.5f, 0.12f), -0.2f);
    play(o, kBpm,
         "D5 - - - E5 F5 - . | D5 - - - A#4 - - . | G4 - A#4 - D5 - C5 A#4 | A4 - - - - - . . |"
         "F5 - E5 - D5 - E5 F5 | E5 - - - C#5 - - .",
         0.5f, lead);
    const Tone pad = panned(soft(voice(Wave::Saw, 147, 0.04f, {0.6f, 0.4f, 0.8f, 0.6f}), 900), 0.3f);
    // Three voices again, one chord per bar: the first is D3 F3 A3, the fourth A2 C#3 E3. Six
    // steps of four beats match the six bars of the bass.
    for (std::string_view chord : {"D3 A#2 G2 A2 D3 A2", "F3 D3 A#2 C#3 F3 C#3", "A3 F3 D3 E3 A3 E3"})
        play(o, kBpm, chord, 4.0f, pad, 0.9f);
    const Tone shaker = soft(voice(Wave::Noise, 12000, 0.07f, {0.01f, 0.03f, 0.0f, 0.02f}), 7000);
    hits(o, kBpm, "o..x..o. o..x..o. o..x..o. o..x..ox o..x..o. o..x.ox.", 0.5f, shaker, 0.04f);
}

// ------------------------------------------------------------------ the table

struct Recipe {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing and
    // convert to one.
    void (*make)(Pcm&);
    // Selects two channels instead of one, leaves out the closing fade, and is the answer is_music
    // gives.
    bool music;
};

constexpr Recipe kRecipes[] = {
    {clips::kStar, star, false},
    {clips::kLevelCompleted, level_completed, false},
    {clips::kButton, button, false},
    {clips::kCoinIncrease, coin_increase, false},
    {clips::kClick, click, false},
    {clips::kNotCompatible, not_compatible, false},
    {clips::kPromptCome, prompt_come, false},
    {clips::kPromptExit, prompt_exit, false},
    {clips::kLevelFail, level_fail, false},
    {clips::kCoinCollect, coin_collect, false},
    {clips::kDeathGun, death_gun, false},
    {clips::kDeathLaser, death_laser, false},
    {clips::kDeathPolice, death_police, false},
    {clips::kPowerUpCollect, power_up_collect, false},
    {clips::kWheelSpin, wheel_spin, false},
    {clips::kWheelOpen, wheel_open, false},
    {clips::kSiren, siren, false},
    {clips::kAlert, alert, false},
    {clips::kHit, hit, false},
    {clips::kKeyPickup1, [](Pcm& o) { key_pickup(o, 88, 93, 100); }, false},
    {clips::kKeyPickup2, [](Pcm& o) { key_pickup(o, 91, 96, 103); }, false},
    {clips::kHackDone1, [](Pcm& o) { hack_done(o, "C6 G6 E6 C7 D6 A6 F6 . C7 - - - -", 400); }, false},
    {clips::kHackDone2, [](Pcm& o) { hack_done(o, "A5 E6 A5 F6 A5 G6 . E7 - - - - -", 400); }, false},
    {clips::kLaserOff, laser_off, false},
    {clips::kGunFire, gun_fire, false},
    {clips::kPoliceTalk1,
     [](Pcm& o) {
         police_talk(o, {{0.02, 0.08f, 240},
                         {0.13, 0.1f, 300},
                         {0.27, 0.06f, 210},
                         {0.36, 0.12f, 260},
                         {0.6, 0.08f, 320},
                         {0.72, 0.1f, 250},
                         {0.86, 0.07f, 200},
                         {1.05, 0.14f, 280},
                         {1.24, 0.1f, 230}});
     },
     false},
    {clips::kPoliceTalk2,
     [](Pcm& o) {
         police_talk(o, {{0.02, 0.12f, 200},
                         {0.18, 0.07f, 270},
                         {0.3, 0.07f, 290},
                         {0.42, 0.14f, 220},
                         {0.7, 0.08f, 310},
                         {0.82, 0.08f, 260},
                         {0.94, 0.12f, 240},
                         {1.16, 0.08f, 300},
                         {1.28, 0.12f, 190}});
     },
     false},
    {clips::kMenuMusic, menu_music, true},
    {clips::kLevelMusic, level_music, true},
    {clips::kLevelMusic2, level_music_2, true},
};

// Copied from the table at compile time, so the list of names always matches the recipes and the
// span handed out later points to static storage.
constexpr auto kNames = [] {
    std::array<const char*, std::size(kRecipes)> names{};
    for (size_t i = 0; i < names.size(); ++i) names[i] = kRecipes[i].name;
    return names;
}();

const Recipe* find_recipe(std::string_view name) {
    // Names are compared by their text, not by pointer, and the first match wins, so an entry
    // repeating an earlier name would never be reached.
    for (const Recipe& r : kRecipes)
        if (name == r.name) return &r;
    return nullptr;
}

}  // namespace

Pcm make_sound(std::string_view name) {
    const qv::AudioClip clip = qv::ClipLibrary::find(name);
    return clip ? make_sound(name, clip.length) : Pcm{};
}

Pcm make_sound(std::string_view name, float seconds) {
    const Recipe* recipe = find_recipe(name);
    // An unknown name or a length of zero or less gives an empty sound rather than an error.
    if (!recipe || seconds <= 0.0f) return {};
    // The length sets only the size of the buffer; recipes keep their own timing and are not
    // stretched. Music has to be given its full 16 seconds for its wrapped tails to meet the start
    // on a bar line.
    Pcm out = silence(frames_for(seconds), recipe->music ? 2 : 1);
    recipe->make(out);
    // Loops wrap their tails to the start instead, so they join without a click.
    if (!recipe->music) fade_out(out, 0.012);
    // Limiting comes last because overlapping tones add up, and the peaks are known only once the
    // whole recipe has been mixed.
    soft_limit(out);
    return out;
}

std::span<const char* const> sound_recipe_names() {
    return kNames;
}

bool is_music(std::string_view name) {
    const Recipe* r = find_recipe(name);
    // Unknown names count as not being music.
    return r && r->music;
}

}  // namespace quorvik
