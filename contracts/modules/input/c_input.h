/*
 * Carries touch gestures from the input module to whoever subscribes. Every member is marked as an
 * output, so control runs one way: the module executes the commands and sets the properties, and
 * others listen. Commands report moments such as a press, a swipe or a drag step, while properties
 * keep a reading such as the pressed state or a joystick's output. One touch can show up in
 * several members, for example as a tap, a hold and a drag.
 */
#pragma once
// The contract CInput: the gestures the touch-input module reads from the input surface.
#include <glm/vec2.hpp>

#include "core/contract_t.h"
#include "engine/object.h"
#include "engine/rx/reactive_command.h"
#include "engine/rx/reactive_property.h"
#include "engine/ui/rect_transform.h"

namespace Corvane::Common::Modules::Input {

// Registered in Modules::All() by MInput. Positions are screen pixels with the origin at
// the bottom-left corner and y growing upwards. Commands are executed by the module as
// the gestures happen; properties hold the module's current reading.
class CInput : public Corvane::Common::Contract<CInput> {
public:
    // Executed on the press itself, before it is known whether the touch becomes a drag or a
    // swipe.
    DW_CONTRACT_OUTPUT(OnTap, "A pointer went down on the surface");
    eng::rx::ReactiveCommand<> OnTap;
    // On a screen 1080 pixels wide, x = 540 counts as left and x = 541 as right.
    DW_CONTRACT_OUTPUT(OnLeftTap, "A pointer went down at x not beyond half the screen width");
    eng::rx::ReactiveCommand<> OnLeftTap;
    DW_CONTRACT_OUTPUT(OnRightTap, "A pointer went down at x beyond half the screen width");
    eng::rx::ReactiveCommand<> OnRightTap;
    // Known only on release, so one quick tap reaches OnTap first and this command later; an
    // action subscribed to both runs twice.
    DW_CONTRACT_OUTPUT(OnTimedTap, "A quick tap: released soon and near where it went down");
    eng::rx::ReactiveCommand<> OnTimedTap;
    DW_CONTRACT_OUTPUT(OnTapWithPosition, "The pointer-down position");
    eng::rx::ReactiveCommand<glm::vec2> OnTapWithPosition;

    DW_CONTRACT_OUTPUT(OnSwipeUp, "A vertical swipe threshold was crossed upwards");
    eng::rx::ReactiveCommand<> OnSwipeUp;
    DW_CONTRACT_OUTPUT(OnSwipeDown, "A vertical swipe threshold was crossed downwards");
    eng::rx::ReactiveCommand<> OnSwipeDown;
    DW_CONTRACT_OUTPUT(OnSwipeLeft, "A horizontal swipe threshold was crossed to the left");
    eng::rx::ReactiveCommand<> OnSwipeLeft;
    DW_CONTRACT_OUTPUT(OnSwipeRight, "A horizontal swipe threshold was crossed to the right");
    eng::rx::ReactiveCommand<> OnSwipeRight;

    DW_CONTRACT_OUTPUT(OnHoldStarted, "The pointer went down");
    eng::rx::ReactiveCommand<> OnHoldStarted;
    DW_CONTRACT_OUTPUT(OnHoldReleased, "The pointer went up; seconds since it went down");
    eng::rx::ReactiveCommand<float> OnHoldReleased;
    DW_CONTRACT_OUTPUT(IsPressed, "The pointer is down");
    eng::rx::ReactiveProperty<bool> IsPressed{false};

    // A step, not a position; OnDrag carries the position.
    DW_CONTRACT_OUTPUT(CurrentPointerMovement, "Movement of the last drag step; zero when still");
    eng::rx::ReactiveProperty<glm::vec2> CurrentPointerMovement{glm::vec2(0)};

    DW_CONTRACT_OUTPUT(StaticJoystickInputActive, "The static joystick is in use");
    eng::rx::ReactiveProperty<bool> StaticJoystickInputActive{false};
    DW_CONTRACT_OUTPUT(StaticJoystickInputStartPoint, "The static joystick's anchor");
    eng::rx::ReactiveProperty<glm::vec2> StaticJoystickInputStartPoint{glm::vec2(0)};
    // Zero alone does not show that the stick is idle; read StaticJoystickInputActive for that. An
    // output of (0.6, 0.8) has length 1, the full deflection.
    DW_CONTRACT_OUTPUT(CurrentStaticJoystickInput, "The static joystick's output, of length 0 to 1");
    eng::rx::ReactiveProperty<glm::vec2> CurrentStaticJoystickInput{glm::vec2(0)};

    DW_CONTRACT_OUTPUT(DynamicJoystickInputActive, "The dynamic joystick is in use");
    eng::rx::ReactiveProperty<bool> DynamicJoystickInputActive{false};
    // The anchor moves during use, so anything placed at it must follow this property instead of
    // reading it once.
    DW_CONTRACT_OUTPUT(DynamicJoystickInputStartPoint, "The dynamic joystick's anchor, which trails the pointer");
    eng::rx::ReactiveProperty<glm::vec2> DynamicJoystickInputStartPoint{glm::vec2(0)};
    DW_CONTRACT_OUTPUT(CurrentDynamicJoystickInput, "The dynamic joystick's output, of length 0 to 1");
    eng::rx::ReactiveProperty<glm::vec2> CurrentDynamicJoystickInput{glm::vec2(0)};

    // Starts as an empty reference and does not keep the RectTransform alive, so check it before
    // each use.
    DW_CONTRACT_OUTPUT(Rect, "The input surface's screen rectangle");
    eng::rx::ReactiveProperty<eng::WeakRef<eng::RectTransform>> Rect;

    DW_CONTRACT_OUTPUT(OnDragBegin, "A drag began, at this pointer position");
    eng::rx::ReactiveCommand<glm::vec2> OnDragBegin;
    DW_CONTRACT_OUTPUT(OnDrag, "The pointer was dragged to this position");
    eng::rx::ReactiveCommand<glm::vec2> OnDrag;
    DW_CONTRACT_OUTPUT(OnDragEnd, "A drag ended, at this pointer position");
    eng::rx::ReactiveCommand<glm::vec2> OnDragEnd;
};

}  // namespace Corvane::Common::Modules::Input
