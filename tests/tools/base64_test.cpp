/*
 * Pins the Base64 encoder and decoder down in both directions: known pairs, a round trip of all
 * 256 byte values, and malformed texts, for which the decoder must return an empty optional rather
 * than partial bytes.
 */
#include "tools/model_synth/base64.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Base64, EncodesAndDecodesTheStandardsExamples) {
    const struct {
        const char* plain;
        const char* encoded;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) {
        EXPECT_EQ(models::EncodeBase64(Bytes(c.plain)), c.encoded) << c.plain;
        EXPECT_EQ(models::DecodeBase64(c.encoded), Bytes(c.plain)) << c.encoded;
    }
}

TEST(Base64, CarriesEveryByteValueThrough) {
    std::vector<std::uint8_t> all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(255 - i));
    EXPECT_EQ(models::DecodeBase64(models::EncodeBase64(all)), all);
}

TEST(Base64, RefusesTextThatIsNotWholePaddedBase64) {
    // In turn: a length that is not a multiple of four, padding before a data character, three
    // padding characters, a character outside the alphabet, data after padding, and a space.
    for (const char* bad : {"Zm9", "Zm=v", "Z===", "Zm9v!A==", "Zg==Zg==", "Zm 9"}) {
        EXPECT_FALSE(models::DecodeBase64(bad).has_value()) << bad;
    }
}

}  // namespace
