// The module's registration and its bindings across disabling and enabling.
#include <gtest/gtest.h>

#include "engine/support/log_capture.h"
#include "modules/input/input_scene.h"

namespace {

using input_test::InputScene;
using input_test::MInput;
using input_test::Recorder;

class InputModule : public InputScene {};

TEST_F(InputModule, EnablingRegistersTheContractWithTheInputRectangle) {
    EXPECT_EQ(Contract(), nullptr);
    auto& module = AddModule();
    ASSERT_NE(Contract(), nullptr);
    EXPECT_EQ(Contract(), Corvane::Common::Contract<input_test::CInput>::TryGet(&module));
    EXPECT_EQ(Contract()->Rect.Value().Get(), module.GameObject().GetComponent<eng::RectTransform>());
}

TEST_F(InputModule, ADisabledModuleIsUnregisteredAndHearsNothingUntilEnabledAgain) {
    auto& module = AddModule();
    auto contract = Contract();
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
    EXPECT_EQ(heard.Take({"OnTap"}), (std::vector<std::string>{"OnTap"}));
}

TEST_F(InputModule, DisablingMidGestureStopsItsTimersAndChecks) {
    auto& module = AddModule();
    auto contract = Contract();
    Press({100, 100});
    Move({130, 140});
    Frame();
    module.SetEnabled(false);
    Wait(1);
    EXPECT_EQ(contract->CurrentPointerMovement.Value(), glm::vec2(30, 40)) << "the 10 ms timer was dropped";
}

TEST_F(InputModule, EnablingWithoutASurfaceSaysHowToGiveItOne) {
    dwtest::LogCapture log;
    auto& object = eng::SceneObject::Create("Input without surface");
    object.AddComponent<MInput>();
    ASSERT_EQ(log.OfType(eng::LogType::Exception).size(), 1u);
    EXPECT_NE(log.OfType(eng::LogType::Exception)[0].condition.find("call SetInputSurface"), std::string::npos);
    EXPECT_EQ(Contract(), nullptr);
}

}  // namespace
