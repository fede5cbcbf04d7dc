// Every shipped screen at every window shape from a small portrait phone to a landscape
// desktop: each text and picture inside the window, each text fitting its box, and the
// picture drawn (not one flat colour). With DW_SCREEN_SHOTS=<folder> the frames are saved
// there to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/screen_layout.h"
#include "gui/display_mode.h"
#include "screens/fail_screen.h"
#include "screens/game_screen.h"
#include "screens/lobby_screen.h"
#include "screens/rate_us_screen.h"
#include "screens/top_panel.h"
#include "screens/win_screen.h"
#include "support/screen_fixture.h"

namespace {

using namespace Nimbrel::HyperCasualTemplate::Gui;
using Nimbrel::Gui::DisplayMode;

// Each window shape runs one long test that shows the screens in turn on a headless renderer. For
// each screen, Look first runs frames and samples the picture, then ExpectInsideAndReadable walks
// the object tree and measures texts and images as they now stand. That order matters, because the
// measurements are taken after the opening animation has had time to run. The screens share one
// manager, so each show starts from the state the previous one left.
struct Shape {
    int width, height;
};

class ScreenLayout : public screenstest::ScreenTest, public ::testing::WithParamInterface<Shape> {
protected:
    // GetParam is static in GoogleTest, so the size can be handed to the base that builds the
    // driver and the UI.
    ScreenLayout() : ScreenTest(screenstest::Screen(GetParam().width, GetParam().height)) {
        Prefill({"TopPanel", "LobbyScreen", "GameScreen", "WinScreen", "FailScreen", "RateUsScreen"});
    }

    // Every active label and picture below `root` lies inside the window; each text is set
    // no smaller than `minPixels` and fits its rectangle.
    void ExpectInsideAndReadable(eng::SceneObject& root, const std::string& what) {
        const auto screen = driver.GetRenderer().OutputSize();
        // A std::function, because the lambda has to call itself by name for the children.
        std::function<void(eng::SceneObject&)> visit = [&](eng::SceneObject& object) {
            // Returning here skips the whole subtree, so parts of a closed menu are not measured
            // unless the test opens it first.
            if (!object.ActiveSelf()) return;
            const std::string path = eng::ui::ObjectPath(object);
            if (const auto* rect = object.GetComponent<eng::RectTransform>();
                rect != nullptr && (object.GetComponent<eng::ui::Label>() || object.GetComponent<eng::ui::Image>())) {
                const auto r = rect->ScreenRect();
                // Anchors that differ on either axis count as stretched. Such an object skips the
                // window check, but its text is still measured below.
                const bool stretched = rect->AnchorMin() != rect->AnchorMax();  // backdrops fill the view
                if (!stretched) {
                    EXPECT_GE(r.x, 0) << what << ": " << path;
                    EXPECT_GE(r.y, 0) << what << ": " << path;
                    EXPECT_LE(r.x + r.w, screen.width) << what << ": " << path;
                    EXPECT_LE(r.y + r.h, screen.height) << what << ": " << path;
                }
                if (const auto* label = object.GetComponent<eng::ui::Label>(); label != nullptr && !label->Text().empty()) {
                    // The text is set at the scale of the object's frame, so sizes are in window
                    // pixels. At 360 x 640 the 1080 x 1920 layout shrinks to a third, and text of
                    // 27 layout units comes to 9 pixels, the smallest accepted.
                    eng::ui::Placement at;
                    at.rect = r;
                    at.scale = eng::ui::FrameOf(object, ui.View()).scale;
                    const auto set = label->SetAt(driver.GetRenderer(), at);
                    EXPECT_GE(set.pixelSize, 9) << what << ": " << path << " is too small to read";
                    // Two pixels of slack: a box 100 wide accepts text up to 102.
                    EXPECT_LE(set.box.w, r.w + 2) << what << ": " << path << " '" << label->Text() << "' overflows";
                }
            }
            for (const auto& child : object.Children()) visit(*child);
        };
        visit(root);
    }

    // `overlay`: a screen drawn over the world, mostly see-through, so it may look flat here.
    void Look(const std::string& name, bool overlay = false) {
        Frames(20);  // fades in
        const auto frame = driver.LastFrame();
        std::set<std::uint32_t> colours;
        // Every seventh pixel both ways is enough to tell a picture from a flat fill: a 360 x 640
        // frame gives 52 x 92, or 4784 samples.
        for (int y = 0; y < frame.height; y += 7) {
            for (int x = 0; x < frame.width; x += 7) {
                const auto c = frame.At(x, y);
                // Red, green and blue are packed into one integer so the set counts distinct
                // colours; 40, 120, 90 becomes 0x28785A.
                colours.insert((c.r << 16) | (c.g << 8) | c.b);
            }
        }
        if (!overlay) {
            EXPECT_GT(colours.size(), 20u) << name << " looks flat";
        }
        if (const char* dir = std::getenv("DW_SCREEN_SHOTS")) {
            // The shape is part of the name, as in lobby_360x640.png, so runs for different
            // windows do not overwrite each other.
            driver.SaveScreenshot(std::filesystem::path(dir) / (name + "_" + std::to_string(GetParam().width) + "x" +
                                                                 std::to_string(GetParam().height) + ".png"));
        }
    }
};

TEST_P(ScreenLayout, EveryScreenFitsTheWindowAndItsTextsTheirBoxes) {
    auto& top = manager.Show<TopPanel>(DisplayMode::Persistent);
    auto& lobby = manager.Show<LobbyScreen>(DisplayMode::Screen);
    Frames(2);
    // Opened directly, without a tap, because the walk skips inactive objects and would miss the
    // menu's texts.
    At(lobby.GameObject(), "SettingsMenu/Menu").SetActive(true);
    Look("lobby");
    ExpectInsideAndReadable(top.GameObject(), "top panel");
    ExpectInsideAndReadable(lobby.GameObject(), "lobby");

    auto& win = manager.Show<WinScreen>(DisplayMode::Screen);
    // About 3.3 s, which gives the continue button's delay and fade time to pass before the
    // picture is taken.
    Frames(200);
    Look("win");
    ExpectInsideAndReadable(win.GameObject(), "win screen");

    auto& fail = manager.Show<FailScreen>(DisplayMode::Screen);
    Frames(200);
    Look("fail");
    ExpectInsideAndReadable(fail.GameObject(), "fail screen");

    auto& rate = manager.Show<RateUsScreen>(DisplayMode::DialogHideScreen);
    Look("rate_us");
    ExpectInsideAndReadable(rate.GameObject(), "rate-us dialog");
    manager.CloseAll();

    auto& game = manager.Show<GameScreen>(DisplayMode::Screen);
    // The walk goes by ActiveSelf and not by alpha, so this is about making the finger visible in
    // the picture.
    At(game.GameObject(), "Finger").GetComponent<eng::ui::CanvasGroup>()->SetAlpha(1);
    Look("game", true);
    ExpectInsideAndReadable(game.GameObject(), "game screen");
}

// Two shapes are exactly 9:16, 540 x 1200 is narrower, and the last two are wider than the 9:16
// limit the fixture sets on the view.
INSTANTIATE_TEST_SUITE_P(WindowShapes, ScreenLayout,
                         ::testing::Values(Shape{360, 640}, Shape{540, 1200}, Shape{1080, 1920}, Shape{1280, 1024},
                                           Shape{1920, 1080}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique; 360x640 meets both.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
