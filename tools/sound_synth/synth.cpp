/*
 * Sound buffers are built here by adding finished notes into one output buffer, then shaping that
 * buffer in place. Envelopes are plain functions of time in seconds, while filters and level steps
 * walk the samples once or twice. The music loop bends its peaks first and scales afterwards, so
 * the final peak is exactly the one asked for.
 */
#include "tools/sound_synth/synth.h"

#include <algorithm>
#include <cmath>

namespace synth {

std::size_t SampleCount(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kSampleRate)); }

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// The state is never 0: the constructor swaps a zero seed for 1, and a zero state would stay zero
// through every shift and xor.
float Noise::Next() {
    // xorshift32: tiny, fast and the same on every platform.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    // Maps the largest state, 4294967295, to 1 and state 1 to just above -1.
    return static_cast<float>(_state / 2147483647.5 - 1.0);
}

void MixInto(Samples& out, std::size_t at, const Samples& sound, float gain, bool wrap) {
    if (out.empty()) return;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        std::size_t index = at + i;
        if (index >= out.size()) {
            if (!wrap) break;
            // With 100 samples out, `at` 90 and a 30-sample sound, i = 10 lands on index 0. The
            // modulo also copes with sounds longer than the whole buffer, and needs the empty
            // check above.
            index %= out.size();
        }
        out[index] += sound[i] * gain;
    }
}

void LowPass(Samples& samples, double cutoffHz) {
    // Share of the gap to the input closed per sample: a 1000 Hz cutoff gives about 0.133.
    const float a = static_cast<float>(1.0 - std::exp(-2.0 * kPi * cutoffHz / kSampleRate));
    float y = 0;
    for (auto& x : samples) {
        y += a * (x - y);
        x = y;
    }
}

void HighPass(Samples& samples, double cutoffHz) {
    const float a = static_cast<float>(1.0 - std::exp(-2.0 * kPi * cutoffHz / kSampleRate));
    float low = 0;
    for (auto& x : samples) {
        // What the low-pass would keep is tracked first, then taken away from the sample.
        low += a * (x - low);
        x -= low;
    }
}

double AttackDecay(double t, double attack, double decay) {
    if (t < 0) return 0;
    // A zero attack never reaches this division, because t is then not below it.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

double Gate(double t, double length, double release) {
    if (t < length) return 1;
    if (t >= length + release) return 0;
    return 1 - (t - length) / release;
}

void SoftLimit(Samples& samples, float threshold) {
    const float room = 1 - threshold;
    for (auto& x : samples) {
        const float magnitude = std::fabs(x);
        if (magnitude <= threshold) continue;
        // With threshold 0.6, a magnitude of 1.0 becomes 0.6 + 0.4 × tanh(1), about 0.905.
        const float bent = threshold + room * std::tanh((magnitude - threshold) / room);
        x = std::copysign(bent, x);
    }
}

void NormalizePeak(Samples& samples, float peak) {
    float loudest = 0;
    for (float x : samples) loudest = std::max(loudest, std::fabs(x));
    // Silence has no peak to scale from; dividing by it would fill the buffer with NaN.
    if (loudest == 0) return;
    const float scale = peak / loudest;
    for (auto& x : samples) x *= scale;
}

void FadeEdges(Samples& samples, double fadeIn, double fadeOut) {
    const std::size_t in = std::min(SampleCount(fadeIn), samples.size());
    const std::size_t out = std::min(SampleCount(fadeOut), samples.size());
    for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

}  // namespace synth
