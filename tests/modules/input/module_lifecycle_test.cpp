// The module's registration and its bindings across disabling and enabling.
#include <gtest/gtest.h>

#include "engine/support/log_capture.h"
#include "modules/input/input_scene.h"
#include "modules/input/queue_pointer_surface.h"
#include "utils/nimbrel_log.h"

namespace {

using input_test::InputScene;
using input_test::MInput;
using input_test::Recorder;

// Takes one input module through being added, disabled and enabled again, and checks what stays
// registered, subscribed or ticking after each step. Contract() looks the registration up at each
// call and gives null while the module is disabled, so tests that need the contract during that
// time keep a pointer taken earlier. The path tests build their object inactive, because
// activating it is what runs the lookup and the registration.
class InputModule : public InputScene {};

TEST_F(InputModule, EnablingRegistersTheContractWithTheInputRectangle) {
    // Nothing is registered yet, so the contract found below can only come from this module.
    EXPECT_EQ(Contract(), nullptr);
    auto& module = AddModule();
    ASSERT_NE(Contract(), nullptr);
    EXPECT_EQ(Contract(), Corvane::Common::Contract<input_test::CInput>::TryGet(&module));
    EXPECT_EQ(Contract()->Rect.Value().Get(), module.GameObject().GetComponent<eng::RectTransform>());
}

TEST_F(InputModule, ADisabledModuleIsUnregisteredAndHearsNothingUntilEnabledAgain) {
    auto& module = AddModule();
    auto contract = Contract();
    // The recorder listens on the contract itself, so its silence below shows that the module
    // stopped raising events, not merely that the lookup fails.
    Recorder heard(*contract);
    module.SetEnabled(false);
    EXPECT_EQ(Contract(), nullptr);
    Press({100, 100});
    DragTo({600, 100});
    Release();
    EXPECT_TRUE(heard.Take().empty());
    module.SetEnabled(true);
    EXPECT_EQ(Contract(), contract) << "the same contract, registered again";
    Down({100, 100});
    Frame();
    // Exactly one OnTap for one press: bindings left over from before the disabling would raise a
    // second one.
    EXPECT_EQ(heard.Take({"OnTap"}), (std::vector<std::string>{"OnTap"}));
}

TEST_F(InputModule, DisablingMidGestureStopsItsTimersAndChecks) {
    auto& module = AddModule();
    auto contract = Contract();
    Press({100, 100});
    // The step from (100, 100) is (30, 40), 50 px long and so past the 10 px drag threshold.
    Move({130, 140});
    Frame();
    module.SetEnabled(false);
    // A whole second is far beyond the 10 ms after which a live timer would have set the movement
    // back to zero.
    Wait(1);
    EXPECT_EQ(contract->CurrentPointerMovement.Value(), glm::vec2(30, 40)) << "the 10 ms timer was dropped";
}

TEST_F(InputModule, EnablingWithoutASurfaceSaysHowToGiveItOne) {
    dwtest::LogCapture log;
    auto& object = eng::SceneObject::Create("Input without surface");
    // The object is active, so adding the component enables it at once, before a surface could be
    // set. The failure shows up as a logged exception and AddComponent still returns.
    object.AddComponent<MInput>();
    ASSERT_EQ(log.OfType(eng::LogType::Exception).size(), 1u);
    EXPECT_NE(log.OfType(eng::LogType::Exception)[0].condition.find("call SetInputSurface"), std::string::npos);
    EXPECT_EQ(Contract(), nullptr);
}

// Content names the surface and rectangle by path below the module, and builds the
// children after the module: they are looked up when it is enabled.
TEST_F(InputModule, ASurfaceAndRectangleNamedByPathAreFoundBelowWhenEnabled) {
    auto& object = eng::SceneObject::Create("Input");
    // Keeping the object inactive puts off enabling until both paths are set and the children
    // exist.
    object.SetActive(false);
    auto& module = object.AddComponent<MInput>();
    module.SetInputSurfacePath("Touch", "scenes/Game.json: inputImage");
    module.SetInputRectPath("Touch/Area", "scenes/Game.json: inputRect");
    auto& touch = eng::SceneObject::Create("Touch", &object);
    auto& surface = touch.AddComponent<input_test::QueuePointerSurface>();
    surface.SetScreenSize({kWidth, kHeight});
    auto& area = eng::SceneObject::Create("Area", &touch).AddComponent<eng::RectTransform>();
    object.SetActive(true);
    EXPECT_EQ(module.InputSurface(), &surface);
    EXPECT_EQ(module.InputRect(), &area);
    ASSERT_NE(Contract(), nullptr);
    EXPECT_EQ(Contract()->Rect.Value().Get(), &area);
}

TEST_F(InputModule, APathThatFindsNoSurfaceThrowsNamingItAndARectangleLeftOutIsReported) {
    dwtest::LogCapture log;
    auto& object = eng::SceneObject::Create("Input");
    object.SetActive(false);
    auto& module = object.AddComponent<MInput>();
    module.SetInputSurfacePath("Touch", "scenes/Game.json: inputImage");
    // Enabling runs here and fails on the surface lookup, since no child named Touch was created.
    object.SetActive(true);
    const auto exceptions = log.OfType(eng::LogType::Exception);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].condition.find(
                  "MInput: _inputImage 'Touch' names no object with a pointer surface below 'Input' (scenes/Game.json: "
                  "inputImage): add a UiPointerSurface there or fix the path"),
              std::string::npos)
        << exceptions[0].condition;
    EXPECT_EQ(Contract(), nullptr);

    auto& other = eng::SceneObject::Create("Other input");
    other.SetActive(false);
    auto& second = other.AddComponent<MInput>();
    second.SetInputSurface(&other.AddComponent<input_test::QueuePointerSurface>());
    second.SetInputRectPath("Area", "scenes/Game.json: inputRect");
    other.SetActive(true);
    // Unlike a missing surface, a missing rectangle does not stop the module: it registers with a
    // null Rect.
    EXPECT_EQ(second.InputRect(), nullptr);
    const auto errors = log.OfType(eng::LogType::Error);
    // Error writes can be compiled out, so the expected count depends on the build.
    if constexpr (Nimbrel::Utils::NimbrelLog::WritesEnabled) {
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].condition.find("_inputRect 'Area' names no object with a RectTransform"), std::string::npos)
            << errors[0].condition;
    } else {
        EXPECT_TRUE(errors.empty());
    }
    // The first module never registered, so this contract is the second one's.
    ASSERT_NE(Contract(), nullptr);
    EXPECT_EQ(Contract()->Rect.Value().Get(), nullptr);
}

}  // namespace
