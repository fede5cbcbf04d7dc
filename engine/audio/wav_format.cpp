/*
 * Walks the chunks of a RIFF/WAVE file held in memory and picks out the format fields and the size
 * of the samples. The walk stops at the first data chunk, and the checks after it reject a file
 * whose facts are missing or unusable, so a returned format has a nonzero byte rate to divide by.
 * A problem found on the way ends in Fail, which throws ContentError.
 */
#include "engine/audio/wav_format.h"

#include <algorithm>
#include <optional>

#include "engine/content/content_error.h"

namespace eng {
namespace {

// Little-endian, as RIFF stores numbers: bytes 44 AC 00 00 give 44100. The cast to unsigned char
// stops bytes of 0x80 and up from sign-extending. The caller must make sure four bytes exist.
std::uint32_t U32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t U16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

[[noreturn]] void Fail(const std::string& file, const std::string& problem) { throw ContentError(file, {}, problem); }

}  // namespace

WavFormat ReadWavFormat(std::string_view bytes, const std::string& file) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        Fail(file, "not a WAV file: it does not start with a RIFF/WAVE header; export the clip as .wav");
    }
    WavFormat format;
    bool haveFormat = false;
    std::optional<std::uint64_t> data;
    std::size_t at = 12;
    // Chunks follow one another, each padded to an even size; unknown ones (LIST, fact,
    // cue) are skipped.
    while (at + 8 <= bytes.size() && !data) {
        const std::string_view id = bytes.substr(at, 4);
        // Held in 64 bits so that adding the pad byte below cannot wrap round.
        const std::uint64_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        const std::uint64_t remaining = bytes.size() - body;
        if (id == "fmt ") {
            if (size < 16 || remaining < 16) {
                Fail(file, "WAV file is damaged: its \"fmt \" chunk is shorter than 16 bytes");
            }
            format.formatTag = U16(bytes, body);
            format.channels = U16(bytes, body + 2);
            format.sampleRate = static_cast<int>(U32(bytes, body + 4));
            format.byteRate = U32(bytes, body + 8);
            format.bitsPerSample = U16(bytes, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            if (size > remaining) {
                Fail(file, "WAV file is truncated: its data chunk claims " + std::to_string(size) +
                               " bytes but only " + std::to_string(remaining) + " follow; export the clip again");
            }
            // A size of 0 also counts as found and ends the loop.
            data = size;
        }
        // An odd size skips its pad byte too: body 20 and size 17 lead to 38. The cap at remaining
        // keeps the position within the file when a chunk claims too much.
        at = body + static_cast<std::size_t>(std::min<std::uint64_t>(size + (size & 1), remaining));
    }
    if (!haveFormat) Fail(file, "WAV file is damaged: it has no \"fmt \" chunk before its samples");
    // A stored rate above 2147483647 turns negative in the cast to int, hence the test for <= 0.
    if (format.channels == 0 || format.sampleRate <= 0 || format.byteRate == 0) {
        Fail(file, "WAV file is damaged: its \"fmt \" chunk gives " + std::to_string(format.channels) +
                       " channels at " + std::to_string(format.sampleRate) + " Hz, " +
                       std::to_string(format.byteRate) + " bytes per second");
    }
    if (!data) Fail(file, "WAV file is damaged: it has no \"data\" chunk (no samples)");
    format.dataBytes = *data;
    return format;
}

}  // namespace eng
