/*
 * Computes single notes and drum hits, sample by sample from the time since the start, each into a
 * buffer of its own. Pitched voices take a frequency with a length, a decay or both; the drums
 * draw on the caller's Noise by reference, so one generator can serve a run of hits. Levels are
 * only roughly evened out: the clips mix the notes at their own gains and set the final peak
 * afterwards.
 */
#include "tools/sound_synth/instruments.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

constexpr double kTwoPi = 2 * kPi;
constexpr double kDt = 1.0 / kSampleRate;

}  // namespace

Samples Mallet(double hz, double length, double decay) {
    const double release = 0.06;
    // Stops at the end of the release or after six decays, whichever is sooner: length 0.12 with
    // decay 0.25 gives 0.18 s, not 1.5 s.
    Samples out(SampleCount(std::min(length + release, decay * 6)));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        // The modulation dies within a few hundredths of a second, so a bright strike settles into
        // a nearly pure tone.
        const double index = 1.6 * std::exp(-t / 0.035);
        const double body = std::sin(kTwoPi * hz * t + index * std::sin(kTwoPi * 4 * hz * t));
        const double octave = 0.2 * std::sin(kTwoPi * 2 * hz * t) * std::exp(-t / 0.1);
        out[i] = static_cast<float>((body + octave) * AttackDecay(t, 0.003, decay) * Gate(t, length, release));
    }
    return out;
}

Samples Bell(double hz, double decay) {
    Samples out(SampleCount(decay * 5));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        const double index = 1.5 * std::exp(-t / (decay * 0.5));
        // The 3.5 ratio puts partials at 2.5 and 4.5 times the pitch, off the harmonic series,
        // which makes it sound like metal.
        const double ring = std::sin(kTwoPi * hz * t + index * std::sin(kTwoPi * 3.5 * hz * t));
        out[i] = static_cast<float>(ring * AttackDecay(t, 0.002, decay));
    }
    return out;
}

// `length` must be above zero, as progress divides by it.
Samples Reed(double hz, double length, double droopSemitones) {
    const double release = 0.14;
    Samples out(SampleCount(length + release));
    // The pitch moves, so phase is summed step by step; sin(f * t) with a changing f would bend
    // the pitch wrongly.
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        const double progress = std::min(t / length, 1.0);
        // Vibrato fades in, as a player would add it to a held note.
        const double vibrato = 1 + 0.004 * std::min(t / 0.25, 1.0) * std::sin(kTwoPi * 5.2 * t);
        // Squaring makes the droop start slowly: with one semitone, 440 Hz is about 434 halfway
        // and 415 at the end, and stays there through the release.
        const double f = hz * std::pow(2.0, -droopSemitones * progress * progress / 12) * vibrato;
        phase += kTwoPi * f * kDt;
        const double tone = std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.28 * std::sin(3 * phase) +
                            0.12 * std::sin(5 * phase) + 0.06 * std::sin(7 * phase);
        const double swell = std::min(t / 0.035, 1.0) * (0.8 + 0.2 * std::exp(-t / 0.12));
        out[i] = static_cast<float>(tone * swell * Gate(t, length, release) / 1.5);
    }
    LowPass(out, 2600);
    return out;
}

Samples Pluck(double hz, double decay) {
    Samples out(SampleCount(decay * 5));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        double sum = 0;
        // Harmonic k starts at 1/k and fades sqrt(k) times as fast, the fourth twice as fast as
        // the first, so the note dulls as it rings.
        for (int k = 1; k <= 6; ++k) sum += std::sin(kTwoPi * k * hz * t) / k * std::exp(-t * std::sqrt(k) / decay);
        out[i] = static_cast<float>(sum * std::min(t / 0.002, 1.0) / 1.6);
    }
    return out;
}

Samples Bass(double hz, double length) {
    const double release = 0.05;
    Samples out(SampleCount(length + release));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        const double w = kTwoPi * hz * t;
        const double tone = std::sin(w) + 0.5 * std::sin(2 * w) + 0.25 * std::sin(3 * w) + 0.1 * std::sin(4 * w);
        out[i] = static_cast<float>(tone * AttackDecay(t, 0.004, 0.3) * Gate(t, length, release) / 1.6);
    }
    return out;
}

Samples Kick(Noise& noise) {
    Samples out(SampleCount(0.32));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        // Falls from 158 Hz toward 48 Hz, the drop that is heard as the thump.
        phase += kTwoPi * (48 + 110 * std::exp(-t / 0.028)) * kDt;
        const double click = t < 0.003 ? 0.3 * noise.Next() : 0.0;
        // tanh rounds off the overdriven peaks and keeps the result within ±1.
        out[i] = static_cast<float>(std::tanh(1.6 * (std::sin(phase) * std::exp(-t / 0.12) + click)));
    }
    return out;
}

Samples Snare(Noise& noise) {
    Samples rattle(SampleCount(0.25));
    for (std::size_t i = 0; i < rattle.size(); ++i) rattle[i] = noise.Next() * static_cast<float>(std::exp(-(i * kDt) / 0.075));
    HighPass(rattle, 1400);
    // Twice: one pole alone leaves the rattle hissy on a phone speaker.
    LowPass(rattle, 6000);
    LowPass(rattle, 6000);
    for (std::size_t i = 0; i < rattle.size(); ++i) {
        const double t = i * kDt;
        // The 190 Hz body is added after the filters, since the 1400 Hz high-pass would strip most
        // of it.
        rattle[i] = static_cast<float>(1.6 * rattle[i] + 0.55 * std::sin(kTwoPi * 190 * t) * std::exp(-t / 0.035));
    }
    return rattle;
}

Samples HiHat(Noise& noise, double decay) {
    Samples out(SampleCount(decay * 6));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = noise.Next() * static_cast<float>(std::exp(-(i * kDt) / decay));
    HighPass(out, 7000);
    // A second pass steepens the cut, leaving less of the noise below 7 kHz.
    HighPass(out, 7000);
    return out;
}

}  // namespace synth
