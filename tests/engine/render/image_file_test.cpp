/*
 * Writes pictures to PNG files and reads them back, then draws textures made from files or from
 * memory and compares single pixels of the result. File tests work in a temporary folder of their
 * own. Drawing tests share a pattern: an offscreen target supplies the renderer, the output is
 * cleared to a known colour, the texture is drawn and ReadPixels brings the result back for
 * comparison. Failures that concern a file are expected as ImageFileError with the path in the
 * message.
 */
#include "engine/render/image_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>
#include <string>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/render/offscreen_target.h"
#include "engine/render/render_error.h"
#include "engine/render/renderer.h"
#include "support/file_size_limit.h"
#include "temp_dir.h"

using eng::render::Color;
using eng::render::Image;

namespace {
// Fifteen pixels in exactly four colours: the fill and the three set below. The colour count test
// relies on that number.
Image Sample() {
    Image image = Image::Filled(5, 3, {10, 20, 30, 255});
    image.Set(0, 0, {255, 0, 0, 255});
    image.Set(4, 2, {0, 255, 0, 128});  // translucent pixels must survive too
    // Fully transparent but with a colour: a save that multiplied colour by alpha would turn 1, 2,
    // 3 into 0 and fail the round trip.
    image.Set(2, 1, {1, 2, 3, 0});
    return image;
}

// Runs `action`, expecting an ImageFileError whose message contains `needle`.
template <class F>
void ExpectFailureNaming(F action, const std::string& needle) {
    // Only ImageFileError is caught. An exception of another type leaves the helper and fails the
    // test that called it.
    try {
        action();
        ADD_FAILURE() << "no error for " << needle;
    } catch (const eng::render::ImageFileError& e) {
        EXPECT_NE(std::string(e.what()).find(needle), std::string::npos) << e.what();
    }
}
}  // namespace

TEST(ImageFile, PngRoundTripKeepsEveryPixel) {
    dwtest::TempDir dir;
    const Image original = Sample();
    eng::render::SavePng(original, dir / "sample.png");
    const Image loaded = eng::render::LoadImageFile(dir / "sample.png");
    EXPECT_EQ(loaded.width, 5);
    EXPECT_EQ(loaded.height, 3);
    EXPECT_EQ(loaded.rgba, original.rgba);
}

TEST(ImageFile, WritesAFileThatStartsWithThePngSignature) {
    dwtest::TempDir dir;
    eng::render::SavePng(Sample(), dir / "sig.png");
    std::ifstream in(dir / "sig.png", std::ios::binary);
    char head[8] = {};
    in.read(head, 8);
    // The array has no terminating zero, so the length of 8 is given explicitly. It starts out
    // zeroed, so a file shorter than 8 bytes compares unequal instead of reading uninitialised
    // memory.
    EXPECT_EQ(std::string(head, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST(ImageFile, FailuresNameTheFile) {
    dwtest::TempDir dir;
    // The folder is never created, and SavePng is expected to fail rather than make it.
    const auto missingFolder = dir / "no-such-folder" / "shot.png";
    ExpectFailureNaming([&] { eng::render::SavePng(Sample(), missingFolder); }, missingFolder.string());
    ExpectFailureNaming([&] { eng::render::SavePng(Image{}, dir / "empty.png"); }, (dir / "empty.png").string());
    ExpectFailureNaming([&] { eng::render::LoadImageFile(dir / "absent.png"); }, (dir / "absent.png").string());

    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // loader opens the file.
    std::ofstream(dir / "not-a-picture.png") << "plain text, not a picture";
    ExpectFailureNaming([&] { eng::render::LoadImageFile(dir / "not-a-picture.png"); },
                        (dir / "not-a-picture.png").string());
}

TEST(ImageFile, APngThatCannotBeWrittenWholeLeavesTheFileAsItWasAndNamesIt) {
    dwtest::TempDir dir;
    std::ofstream(dir / "shot.png") << "the last good screenshot";
    Image noisy = Image::Filled(64, 64, {});
    std::mt19937 random(7);  // noise does not compress: the PNG stays about 16 KiB
    // 64 × 64 pixels of 4 bytes make 16384 random bytes. The cast keeps the low 8 bits of each
    // draw, and the fixed seed gives the same picture on each run.
    for (auto& byte : noisy.rgba) byte = static_cast<std::uint8_t>(random());
    {
        // The limit lasts only for this block, so it is lifted before the file is read back. The
        // reason at the end of the expected message is the system's text for a write beyond the
        // permitted file size.
        dwtest::FileSizeLimit limit(1024);  // a disk full after 1 KiB, well inside the PNG
        ExpectFailureNaming([&] { eng::render::SavePng(noisy, dir / "shot.png"); },
                            "Cannot write '" + (dir / "shot.png").string() + "': File too large");
    }
    std::ifstream in(dir / "shot.png");
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "the last good screenshot");
    // The folder held only shot.png, so a second entry would be a partly written file left behind
    // by the failed save.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1) << "no cut file beside it";
}

// Counting stops at the limit, so a result equal to the limit means at least that many: the four
// colours of the sample give 2 when asked for up to 2.
TEST(ImageFile, CountsDistinctColoursOnlyUpToTheLimit) {
    const Image image = Sample();
    EXPECT_EQ(image.DistinctColors(100), 4u);
    EXPECT_EQ(image.DistinctColors(2), 2u);
    EXPECT_EQ(Image::Filled(3, 3, {}).DistinctColors(100), 1u);
}

TEST(Textures, LoadedFromAFileDrawTheirPixels) {
    dwtest::TempDir dir;
    Image picture = Image::Filled(4, 4, {0, 0, 255, 255});
    picture.Set(0, 0, {255, 255, 0, 255});
    eng::render::SavePng(picture, dir / "sprite.png");

    eng::render::OffscreenTarget target(16, 16);
    auto& renderer = target.GetRenderer();
    const auto texture = renderer.LoadTexture(dir / "sprite.png");
    ASSERT_TRUE(texture.Valid());
    EXPECT_EQ(texture.Width(), 4);
    EXPECT_EQ(texture.Height(), 4);

    renderer.Clear({0, 0, 0, 255});
    renderer.DrawTexture(texture, {8, 8, 8, 8});  // twice the size: every source pixel covers 2 × 2
    const auto image = renderer.ReadPixels();
    // The yellow source pixel (0, 0) covers output pixels 8 and 9 both ways. Pixel (12, 12) comes
    // from source (2, 2), as (12 − 8) / 2 = 2, and (7, 7) lies just outside the drawn area.
    EXPECT_EQ(image.At(8, 8), (Color{255, 255, 0, 255}));
    EXPECT_EQ(image.At(9, 9), (Color{255, 255, 0, 255}));
    EXPECT_EQ(image.At(12, 12), (Color{0, 0, 255, 255}));
    EXPECT_EQ(image.At(7, 7), (Color{0, 0, 0, 255}));
}

TEST(Textures, AMissingFileNamesThePath) {
    dwtest::TempDir dir;
    eng::render::OffscreenTarget target(4, 4);
    ExpectFailureNaming([&] { target.GetRenderer().LoadTexture(dir / "block_win.png"); },
                        (dir / "block_win.png").string());
}

TEST(Textures, DrawTintedAndFromASourcePart) {
    eng::render::OffscreenTarget target(8, 8);
    auto& renderer = target.GetRenderer();
    Image sheet = Image::Filled(2, 1, {255, 255, 255, 255});
    sheet.Set(1, 0, {0, 255, 0, 255});
    const auto texture = renderer.CreateTexture(sheet);

    renderer.Clear({0, 0, 0, 255});
    // The last argument picks a part of the texture in its own pixels, here the white left cell.
    // The tint multiplies the colour, so white becomes red, while the white tint on the next draw
    // leaves green as it is.
    renderer.DrawTexture(texture, {0, 0, 4, 4}, {255, 0, 0, 255}, eng::render::Rect{0, 0, 1, 1});
    renderer.DrawTexture(texture, {4, 4, 4, 4}, eng::render::colors::White, eng::render::Rect{1, 0, 1, 1});
    const auto image = renderer.ReadPixels();
    EXPECT_EQ(image.At(1, 1), (Color{255, 0, 0, 255})) << "white tinted red";
    EXPECT_EQ(image.At(5, 5), (Color{0, 255, 0, 255})) << "the second cell of the sheet";
}

TEST(Textures, ASourceOutsideTheTextureDrawsNothing) {
    eng::render::OffscreenTarget target(8, 8);
    auto& renderer = target.GetRenderer();
    const auto texture = renderer.CreateTexture(Image::Filled(4, 4, {255, 255, 255, 255}));
    const float nan = std::nanf("");
    // The first part starts inside the 4 × 4 texture but reaches 2 + 4 = 6, and is dropped whole
    // instead of being cut to the overlap. The others have a negative start, no width, or NaN as
    // position or size.
    const eng::render::Rect sources[] = {{2, 2, 4, 4}, {-1, 0, 2, 2}, {0, 0, 0, 2}, {nan, 0, 2, 2}, {0, 0, 2, nan}};
    for (const auto& source : sources) {
        renderer.Clear({0, 0, 0, 255});
        renderer.DrawTexture(texture, {0, 0, 8, 8}, eng::render::colors::White, source);
        EXPECT_EQ(renderer.ReadPixels().DistinctColors(2), 1u) << source.x << "," << source.y << " " << source.w << "x" << source.h;
    }
}

TEST(Textures, OutlivingTheirRendererBecomeInvalidAndFreeNothing) {
    // Declared outside the block so that it outlives the target and the renderer that made it.
    eng::render::Texture survivor;
    {
        eng::render::OffscreenTarget target(4, 4);
        survivor = target.GetRenderer().CreateTexture(Image::Filled(2, 2, {1, 2, 3, 255}));
        ASSERT_TRUE(survivor.Valid());
    }
    EXPECT_FALSE(survivor.Valid());
    EXPECT_EQ(survivor.Native(), nullptr);
    // Its destructor runs at the end of the test; a double free would crash or trip the sanitizer.
}

TEST(Textures, CreatingFromAnEmptyImageFailsWithAMessage) {
    eng::render::OffscreenTarget target(4, 4);
    // No file is involved, so the expected type is RenderError and there is no path to look for.
    EXPECT_THROW(target.GetRenderer().CreateTexture(Image{}), eng::render::RenderError);
}

// A picture file without alpha draws as a plain copy, also stretched; tinted translucent,
// or a picture with alpha, still blends with what is under it.
TEST(Textures, APictureWithoutAlphaIsOpaqueAndStillBlendsWhenTintedTranslucent) {
    dwtest::TempDir dir;
    // The picture is made with SDL directly because it needs a 24-bit format without an alpha
    // channel, which an Image, holding four bytes a pixel, does not offer.
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(rgb, nullptr);
    SDL_FillRect(rgb, nullptr, SDL_MapRGB(rgb->format, 200, 100, 0));
    ASSERT_EQ(IMG_SavePNG(rgb, (dir / "rgb.png").string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(rgb);
    eng::render::SavePng(Image::Filled(2, 2, {200, 100, 0, 255}), dir / "rgba.png");

    eng::render::OffscreenTarget target(8, 8);
    auto& renderer = target.GetRenderer();
    const auto opaque = renderer.LoadTexture(dir / "rgb.png");
    const auto withAlpha = renderer.LoadTexture(dir / "rgba.png");
    EXPECT_TRUE(opaque.Opaque());
    // Each pixel of this file has alpha 255, yet the texture does not count as opaque: the
    // presence of the channel decides, not its contents.
    EXPECT_FALSE(withAlpha.Opaque()) << "an alpha channel may hold see-through pixels";

    renderer.Clear({0, 0, 200, 255});
    renderer.DrawTexture(opaque, {0, 0, 8, 4});  // stretched fourfold
    renderer.DrawTexture(opaque, {0, 4, 8, 4}, {255, 255, 255, 128});
    const auto image = renderer.ReadPixels();
    EXPECT_EQ(image.At(3, 1), (Color{200, 100, 0, 255}));
    // Row 6 lies in the second, translucent draw. An alpha of 128 is about half, so red is about
    // 200 / 2 = 100 and blue keeps about 200 / 2 = 100. The tolerance of 2 allows for rounding.
    const Color blended = image.At(3, 6);
    EXPECT_NEAR(blended.r, 100, 2) << "half the picture over the blue";
    EXPECT_NEAR(blended.b, 100, 2);
}
