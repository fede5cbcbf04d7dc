// sprite_synth: paints the game's generated pictures and writes them as PNG files, opaque
// but for the quiz's answer blocks (see-through corners). The same program always writes the same bytes.
//
//   sprite_synth [OUTPUT_DIR]     (default: content/sprites under the current folder)
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "tools/sprite_synth/collection_art.h"
#include "tools/sprite_synth/image_stats.h"
#include "tools/sprite_synth/loading_background.h"
#include "tools/sprite_synth/picture_answers.h"
#include "tools/sprite_synth/screen_art.h"
#include "tools/sprite_synth/png_file.h"

namespace {

// Paints, writes and re-reads the loading background, and says where the bar will sit.
void WriteLoadingBackground(const std::filesystem::path& dir) {
    const auto file = dir / "loading_background.png";
    const sprites::Rgb8Image image = sprites::Quantize(sprites::PaintLoadingBackground());
    sprites::WritePng(file, image);
    // Reading the file back proves the PNG holds exactly the painted pixels.
    const sprites::Rgb8Image stored = sprites::ReadPng(file);
    if (stored.width != image.width || stored.height != image.height || stored.bytes != image.bytes) {
        throw std::runtime_error(file.string() + ": reads back different from what was written");
    }
    const auto band = sprites::RowBandStats(stored, sprites::kBarBandTop, sprites::kBarBandBottom);
    std::printf("%s  %d x %d  %ju bytes\n", file.string().c_str(), stored.width, stored.height,
                static_cast<std::uintmax_t>(std::filesystem::file_size(file)));
    std::printf("  bar band %.0f-%.0f %%: mean RGB %.1f %.1f %.1f, least %d %d %d, greatest %d %d %d\n",
                100.0 * sprites::kBarBandTop, 100.0 * sprites::kBarBandBottom, band.mean[0], band.mean[1],
                band.mean[2], band.least[0], band.least[1], band.least[2], band.greatest[0], band.greatest[1],
                band.greatest[2]);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [OUTPUT_DIR]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argc == 2 ? argv[1] : "content/sprites";
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "sprite_synth: SDL2_image has no PNG support: %s\n", IMG_GetError());
        return 1;
    }
    int status = 0;
    try {
        std::filesystem::create_directories(dir);
        WriteLoadingBackground(dir);
        sprites::WriteQuizSprites(dir / "quiz");
        sprites::WriteScreenArt(dir / "ui");
        sprites::WriteCollectionSprites(dir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sprite_synth: %s\n", e.what());
        status = 1;
    }
    IMG_Quit();
    return status;
}
