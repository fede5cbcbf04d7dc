#pragma once
// The tool's output format: opaque 8-bit RGB PNG files, written and read through SDL2_image.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/sprite_synth/canvas.h"

namespace sprites {

// A picture as stored: width × height pixels of three bytes (R, G, B), rows top to bottom.
struct Rgb8Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;
};

// Rounds `canvas` to 8 bits a channel. A fixed ordered dither (the same offset for all
// three channels) hides banding in the smooth gradients and, being a repeating pattern,
// still compresses well.
Rgb8Image Quantize(const Canvas& canvas);

// Writes `image` to `file` as a PNG. Throws std::runtime_error naming the file and
// SDL's reason when it cannot.
void WritePng(const std::filesystem::path& file, const Rgb8Image& image);

// Reads the PNG `file` back as RGB. Throws std::runtime_error naming the file and
// SDL's reason when it cannot.
Rgb8Image ReadPng(const std::filesystem::path& file);

}  // namespace sprites
