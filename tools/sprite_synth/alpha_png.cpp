/*
 * Saves a picture by flattening its two canvases into one packed RGBA byte array, handing that to
 * SDL_image, then loading the file again and comparing it with the same array. Both sides of the
 * comparison use the same layout: rows from the top, four bytes a pixel, no padding. Any failure
 * surfaces as an exception that names the file.
 */
#include "tools/sprite_synth/alpha_png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace sprites {
namespace {

// Rounds to nearest, then clamps, so 0.5 becomes 128 and paint brighter than 1 stays at 255
// instead of wrapping.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(channel * 255.0f), 0L, 255L));
}

std::runtime_error SdlFailure(const std::filesystem::path& file, const char* what) {
    return std::runtime_error(file.string() + ": " + what + ": " + IMG_GetError());
}

std::vector<std::uint8_t> Bytes(const AlphaCanvas& picture) {
    const int w = picture.color.Width(), h = picture.color.Height();
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgb& c = picture.color.At(x, y);
            // Alpha comes first because it decides whether the colour is kept: coverage below
            // about 0.002 rounds to 0 and clears all four bytes.
            const std::uint8_t a = ToByte(picture.coverage.At(x, y).r);
            // Fully clear pixels keep no colour, so the file compresses and reads the same.
            bytes.push_back(a == 0 ? 0 : ToByte(c.r));
            bytes.push_back(a == 0 ? 0 : ToByte(c.g));
            bytes.push_back(a == 0 ? 0 : ToByte(c.b));
            bytes.push_back(a);
        }
    }
    return bytes;
}

std::vector<std::uint8_t> ReadBack(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (loaded == nullptr) throw SdlFailure(file, "cannot read the PNG back");
    // The loader picks its own pixel format, so convert to R, G, B, A byte order before comparing.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the null check, so the throw below does not leak it.
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) throw SdlFailure(file, "cannot convert the PNG to RGBA");
    // Bytes of real pixels in a row; `pitch` may be larger, which is why rows are copied one by
    // one.
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    std::vector<std::uint8_t> bytes(row * static_cast<std::size_t>(rgba->h));
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {  // rows on a surface may be padded
        std::memcpy(bytes.data() + row * static_cast<std::size_t>(y),
                    source + static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(y), row);
    }
    SDL_FreeSurface(rgba);
    return bytes;
}

}  // namespace

void WriteAlphaPng(const std::filesystem::path& file, const AlphaCanvas& picture) {
    std::vector<std::uint8_t> bytes = Bytes(picture);
    const int w = picture.color.Width(), h = picture.color.Height();
    // The surface borrows `bytes` without copying, so the vector must stay alive and unresized
    // until the surface is freed. Freeing the surface leaves the vector's memory alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) throw SdlFailure(file, "cannot wrap the pixels for saving");
    const int result = IMG_SavePNG(surface, file.string().c_str());
    SDL_FreeSurface(surface);
    if (result != 0) throw SdlFailure(file, "cannot write the PNG; check the folder exists and is writable");
    // Vector comparison checks the length as well as every byte.
    if (ReadBack(file) != bytes)
        throw std::runtime_error(file.string() + ": reads back different from what was written");
}

}  // namespace sprites
