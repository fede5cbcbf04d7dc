// sound_synth: writes the game's sound effects and music loop as 16-bit mono 44.1 kHz
// WAV files. The same program always writes the same bytes.
//
//   sound_synth [OUTPUT_DIR]     (default: content/audio under the current folder)
#include <cstdio>
#include <exception>
#include <filesystem>

#include "tools/sound_synth/clips.h"
#include "tools/sound_synth/wav_writer.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [OUTPUT_DIR]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argc == 2 ? argv[1] : "content/audio";
    try {
        std::filesystem::create_directories(dir);
        for (const auto& clip : synth::AllClips()) {
            const auto file = dir / (clip.name + ".wav");
            synth::WriteWav16Mono(file, clip.samples);
            std::printf("%-40s %6.2f s\n", file.string().c_str(),
                        static_cast<double>(clip.samples.size()) / synth::kSampleRate);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sound_synth: %s\n", e.what());
        return 1;
    }
    return 0;
}
