#include "engine/render/image_file.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <memory>
#include <system_error>

#include "engine/render/render_error.h"

namespace eng::render {
namespace {
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
}  // namespace

void SavePng(const Image& image, const std::filesystem::path& path) {
    if (image.Empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        throw ImageFileError("Cannot write '" + path.string() + "': the image is empty or its pixel buffer does not match " +
                             std::to_string(image.width) + "x" + std::to_string(image.height));
    }
    // SDL only reads the pixels, but its signature wants a mutable pointer.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                          image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) throw ImageFileError("Cannot write '" + path.string() + "': " + SDL_GetError());
    if (IMG_SavePNG(surface.get(), path.string().c_str()) != 0) {
        throw ImageFileError("Cannot write '" + path.string() + "': " + IMG_GetError() +
                             " (does the folder exist and may we write there?)");
    }
}

Image LoadImageFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        throw ImageFileError("Cannot read image '" + path.string() + "': no such file");
    }
    SurfacePtr loaded(IMG_Load(path.string().c_str()));
    if (!loaded) throw ImageFileError("Cannot read image '" + path.string() + "': " + IMG_GetError());
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) throw ImageFileError("Cannot read image '" + path.string() + "': " + SDL_GetError());

    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(image.rgba.data() + row * y, src + static_cast<std::size_t>(rgba->pitch) * y, row);
    }
    return image;
}

}  // namespace eng::render
