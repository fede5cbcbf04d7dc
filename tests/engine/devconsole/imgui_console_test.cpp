// The ImGui console on a headless driver: what it takes from the game and what it draws.
#include "engine/devconsole/dev_console.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/headless_driver.h"
#include "engine/render/renderer.h"

#if DW_DEV_CONSOLE
#include "engine/devconsole/imgui_console.h"

using eng::InputEvent;
using eng::Key;
using eng::KeyEvent;
using eng::PointerEvent;
using eng::PointerPhase;
using eng::render::Color;

namespace {

// GamePixels looks for exactly this colour, so whatever the console draws must differ from it to
// be noticed.
constexpr Color kGame{10, 90, 40, 255};
// Where the default style puts the first widget of the first window (opened at 10, 10):
// window padding 8 and a title bar of 19 pixels at font scale 1.
constexpr glm::vec2 kOnFirstButton{30, 45};
// Inside the 540 by 960 frame but well clear of the console's window, so a click here belongs to
// the game.
constexpr glm::vec2 kOnGameArea{400, 800};

// A move carries button 0, a press or release button 1. Only Down counts as pressed, so a move
// made here is a hover and not a drag.
PointerEvent Pointer(PointerPhase phase, glm::vec2 at) {
    PointerEvent p;
    p.phase = phase;
    p.position = at;
    p.button = phase == PointerPhase::Move ? 0 : 1;
    p.pressed = phase == PointerPhase::Down;
    return p;
}

// A headless game that clears to one colour and draws the console over it; it writes down
// every event the game's input hears.
struct ConsoleScene {
    // The order of the members matters: the console uses the driver's input and renderer, and the
    // listener writes into `gameHeard`. Members are destroyed in reverse, so each user goes before
    // what it uses.
    eng::HeadlessDriver driver{eng::HeadlessConfig{}};
    eng::devconsole::ImGuiConsole console{driver.Input(), driver.GetRenderer()};
    std::vector<InputEvent> gameHeard;
    eng::rx::Disposable listening = driver.Input().Listen([this](const InputEvent& e) { gameHeard.push_back(e); });
    int clicks = 0;

    ConsoleScene() {
        driver.Overlay().SetVisible(false);  // the frame counter would count as the console's pixels
        // The hook keeps `this`, so a scene must stay where it was made. The clear has to come
        // first, or it would wipe out the console's window.
        driver.SetDrawHook([this](eng::render::Renderer& r) {
            r.Clear(kGame);
            console.Draw(r);
        });
    }
    // All events go in before the single step, so events passed together share one frame.
    void Frame(std::vector<InputEvent> events = {}) {
        for (auto& e : events) driver.Input().Push(e);
        driver.Step();
    }
    void PressKey(Key key) { Frame({KeyEvent{key, true, false}, KeyEvent{key, false, false}}); }
    // Press and release get a frame each. ImGui reports a button as clicked when it is released
    // after being pressed, so the console is drawn once with the button held down.
    void Click(glm::vec2 at) {
        Frame({Pointer(PointerPhase::Down, at)});
        Frame({Pointer(PointerPhase::Up, at)});
    }
    // Counts the pixels that kept the clear colour: 540 * 960 = 518400 when nothing is drawn over
    // the game.
    int GamePixels() const {
        const auto frame = driver.LastFrame();
        int count = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) count += frame.At(x, y) == kGame;
        return count;
    }
};

}  // namespace

TEST(ImGuiConsole, ClosedItDrawsNothingAndTheGameHearsEverythingButTheToggleKeys) {
    ConsoleScene scene;
    auto page = scene.console.AddPage("Cheats", [](eng::devconsole::ConsoleUi& ui) { ui.Text("shown when open"); });
    scene.Click(kOnFirstButton);
    scene.Frame({KeyEvent{Key::Space, true, false}});

    EXPECT_FALSE(scene.console.IsOpen());
    EXPECT_EQ(scene.GamePixels(), 540 * 960) << "a closed console leaves every pixel to the game";
    // The click's press and release plus the one Space press; no release of Space was sent.
    EXPECT_EQ(scene.gameHeard.size(), 3u);
}

TEST(ImGuiConsole, EitherToggleKeyOpensAndClosesItAndTheGameNeverHearsThem) {
    ConsoleScene scene;
    auto page = scene.console.AddPage("Cheats", [](eng::devconsole::ConsoleUi& ui) { ui.Text("level 3"); });
    scene.PressKey(Key::F1);
    // The window needs a second frame before its pixels can be counted, as it only measures itself
    // in the first.
    scene.Frame();
    EXPECT_TRUE(scene.console.IsOpen());
    EXPECT_LT(scene.GamePixels(), 540 * 960) << "the open console draws its window over the game";
    scene.PressKey(Key::Backquote);
    EXPECT_FALSE(scene.console.IsOpen());
    EXPECT_EQ(scene.GamePixels(), 540 * 960);
    scene.PressKey(Key::Backquote);
    EXPECT_TRUE(scene.console.IsOpen());
    // Three toggles, each a press and a release: all six events were held back.
    EXPECT_TRUE(scene.gameHeard.empty());
}

TEST(ImGuiConsole, AClickOnItsButtonReachesThePageAndNotTheGameAndAClickBesideItReachesTheGame) {
    ConsoleScene scene;
    // The page function runs again for each frame the page is drawn, and Button answers true only
    // in the frame that completes a click.
    auto page = scene.console.AddPage("Cheats", [&](eng::devconsole::ConsoleUi& ui) {
        if (ui.Button("Next level please")) ++scene.clicks;
    });
    scene.PressKey(Key::F1);
    scene.Frame();  // a new window measures itself in its first frame
    // The window's padding and title bar put the first widget's corner at x 10 + 8 = 18 and y 10 +
    // 19 + 8 = 37, so this point lies 12 to the right of it and 8 below.
    scene.Click(kOnFirstButton);
    EXPECT_EQ(scene.clicks, 1);
    EXPECT_TRUE(scene.gameHeard.empty());

    scene.Click(kOnGameArea);
    EXPECT_EQ(scene.clicks, 1);
    ASSERT_EQ(scene.gameHeard.size(), 2u);
    EXPECT_EQ(std::get<PointerEvent>(scene.gameHeard[0]).phase, PointerPhase::Down);
}

TEST(ImGuiConsole, ItTakesTheKeyboardWhenOpenedAndGivesItBackAfterAClickOnTheGame) {
    ConsoleScene scene;
    auto page = scene.console.AddPage("Cheats", [](eng::devconsole::ConsoleUi& ui) { ui.Text("keys"); });
    scene.PressKey(Key::F1);
    scene.PressKey(Key::Space);
    EXPECT_TRUE(scene.gameHeard.empty()) << "the console has the focus once it opens";

    scene.Click(kOnGameArea);
    // The click itself was heard as two events. They are dropped so that the count below holds
    // only Space's press and release.
    scene.gameHeard.clear();
    scene.PressKey(Key::Space);
    EXPECT_EQ(scene.gameHeard.size(), 2u);
}

TEST(ImGuiConsole, PagesNeedATitleOfTheirOwnAndADisposedPageIsNoLongerDrawn) {
    ConsoleScene scene;
    int drawn = 0;
    auto page = scene.console.AddPage("Cheats", [&](eng::devconsole::ConsoleUi&) { ++drawn; });
    // The title is taken for as long as the first page has not been disposed, so `page` has to be
    // kept up to here.
    EXPECT_THROW(scene.console.AddPage("Cheats", [](eng::devconsole::ConsoleUi&) {}), std::invalid_argument);
    EXPECT_THROW(scene.console.AddPage("", [](eng::devconsole::ConsoleUi&) {}), std::invalid_argument);
    EXPECT_THROW(scene.console.AddPage("Other", nullptr), eng::ArgumentNullException);
    scene.console.SetOpen(true);
    scene.Frame();
    // One drawn frame, one call; the refused pages left nothing behind that would be drawn.
    EXPECT_EQ(drawn, 1);
    page.Dispose();
    scene.Frame();
    EXPECT_EQ(drawn, 1);
}

TEST(ImGuiConsole, ASecondConsoleOnTheSameInputIsRefused) {
    ConsoleScene scene;
    // The constructor throws, so this object's destructor never runs. Whatever the constructor had
    // set up by then it has to undo itself, without touching the first console.
    EXPECT_THROW(eng::devconsole::ImGuiConsole(scene.driver.Input(), scene.driver.GetRenderer()),
                 eng::InvalidOperationException);
    scene.console.SetOpen(true);
    scene.Frame();  // the first one still works after the refused one cleaned up
    EXPECT_TRUE(scene.console.IsOpen());
}

TEST(ImGuiConsole, AConsoleLeavesNoContextCurrentSoTheNextOneStartsClean) {
    // Repeated because ImGui keeps its current context in a global: something left over from one
    // round would show in the next.
    for (int round = 0; round < 3; ++round) {
        {
            // The inner block ends the scene's life before the last check of the round.
            ConsoleScene scene;
            EXPECT_FALSE(eng::devconsole::ImGuiConsole::AContextIsCurrent()) << "round " << round << ": made, not left current";
            scene.console.SetOpen(true);
            scene.Frame();
            EXPECT_FALSE(eng::devconsole::ImGuiConsole::AContextIsCurrent()) << "round " << round << ": drawn, not left current";
        }
        EXPECT_FALSE(eng::devconsole::ImGuiConsole::AContextIsCurrent()) << "round " << round << ": gone, and nothing dangles";
    }
}

#else

// Compiled only when DW_DEV_CONSOLE is off. The factory then returns null, so its callers have to
// be ready for having no console.
TEST(DevConsole, ABuildWithoutTheConsoleMakesNone) {
    eng::HeadlessDriver driver{eng::HeadlessConfig{}};
    EXPECT_EQ(eng::devconsole::CreateDevConsole(driver.Input(), driver.GetRenderer()), nullptr);
}

#endif
