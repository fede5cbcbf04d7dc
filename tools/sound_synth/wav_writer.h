#pragma once
// Writes the tool's output format: 16-bit mono PCM WAV at 44.1 kHz.
#include <filesystem>

#include "tools/sound_synth/synth.h"

namespace synth {

// Writes `samples` (-1..1; anything beyond is clamped, though the limiter keeps them
// inside) to `file`. Throws std::runtime_error naming the file when it cannot be written
// or a sample is not finite.
void WriteWav16Mono(const std::filesystem::path& file, const Samples& samples);

}  // namespace synth
