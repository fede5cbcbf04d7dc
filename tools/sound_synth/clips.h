#pragma once
// The game's clips, each a recipe over the instruments; finished (limited, faded,
// normalized) and ready to write.
#include <string>
#include <vector>

#include "tools/sound_synth/synth.h"

namespace synth {

// A named clip: `name` is the file name without ".wav".
struct Clip {
    std::string name;
    Samples samples;
};

Samples ButtonClick();
Samples FlipperClick();
Samples Collision();
Samples LevelComplete();
Samples LevelFailed();
// 8 bars at 140 BPM (about 13.7 s) of melody, chords, bass and drums; its last sample
// runs into its first, so it loops without a seam.
Samples MusicLoop();

// Every clip the game ships, in a fixed order.
std::vector<Clip> AllClips();

}  // namespace synth
