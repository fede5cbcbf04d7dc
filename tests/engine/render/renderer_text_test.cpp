/*
 * Checks text drawing, measuring, wrapping, caching and font loading by comparing reported sizes
 * with read-back pixels and with the cache's counters. The fixture gives each test its own target
 * and renderer, so cache counts start afresh. Expectations are mostly relations, such as drawn
 * against measured or wrapped against one line, rather than fixed pixel sizes that would depend on
 * the font. Tests that need other cache limits or another font folder build their own target,
 * because those options are passed when it is made.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/render/offscreen_target.h"
#include "engine/render/render_error.h"
#include "engine/render/renderer.h"
#include "pixel_probe.h"

using eng::render::Color;
using eng::render::FontFace;
using eng::render::TextAlign;
using eng::render::TextStyle;

namespace {
constexpr Color kBackground{0, 0, 0, 255};
constexpr Color kWhite{255, 255, 255, 255};

class RendererText : public ::testing::Test {
protected:
    eng::render::OffscreenTarget target{200, 60};
    eng::render::Renderer& renderer = target.GetRenderer();

    // Clears before drawing and keeps the position and colour fixed, so two returned pictures
    // differ only through the text or style. That lets tests compare whole pixel buffers.
    eng::render::Image Drawn(const std::string& text, TextStyle style = {20}) {
        renderer.Clear(kBackground);
        renderer.DrawText(text, {10, 10}, style, kWhite);
        return renderer.ReadPixels();
    }
};
}  // namespace

TEST_F(RendererText, DrawsInsideTheBoxItReports) {
    renderer.Clear(kBackground);
    // DrawText returns the size of the box it used, which starts at the anchor 10,10. The ink
    // found afterwards has to lie within it.
    const auto size = renderer.DrawText("Quiz 42", {10, 10}, {20}, kWhite);
    const auto box = dwtest::InkBox(renderer.ReadPixels(), kBackground);
    ASSERT_TRUE(box);
    // Loose lower bounds, so that a reported size of nothing or nearly nothing can't pass.
    EXPECT_GT(size.width, 40);
    EXPECT_GE(size.height, 20);
    EXPECT_GE(box->left, 10);
    EXPECT_GE(box->top, 10);
    EXPECT_LE(box->right, 10 + size.width);
    EXPECT_LE(box->bottom, 10 + size.height);
}

TEST_F(RendererText, MeasureAgreesWithDraw) {
    const TextStyle style{18, FontFace::SansBold};
    const auto measured = renderer.MeasureText("Health 100", style);
    EXPECT_EQ(renderer.DrawText("Health 100", {0, 0}, style, kWhite), measured);
}

TEST_F(RendererText, AlignsItsBoxOnTheAnchor) {
    const TextStyle left{20, FontFace::Sans, TextAlign::Left};
    // The expected positions are derived from the measured width, so the test doesn't depend on
    // the font's exact metrics.
    const int width = renderer.MeasureText("Play", left).width;
    struct Case {
        TextAlign align;
        int expectedLeft;
    };
    // The anchor is x 100. If the text were 40 wide, the centred box would start at 100 - 20 = 80
    // and the right-aligned one at 60.
    const Case cases[] = {{TextAlign::Left, 100}, {TextAlign::Center, 100 - width / 2}, {TextAlign::Right, 100 - width}};
    for (const auto& c : cases) {
        renderer.Clear(kBackground);
        renderer.DrawText("Play", {100, 5}, {20, FontFace::Sans, c.align}, kWhite);
        const auto box = dwtest::InkBox(renderer.ReadPixels(), kBackground);
        ASSERT_TRUE(box);
        // Glyphs start a pixel or two inside their box.
        EXPECT_NEAR(box->left, c.expectedLeft, 3) << static_cast<int>(c.align);
    }
}

TEST_F(RendererText, TakesItsColourFromTheDraw) {
    renderer.Clear(kBackground);
    renderer.DrawText("HHHH", {10, 10}, {24}, {255, 0, 0, 255});
    const auto image = renderer.ReadPixels();
    int brightest = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Color c = image.At(x, y);
            // Smoothed glyph edges mix red with the black background, so only the red channel may
            // rise. Green or blue here would mean the text kept some colour of its own.
            EXPECT_EQ(c.g, 0);
            EXPECT_EQ(c.b, 0);
            brightest = std::max<int>(brightest, c.r);
        }
    }
    // Somewhere inside the strokes the red should be close to full strength, so a faint or missing
    // text fails too.
    EXPECT_GT(brightest, 240);
}

TEST_F(RendererText, EmptyTextDrawsNothingAndMeasuresZero) {
    // With no pixel differing from the background, InkBox returns an empty optional.
    EXPECT_EQ(dwtest::InkBox(Drawn(""), kBackground), std::nullopt);
    EXPECT_EQ(renderer.MeasureText("", {20}), (eng::render::Size{0, 0}));
}

TEST_F(RendererText, ShowsCyrillicAndAccentedLatinAsRealGlyphs) {
    // Two characters the font lacks both come out as the same replacement box;
    // a real glyph differs from that box.
    const auto missingA = Drawn("\uE000");
    const auto missingB = Drawn("\uE001");
    // Fatal, because the comparisons below mean nothing unless both missing characters give the
    // same picture.
    ASSERT_EQ(missingA.rgba, missingB.rgba) << "the replacement box is the reference";
    for (const char* glyph : {"Ж", "Ш", "я", "é", "ñ", "ß", "Ø"}) {
        EXPECT_NE(Drawn(glyph).rgba, missingA.rgba) << glyph << " is drawn as the missing-glyph box";
    }
    // Differing from the replacement box isn't enough for an accented letter: one drawn without
    // its accent would pass the loop above but equal the plain letter here.
    EXPECT_NE(Drawn("é").rgba, Drawn("e").rgba) << "the accent is drawn";
}

TEST_F(RendererText, SurvivesMalformedUtf8) {
    // \xC3 opens a two-byte sequence, but \x28 is a plain bracket and not a continuation byte.
    // \xFF can't occur in valid UTF-8 at all.
    const std::string broken = "ok \xC3\x28 \xFF end";
    const auto size = renderer.MeasureText(broken, {20});
    EXPECT_GT(size.width, 0);
    EXPECT_TRUE(dwtest::InkBox(Drawn(broken), kBackground));
}

TEST_F(RendererText, WrapsLongTextIntoSeveralLines) {
    const std::string question = "Which planet is the largest in the solar system?";
    // Without a wrap width the question stays on one line, which gives the height of a line to
    // compare with.
    const int oneLine = renderer.MeasureText(question, {16}).height;
    const auto wrapped = renderer.MeasureText(question, {16, FontFace::Sans, TextAlign::Left, 120});
    EXPECT_LE(wrapped.width, 120);
    EXPECT_GE(wrapped.height, 3 * oneLine);
    // A newline breaks the text even when the style has no wrap width.
    EXPECT_GE(renderer.MeasureText("one\ntwo", {16}).height, 2 * oneLine);
}

TEST_F(RendererText, AWordWiderThanTheWrapWidthIsCutInsteadOfSpillingOver) {
    // There is no space in this string, so every break has to fall inside the word.
    const std::string path = "content/scenes/Game.json:objects[3].components[1]";
    const auto wrapped = renderer.MeasureText(path, {16, FontFace::Sans, TextAlign::Left, 100});
    EXPECT_LE(wrapped.width, 100);
    EXPECT_GE(wrapped.height, 3 * renderer.MeasureText(path, {16}).height);
}

TEST_F(RendererText, TheExtentFromMetricsIsTheSizeDrawn) {
    struct Case {
        const char* text;
        TextStyle style;
    };
    const Case cases[] = {
        {"Level 7", {20}},
        {"Что-то пошло не так. Перезапустите игру.", {23, FontFace::SansBold, TextAlign::Center, 150}},
        {"one\ntwo\nthree", {12}},
        {"Which planet is the largest in the solar system?", {46, FontFace::Sans, TextAlign::Right, 300}},
        {"Supercalifragilistic", {30, FontFace::Mono, TextAlign::Left, 90}},
    };
    for (const auto& c : cases) {
        // MeasureText supplies the size of the rendered text and TextExtent the one worked out
        // from metrics. The cases mix wrapping, newlines, faces and a word that is wider than its
        // wrap width, since each can make the two disagree.
        const auto drawn = renderer.MeasureText(c.text, c.style);
        const auto extent = renderer.TextExtent(c.text, c.style);
        // The font rasteriser may add a pixel row or column; fitting allows for no more.
        EXPECT_NEAR(extent.width, drawn.width, 1) << c.text;
        EXPECT_NEAR(extent.height, drawn.height, 1) << c.text;
    }
    EXPECT_EQ(renderer.TextExtent("", {20}), (eng::render::Size{0, 0}));
}

TEST_F(RendererText, ReusesARenderedTextForEveryColour) {
    renderer.DrawText("Money: 120", {0, 0}, {20}, kWhite);
    renderer.DrawText("Money: 120", {0, 0}, {20}, {255, 0, 0, 128});
    renderer.DrawText("Money: 120", {0, 30}, {20}, kWhite);
    const auto& stats = renderer.TextCacheStats();
    // Only the first draw renders. The second changes the colour and the third the position, and
    // neither counts as a different text, so there is one miss, two hits and one entry.
    EXPECT_EQ(stats.misses, 1u);
    EXPECT_EQ(stats.hits, 2u);
    EXPECT_EQ(stats.entries, 1u);
    EXPECT_GT(stats.cost, 0u);
}

TEST_F(RendererText, RendersAgainForAnotherSizeFaceOrWrap) {
    const TextStyle styles[] = {{20}, {21}, {20, FontFace::SansBold}, {20, FontFace::Mono}, {20, FontFace::Sans, TextAlign::Left, 50}};
    // Measuring alone fills the cache. The five styles differ in size, face or wrap width, and
    // each must get its own entry although the text is the same.
    for (const auto& style : styles) renderer.MeasureText("Level 7", style);
    EXPECT_EQ(renderer.TextCacheStats().entries, std::size(styles));
}

TEST(RendererTextCache, StaysWithinItsEntryBound) {
    eng::render::RendererOptions options;
    options.textCacheEntries = 4;
    eng::render::OffscreenTarget target(64, 64, options);
    auto& renderer = target.GetRenderer();
    for (int i = 0; i < 10; ++i) renderer.DrawText("label " + std::to_string(i), {0, 0}, {16}, kWhite);
    EXPECT_EQ(renderer.TextCacheStats().entries, 4u);
    // Ten different labels with room for four leave 10 - 4 = 6 evictions.
    EXPECT_EQ(renderer.TextCacheStats().evictions, 6u);
}

TEST(RendererTextCache, StaysWithinItsByteBound) {
    eng::render::RendererOptions options;
    options.textCacheBytes = 40000;
    eng::render::OffscreenTarget target(64, 64, options);
    auto& renderer = target.GetRenderer();
    for (int i = 0; i < 20; ++i) renderer.DrawText("a longer label number " + std::to_string(i), {0, 0}, {20}, kWhite);
    // The labels differ in their number, so each is a new entry and adds to the cost. Eviction has
    // to bring the total back under the limit.
    EXPECT_LE(renderer.TextCacheStats().cost, 40000u);
    // Keeps the byte limit from being met by simply storing nothing.
    EXPECT_GE(renderer.TextCacheStats().entries, 1u);
}

TEST(RendererFonts, AMissingFontFolderNamesTheFileAndThePackage) {
    eng::render::RendererOptions options;
    options.fontDir = "/nonexistent/fonts";
    try {
        // The regular face is needed as soon as the renderer is made, so the constructor itself
        // must throw. FAIL reports the case where it doesn't.
        eng::render::OffscreenTarget target(8, 8, options);
        FAIL() << "a renderer without its font was made";
    } catch (const eng::render::FontError& e) {
        // The message must hold the full path of the file as well as the package name, so the
        // reader knows what to install.
        const std::string message = e.what();
        EXPECT_NE(message.find("/nonexistent/fonts/DejaVuSans.ttf"), std::string::npos) << message;
        EXPECT_NE(message.find("fonts-dejavu-core"), std::string::npos) << message;
    }
}

TEST(RendererFonts, AMissingFaceFailsWhenFirstUsedNamingItsFile) {
    // A folder with only the regular face: the renderer starts, the mono face fails on use.
    const auto dir = std::filesystem::temp_directory_path() / ("dw_fonts_" + std::to_string(::getpid()));
    // The process id in the folder's name keeps test runs going on at the same time apart.
    // Overwriting on copy lets a folder left by an earlier run be used again.
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(std::filesystem::path(DW_FONT_DIR) / "DejaVuSans.ttf", dir / "DejaVuSans.ttf",
                               std::filesystem::copy_options::overwrite_existing);
    {
        // The target lives in this inner scope so that it is destroyed before its font folder is
        // deleted.
        eng::render::RendererOptions options;
        options.fontDir = dir;
        eng::render::OffscreenTarget target(32, 32, options);
        auto& renderer = target.GetRenderer();
        // Shows that the regular face works from this folder, so the failure below comes from the
        // mono face alone.
        EXPECT_GT(renderer.MeasureText("fine", {12}).width, 0);
        try {
            renderer.DrawText("mono", {0, 0}, {12, FontFace::Mono}, kWhite);
            FAIL() << "drawing with a missing face succeeded";
        } catch (const eng::render::FontError& e) {
            EXPECT_NE(std::string(e.what()).find((dir / "DejaVuSansMono.ttf").string()), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove_all(dir);
}

TEST_F(RendererText, ClampsSillySizesInsteadOfFailing) {
    // Zero, negative, huge and NaN sizes must all still give text of some height. NaN matters
    // because its comparisons are false, so it can slip through a plain range check.
    for (float size : {0.0f, -5.0f, 100000.0f, std::nanf("")}) {
        EXPECT_NO_THROW(renderer.MeasureText("x", {size})) << size;
        EXPECT_GT(renderer.MeasureText("x", {size}).height, 0) << size;
    }
}
