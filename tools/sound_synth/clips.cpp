#include "tools/sound_synth/clips.h"

#include <cmath>

#include "tools/sound_synth/instruments.h"

namespace synth {
namespace {

constexpr double kTwoPi = 2 * kPi;
constexpr double kDt = 1.0 / kSampleRate;
// Effects peak 1 dB under full scale; the click sits lower, it is heard on every tap.
constexpr float kEffectPeak = 0.89f;
constexpr float kClickPeak = 0.7f;

std::size_t At(double seconds) { return SampleCount(seconds); }

Samples Finish(Samples samples, float peak, double fadeOut) {
    SoftLimit(samples, 0.75f * peak);
    NormalizePeak(samples, peak);
    FadeEdges(samples, 0.001, fadeOut);
    return samples;
}

}  // namespace

Samples ButtonClick() {
    // A bubbly "bloop": a quick upward sweep with a faint tick on top.
    Noise noise(0xC11C);
    Samples out(SampleCount(0.09));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        phase += kTwoPi * (520 + 900 * (1 - std::exp(-t / 0.018))) * kDt;
        const double tone = std::sin(phase) + 0.15 * std::sin(2 * phase);
        const double tick = t < 0.004 ? 0.25 * noise.Next() * (1 - t / 0.004) : 0.0;
        out[i] = static_cast<float>(tone * AttackDecay(t, 0.0015, 0.022) + tick);
    }
    return Finish(std::move(out), kClickPeak, 0.01);
}

Samples FlipperClick() {
    // A plastic "clack": inharmonic FM falling fast in pitch, over a short bright snap.
    Noise noise(0xF11B);
    Samples snap(SampleCount(0.03));
    for (std::size_t i = 0; i < snap.size(); ++i) snap[i] = noise.Next() * static_cast<float>(std::exp(-(i * kDt) / 0.006));
    HighPass(snap, 2000);
    LowPass(snap, 8000);
    Samples out(SampleCount(0.12));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        const double f = 330 + 600 * std::exp(-t / 0.012);
        phase += kTwoPi * f * kDt;
        const double index = 3 * std::exp(-t / 0.02);
        out[i] = static_cast<float>(std::sin(phase + index * std::sin(1.48 * phase)) * AttackDecay(t, 0.001, 0.03));
    }
    MixInto(out, 0, snap, 0.9f);
    return Finish(std::move(out), kEffectPeak, 0.015);
}

Samples Collision() {
    // A thump with some crunch: a falling low tone, a knocked body and a burst of noise.
    Noise noise(0xC0111);
    Samples out(SampleCount(0.45));
    Samples dust(out.size());
    for (std::size_t i = 0; i < dust.size(); ++i) dust[i] = noise.Next() * static_cast<float>(std::exp(-(i * kDt) / 0.05));
    LowPass(dust, 3200);
    HighPass(dust, 150);
    double low = 0;
    double body = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        low += kTwoPi * (45 + 120 * std::exp(-t / 0.04)) * kDt;
        body += kTwoPi * (210 + 60 * std::exp(-t / 0.02)) * kDt;
        const double knock = std::sin(body + 2 * std::exp(-t / 0.05) * std::sin(1.37 * body)) * std::exp(-t / 0.07);
        const double mix = std::sin(low) * std::exp(-t / 0.16) + 0.45 * knock + 1.1 * dust[i];
        out[i] = static_cast<float>(std::tanh(1.4 * mix));
    }
    return Finish(std::move(out), kEffectPeak, 0.06);
}

Samples LevelComplete() {
    // G4 C5 E5 G5 running up into a ringing C major chord, bass under it and a sparkle on top.
    Samples out(SampleCount(1.9));
    const int run[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i) MixInto(out, At(0.085 * i), Mallet(NoteHz(run[i]), 0.12, 0.25), 0.5f);
    const double chord = 0.36;
    for (int note : {72, 76, 79, 84}) {
        MixInto(out, At(chord), Mallet(NoteHz(note), 1.2, 0.55), 0.28f);
        MixInto(out, At(chord), Bell(NoteHz(note), 0.5), 0.06f);
    }
    MixInto(out, At(chord), Bass(NoteHz(48), 0.9), 0.45f);
    const int sparkle[] = {88, 91, 96};
    for (int i = 0; i < 3; ++i) MixInto(out, At(chord + 0.1 + 0.06 * i), Bell(NoteHz(sparkle[i]), 0.25), 0.16f);
    return Finish(std::move(out), kEffectPeak, 0.2);
}

Samples LevelFailed() {
    // E5 D5 C5 falling to A4 (A minor), the last note held and drooping, a low A under it.
    Samples out(SampleCount(2.1));
    const int phrase[] = {76, 74, 72};
    for (int i = 0; i < 3; ++i) MixInto(out, At(0.27 * i), Reed(NoteHz(phrase[i]), 0.2, 0.0), 0.45f);
    const double last = 0.81;
    MixInto(out, At(last), Reed(NoteHz(69), 0.95, 1.0), 0.5f);
    MixInto(out, At(last), Bass(NoteHz(45), 0.95), 0.35f);
    MixInto(out, At(last), Reed(NoteHz(57), 0.95, 0.5), 0.18f);
    return Finish(std::move(out), kEffectPeak, 0.25);
}

std::vector<Clip> AllClips() {
    return {{"button_click", ButtonClick()},   {"flipper_click", FlipperClick()},
            {"collision", Collision()},        {"level_complete", LevelComplete()},
            {"level_failed", LevelFailed()},   {"music_loop", MusicLoop()}};
}

}  // namespace synth
