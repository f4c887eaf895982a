/*
 * Builds sounds in memory from simple waveforms. SynthesiseSounds gives each sound a Track; Note
 * adds one shaped tone to its float buffer, so overlapping notes sum, and Finish scales the result
 * to a chosen peak and converts it to 16-bit samples. Note volumes therefore set the balance
 * inside one sound, while the peak passed to Finish sets its level against the others. Notes have
 * to be added before Finish, which reads the buffer without changing it. The noise seed is fixed,
 * so the noise repeats from call to call.
 */
#include "scene/content/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace content {

namespace {

constexpr int Rate = 44100;
constexpr float Pi = 3.14159265f;

enum class Wave { Sine, Triangle, Square, Noise };

// A float buffer that notes are mixed into, turned into 16-bit samples at the end.
struct Track {
    std::vector<float> mix;

    // The length is fixed here: 0.35 s gives 15435 silent samples, and Note drops whatever would
    // run past them.
    explicit Track(float seconds) : mix(size_t(seconds * Rate), 0.0f) {}

    /// One note: a frequency glide from f0 to f1 Hz with a fast attack and an exponential decay.
    void Note(float start, float length, float f0, float f1, float volume, Wave wave,
              float decay = 6.0f) {
        // Start must not be negative, as the loop below checks just the end of the buffer. A count
        // of 0 skips the loop, so u never divides by zero.
        const int begin = int(start * Rate), count = int(length * Rate);
        float phase = 0;
        std::uint32_t noise = 0x9E3779B9u;
        for (int i = 0; i < count && begin + i < int(mix.size()); ++i) {
            const float t = float(i) / Rate, u = float(i) / float(count);
            const float f = f0 + (f1 - f0) * u;
            // Phase counts cycles and is wrapped to 0..1. Adding up f / Rate step by step keeps
            // the wave continuous while the frequency glides.
            phase += f / Rate;
            phase -= std::floor(phase);
            float v = 0;
            switch (wave) {
                case Wave::Sine:
                    v = std::sin(2 * Pi * phase);
                    break;
                case Wave::Triangle:
                    // Runs from 1 at phase 0 down to -1 at phase 0.5 and back up.
                    v = 4 * std::fabs(phase - 0.5f) - 1;
                    break;
                case Wave::Square:
                    // At 0.6 the square's RMS level lies between the triangle's (0.58) and the
                    // sine's (0.71) at the same volume.
                    v = phase < 0.5f ? 0.6f : -0.6f;
                    break;
                case Wave::Noise:
                    // A linear congruential step that relies on unsigned wrap-around. The top 24
                    // bits are used because the low ones repeat quickly; divided by 2^23 they span
                    // 0 to 2, then shifted to -1 to 1.
                    noise = noise * 1664525u + 1013904223u;
                    v = float(noise >> 8) / float(1 << 23) - 1.0f;
                    break;
            }
            // A 4 ms rise from zero, about 176 samples, which avoids a click at the start.
            const float attack = std::min(1.0f, t / 0.004f);
            // (1 - u) * count is the number of samples left, so the last 441 (10 ms) fade out
            // linearly and the note ends without a click.
            const float release = std::min(1.0f, (1.0f - u) * float(count) / (0.01f * Rate));
            // Decay is per second, not per note length: with 6, a note is down to about 5% after
            // half a second.
            mix[size_t(begin + i)] += v * volume * attack * release * std::exp(-decay * t);
        }
    }

    platform::PcmSound Finish(float peak = 0.8f) const {
        // The tiny floor keeps the division below defined for a silent track.
        float loudest = 1e-6f;
        for (const float v : mix) {
            loudest = std::max(loudest, std::fabs(v));
        }
        platform::PcmSound sound;
        sound.sampleRate = Rate;
        sound.samples.resize(mix.size());
        // With peak 0.8 the loudest sample lands at about 26214. The peak must not exceed 1, or
        // samples would leave the 16-bit range.
        const float gain = peak / loudest * 32767.0f;
        for (size_t i = 0; i < mix.size(); ++i) {
            sound.samples[i] = std::int16_t(std::lround(mix[i] * gain));
        }
        return sound;
    }
};

// Equal-tempered pitch of a MIDI note number.
float Pitch(int midi) {
    // Note 69 is 440 Hz and 12 steps double it, so 81 gives 880 Hz.
    return 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f);
}

// Plays the notes one after another, step seconds apart, each ringing for length seconds and so
// overlapping the next when length is greater. Needs at least one note, because size() - 1 is
// unsigned.
platform::PcmSound Arpeggio(std::initializer_list<int> notes, float step, float length, Wave wave,
                            float decay) {
    Track t(step * float(notes.size() - 1) + length + 0.02f);
    float at = 0;
    for (const int n : notes) {
        t.Note(at, length, Pitch(n), Pitch(n), 0.5f, wave, decay);
        // A quieter sine an octave up that fades faster, brightening the start of each note.
        t.Note(at, length, Pitch(n + 12), Pitch(n + 12), 0.12f, Wave::Sine, decay * 1.5f);
        at += step;
    }
    return t.Finish();
}

// A cheerful loop in C major: melody, bass on the beat and a soft off-beat tick. The bars are
// I–vi–IV–V twice; the fast track plays the same tune with a livelier rhythm at a higher tempo.
platform::PcmSound Music(float bpm, bool fast) {
    const float beat = 60.0f / bpm;
    const int bars = 8;
    // Exactly 32 beats, 16 s at 120 bpm, with no tail. Each note below ends inside its own bar, so
    // none is cut where the loop restarts.
    Track t(beat * 4 * bars);
    static const int Roots[4] = {48, 45, 41, 43};
    static const int Melody[2][16] = {
        {76, 79, 81, 79, 76, 72, 74, 76, 77, 76, 74, 72, 74, 71, 67, 71},
        {76, 79, 84, 83, 81, 79, 76, 79, 77, 81, 79, 77, 76, 74, 72, 72}};
    for (int bar = 0; bar < bars; ++bar) {
        const int root = Roots[bar % 4];
        for (int b = 0; b < 4; ++b) {
            const float at = (float(bar) * 4 + float(b)) * beat;
            // Beats 0 and 2 take the root an octave down, beats 1 and 3 the fifth above it (7
            // semitones).
            t.Note(at, beat * 0.9f, Pitch(root - 12 + (b % 2 ? 7 : 0)),
                   Pitch(root - 12 + (b % 2 ? 7 : 0)), 0.35f, Wave::Triangle, 3.0f);
            t.Note(at + beat * 0.5f, 0.05f, 6000, 6000, 0.05f, Wave::Noise, 60.0f);
            // A triad with a major third (4 semitones), lowered to a minor one in the vi bar: root
            // 45 gives 57, 60, 64.
            const int chord[3] = {root + 12, root + 16 - (bar % 4 == 1 ? 1 : 0), root + 19};
            // The slow track has chords on the second and fourth beats, the fast one on each beat.
            if (b % 2 == 1 || fast) {
                for (const int n : chord) {
                    t.Note(at, beat * 0.45f, Pitch(n), Pitch(n), 0.07f, Wave::Square, 9.0f);
                }
            }
        }
        // One melody row covers four bars with four one-beat notes each: bar 5 reads entries 4 to
        // 7 of the second row.
        const int* line = Melody[(bar / 4) % 2];
        for (int half = 0; half < 2; ++half) {
            const int n = line[(bar % 4) * 4 + half * 2];
            const int m = line[(bar % 4) * 4 + half * 2 + 1];
            const float at = (float(bar) * 4 + float(half) * 2) * beat;
            t.Note(at, beat * 0.95f, Pitch(n), Pitch(n), 0.3f, Wave::Triangle, 2.5f);
            t.Note(at + beat, beat * 0.95f, Pitch(m), Pitch(m), 0.3f, Wave::Triangle, 2.5f);
            if (fast) {
                // An octave echo on the off-beat, between the two notes of the pair.
                t.Note(at + beat * 0.5f, beat * 0.45f, Pitch(n + 12), Pitch(n + 12), 0.12f,
                       Wave::Sine, 6.0f);
            }
        }
    }
    return t.Finish(0.6f);
}

}  // namespace

std::vector<GeneratedSound> SynthesiseSounds() {
    std::vector<GeneratedSound> sounds;
    // Paying: two bright coin dings.
    {
        Track t(0.35f);
        t.Note(0, 0.2f, Pitch(88), Pitch(88), 0.5f, Wave::Sine, 12);
        t.Note(0.07f, 0.28f, Pitch(93), Pitch(93), 0.5f, Wave::Sine, 10);
        t.Note(0, 0.03f, 4000, 2000, 0.08f, Wave::Noise, 40);
        sounds.push_back({"effectPayCash", t.Finish()});
    }
    // A runner sets off: a rising swoop.
    {
        Track t(0.3f);
        t.Note(0, 0.28f, 300, 900, 0.5f, Wave::Triangle, 6);
        t.Note(0, 0.2f, 1200, 3000, 0.05f, Wave::Noise, 14);
        sounds.push_back({"effectOnRoad", t.Finish(0.6f)});
    }
    // A lap: a soft coin tick.
    {
        Track t(0.18f);
        t.Note(0, 0.16f, Pitch(91), Pitch(91), 0.5f, Wave::Sine, 20);
        t.Note(0, 0.1f, Pitch(98), Pitch(98), 0.2f, Wave::Sine, 30);
        sounds.push_back({"effectOnRoadReward", t.Finish(0.5f)});
    }
    // A merge: a pop and a whoosh upwards.
    {
        Track t(0.45f);
        t.Note(0, 0.08f, 900, 200, 0.6f, Wave::Sine, 30);
        t.Note(0.04f, 0.35f, 500, 3000, 0.1f, Wave::Noise, 8);
        // The glide is linear in Hz, so halfway through this octave it is at about 785 Hz, not at
        // the middle semitone.
        t.Note(0.06f, 0.3f, Pitch(72), Pitch(84), 0.35f, Wave::Triangle, 7);
        sounds.push_back({"effectMerge", t.Finish()});
    }
    sounds.push_back(
        {"effectUnlock", Arpeggio({72, 76, 79, 84, 88}, 0.07f, 0.35f, Wave::Triangle, 5)});
    // Level-up: a short fanfare ending on a held chord.
    {
        Track t(1.3f);
        const int notes[] = {67, 72, 76, 79};
        for (int i = 0; i < 4; ++i) {
            // Notes start 0.11 s apart but last 0.14 s, so they overlap slightly; the last ends at
            // 0.47 s, just after the chord enters.
            t.Note(float(i) * 0.11f, 0.14f, Pitch(notes[i]), Pitch(notes[i]), 0.4f, Wave::Square,
                   5);
        }
        for (const int n : {72, 76, 79, 84}) {
            t.Note(0.46f, 0.8f, Pitch(n), Pitch(n), 0.25f, Wave::Triangle, 2.5f);
            t.Note(0.46f, 0.8f, Pitch(n), Pitch(n), 0.06f, Wave::Square, 3);
        }
        sounds.push_back({"effectLevelUp", t.Finish()});
    }
    {
        Track t(0.16f);
        t.Note(0, 0.14f, 500, 350, 0.6f, Wave::Triangle, 18);
        t.Note(0, 0.05f, 3000, 1500, 0.08f, Wave::Noise, 50);
        sounds.push_back({"effectLocationSwitch", t.Finish(0.6f)});
    }
    {
        Track t(0.08f);
        t.Note(0, 0.07f, 1400, 1100, 0.6f, Wave::Sine, 40);
        sounds.push_back({"effectUIClick", t.Finish(0.55f)});
    }
    {
        Track t(0.15f);
        t.Note(0, 0.14f, 900, 450, 0.6f, Wave::Sine, 20);
        sounds.push_back({"effectUIQuit", t.Finish(0.55f)});
    }
    sounds.push_back({"effectRewardClaim", Arpeggio({79, 84, 88, 91}, 0.06f, 0.3f, Wave::Sine, 7)});
    {
        Track t(0.5f);
        for (int i = 0; i < 5; ++i) {
            // Alternates between notes 86 and 91, a fourth apart.
            t.Note(float(i) * 0.07f, 0.15f, Pitch(86 + (i % 2) * 5), Pitch(86 + (i % 2) * 5), 0.4f,
                   Wave::Sine, 14);
        }
        sounds.push_back({"effectCurrencyExchange", t.Finish()});
    }
    // The balloon: a floaty wobble rising.
    {
        Track t(0.6f);
        for (int i = 0; i < 3; ++i) {
            t.Note(float(i) * 0.15f, 0.2f, Pitch(72 + i * 4), Pitch(74 + i * 4), 0.4f, Wave::Sine,
                   6);
        }
        sounds.push_back({"effectBallonShow", t.Finish(0.6f)});
    }
    // A box opens: a rustle, a pop and a sparkle.
    {
        Track t(0.6f);
        t.Note(0, 0.15f, 2000, 800, 0.15f, Wave::Noise, 15);
        t.Note(0.1f, 0.08f, 700, 180, 0.6f, Wave::Sine, 25);
        for (int i = 0; i < 4; ++i) {
            // The pitches climb in steps of three semitones, 88 to 97; the last note ends at 0.59
            // s, just inside the track.
            t.Note(0.16f + float(i) * 0.06f, 0.25f, Pitch(88 + i * 3), Pitch(88 + i * 3), 0.18f,
                   Wave::Sine, 10);
        }
        sounds.push_back({"effecBoxOpen", t.Finish()});
    }
    sounds.push_back({"bgm", Music(120, false)});
    sounds.push_back({"bgmSpeed", Music(168, true)});
    return sounds;
}

}  // namespace content
