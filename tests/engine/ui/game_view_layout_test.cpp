// The UI in a game view narrower than the window: root canvases fill the view, the bars
// stay the background, and taps land on what was drawn under them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../render/pixel_probe.h"
#include "engine/ui/button.h"
#include "ui_fixture.h"

namespace {

using eng::render::Rect;

constexpr eng::render::Color kPanel{200, 40, 90, 255};
constexpr eng::render::Color kButton{40, 200, 90, 255};

// A 1280 × 720 window showing a game laid out on 1080 × 1920: the view is 405 × 720 at
// x 437, the canvas 0.375 pixels a unit.
class PillarboxedUiTest : public dwtest::UiFixture {
protected:
    PillarboxedUiTest() : UiFixture(Screen(1280, 720)), canvas(MakeCanvas("Canvas")) {
        driver.GetRenderer().SetWidestAspect(1080.0f / 1920.0f);
        auto& scaler = canvas.AddComponent<eng::ui::CanvasScaler>();
        scaler.SetUiScaleMode(eng::ui::ScaleMode::ScaleWithScreenSize);
        scaler.SetReferenceResolution({1080, 1920});
        auto& panel = eng::SceneObject::Create("Panel", &canvas);
        auto& rect = panel.AddComponent<eng::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        panel.AddComponent<eng::ui::Image>().SetColor(kPanel);
        // 1080 × 200 reference units along the top of the layout.
        auto& image = MakeImage(canvas, "Play", 0, 0, 1080, 200, kButton);
        clicked = image.GameObject().AddComponent<eng::ui::Button>().OnClick().Subscribe([this](auto) { ++clicks; });
    }
    ~PillarboxedUiTest() override { clicked.Dispose(); }
    eng::SceneObject& canvas;
    eng::rx::Disposable clicked;
    int clicks = 0;
};

TEST_F(PillarboxedUiTest, RootCanvasesFillTheViewAndTheBarsKeepTheBackground) {
    EXPECT_EQ(ui.View().rect, (Rect{437, 0, 405, 720}));
    EXPECT_EQ(ui.ScreenSize(), (eng::render::Size{405, 720})) << "what the UI is laid out for";
    EXPECT_EQ(canvas.FindChild("Panel")->GetComponent<eng::RectTransform>()->ScreenRect(), (Rect{437, 0, 405, 720}));
    EXPECT_EQ(canvas.FindChild("Play")->GetComponent<eng::RectTransform>()->ScreenRect(), (Rect{437, 0, 405, 75}));
    driver.Step();
    const auto frame = driver.LastFrame();
    struct Probe {
        int x, y;
        eng::render::Color expected;
        const char* what;
    };
    for (const Probe& p : std::vector<Probe>{{100, 360, dwtest::kBackground, "left bar"},
                                             {436, 360, dwtest::kBackground, "last pixel of the left bar"},
                                             {437, 360, kPanel, "first pixel of the view"},
                                             {841, 360, kPanel, "last pixel of the view"},
                                             {842, 360, dwtest::kBackground, "right bar"},
                                             {640, 30, kButton, "the button along the view's top"}}) {
        EXPECT_EQ(frame.At(p.x, p.y), p.expected) << p.what;
    }
}

TEST_F(PillarboxedUiTest, ATapLandsOnWhatWasDrawnUnderItAndNotInTheBars) {
    Tap(450, 40);  // the button's left end, inside the view
    EXPECT_EQ(clicks, 1);
    Tap(20, 40);  // where the button would be if the canvas filled the window
    Tap(1200, 40);
    EXPECT_EQ(clicks, 1) << "the bars hold nothing to tap";
    EXPECT_EQ(ui.HitTest({640, 400}), canvas.FindChild("Panel"));
    EXPECT_EQ(ui.HitTest({200, 400}), nullptr);
}

}  // namespace
