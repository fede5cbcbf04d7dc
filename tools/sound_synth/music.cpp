// The background loop: I–V–vi–IV, then I–V–IV–V leading back to the top.
#include <array>

#include "tools/sound_synth/clips.h"
#include "tools/sound_synth/instruments.h"

namespace synth {
namespace {

constexpr int kBpm = 140;
constexpr int kBars = 8;
// 60 / 140 × 44100 = 18900 samples a beat exactly, so every note starts on a whole sample
// and the loop length has no rounding error.
constexpr std::size_t kBeat = 60 * kSampleRate / kBpm;
constexpr std::size_t kEighth = kBeat / 2;
constexpr std::size_t kBar = 4 * kBeat;
constexpr double kEighthSeconds = 30.0 / kBpm;

struct Note {
    int midi;
    int start;   // eighth within the bar
    int length;  // in eighths
};

struct Bar {
    int root;                  // bass note
    std::array<int, 3> chord;  // the offbeat stab
    std::array<Note, 6> melody;
};

// clang-format off
constexpr std::array<Bar, kBars> kSong = {{
    {48, {60, 64, 67}, {{{76, 0, 1}, {79, 1, 1}, {84, 2, 2}, {79, 4, 1}, {76, 5, 1}, {79, 6, 2}}}},  // C
    {43, {59, 62, 67}, {{{74, 0, 1}, {79, 1, 1}, {83, 2, 2}, {81, 4, 1}, {79, 5, 1}, {74, 6, 2}}}},  // G
    {45, {60, 64, 69}, {{{72, 0, 1}, {76, 1, 1}, {81, 2, 2}, {79, 4, 1}, {76, 5, 1}, {72, 6, 2}}}},  // Am
    {41, {60, 65, 69}, {{{77, 0, 2}, {81, 2, 1}, {84, 3, 1}, {81, 4, 2}, {79, 6, 2}, {0, 0, 0}}}},   // F
    {48, {60, 64, 67}, {{{76, 0, 1}, {79, 1, 1}, {84, 2, 2}, {86, 4, 1}, {84, 5, 1}, {79, 6, 2}}}},  // C
    {43, {59, 62, 67}, {{{83, 0, 2}, {81, 2, 1}, {79, 3, 1}, {74, 4, 2}, {79, 6, 2}, {0, 0, 0}}}},   // G
    {41, {60, 65, 69}, {{{81, 0, 1}, {79, 1, 1}, {77, 2, 2}, {81, 4, 1}, {84, 5, 1}, {81, 6, 2}}}},  // F
    {43, {59, 62, 67}, {{{79, 0, 3}, {77, 3, 1}, {76, 4, 1}, {74, 5, 1}, {71, 6, 2}, {0, 0, 0}}}},   // G
}};
// clang-format on

// The bass line of one bar, in eighths: root, root, octave on the "and" of 2, root,
// fifth, octave, with rests between for bounce.
constexpr std::array<std::pair<int, int>, 6> kBassPattern = {{{0, 0}, {2, 0}, {3, 12}, {4, 0}, {6, 7}, {7, 12}}};

}  // namespace

Samples MusicLoop() {
    Samples out(kBars * kBar);
    Noise noise(0x5EED);
    const Samples kick = Kick(noise);
    for (std::size_t bar = 0; bar < kBars; ++bar) {
        const Bar& b = kSong[bar];
        const std::size_t top = bar * kBar;
        for (const Note& n : b.melody) {
            if (n.length == 0) continue;
            MixInto(out, top + n.start * kEighth, Mallet(NoteHz(n.midi), n.length * kEighthSeconds * 0.9, 0.35), 0.3f,
                    true);
        }
        for (int offbeat = 1; offbeat < 8; offbeat += 2) {
            for (int tone : b.chord) MixInto(out, top + offbeat * kEighth, Pluck(NoteHz(tone), 0.09), 0.1f, true);
        }
        for (auto [eighth, interval] : kBassPattern) {
            MixInto(out, top + eighth * kEighth, Bass(NoteHz(b.root + interval), kEighthSeconds * 0.8), 0.36f, true);
        }
        for (int beat = 0; beat < 4; ++beat) {
            const std::size_t at = top + beat * kBeat;
            if (beat % 2 == 0) MixInto(out, at, kick, 0.5f, true);
            else MixInto(out, at, Snare(noise), 0.28f, true);
            MixInto(out, at, HiHat(noise, 0.02), 0.09f, true);
            // The offbeat hat is longer: it opens up the groove.
            MixInto(out, at + kEighth, HiHat(noise, bar % 2 == 1 && beat == 3 ? 0.09 : 0.03), 0.07f, true);
        }
    }
    SoftLimit(out, 0.6f);
    NormalizePeak(out, 0.85f);
    return out;
}

}  // namespace synth
