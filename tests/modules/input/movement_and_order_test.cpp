// The per-move pointer delta, the raw drag events, and the order in which one pointer
// event's reactions reach the contract.
#include <gtest/gtest.h>

#include "modules/input/input_scene.h"

namespace {

using input_test::InputScene;
using input_test::MInput;
using input_test::Recorder;
using Names = std::vector<std::string>;

class PointerMovement : public InputScene {};

TEST_F(PointerMovement, TheMovementOfADragStepReturnsToZero10MsAfterTheLastOne) {
    AddModule();
    Press({100, 100});
    Move({130, 140});
    Frame();
    EXPECT_EQ(Contract()->CurrentPointerMovement.Value(), glm::vec2(30, 40));
    Frame(0.009);
    EXPECT_EQ(Contract()->CurrentPointerMovement.Value(), glm::vec2(30, 40)) << "9 ms after the step";
    Frame(0.002);
    EXPECT_EQ(Contract()->CurrentPointerMovement.Value(), glm::vec2(0, 0)) << "11 ms after the step";
    // A drag every frame keeps it showing each frame's step.
    Move({140, 140});
    Frame();
    EXPECT_EQ(Contract()->CurrentPointerMovement.Value(), glm::vec2(10, 0));
    Move({140, 125});
    Frame();
    EXPECT_EQ(Contract()->CurrentPointerMovement.Value(), glm::vec2(0, -15));
}

TEST_F(PointerMovement, ReleasingTheFingerZeroesTheMovementAtOnce) {
    AddModule();
    Press({100, 100});
    Move({130, 140});
    Up({130, 140});
    Frame(0.001);  // the 10 ms have not passed: only the release can have zeroed it
    EXPECT_EQ(Contract()->CurrentPointerMovement.Value(), glm::vec2(0, 0));
}

TEST_F(PointerMovement, RawDragEventsCarryThePointerPositions) {
    AddModule();
    std::vector<std::pair<std::string, glm::vec2>> heard;
    auto c = Contract();
    std::vector<eng::rx::Disposable> handles{
        c->OnDragBegin.Subscribe([&](const glm::vec2& p) { heard.emplace_back("begin", p); }),
        c->OnDrag.Subscribe([&](const glm::vec2& p) { heard.emplace_back("drag", p); }),
        c->OnDragEnd.Subscribe([&](const glm::vec2& p) { heard.emplace_back("end", p); })};
    Press({100, 100});
    Move({105, 100});  // under the 10 px drag threshold: no drag yet
    Frame();
    Move({115, 100});
    Frame();
    Move({140, 120});
    Frame();
    Up({150, 120});
    Frame();
    const std::vector<std::pair<std::string, glm::vec2>> expected{
        {"begin", {115, 100}}, {"drag", {115, 100}}, {"drag", {140, 120}}, {"end", {150, 120}}};
    EXPECT_EQ(heard, expected);
    for (auto& h : handles) h.Dispose();
}

class ReactionOrder : public InputScene {};

TEST_F(ReactionOrder, EachPointerEventReachesTheBindingsInTheirBindingOrder) {
    AddModule();
    Recorder heard(*Contract());
    Down({300, 800});
    Frame();
    // Hold before tap, then the joysticks' anchors.
    EXPECT_EQ(heard.Take(), (Names{"OnHoldStarted", "IsPressed", "OnTap", "OnTapWithPosition", "OnLeftTap",
                                   "StaticJoystickInputStartPoint", "DynamicJoystickInputStartPoint"}));
    Move({400, 800});
    Frame();
    // Drag begins (static, dynamic, raw), then the first drag (static, movement, dynamic, raw).
    EXPECT_EQ(heard.Take(), (Names{"StaticJoystickInputActive", "DynamicJoystickInputActive", "OnDragBegin",
                                   "CurrentStaticJoystickInput", "CurrentPointerMovement",
                                   "CurrentDynamicJoystickInput", "OnDrag"}));
    Move({450, 800});
    Up({450, 800});
    Frame();
    // The drag, then up (hold, movement), then drag ends (static, dynamic output, dynamic, raw).
    EXPECT_EQ(heard.Take(), (Names{"CurrentStaticJoystickInput", "CurrentPointerMovement",
                                   "CurrentDynamicJoystickInput", "OnDrag", "OnHoldReleased", "IsPressed",
                                   "CurrentPointerMovement", "StaticJoystickInputActive",
                                   "CurrentDynamicJoystickInput", "DynamicJoystickInputActive", "OnDragEnd"}));
}

TEST_F(ReactionOrder, WithAPresetAnchorTheStaticStickReactsToDownAndUpAfterTheTimedTap) {
    AddModuleWithPresetAnchor(AddPresetAnchor({540, 960}));
    Recorder heard(*Contract());
    Down({620, 960});
    Frame();
    EXPECT_EQ(heard.Take(), (Names{"OnHoldStarted", "IsPressed", "OnTap", "OnTapWithPosition", "OnRightTap",
                                   "CurrentStaticJoystickInput", "StaticJoystickInputActive",
                                   "DynamicJoystickInputStartPoint"}));
    Up({620, 960});
    Frame();
    EXPECT_EQ(heard.Take(), (Names{"OnHoldReleased", "IsPressed", "OnTimedTap", "StaticJoystickInputActive"}));
}

}  // namespace
