#pragma once
// Small WAV files written on the fly, and a temporary folder to hold them.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/audio/audio_options.h"

namespace dwtest {

// The bytes of a WAV file of `frames` silent 16-bit mono frames at `rate` Hz;
// `formatTag` 1 is plain PCM.
inline std::string WavBytes(std::uint32_t frames, std::uint32_t rate = 44100, std::uint16_t formatTag = 1) {
    std::string out;
    auto u32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&out](std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    const std::uint32_t data = frames * 2;
    out += "RIFF";
    u32(36 + data);
    out += "WAVEfmt ";
    u32(16);
    u16(formatTag);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(data);
    out.append(data, '\0');
    return out;
}

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A fresh folder under the system's temp folder, removed with everything in it.
class TempDir {
public:
    explicit TempDir(const std::string& tag) {
        _path = std::filesystem::temp_directory_path() / ("dw-" + tag + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// Options of a silent device reading clips from `clipDir`. (Spelled out field by field:
// designated initializers that skip fields warn under -Wextra.)
inline eng::AudioOptions SilentOptions(const std::filesystem::path& clipDir = {}) {
    eng::AudioOptions options;
    options.silent = true;
    options.clipDir = clipDir;
    return options;
}

// The repository's content/audio, found from this file's place in tests/engine/audio.
inline std::filesystem::path ShippedAudioDir() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "content" /
           "audio";
}

}  // namespace dwtest
