// Drawing at the render scale: fewer pixels drawn, and a picture laid out from the output
// size still filling the output.
#include "engine/quality/scaled_drawing.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/exceptions.h"
#include "engine/platform/headless_driver.h"
#include "engine/quality/quality_settings.h"
#include "engine/render/renderer.h"

namespace {

using eng::quality::QualitySettings;
using eng::render::Color;

constexpr Color kInk{255, 255, 255, 255};

class ScaledDrawing : public ::testing::Test {
protected:
    ScaledDrawing() : driver(Config()) {
        driver.Overlay().SetVisible(false);
        driver.SetDrawHook(eng::quality::DrawAtRenderScale(LaidOutDrawing(), settings));
    }
    // Laid out from the output size, as the UI is: a one-pixel vertical line at 10/64 of
    // the width (x = 10 at full size) and a block over the last eighth.
    eng::quality::DrawFunction LaidOutDrawing() {
        return [this](eng::render::Renderer& r) {
            ++draws;
            const auto size = r.OutputSize();
            const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
            drawnWidths.push_back(size.width);
            r.Clear(eng::render::colors::Black);
            r.FillRect({w * 10 / 64, 0, 1, h}, kInk);
            r.FillRect({w * 7 / 8, 0, w / 8, h}, kInk);
        };
    }
    static eng::HeadlessConfig Config() {
        eng::HeadlessConfig config;
        config.width = 64;
        config.height = 48;
        return config;
    }
    // Columns of the middle row that are not black.
    int LitColumns(int from, int to) {
        const auto frame = driver.LastFrame();
        int lit = 0;
        for (int x = from; x < to; ++x) {
            const Color c = frame.At(x, 24);
            if (c.r > 0 || c.g > 0 || c.b > 0) ++lit;
        }
        return lit;
    }

    QualitySettings settings{{{"Low", 0.25f, 0, 0}, {"High", 1.0f, 0, 0}}, 1};
    eng::HeadlessDriver driver;
    int draws = 0;
    std::vector<int> drawnWidths;
};

TEST_F(ScaledDrawing, AtFullScaleTheLineIsOnePixelWide) {
    driver.Step();
    EXPECT_EQ(drawnWidths, std::vector<int>{64});
    EXPECT_EQ(LitColumns(0, 40), 1);
    EXPECT_EQ(driver.LastFrame().At(10, 24), kInk);
}

TEST_F(ScaledDrawing, AtAQuarterScaleTheLineIsSpreadByTheStretchButStaysWhereItWasDrawn) {
    settings.SetQualityLevel(0);
    driver.Step();
    EXPECT_EQ(drawnWidths, std::vector<int>{16}) << "drawn on a picture a quarter as wide";
    EXPECT_GT(LitColumns(0, 40), 1) << "stretched, the line covers several output columns";
    EXPECT_LE(LitColumns(0, 4), 0) << "nothing strays to the left edge";
    EXPECT_GT(LitColumns(6, 16), 0) << "the line is still near x = 10";
    EXPECT_EQ(driver.LastFrame().At(62, 24), kInk) << "the right edge block still reaches the right edge";
    EXPECT_EQ(draws, 1);
}

TEST_F(ScaledDrawing, BackAtFullScaleTheFrameIsExactAgain) {
    settings.SetQualityLevel(0);
    driver.Step();
    settings.SetQualityLevel(1);
    driver.Step();
    EXPECT_EQ(LitColumns(0, 40), 1);
}

TEST_F(ScaledDrawing, TheWrappedDrawingOutlivingItsRendererIsSafe) {
    settings.SetQualityLevel(0);
    auto hook = eng::quality::DrawAtRenderScale([](eng::render::Renderer&) {}, settings);
    {
        eng::HeadlessDriver other(Config());
        other.SetDrawHook(hook);
        other.Step();
    }
    hook = nullptr;  // the offscreen picture went with the renderer: dropping the hook must not touch it
    driver.Step();
    EXPECT_EQ(driver.LastFrame().At(62, 24), kInk);
}

TEST_F(ScaledDrawing, OutlivingItsSettingsTheDrawingGoesBackToFullSize) {
    auto shortLived = std::make_unique<QualitySettings>(std::vector<eng::quality::QualityPreset>{{"Low", 0.25f, 0, 0}});
    driver.SetDrawHook(eng::quality::DrawAtRenderScale(LaidOutDrawing(), *shortLived));
    driver.Step();
    shortLived.reset();  // the hook must not ask the settings that are gone for their scale
    driver.Step();
    EXPECT_EQ(drawnWidths, (std::vector<int>{16, 64}));
    EXPECT_EQ(LitColumns(0, 40), 1);
}

TEST_F(ScaledDrawing, AnEmptyDrawingIsRefused) {
    EXPECT_THROW(eng::quality::DrawAtRenderScale({}, settings), eng::ArgumentNullException);
}

}  // namespace
