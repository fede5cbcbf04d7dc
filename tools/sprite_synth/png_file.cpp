/*
 * Turns a float canvas into packed RGB bytes and moves those bytes to and from PNG files through
 * SDL surfaces. Quantize and ReadPng produce the same layout, without row padding, so a caller can
 * compare a written picture with its file byte for byte. The SDL error checks release the surface
 * in hand before they throw.
 */
#include "tools/sprite_synth/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace sprites {
namespace {

// The 8 × 8 Bayer matrix: thresholds spread so neighbouring pixels never share one.
constexpr std::uint8_t kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21},
};

// The threshold decides which way a fraction goes: 0.5 × 255 = 127.5 becomes 128 from a threshold
// of 0.5 upward and 127 below it. A channel already on a whole byte value keeps it, so flat
// colours stay flat. The clamp catches channels outside 0 to 1.
std::uint8_t ToByte(float channel, float threshold) {
    return static_cast<std::uint8_t>(std::clamp(std::floor(channel * 255.0f + threshold), 0.0f, 255.0f));
}

std::runtime_error SdlFailure(const std::filesystem::path& file, const char* what) {
    return std::runtime_error(file.string() + ": " + what + ": " + IMG_GetError());
}

}  // namespace

Rgb8Image Quantize(const Canvas& canvas) {
    Rgb8Image image{canvas.Width(), canvas.Height(), {}};
    image.bytes.reserve(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Maps 0 to 63 onto 0.0078 to 0.992; staying short of 0 and 1 keeps whole values
            // unchanged.
            const float threshold = (static_cast<float>(kBayer[y % 8][x % 8]) + 0.5f) / 64.0f;
            const Rgb& p = canvas.At(x, y);
            image.bytes.push_back(ToByte(p.r, threshold));
            image.bytes.push_back(ToByte(p.g, threshold));
            image.bytes.push_back(ToByte(p.b, threshold));
        }
    }
    return image;
}

void WritePng(const std::filesystem::path& file, const Rgb8Image& image) {
    // SDL only reads the pixels here, but its surface type wants a mutable pointer.
    auto* pixels = const_cast<std::uint8_t*>(image.bytes.data());
    // The surface borrows the pixels instead of copying them, so `image` must outlive it and
    // freeing the surface leaves the bytes alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, image.width, image.height, 24,
                                                              image.width * 3, SDL_PIXELFORMAT_RGB24);
    if (surface == nullptr) throw SdlFailure(file, "cannot wrap the pixels for saving");
    const int result = IMG_SavePNG(surface, file.string().c_str());
    SDL_FreeSurface(surface);
    if (result != 0) throw SdlFailure(file, "cannot write the PNG; check the folder exists and is writable");
}

Rgb8Image ReadPng(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (loaded == nullptr) throw SdlFailure(file, "cannot read the PNG");
    // A loaded surface takes whatever layout suits the file, so it is converted to three bytes a
    // pixel before copying.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (rgb == nullptr) throw SdlFailure(file, "cannot convert the PNG to RGB");
    Rgb8Image image{rgb->w, rgb->h, {}};
    const std::size_t row = static_cast<std::size_t>(rgb->w) * 3;
    image.bytes.resize(row * static_cast<std::size_t>(rgb->h));
    // Rows on a surface may be padded; copy them one by one.
    const auto* source = static_cast<const std::uint8_t*>(rgb->pixels);
    for (int y = 0; y < rgb->h; ++y) {
        std::memcpy(image.bytes.data() + row * static_cast<std::size_t>(y),
                    source + static_cast<std::size_t>(rgb->pitch) * static_cast<std::size_t>(y), row);
    }
    SDL_FreeSurface(rgb);
    return image;
}

}  // namespace sprites
