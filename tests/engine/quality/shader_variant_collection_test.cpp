// The renderer's warm-up collection: its counts, what warming leaves prepared, and a
// broken variant that must not stop the others.
#include "engine/quality/shader_variant_collection.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "../render/temp_dir.h"
#include "engine/render/image.h"
#include "engine/render/image_file.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/renderer.h"
#include "engine/support/log_capture.h"

namespace {

using eng::quality::ShaderVariantCollection;
using eng::render::FontFace;

// Sans at 24 and at 48 is one typeface but two variants, so with SansBold there are 2 shaders and
// 3 variants. The two pictures together add a single shader and one variant each, giving 3 and 5.
TEST(ShaderVariantCollection, ShadersAreTypefacesPlusOneForPicturesAndVariantsAreEveryEntry) {
    ShaderVariantCollection shaders;
    EXPECT_EQ(shaders.ShaderCount(), 0);
    EXPECT_EQ(shaders.VariantCount(), 0);
    shaders.AddText(FontFace::Sans, 24);
    shaders.AddText(FontFace::Sans, 48);
    shaders.AddText(FontFace::SansBold, 32);
    EXPECT_EQ(shaders.ShaderCount(), 2);
    EXPECT_EQ(shaders.VariantCount(), 3);
    shaders.AddTexture("a.png");
    shaders.AddTexture("b.png");
    EXPECT_EQ(shaders.ShaderCount(), 3);
    EXPECT_EQ(shaders.VariantCount(), 5);
}

TEST(ShaderVariantCollection, WarmingFillsTheTextCacheAndKeepsThePictures) {
    dwtest::TempDir dir;
    const auto picture = dir / "badge.png";
    eng::render::SavePng(eng::render::Image::Filled(4, 4, {10, 20, 30, 255}), picture);
    eng::render::OffscreenTarget target(32, 32);
    auto& renderer = target.GetRenderer();
    ShaderVariantCollection shaders;
    shaders.AddText(FontFace::Sans, 24, "PLAY");
    shaders.AddText(FontFace::Mono, 12, "0123");
    shaders.AddTexture(picture);
    EXPECT_FALSE(shaders.IsWarmedUp());
    EXPECT_EQ(shaders.FindTexture(picture), nullptr);
    // The count is taken before warming so that only the growth is checked: one cache entry for
    // each of the two texts. The picture adds none, as it is kept by the collection and looked up
    // by its path.
    const auto before = renderer.TextCacheStats();
    shaders.WarmUp(renderer);
    EXPECT_TRUE(shaders.IsWarmedUp());
    const auto after = renderer.TextCacheStats();
    EXPECT_EQ(after.entries, before.entries + 2);
    const auto* texture = shaders.FindTexture(picture);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 4);
}

TEST(ShaderVariantCollection, AMissingPictureIsReportedByNameAndTheRestIsStillWarmed) {
    dwtest::LogCapture log;
    eng::render::OffscreenTarget target(32, 32);
    ShaderVariantCollection shaders;
    // The broken picture is added ahead of the text, so the text is prepared only if warming
    // carries on after a failure.
    shaders.AddTexture("/nowhere/missing.png");
    shaders.AddText(FontFace::Sans, 20, "OK");
    shaders.WarmUp(target.GetRenderer());
    // Being warmed up means that the pass has run, not that each variant loaded. The failure shows
    // in the log instead of as an exception, which is why the capture is set up before WarmUp.
    EXPECT_TRUE(shaders.IsWarmedUp());
    // The renderer is new, so the one entry can only come from the text "OK".
    EXPECT_EQ(target.GetRenderer().TextCacheStats().entries, 1u);
    const auto errors = log.OfType(eng::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].condition.find("/nowhere/missing.png"), std::string::npos) << errors[0].condition;
}

// Bad variants are refused when they are added, before any renderer is involved. Both ends of the
// text size are limited: 0 is too small and 600 too large.
TEST(ShaderVariantCollection, NonsenseVariantsAreRefused) {
    ShaderVariantCollection shaders;
    EXPECT_THROW(shaders.AddText(FontFace::Sans, 0), std::invalid_argument);
    EXPECT_THROW(shaders.AddText(FontFace::Sans, 600), std::invalid_argument);
    EXPECT_THROW(shaders.AddText(FontFace::Sans, 24, ""), std::invalid_argument);
    EXPECT_THROW(shaders.AddTexture(""), std::invalid_argument);
}

}  // namespace
