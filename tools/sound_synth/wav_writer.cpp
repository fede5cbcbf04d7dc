/*
 * Builds the whole WAV image in memory, header first and samples after, and opens the file only
 * once every sample has passed the finite check. A bad sample therefore throws before an existing
 * file is truncated.
 */
#include "tools/sound_synth/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace synth {
namespace {

// Lowest byte first, as WAV requires on any machine: 44100 (0xAC44) goes out as 44 AC 00 00.
void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void Put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

void WriteWav16Mono(const std::filesystem::path& file, const Samples& samples) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own 8-byte opening: 36 is the rest of the 44-byte header.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // integer PCM
    Put16(out, 1);  // mono
    Put32(out, kSampleRate);
    Put32(out, kSampleRate * 2);
    Put16(out, 2);   // bytes per frame
    Put16(out, 16);  // bits per sample
    out += "data";
    Put32(out, dataBytes);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float x = samples[i];
        // A NaN would quietly become silence in the file; a broken recipe must fail loudly.
        if (!std::isfinite(x)) {
            throw std::runtime_error(file.string() + ": sample " + std::to_string(i) +
                                     " is not a finite number; a recipe divides by zero or overflows");
        }
        // Clamping before scaling keeps the result within -32767..32767, so the 16-bit cast cannot
        // wrap.
        const long v = std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(out.data(), static_cast<std::streamsize>(out.size()));
    // A failed open leaves the stream in a failed state too, so this one test also reports a
    // missing folder.
    if (!stream) throw std::runtime_error(file.string() + ": cannot write; check the folder exists and is writable");
}

}  // namespace synth
