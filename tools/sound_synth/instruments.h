#pragma once
// The voices the clips are made of. Each returns one note (or hit) from its start to
// the end of its tail, peaking near 1, for the caller to mix at its own level.
#include "tools/sound_synth/synth.h"

namespace synth {

// Marimba-like: FM with a bright attack that mellows as it rings out over `decay` s;
// the note is let go after `length` s.
Samples Mallet(double hz, double length, double decay);
// Glassy bell (inharmonic FM) for sparkles.
Samples Bell(double hz, double decay);
// A soft reed: odd harmonics, gentle vibrato and a pitch that droops by `droopSemitones`
// over the note; the voice of the sad phrase.
Samples Reed(double hz, double length, double droopSemitones);
// A plucked chord tone whose upper harmonics fade first.
Samples Pluck(double hz, double decay);
// Bass with a few harmonics, so a phone speaker that cannot play the fundamental still
// carries the line.
Samples Bass(double hz, double length);
// Drum kit.
Samples Kick(Noise& noise);
Samples Snare(Noise& noise);
Samples HiHat(Noise& noise, double decay);

}  // namespace synth
