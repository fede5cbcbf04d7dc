/*
 * Checks how eng::ReadWavFormat reads a WAV header and how it refuses damaged bytes. Everything
 * happens on strings in memory; the file name is passed beside the bytes and must come back in the
 * error. Good input comes straight from dwtest::WavBytes, while small builder functions cut, patch
 * or reorder such a file to damage it. Each damaged string is paired with a fragment of the
 * expected message, and one parameterized test goes through the pairs.
 */
#include "engine/audio/wav_format.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/content/content_error.h"
#include "wav_fixture.h"

namespace {

TEST(WavFormat, ReadsRateChannelsBitsAndDurationOfAPlainPcmFile) {
    const auto format = eng::ReadWavFormat(dwtest::WavBytes(22050), "half.wav");
    EXPECT_EQ(format.formatTag, 1);
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(format.sampleRate, 44100);
    EXPECT_EQ(format.bitsPerSample, 16);
    EXPECT_EQ(format.dataBytes, 44100u);
    EXPECT_DOUBLE_EQ(format.Duration(), 0.5);
}

TEST(WavFormat, SkipsUnknownChunksAndTheirPaddingByte) {
    // Offset 36 is where "data" starts: 12 bytes of RIFF header, 8 of "fmt " header and 16 of
    // format. The inserted chunk has 8 header bytes, 3 of content and 1 of padding. Its length of
    // 12 is given explicitly because the literal contains zero bytes.
    std::string bytes = dwtest::WavBytes(441);
    // A 3-byte LIST chunk (padded to 4) between "fmt " and "data", as tagging tools write.
    bytes.insert(36, std::string("LIST\x03\x00\x00\x00" "abc\0", 12));
    const auto format = eng::ReadWavFormat(bytes, "tagged.wav");
    EXPECT_EQ(format.dataBytes, 882u);
    EXPECT_NEAR(format.Duration(), 0.01, 1e-12);
}

struct DamagedCase {
    // Used in the failure message and, with other characters turned into underscores, as the test
    // name, so it must differ between the cases.
    const char* what;
    std::string bytes;
    const char* problem;  // expected in the error message
};

class DamagedWav : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedWav, IsAContentErrorNamingTheFileAndTheProblem) {
    try {
        eng::ReadWavFormat(GetParam().bytes, "audio/broken.wav");
        FAIL() << "accepted " << GetParam().what;
    } catch (const eng::ContentError& e) {
        EXPECT_EQ(e.File(), "audio/broken.wav");
        EXPECT_NE(e.Problem().find(GetParam().problem), std::string::npos) << e.what();
    }
}

std::string WithoutData() { return dwtest::WavBytes(10).substr(0, 36); }
// 1000 frames announce 2000 data bytes, but after the 44-byte header only 456 are left.
std::string Truncated() { return dwtest::WavBytes(1000).substr(0, 500); }
std::string ZeroRate() {
    std::string b = dwtest::WavBytes(10);
    // The sample rate is at offset 24 and the bytes per second at 28; both are zeroed so that they
    // still agree.
    b.replace(24, 4, std::string(4, '\0'));
    b.replace(28, 4, std::string(4, '\0'));
    return b;
}
// Keeps the 12-byte RIFF header and adds a "fmt " chunk that really has the 8 bytes it announces,
// so it is too short but not cut off.
std::string ShortFmt() {
    std::string b = dwtest::WavBytes(10).substr(0, 12);
    return b + std::string("fmt \x08\x00\x00\x00", 8) + std::string(8, '\x01');
}
// Moves the 24-byte "fmt " chunk behind the data chunk. Both are whole; only their order is wrong.
std::string DataBeforeFmt() {
    std::string b = dwtest::WavBytes(10);
    return b.substr(0, 12) + b.substr(36) + b.substr(12, 24);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedWav,
    testing::Values(DamagedCase{"an empty file", "", "not a WAV file"},
                    DamagedCase{"a text file", "this is not audio at all", "not a WAV file"},
                    DamagedCase{"a RIFF that is not WAVE", "RIFF\x04\x00\x00\x00" "AVI LIST", "not a WAV file"},
                    DamagedCase{"no data chunk", WithoutData(), "no \"data\" chunk"},
                    DamagedCase{"data cut short", Truncated(), "truncated"},
                    DamagedCase{"a zero sample rate", ZeroRate(), "0 Hz"},
                    DamagedCase{"a short fmt chunk", ShortFmt(), "shorter than 16 bytes"},
                    DamagedCase{"samples before the format", DataBeforeFmt(), "no \"fmt \" chunk"}),
    [](const auto& info) {
        std::string name = info.param.what;
        // Test names may not contain spaces. The cast is needed because isalnum is undefined for
        // negative char values.
        for (auto& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
