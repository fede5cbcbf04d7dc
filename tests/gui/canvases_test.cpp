// The GUI's two canvases: scaling to the screen width, surviving scene loads, the one
// static canvas with its input lock during "Open"/"Close" animations, and the dynamic
// canvas's containers.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/animation/animation_clip.h"
#include "engine/animator/animator.h"
#include "engine/animator/animator_controller.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_error.h"
#include "engine/engine.h"
#include "engine/platform/headless_driver.h"
#include "engine/support/log_capture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_content.h"
#include "gui/canvases/dynamic_canvas.h"
#include "gui/canvases/static_canvas.h"
#include "gui/gui_component_types.h"
#include "gui_test_support.h"

namespace {

using Nimbrel::Gui::Canvases::DynamicCanvas;
using Nimbrel::Gui::Canvases::StaticCanvas;

// Only the size departs from the config's defaults, so two drivers made here differ in nothing but
// their screen.
eng::HeadlessConfig Screen(int width, int height) {
    eng::HeadlessConfig config;
    config.width = width;
    config.height = height;
    return config;
}

// A root canvas object as the scene authors it: canvas, scaler, its own canvas group.
template <class CanvasType>
CanvasType& MakeCanvas(const std::string& name, bool withScaler = true) {
    auto& object = eng::SceneObject::Create(name);
    object.SetActive(false);  // wake once complete, as a template or scene does
    object.AddComponent<eng::RectTransform>();
    object.AddComponent<eng::ui::Canvas>();
    // Left out, this gives the case of a canvas class that finds no scaler when it wakes.
    if (withScaler) object.AddComponent<eng::ui::CanvasScaler>();
    object.AddComponent<eng::ui::CanvasGroup>();
    // Added last, so that the scaler and the group are already on the object when SetActive(true)
    // wakes the canvas class.
    auto& canvas = object.AddComponent<CanvasType>();
    object.SetActive(true);
    return canvas;
}

// A controller-like child whose animator has the tracked states plus a looping idle one.
std::shared_ptr<const eng::AnimatorController> DialogController(bool openFirst) {
    // The animator starts in the state that was added first. `openFirst` therefore decides between
    // a dialog that is in a tracked state from its first frame and one that waits in Idle until
    // Play is called.
    auto controller = std::make_shared<eng::AnimatorController>("Dialog");
    auto open = std::make_shared<eng::AnimationClip>("DialogOpen", 0.5f);
    auto close = std::make_shared<eng::AnimationClip>("DialogClose", 0.5f);
    auto idle = std::make_shared<eng::AnimationClip>("DialogIdle", 0.5f);
    if (openFirst) controller->AddState("Open", open);
    controller->AddState("Idle", idle, 1, true);
    if (!openFirst) controller->AddState("Open", open);
    controller->AddState("Close", close);
    return controller;
}

// Tests build canvases, advance the engine one frame at a time with driver.Step() and read the
// outcome from the canvas group, the scaler or the log. `log` is declared before `driver`, so it
// is constructed first and destroyed last and is there for the engine's whole life.
class CanvasesTest : public ::testing::Test {
protected:
    CanvasesTest() : driver(Screen(720, 1280)) {}
    // ComponentRegistry::Add looks types up by name, so both sets must be registered before the
    // content-field test asks for "StaticCanvas" or "DynamicCanvas".
    static void SetUpTestSuite() {
        eng::ui::RegisterUiComponentTypes();
        Nimbrel::Gui::RegisterGuiComponentTypes();
    }

    // The dialog is attached after the canvas has woken, so the canvas has to notice the new child
    // in a later update; a test must step at least once before it expects the animator to be
    // watched.
    eng::Animator& AddDialog(StaticCanvas& canvas, bool openFirst) {
        auto& dialog = eng::SceneObject::Create("Dialog", &canvas.GameObject());
        auto& animator = dialog.AddComponent<eng::Animator>();
        animator.SetController(DialogController(openFirst));
        return animator;
    }
    // The lock is visible as the Interactable flag of the group on the canvas's own object. The
    // group must exist, as it does on canvases from MakeCanvas.
    bool Interactable(StaticCanvas& canvas) const { return canvas.GetComponent<eng::ui::CanvasGroup>()->Interactable(); }

    dwtest::LogCapture log;
    eng::HeadlessDriver driver;
};

TEST_F(CanvasesTest, AConstantPixelSizeCanvasScalesToTheScreenWidthOver1080) {
    struct Case {
        int width;
        eng::ui::ScaleMode mode;
        float factor;
    };
    // On a 720 wide screen the factor becomes 720 / 1080, about 0.667, and on a 1080 wide one
    // exactly 1. The third case shares the first one's width, so the scale mode alone explains why
    // its factor stays 1.5.
    const Case cases[] = {
        {720, eng::ui::ScaleMode::ConstantPixelSize, 720.0f / 1080},
        {1080, eng::ui::ScaleMode::ConstantPixelSize, 1.0f},
        {720, eng::ui::ScaleMode::ScaleWithScreenSize, 1.5f},  // left as authored
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        // Each case gets an engine of its own for the length of one loop pass, beside the
        // fixture's driver. The object below belongs to this inner engine, which is why `screen`
        // is stepped and not `driver`.
        std::optional<eng::HeadlessDriver> screen(std::in_place, Screen(c.width, 1920));
        auto& object = eng::SceneObject::Create("GuiCanvas");
        object.SetActive(false);
        auto& scaler = object.AddComponent<eng::ui::CanvasScaler>();
        scaler.SetUiScaleMode(c.mode);
        // 1.5 equals neither 720 / 1080 nor 1, so a factor written by the canvas can be told from
        // the one set here.
        scaler.SetScaleFactor(1.5f);
        object.AddComponent<DynamicCanvas>();
        object.SetActive(true);
        EXPECT_FLOAT_EQ(scaler.ScaleFactor(), 1.5f);  // not before the first update
        screen->Step();
        EXPECT_NEAR(scaler.ScaleFactor(), c.factor, 1e-4);
    }
}

// Two canvases that differ only in the scaler: the complete one moves to the persistent scene on
// waking, while the bare one stays in its own scene, logs errors and answers a zero resolution.
TEST_F(CanvasesTest, ACanvasWithoutAScalerIsReportedAndNotKeptAcrossSceneLoads) {
    auto& kept = MakeCanvas<DynamicCanvas>("Kept");
    auto& bare = MakeCanvas<DynamicCanvas>("Bare", false);
    eng::Engine& engine = driver.GetEngine();
    EXPECT_EQ(&kept.GameObject().GetScene(), &engine.PersistentScene());
    EXPECT_NE(&bare.GameObject().GetScene(), &engine.PersistentScene());
    // The message is expected exactly when kDevLog is true; without it the same path must stay
    // silent.
    EXPECT_EQ(dwtest::Logged(log, eng::LogType::Error, "No CanvasScaler found"), dwtest::kDevLog);
    EXPECT_EQ(bare.Resolution(), glm::vec2(0));
    driver.Step();  // the first update finds nothing to scale, and says nothing more
    // The count covers the whole test and is taken after the step, so one more report from the
    // first update would make it three.
    EXPECT_EQ(log.OfType(eng::LogType::Error).size(), dwtest::kDevLog ? 2u : 0u);
}

// The first canvas to wake becomes the instance. One that wakes while an instance exists marks its
// own object for destruction and is not moved to the persistent scene.
TEST_F(CanvasesTest, ASecondStaticCanvasRemovesItselfAndTheFirstStaysTheInstance) {
    auto& first = MakeCanvas<StaticCanvas>("StaticCanvas");
    auto& second = MakeCanvas<StaticCanvas>("StaticCanvasFromLaterScene");
    EXPECT_EQ(StaticCanvas::Instance(), &first);
    // Destruction is only marked at this point and the object can still be read. After the step
    // below `second` must not be touched, so the remaining checks use `first` alone.
    EXPECT_TRUE(second.GameObject().IsDestroying());
    EXPECT_NE(&second.GameObject().GetScene(), &driver.GetEngine().PersistentScene());
    driver.Step();
    EXPECT_EQ(StaticCanvas::Instance(), &first);
    // The reference resolution is independent of the screen, which is 720 x 1280 in this fixture.
    EXPECT_EQ(first.ReferenceResolution(), glm::vec2(1080, 1920));
}

TEST_F(CanvasesTest, AnOpenStateLocksTheGuiUntilItsNormalisedTimeReachesOneAndALoopingStateNever) {
    auto& canvas = MakeCanvas<StaticCanvas>("StaticCanvas");
    eng::Animator& dialog = AddDialog(canvas, false);
    driver.Step();  // a new child: the watched animators are collected
    ASSERT_EQ(canvas.WatchedAnimators().size(), 1u);
    // 90 frames at 60 fps are 1.5 s, three passes of the 0.5 s Idle clip, so the check reaches
    // well beyond the end of the first pass.
    for (int frame = 0; frame < 90; ++frame) {
        driver.Step();  // Idle loops, and loops never lock
        ASSERT_TRUE(Interactable(canvas)) << frame;
    }

    dialog.Play("Open");
    // 0.5 s at 60 fps are 30 frames. The one that completes the clip already finds the GUI
    // unlocked, which leaves 29 to count.
    int lockedFrames = 0;
    int frames = 0;
    for (; frames < 60; ++frames) {
        driver.Step();
        if (!Interactable(canvas)) ++lockedFrames;
        // Requiring a locked frame first keeps the loop from stopping before the lock has begun;
        // the limit of 60 frames ends it if the lock is not released.
        if (lockedFrames > 0 && Interactable(canvas)) break;
    }
    // The 0.5 s clip at 60 fps: locked from its first advance until it has fully played.
    EXPECT_EQ(lockedFrames, 29);
    EXPECT_GE(dialog.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
}

// Collecting animators and acting on them happen in separate updates: the frame that notices the
// new child only rebuilds the list, and the next one evaluates both the animators and the input
// block.
TEST_F(CanvasesTest, AnAddedControllerIsWatchedFromTheNextFrameAndLocksTheFrameAfter) {
    auto& canvas = MakeCanvas<StaticCanvas>("StaticCanvas");
    driver.Step();
    ASSERT_TRUE(canvas.WatchedAnimators().empty());
    AddDialog(canvas, true);  // starts in "Open"
    // Set together with a dialog already in "Open", so two reasons to lock are pending during the
    // rebuild frame and neither may show yet.
    canvas.SetInputBlock(true);

    driver.Step();
    EXPECT_EQ(canvas.WatchedAnimators().size(), 1u);
    EXPECT_TRUE(Interactable(canvas));  // the rebuild frame changes nothing else, not even for the block
    driver.Step();
    EXPECT_FALSE(Interactable(canvas));
}

TEST_F(CanvasesTest, TheInputBlockLocksTheGuiWithoutAnyAnimation) {
    auto& canvas = MakeCanvas<StaticCanvas>("StaticCanvas");
    // Two steps get past a frame that may go to collecting animators, on which the lock is not
    // evaluated.
    driver.Step();
    driver.Step();
    EXPECT_TRUE(Interactable(canvas));
    canvas.SetInputBlock(true);
    // The block is applied by the canvas's update and not by the setter, so a step has to come
    // between setting and checking, both here and on release.
    driver.Step();
    EXPECT_FALSE(Interactable(canvas));
    canvas.SetInputBlock(false);
    driver.Step();
    EXPECT_TRUE(Interactable(canvas));
}

TEST_F(CanvasesTest, OnlyAnimatorsWithBothTrackedStatesAreWatched) {
    auto& canvas = MakeCanvas<StaticCanvas>("StaticCanvas");
    // This animator starts in "Open" and would lock the GUI if it were watched; lacking "Close"
    // keeps it out of the list.
    auto controller = std::make_shared<eng::AnimatorController>("OpenOnly");
    controller->AddState("Open", std::make_shared<eng::AnimationClip>("OnlyOpen", 0.5f));
    eng::SceneObject::Create("Toast", &canvas.GameObject()).AddComponent<eng::Animator>().SetController(controller);
    driver.Step();
    EXPECT_TRUE(canvas.WatchedAnimators().empty());
    // A watched animator locks on the frame after it was collected, so this second step is the one
    // on which a wrong lock would appear.
    driver.Step();
    EXPECT_TRUE(Interactable(canvas));
}

TEST_F(CanvasesTest, AStaticCanvasWithoutItsOwnGroupSaysSoOnce) {
    auto& object = eng::SceneObject::Create("StaticCanvas");
    // The object is active from the start, so the scaler has to be there before the canvas class
    // is added; otherwise the missing scaler would be reported too and spoil the count of one.
    object.AddComponent<eng::ui::CanvasScaler>();
    auto& canvas = object.AddComponent<StaticCanvas>();
    // Four frames, so that an error repeated by each update would be counted more than once. This
    // error is expected whatever kDevLog says.
    for (int i = 0; i < 4; ++i) driver.Step();
    const auto errors = log.OfType(eng::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(dwtest::Mentions(errors[0].condition, "add one to the canvas's object")) << errors[0].condition;
    EXPECT_EQ(canvas.FadeCanvasGroup(), nullptr);  // no fade layer authored either: reported, not a crash
}

TEST_F(CanvasesTest, TheFadeLayerAndContainersComeFromTheCanvasesContentFields) {
    auto& object = eng::SceneObject::Create("Canvases");
    auto& fade = eng::SceneObject::Create("Fade", &object).AddComponent<eng::ui::CanvasGroup>();
    auto& persistent = eng::SceneObject::Create("Persistent", &object).AddComponent<eng::RectTransform>();
    auto& temporary = eng::SceneObject::Create("Temporary", &object).AddComponent<eng::RectTransform>();
    // Serves only as the place that errors name; the fields themselves are given inline below.
    const eng::ContentLocation at{"scenes/Game.json", "objects[0].components[1].fields"};

    // The registry returns the component as its base class. The cast relies on the name
    // "StaticCanvas" being registered for this very class. Field values such as "Fade" are
    // resolved from the object that receives the component.
    auto& staticCanvas = static_cast<StaticCanvas&>(
        eng::ComponentRegistry::Add(object, "StaticCanvas", {{"fadeCanvasGroup", "Fade"}}, at, at));
    EXPECT_EQ(staticCanvas.FadeCanvasGroup(), &fade);
    auto& dynamicCanvas = static_cast<DynamicCanvas&>(eng::ComponentRegistry::Add(
        object, "DynamicCanvas", {{"persistentContainer", "Persistent"}, {"temporaryContainer", "Temporary"}}, at, at));
    EXPECT_EQ(dynamicCanvas.PersistentContainer(), &persistent);
    EXPECT_EQ(dynamicCanvas.TemporaryContainer(), &temporary);

    // Half a pair would silently make the canvas itself the other container.
    const std::string message = dwtest::ThrownMessage<eng::ContentError>([&] {
        eng::ComponentRegistry::Add(object, "DynamicCanvas", {{"persistentContainer", "Persistent"}}, at, at);
    });
    // The message has to name the field that was left out, not the one that was given.
    EXPECT_TRUE(dwtest::Mentions(message, "temporaryContainer")) << message;
}

TEST_F(CanvasesTest, SetCanvasesEnabledSwitchesTheCanvasesOfChildrenThatAreActiveThemselves) {
    auto& canvas = MakeCanvas<DynamicCanvas>("DynamicCanvas");
    EXPECT_EQ(DynamicCanvas::Instance(), &canvas);
    // The three children cover the cases of the switch: an active child with a canvas, an inactive
    // one with a canvas, and one that has no canvas to switch.
    auto& shown = eng::SceneObject::Create("Shown", &canvas.GameObject()).AddComponent<eng::ui::Canvas>();
    auto& parked = eng::SceneObject::Create("Parked", &canvas.GameObject());
    auto& parkedCanvas = parked.AddComponent<eng::ui::Canvas>();
    parked.SetActive(false);
    eng::SceneObject::Create("NoCanvas", &canvas.GameObject());

    canvas.SetCanvasesEnabled(false);
    EXPECT_FALSE(shown.Enabled());
    // Enabled() is the component's own flag and stays true on an inactive object, so true here
    // means that the parked child was skipped.
    EXPECT_TRUE(parkedCanvas.Enabled());
    canvas.SetCanvasesEnabled(true);
    EXPECT_TRUE(shown.Enabled());

    driver.GetEngine().Destroy(canvas.GameObject());
    // The step carries the destruction out, after which the static instance must not keep pointing
    // at the destroyed canvas.
    driver.Step();
    EXPECT_EQ(DynamicCanvas::Instance(), nullptr);
}

}  // namespace
