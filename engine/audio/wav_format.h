#pragma once
// The facts a WAV file's header states, read without decoding the samples.
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// From the "fmt " and "data" chunks of a RIFF/WAVE file.
struct WavFormat {
    int formatTag = 0;  // 1 integer PCM, 3 float, 0xFFFE extensible; others are codecs
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::uint32_t byteRate = 0;   // bytes of sample data per second
    std::uint64_t dataBytes = 0;  // size of the sample data

    // Seconds of sound the data holds.
    double Duration() const { return byteRate == 0 ? 0.0 : static_cast<double>(dataBytes) / byteRate; }
};

// Reads the header of the WAV file whose whole contents are `bytes`. Throws ContentError
// naming `file` with what is wrong: not a RIFF/WAVE file, no or short "fmt " chunk, zero
// channels, rate or byte rate, no "data" chunk, or data cut short. Whether the codec is
// one the decoder supports is left to the decoder.
WavFormat ReadWavFormat(std::string_view bytes, const std::string& file);

}  // namespace eng
