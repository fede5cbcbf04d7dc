// The loading screen: the bar's arithmetic over the two start-up tasks, the status line,
// the hand-over (fade-in, announcement, unload of its own scene) and its failures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/modules.h"
#include "engine/engine.h"
#include "engine/localization/localization.h"
#include "engine/platform/headless_driver.h"
#include "engine/render/image.h"
#include "engine/render/image_file.h"
#include "engine/render/offscreen_target.h"
#include "engine/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/support/log_capture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "contracts/gui/c_gui.h"
#include "manager_contracts.h"
#include "startup/loading_screen.h"
#include "temp_scene_content.h"
#include "utils/broadcaster.h"
#include "utils/broadcaster_event_codes.h"
#include "utils/manager_failure.h"

namespace {

using duelwise_test::ManagerContracts;
using duelwise_test::TempSceneContent;
using Nimbrel::Gui::CGUI;
using Nimbrel::Gui::FadeRequest;
using Nimbrel::HyperCasualTemplate::Initialization::LoadingScreen;
using Nimbrel::Utils::Broadcaster;
using Nimbrel::Utils::BroadcasterEventCodes;
using Nimbrel::Utils::BroadcasterListener;

// A loading scene with a screen on its root, the bar and status pieces below it, and a
// GUI double that records the fades asked of it.
class LoadingScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each term's text differs from its key, so a check of the status line can tell a
        // translated text from a bare term. The file must be written before it is loaded below.
        content.Write("localization.csv", "Key,en\nSTR_LOADING_DEFAULT,Loading\nSTR_LOADING_SCENE,Scene\n"
                                          "STR_REGISTER_MANAGERS,Managers\nSTR_LOADING_FAILED,Failed\n");
        texts.Load(content.Root() / "localization.csv");
        Broadcaster::Instance().AddListener(BroadcasterEventCodes::LoadingQueueFinished, announcement);
    }
    // The broadcaster and the module registry are global and outlive the fixture. The listener,
    // which captures this fixture, has to be taken off, and the registrations are released before
    // the registry is cleared for the next test.
    void TearDown() override {
        Broadcaster::Instance().RemoveListener(BroadcasterEventCodes::LoadingQueueFinished, announcement);
        contracts.reset();
        guiRegistration.Dispose();
        Corvane::Common::Modules::Modules::All().Dispose();
    }

    // The loading scene with the screen on its root; `scene` is the scene it loads.
    LoadingScreen& MakeScreen(const std::string& scene = "Game") {
        eng::Scene& loading = eng::SceneManager::LoadScene("Loading");
        eng::SceneObject& root = *loading.Roots().front();
        auto& bar = eng::SceneObject::Create("Fill", &root);
        bar.AddComponent<eng::ui::Image>();
        auto& status = eng::SceneObject::Create("Status", &root);
        status.AddComponent<eng::ui::Label>();
        // The scene name, paths and localization are set after AddComponent has returned, so tests
        // step a frame before they read the queue or the bar.
        auto& screen = root.AddComponent<LoadingScreen>();
        screen.prodSceneName = scene;
        screen.progressValue.SetPath("Fill");
        screen.loadingText.SetPath("Status");
        screen.SetLocalization(&texts);
        return screen;
    }
    void WithGui() {
        gui = std::make_shared<CGUI>();
        // Keeps the request without running its onDone, so a fade stays unfinished until the test
        // calls that itself.
        gui->DoFadeIn.Subscribe([this](const FadeRequest& request) { fades.push_back(request); });
        guiRegistration = Corvane::Common::Modules::Modules::All().Register(gui);
    }
    // Registers the first `count` of the eleven awaited contracts (the GUI's is number 1).
    void RegisterContracts(int count) {
        // `registered` remembers how far earlier calls got, so a larger count adds just the
        // difference: after 3, a call with 10 registers indexes 3 to 9.
        if (!contracts) contracts = std::make_unique<ManagerContracts>();
        for (int i = registered; i < count; ++i) {
            // Index 1 is still counted as registered though it is skipped here, so WithGui has to
            // be called before this method.
            if (i == 1 && gui) continue;  // WithGui has put it there
            contracts->Register(i);
        }
        registered = count;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) driver.Step();
    }
    // Runs frames until the game scene is in (the scene task's share is done).
    void UntilGameSceneLoaded(LoadingScreen& screen) {
        // Besides the wanted status, the loop ends when the queue is gone, when nothing is running
        // or after 60 frames, so a load that fails or hangs reaches the check below instead of
        // looping for ever.
        for (int i = 0; i < 60 && screen.Queue() != nullptr && screen.Queue()->WeightRunning() > 0 &&
                        screen.StatusTerm() != "STR_REGISTER_MANAGERS";
             ++i) {
            Frames(1);
        }
        ASSERT_EQ(screen.StatusTerm(), "STR_REGISTER_MANAGERS");
    }
    // A failed task: the screen completes at once and keeps the failure and `reason` up;
    // no fade, no announcement, the bar where the error found it.
    void ExpectFailureStaysOnScreen(LoadingScreen& screen, const std::string& reason) {
        // The failure may take some frames to arrive; the limit of 30 turns one that never does
        // into a failed check.
        for (int i = 0; i < 30 && !screen.IsLoadingComplete(); ++i) Frames(1);
        ASSERT_TRUE(screen.IsLoadingComplete());
        EXPECT_EQ(screen.Queue(), nullptr);
        EXPECT_LT(screen.Fill(), 1.0f) << "the bar stays where the error found it";
        EXPECT_EQ(screen.StatusTerm(), LoadingScreen::kFailedTerm);
        EXPECT_EQ(Status(screen), "Failed\n" + reason);
        // Taken after completion, so the five extra frames would show a bar that still moves or a
        // late hand-over.
        const float stuck = screen.Fill();
        Frames(5);
        EXPECT_TRUE(fades.empty()) << "no fade-in over a game that never started";
        EXPECT_EQ(announced, 0);
        EXPECT_NE(eng::SceneManager::GetSceneByName("Loading"), nullptr) << "the failure stays on screen";
        EXPECT_EQ(screen.Fill(), stuck) << "a completed screen's frame step does nothing";
    }
    // Reads the label itself, so the tests check the text on show, while StatusTerm gives the key
    // it was translated from.
    const std::string& Status(LoadingScreen& screen) {
        return eng::ui::FindByPath(screen.GameObject(), "Status")->GetComponent<eng::ui::Label>()->Text();
    }
    float BarImage(LoadingScreen& screen) {
        return eng::ui::FindByPath(screen.GameObject(), "Fill")->GetComponent<eng::ui::Image>()->FillAmount();
    }

    // Declared first, so the content folder exists before the driver and the texts are built and
    // is destroyed after them.
    TempSceneContent content;
    eng::HeadlessDriver driver;
    eng::Localization texts{eng::FixedLocales({{"en", ""}})};
    // Null unless the test calls WithGui; RegisterContracts relies on that to know whether the GUI
    // contract is already there.
    std::shared_ptr<CGUI> gui;
    eng::rx::Disposable guiRegistration;
    std::vector<FadeRequest> fades;
    std::unique_ptr<ManagerContracts> contracts;
    int registered = 0;
    // Raised by the listener below for each LoadingQueueFinished event.
    int announced = 0;
    BroadcasterListener announcement{[this](Nimbrel::Utils::EventParams) { ++announced; }, "LoadingScreenTest", "Count"};
};

// The scene load and the wait for the managers each count for half of the bar, so it shows (2 -
// weight left) / 2: with 1 left, 0.5.
TEST_F(LoadingScreenTest, TheSharesOfWeightLeftMapOntoTheBar) {
    auto& screen = MakeScreen();
    Frames(1);
    struct Case {
        int weightLeft;
        float bar;
    };
    for (const Case c : {Case{2, 0.0f}, Case{1, 0.5f}, Case{0, 1.0f}}) {
        EXPECT_FLOAT_EQ(screen.GetProgress(c.weightLeft), c.bar) << c.weightLeft << " of 2 left";
    }
}

TEST_F(LoadingScreenTest, WhileTheSceneLoadsTheBarIsHalfItsProgressAndTheStatusNamesTheScene) {
    auto& screen = MakeScreen();
    Frames(1);
    ASSERT_NE(screen.Queue(), nullptr);
    EXPECT_EQ(screen.StatusTerm(), "STR_LOADING_SCENE");
    EXPECT_EQ(Status(screen), "Scene") << "the status line is the translation";
    // Each frame's step reads the load's progress as that frame begins.
    int framesWithProgress = 0;
    for (int i = 0; i < 60 && screen.StatusTerm() == "STR_LOADING_SCENE"; ++i) {
        // Read before the frame, because the step works from the progress as the frame begins; a
        // value read afterwards could already be ahead of the bar.
        const float before = screen.LoadingProgress();
        Frames(1);
        // The scene may finish during this very frame. The status then names the managers and the
        // bar is past the first half, so the formula below no longer applies.
        if (screen.StatusTerm() != "STR_LOADING_SCENE") break;
        EXPECT_FLOAT_EQ(screen.Fill(), 0.5f * before) << "frame " << i;
        EXPECT_FLOAT_EQ(BarImage(screen), screen.Fill()) << "the bar image shows the fill";
        if (before > 0) ++framesWithProgress;
    }
    // Without this the test could pass on zeros alone, since a bar stuck at 0 equals half of a
    // progress stuck at 0.
    EXPECT_GT(framesWithProgress, 0) << "the load reported some progress on the way";
}

TEST_F(LoadingScreenTest, EachContractFoundFillsAnEleventhOfTheSecondHalf) {
    WithGui();
    auto& screen = MakeScreen();
    Frames(1);
    UntilGameSceneLoaded(screen);
    // WithGui has already registered index 1, yet 0 found still expects an empty second half: the
    // contracts are counted in order, so the GUI counts once the one before it is there. With 3
    // found the bar is 0.5 + 1.5 / 11, about 0.636.
    for (int found : {0, 3, 10}) {
        RegisterContracts(found);
        Frames(1);
        EXPECT_FLOAT_EQ(screen.Fill(), 0.5f + 0.5f * static_cast<float>(found) / 11.0f) << found << " found";
        EXPECT_EQ(Status(screen), "Managers");
    }
    // Ten of eleven is not enough: while one contract is awaited there is neither completion nor a
    // fade.
    EXPECT_FALSE(screen.IsLoadingComplete());
    EXPECT_TRUE(fades.empty());
}

TEST_F(LoadingScreenTest, AFullBarComesTheFrameAfterTheLastTaskAndTheHandOverOnceTheFrameAfterThat) {
    WithGui();
    auto& screen = MakeScreen();
    Frames(1);
    UntilGameSceneLoaded(screen);
    RegisterContracts(11);  // the managers task finishes here, between frames
    // The bar moves in the screen's frame step, so the last task being done does not show until
    // the next frame.
    EXPECT_LT(screen.Fill(), 1.0f);
    Frames(1);
    EXPECT_EQ(screen.Fill(), 1.0f) << "exactly 1, or the screen never completes";
    EXPECT_EQ(screen.StatusTerm(), "STR_LOADING_DEFAULT") << "no running task names a term";
    EXPECT_EQ(Status(screen), "Loading");
    EXPECT_FALSE(screen.IsLoadingComplete());
    EXPECT_TRUE(fades.empty());
    // The previous frame filled the bar; this one finds it full and hands over, so the full bar is
    // on screen for a frame before the fade is requested.
    Frames(1);
    EXPECT_TRUE(screen.IsLoadingComplete());
    EXPECT_EQ(screen.Queue(), nullptr) << "the queue is dropped";
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_FLOAT_EQ(fades[0].duration, 1.0f);
    Frames(5);
    EXPECT_EQ(fades.size(), 1u) << "the hand-over runs once";
    EXPECT_EQ(announced, 0) << "the end is announced when the fade is done, not before";

    // Fatal, because the callback is called on the next line.
    ASSERT_TRUE(fades[0].onDone);
    fades[0].onDone();  // the GUI's fade has finished
    EXPECT_EQ(announced, 1);
    // The unload asked for at the end of the fade takes a further frame to show.
    Frames(1);
    EXPECT_EQ(eng::SceneManager::GetSceneByName("Loading"), nullptr) << "the loading scene (build index 0) unloads";
    EXPECT_NE(eng::SceneManager::GetSceneByName("Game"), nullptr);
}

TEST_F(LoadingScreenTest, AGameSceneThatCannotLoadFailsTheStartUpOnScreenWithoutHandingOver) {
    WithGui();  // as if a GUI were there already: the failure must still not be handed over
    dwtest::LogCapture log;
    auto& screen = MakeScreen("Broken");
    ExpectFailureStaysOnScreen(screen, "Can't load scene: Broken");
}

TEST_F(LoadingScreenTest, AManagerThatCannotStartFailsTheStartUpOnScreenWithoutHandingOver) {
    WithGui();
    dwtest::LogCapture log;
    auto& screen = MakeScreen();
    Frames(1);
    UntilGameSceneLoaded(screen);
    // Indexes 0 to 5 are in, so the managers task is still running, waiting for the seventh
    // contract, when the failure is reported.
    RegisterContracts(6);  // CData is next
    // The name and the reason are passed separately; the screen is expected to join them into the
    // one line checked below.
    Nimbrel::Utils::ReportManagerFailure("MData", "the store cannot be read");
    ExpectFailureStaysOnScreen(screen, "MData could not start: the store cannot be read");
}

TEST_F(LoadingScreenTest, AnErrorBeforeTheGuiExistsKeepsTheScreenAndSaysLoadingFailed) {
    dwtest::LogCapture log;
    // No WithGui here, so no CGUI is registered: the screen has to show the failure by itself,
    // with no GUI to ask for anything.
    auto& screen = MakeScreen("Broken");
    ExpectFailureStaysOnScreen(screen, "Can't load scene: Broken");
}

TEST_F(LoadingScreenTest, StoppingTheQueueCompletesTheScreenAndHandsOver) {
    WithGui();
    auto& screen = MakeScreen();
    Frames(1);
    // Completion, the dropped queue and the fade request are checked without another frame, so all
    // of them happen inside this call. The progress reads 1 although the scene was still loading.
    screen.StopQueue();
    EXPECT_TRUE(screen.IsLoadingComplete());
    EXPECT_EQ(screen.Queue(), nullptr);
    EXPECT_EQ(fades.size(), 1u);
    EXPECT_FLOAT_EQ(screen.LoadingProgress(), 1.0f);
    EXPECT_EQ(screen.LoadingText(), "");
}

TEST_F(LoadingScreenTest, DestroyingTheScreenMidLoadStopsItsQueueAndLeavesNothingRunning) {
    auto& screen = MakeScreen();
    Frames(1);
    driver.GetEngine().Destroy(screen.GameObject());
    // Registered after the destroy, so a managers task left behind would find all it waits for,
    // finish and call back into the screen.
    RegisterContracts(11);
    Frames(5);  // a queue or crawl left behind would touch the freed screen here (ASan)
    EXPECT_EQ(announced, 0);
}

// The background's width follows the picture's proportions at the screen's height in
// canvas units; on an unscaled canvas that is the screen's height in pixels.
struct FitCase {
    // The picture is 1024 × 2048, so the width is half the canvas height: 1920 gives 960 and 960
    // gives 480. With the scaled canvas, a 540 × 960 screen is half the 1080 reference width, so
    // the canvas is 960 / 0.5 = 1920 units high and the width is 960 again.
    int screenHeight;
    bool scaledCanvas;  // a 1080 × 1920 reference, matching the screen width
    float width;
};

class LoadingScreenBackground : public ::testing::TestWithParam<FitCase> {};

TEST_P(LoadingScreenBackground, TakesThePicturesProportionsAtTheScreensHeight) {
    const FitCase c = GetParam();
    TempSceneContent content;
    // The comma expression makes the sprites folder before it yields the file path, so the folder
    // exists when SavePng writes.
    eng::render::SavePng(eng::render::Image::Filled(1024, 2048, {90, 40, 160, 255}),
                         (std::filesystem::create_directories(content.Root() / "sprites"), content.Root() / "sprites/bg.png"));
    eng::HeadlessConfig config;
    // Keeps the screen at 9:16, 1080 or 540 pixels wide here. Multiplying first keeps the integer
    // division exact.
    config.width = c.screenHeight * 9 / 16;
    config.height = c.screenHeight;
    eng::HeadlessDriver driver(config);
    eng::ui::UiSystem ui(driver);
    eng::Scene& loading = eng::SceneManager::LoadScene("Loading");
    eng::SceneObject& root = *loading.Roots().front();
    root.AddComponent<eng::ui::Canvas>();
    if (c.scaledCanvas) {
        auto& scaler = root.AddComponent<eng::ui::CanvasScaler>();
        // No reference size or match is set here, so the scaled case relies on the scaler's
        // defaults being those named in FitCase.
        scaler.SetUiScaleMode(eng::ui::ScaleMode::ScaleWithScreenSize);
    }
    auto& background = eng::SceneObject::Create("Background", &root);
    auto& rect = background.AddComponent<eng::RectTransform>();
    // 1080 is none of the expected widths, so a pass means that the screen really set the width;
    // the height of 0 must come through unchanged.
    rect.SetSizeDelta({1080, 0});
    background.AddComponent<eng::ui::Image>().SetSprite("sprites/bg");
    auto& screen = root.AddComponent<LoadingScreen>();
    screen.prodSceneName = "Game";
    screen.background.SetPath("Background");
    driver.Step();
    EXPECT_FLOAT_EQ(rect.SizeDelta().x, c.width);
    EXPECT_FLOAT_EQ(rect.SizeDelta().y, 0.0f) << "the height is kept";
    // There is no TearDown in this suite, so the global registry is cleared by hand before the
    // next test.
    Corvane::Common::Modules::Modules::All().Dispose();
}

TEST(LoadingScreenBackgroundOnResize, IsFittedAgainWhenTheScreenChangesSize) {
    TempSceneContent content;
    std::filesystem::create_directories(content.Root() / "sprites");
    eng::render::SavePng(eng::render::Image::Filled(1024, 2048, {90, 40, 160, 255}), content.Root() / "sprites/bg.png");
    eng::HeadlessDriver driver;  // 540 × 960
    eng::ui::UiSystem ui(driver);
    eng::Scene& loading = eng::SceneManager::LoadScene("Loading");
    eng::SceneObject& root = *loading.Roots().front();
    root.AddComponent<eng::ui::Canvas>();
    auto& background = eng::SceneObject::Create("Background", &root);
    auto& rect = background.AddComponent<eng::RectTransform>();
    background.AddComponent<eng::ui::Image>().SetSprite("sprites/bg");
    auto& screen = root.AddComponent<LoadingScreen>();
    screen.prodSceneName = "Game";
    screen.background.SetPath("Background");
    driver.Step();
    // Half of the 960 pixel height, as there is no scaler on this canvas.
    EXPECT_FLOAT_EQ(rect.SizeDelta().x, 480.0f);
    {
        eng::render::OffscreenTarget taller(540, 1200);  // the window made taller: the newest UI measures it
        // Uses the taller target's renderer, so it is declared after the target and destroyed
        // before it at the end of the block.
        eng::ui::UiSystem resized(driver.Input(), taller.GetRenderer());
        driver.Step();
        // 1200 / 2 = 600 while the screen's width is still 540, so the fit follows the height, and
        // it is redone in a later frame and not just at the start.
        EXPECT_FLOAT_EQ(rect.SizeDelta().x, 600.0f);
    }
    Corvane::Common::Modules::Modules::All().Dispose();
}

INSTANTIATE_TEST_SUITE_P(Screens, LoadingScreenBackground,
                         ::testing::Values(FitCase{1920, false, 960.0f},
                                           // half the pixels, but the canvas is still 1920 units high
                                           FitCase{960, true, 960.0f}, FitCase{960, false, 480.0f}));

}  // namespace
