#pragma once
// Building blocks for the game's synthesized sounds: sample buffers, noise, filters,
// envelopes and the final gentle limiter. Everything is deterministic.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

// Whole samples in `seconds`.
std::size_t SampleCount(double seconds);
// Frequency of a MIDI note (69 = A4 = 440 Hz).
double NoteHz(int midi);

// White noise in -1..1 from a fixed seed, so every run writes the same files.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : _state(seed != 0 ? seed : 1) {}
    float Next();

private:
    std::uint32_t _state;
};

// Adds `sound` × `gain` into `out` from sample `at`. With `wrap`, what runs past the end
// comes back in at the start, which is what makes a loop seamless; otherwise it is cut.
void MixInto(Samples& out, std::size_t at, const Samples& sound, float gain, bool wrap = false);

// One-pole filters, in place.
void LowPass(Samples& samples, double cutoffHz);
void HighPass(Samples& samples, double cutoffHz);

// 0 → 1 over `attack` seconds, then an exponential fall with time constant `decay`.
double AttackDecay(double t, double attack, double decay);
// 1 while t < length, then a linear release to 0 over `release` seconds.
double Gate(double t, double length, double release);

// Leaves samples under `threshold` alone and bends louder ones smoothly towards 1, so
// peaks are rounded off instead of clipped.
void SoftLimit(Samples& samples, float threshold);
// Scales so the loudest sample is `peak`.
void NormalizePeak(Samples& samples, float peak);
// A few milliseconds of fade at both ends, so one-shots start and stop without a click.
void FadeEdges(Samples& samples, double fadeIn, double fadeOut);

}  // namespace synth
