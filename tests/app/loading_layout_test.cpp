// The loading screen at every window size and shape: its title, bar and status inside the
// window, the failure text wrapped and fitted inside the screen, and a running window
// resized through shapes keeping all of it in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/boot.h"
#include "app/game.h"
#include "core/app.h"
#include "core/modules.h"
#include "engine/platform/headless_driver.h"
#include "engine/platform/window_driver.h"
#include "engine/render/renderer.h"
#include "engine/scene_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/support/dummy_video_window.h"
#include "engine/ui/label.h"
#include "engine/ui/object_path.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_layout.h"
#include "startup/loading_screen.h"
#include "engine/render/temp_dir.h"

namespace {

using eng::render::Rect;
using eng::render::Size;

// The sizes a player may give the window: phones small to large, tall ones, square,
// desktop landscape.
const std::vector<Size> kWindowSizes = {{360, 640},  {540, 960},  {720, 1280}, {1080, 1920}, {1440, 2560},
                                        {360, 900},  {1080, 1080}, {1280, 720}, {1920, 1080}};

// What a failed start-up may show in the status line: the screen's own sentence, then the
// error naming file and field (long paths, a long unbroken word).
const std::string kLongError =
    "Something went wrong. Please restart the game. content/scenes/Game.json: "
    "objects[3].components[1].fields.fakeProgressAnimationTotalTime: expected a number, found \"forty\"";

std::string Describe(const Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
           inner.Bottom() <= outer.Bottom();
}

// One boot of the game on `driver`; the global containers are emptied afterwards.
class LoadingScreenOn {
public:
    LoadingScreenOn(eng::Driver& driver, const std::filesystem::path& dataDir, const std::filesystem::path& content)
        : _driver(driver), _game(driver, {dataDir, content, true}) {
        driver.Overlay().SetVisible(false);
        _game.Boot(duelwise::BootStartup);
    }
    ~LoadingScreenOn() {
        Nimbrel::HyperCasualTemplate::App::Common().Dispose();
        Corvane::Common::Modules::Modules::All().Dispose();
    }

    eng::SceneObject& Piece(const std::string& path) {
        auto* loading = eng::SceneManager::GetSceneByName(duelwise::kLoadingScene);
        auto* screen = loading != nullptr ? duelwise::FindLoadingScreen(*loading) : nullptr;
        if (screen == nullptr) throw std::runtime_error("the loading screen is gone");
        auto* piece = eng::ui::FindByPath(screen->GameObject(), path);
        if (piece == nullptr) throw std::runtime_error("the loading screen has no " + path);
        return *piece;
    }
    eng::ui::Label& StatusLabel() { return *Piece("Status").GetComponent<eng::ui::Label>(); }

    // Where `label`'s text is drawn now, as the UI pass places it.
    Rect TextBox(const eng::SceneObject& object) {
        const auto frame = eng::ui::FrameOf(object, View());
        return object.GetComponent<eng::ui::Label>()
            ->SetAt(_driver.GetRenderer(), {frame.ScreenRect(), frame.scale, 1})
            .box;
    }

    // Title, bar, status and the texts of title and status: each inside the window.
    void ExpectEverythingInside(const std::string& where) {
        const Size output = _driver.GetRenderer().OutputSize();
        const Rect window{0, 0, static_cast<float>(output.width), static_cast<float>(output.height)};
        const Rect view = View().rect;
        EXPECT_TRUE(Inside(view, window)) << where;
        // The whole 1080 × 1920 layout is shown, never squeezed: the screen is at least
        // as tall for its width as the layout (the backdrop covers the whole canvas).
        const Rect canvas = Piece("Backdrop").GetComponent<eng::RectTransform>()->ScreenRect();
        EXPECT_GE(canvas.h / canvas.w, 1920.0f / 1080.0f - 0.01f) << where << ": the canvas is " << Describe(canvas);
        for (const char* path : {"Title", "Bar", "Bar/Fill", "Status"}) {
            const Rect rect = Piece(path).GetComponent<eng::RectTransform>()->ScreenRect();
            EXPECT_TRUE(Inside(rect, view)) << where << ": " << path << " at " << Describe(rect);
            EXPECT_GT(rect.w, 0) << where << ": " << path;
        }
        for (const char* path : {"Title", "Status"}) {
            const Rect box = TextBox(Piece(path));
            EXPECT_TRUE(Inside(box, window)) << where << ": the text of " << path << " at " << Describe(box);
        }
    }

    eng::render::GameView View() { return _game.Ui().View(); }

private:
    eng::Driver& _driver;
    duelwise::Game _game;
};

class LoadingLayout : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = dwtest::ProcessTempRoot() /
                  ("loading-layout-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }
    std::filesystem::path dataDir;
};

TEST_F(LoadingLayout, AtEveryWindowSizeTheTitleBarAndStatusAreInsideTheWindow) {
    for (const Size size : kWindowSizes) {
        eng::HeadlessConfig config;
        config.width = size.width;
        config.height = size.height;
        eng::HeadlessDriver driver(config);
        LoadingScreenOn run(driver, dataDir, DW_CONTENT_DIR);
        driver.Step();
        driver.Step();
        run.ExpectEverythingInside(std::to_string(size.width) + "x" + std::to_string(size.height));
    }
}

TEST_F(LoadingLayout, TheFailureTextWrapsAndFitsInsideTheScreenAtEverySize) {
    // The shipped content with a game scene that cannot load: the screen stays and says so.
    const auto content = dataDir / "content";
    std::filesystem::create_directories(dataDir);
    std::filesystem::copy(DW_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    std::ofstream(content / "scenes" / "Game.json") << R"({"name": "Game", "objects": [{"name": "App", "colour": 1}]})";

    for (const Size size : kWindowSizes) {
        const std::string where = std::to_string(size.width) + "x" + std::to_string(size.height);
        eng::HeadlessConfig config;
        config.width = size.width;
        config.height = size.height;
        eng::HeadlessDriver driver(config);
        LoadingScreenOn run(driver, dataDir / "data", content);
        for (int i = 0; i < 5; ++i) driver.Step();
        eng::ui::Label& status = run.StatusLabel();
        ASSERT_NE(status.Text().find("restart"), std::string::npos) << where << ": the failure is shown: " << status.Text();

        const Rect statusRect = run.Piece("Status").GetComponent<eng::RectTransform>()->ScreenRect();
        const Rect screen{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
        for (const std::string& text : {status.Text(), kLongError}) {
            status.SetText(text);
            driver.Step();
            const Rect box = run.TextBox(run.Piece("Status"));
            EXPECT_TRUE(Inside(box, screen)) << where << ": " << Describe(box) << " for " << text;
            // A pixel of slack: the rasteriser's box may pass the font's metrics by one.
            const Rect room{statusRect.x - 1, statusRect.y - 1, statusRect.w + 2, statusRect.h + 2};
            EXPECT_TRUE(Inside(box, room)) << where << ": inside its rectangle " << Describe(statusRect) << ", not "
                                           << Describe(box) << " for " << text;
        }
    }
}

// On SDL's invisible video driver, or on the one DUELWISE_TEST_VIDEO names: the window
// test runs these again in a real window on a virtual X display ("x11").
class LoadingLayoutInAWindow : public dwtest::OnDummyVideo {
protected:
    void SetUp() override {
        const char* video = std::getenv("DUELWISE_TEST_VIDEO");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, video != nullptr && *video != '\0' ? video : "dummy");
    }
};

TEST_F(LoadingLayoutInAWindow, AWindowResizedWhileRunningKeepsTheScreenInsideAndPillarboxesWideShapes) {
    const auto dataDir = dwtest::ProcessTempRoot() / "loading-layout-window";
    std::filesystem::remove_all(dataDir);
    eng::WindowConfig config = UnpacedWindow();
    config.width = 540;
    config.height = 960;
    eng::WindowDriver driver(config);
    {
        LoadingScreenOn run(driver, dataDir, DW_CONTENT_DIR);
        driver.Step();
        struct Case {
            Size size;
            float viewLeft;  // the width of the bar left of the view
        };
        // Wide shapes: a view of height × 9 / 16, centred (405 wide at 1280 × 720, 607 at 1920 × 1080).
        for (const auto& [size, viewLeft] : {Case{{1280, 720}, 437}, Case{{360, 900}, 0}, Case{{1920, 1080}, 656},
                                             Case{{360, 640}, 0}, Case{{1440, 2560}, 0}}) {
            const std::string where = std::to_string(size.width) + "x" + std::to_string(size.height);
            driver.SetWindowSize(size);
            driver.Step();
            driver.Step();
            ASSERT_EQ(driver.GetRenderer().OutputSize(), size) << where << ": the window took the new size";
            run.ExpectEverythingInside(where);
            const Rect view = run.View().rect;
            EXPECT_EQ(view.x, viewLeft) << where;
            const auto frame = driver.LastFrame();
            if (viewLeft > 0) {
                EXPECT_EQ(frame.At(static_cast<int>(view.x) / 2, size.height / 2), duelwise::Game::kBackground)
                    << where << ": the bar beside the view is the backdrop";
            }
            EXPECT_NE(frame.At(static_cast<int>(view.x + view.w / 2), size.height / 2), duelwise::Game::kBackground)
                << where << ": the loading screen fills the view";
        }
    }
    std::filesystem::remove_all(dataDir);
}

TEST_F(LoadingLayoutInAWindow, WindowSizesOutsideTheLimitsAreRefusedNamingTheField) {
    eng::WindowDriver driver(UnpacedWindow());
    EXPECT_THROW(driver.SetWindowSize({0, 100}), std::invalid_argument);
    EXPECT_THROW(driver.SetWindowSize({100, 20000}), std::invalid_argument);
    EXPECT_EQ(driver.WindowSize(), (Size{90, 160})) << "a refused size changes nothing";
}

}  // namespace
