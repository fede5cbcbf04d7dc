/*
 * Turns the pointer events of one surface into swipes, holds, taps, two virtual joysticks, pointer
 * movement and drag commands on the CInput contract. OnEnable copies the authored settings, finds
 * the surface, lets a binder per feature subscribe to it and registers the contract last. The
 * binders share `_settings`, `_contract` and `_inputImage`, and their subscriptions live in one
 * bag that OnDisable clears. Timers that are replaced during a gesture have bags of their own.
 * Several steps need subscribers to be told in the order in which they subscribed.
 */
#include "modules/input/m_input.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "core/contract_extension.h"
#include "core/modules.h"
#include "engine/async/main_loop.h"
#include "engine/engine.h"
#include "engine/exceptions.h"
#include "engine/scene_object.h"
#include "engine/ui/object_path.h"
#include "modules/input/delay_line.h"
#include "modules/input/screen_rect.h"
#include "utils/nimbrel_log.h"

namespace Corvane::Common::Modules::Input {
namespace {

using eng::rx::Unit;

// Read again at each drag, so swipe thresholds follow a changed screen size, whereas the joystick
// distances are scaled once, at binding.
glm::vec2 ScreenOf(const IPointerSurface& surface) { return glm::vec2(surface.ScreenSize()); }

}  // namespace

// The ratio is one of areas, not of lengths: a screen twice as wide and twice as high gives a
// factor four times as large. The sides become floats before they are multiplied, so the product
// cannot overflow an int.
float MInput::ScreenScaleFactor(glm::ivec2 screen) {
    return static_cast<float>(screen.x) * static_cast<float>(screen.y) / kReferenceScreenArea;
}

float MInput::Scaled(float value, float factor, bool isMaximum) {
    const float scaled = value * factor;
    // A zero full-deflection distance would leave the joystick nothing to divide by.
    return isMaximum && scaled == 0 ? 1.0f : scaled;
}

// Nothing is looked up here: the path is kept until ResolvePaths runs at the next enabling, and
// `writtenAt` serves the error message that tells where the path was authored.
void MInput::SetInputSurfacePath(std::string path, std::string writtenAt) {
    _inputImage = nullptr;
    _inputImagePath = AuthoredPath{std::move(path), std::move(writtenAt)};
}

void MInput::SetInputRectPath(std::string path, std::string writtenAt) {
    // Has to be emptied, because ResolvePaths looks the path up only while no rect is held; the
    // old rect would otherwise outlive the new path.
    _inputRect = nullptr;
    _inputRectPath = AuthoredPath{std::move(path), std::move(writtenAt)};
}

void MInput::SetPresetAnchorPath(std::string path, std::string writtenAt) {
    _presetAnchor = nullptr;
    _presetAnchorPath = AuthoredPath{std::move(path), std::move(writtenAt)};
}

std::string MInput::NotFound(const AuthoredPath& authored, const char* what) const {
    return "'" + authored.path + "' names no object with " + what + " below '" + eng::ui::ObjectPath(GameObject()) +
           "' (" + authored.writtenAt + ")";
}

// The surface is essential, so a path that leads to none throws and ends the enabling. The rect
// and the preset anchor are optional: a failed lookup is logged and the module runs on without
// them.
void MInput::ResolvePaths() {
    const auto find = [this](const std::optional<AuthoredPath>& authored) {
        return authored ? eng::ui::FindByPath(GameObject(), authored->path) : nullptr;
    };
    // Without an authored path, a surface that was handed over directly stays in place.
    if (_inputImagePath) {
        // Found afresh at each enabling: the surface is held by a plain pointer.
        _inputImage = nullptr;
        if (auto* object = find(_inputImagePath)) {
            for (const auto& component : object->Components()) {
                // The surface is an interface and not a component type, so the components are
                // tried one by one; the first that implements it wins.
                if (auto* surface = dynamic_cast<IPointerSurface*>(component.get())) {
                    _inputImage = surface;
                    break;
                }
            }
        }
        if (_inputImage == nullptr) {
            throw eng::InvalidOperationException("MInput: _inputImage " + NotFound(*_inputImagePath, "a pointer surface") +
                                                 ": add a UiPointerSurface there or fix the path");
        }
    }
    if (_inputRectPath && !_inputRect) {
        auto* object = find(_inputRectPath);
        _inputRect = object != nullptr ? object->GetComponent<eng::RectTransform>() : nullptr;
        if (!_inputRect) {
            Nimbrel::Utils::NimbrelLog::LogError(
                "MInput: _inputRect " + NotFound(*_inputRectPath, "a RectTransform") + "; CInput::Rect stays empty", this);
        }
    }
    // Looked up only while the preset is switched on, so a wrong path that is not in use is not
    // reported. This reads `_settings`, which OnEnable must have copied before.
    if (_presetAnchorPath && !_presetAnchor && _settings._usePresetAnchorPosition) {
        auto* object = find(_presetAnchorPath);
        _presetAnchor = object != nullptr ? object->GetComponent<eng::RectTransform>() : nullptr;
        if (!_presetAnchor) {
            Nimbrel::Utils::NimbrelLog::LogError("MInput: _presetAnchor " + NotFound(*_presetAnchorPath, "a RectTransform") +
                                                     "; the static joystick anchors where the pointer goes down instead",
                                                 this);
        }
    }
}

// The look-back line in BindSwipe is both filled and drained by this clock; mixing in another
// would shift the moment at which a position falls due.
double MInput::GameTime() { return eng::Engine::Current().GetTime().time; }

void MInput::OnEnable() {
    // Each binding scales the authored distances afresh, so enabling again does not compound them.
    _settings = _authored;
    ResolvePaths();
    // Reached with null when neither a path nor a surface was given. The binders dereference the
    // surface without a check, so enabling has to stop here.
    if (_inputImage == nullptr) {
        throw eng::InvalidOperationException(
            "MInput on '" + GameObject().Name() +
            "' has no input surface: call SetInputSurface before enabling it (a UiPointerSurface behind the UI, or a "
            "QueuePointerSurface where there is no UI)");
    }
    _contract = Extensions::ContractExtension::Get<CInput>(this);
    BindSwipe();
    BindHold();
    BindTap();
    BindStaticJoystick();
    BindPointerMovement();
    BindDynamicJoystick();
    BindDragEvents();
    _contract->Rect = _inputRect;
    // Registered after the binders have run, so whoever waits for CInput finds its starting values
    // set and its commands already fed.
    _lifetimeDisposables.Add(Modules::All().Register(_contract));
}

// The three smaller bags hold checks and a timer started by a gesture that may still be going on.
// They are not part of the lifetime bag, so without these calls they would go on running after the
// module is disabled.
void MInput::OnDisable() {
    _lifetimeDisposables.Clear();
    _absenceOfPointerHorizontalMovementDisposable.Clear();
    _absenceOfPointerVerticalMovementDisposable.Clear();
    _absenceOfPointerMovementDisposable.Clear();
}

// The next swipe is measured from the current position and needs the first-swipe sensitivity
// again. When a turn calls this, `_currentPointerPosition` still holds the previous drag's
// position, because the threshold step updates it later; the way back is therefore measured from
// where the turn began.
void MInput::ResetHorizontalSwipe() {
    _horizontalSwipesCount = 0;
    _swipeHorizontalDirection = SwipeDirection::None;
    _swipeStartPositionX = _currentPointerPosition.x;
}

void MInput::ResetVerticalSwipe() {
    _verticalSwipesCount = 0;
    _swipeVerticalDirection = SwipeDirection::None;
    _swipeStartPositionY = _currentPointerPosition.y;
}

// Four pieces work together: a turn restarts the count, a delayed copy of the pointer's position
// shows where it was a moment ago, the thresholds fire the commands, and a per-frame check
// restarts the count when the finger rests. The order of the Drag subscriptions matters, since
// turns must be handled before the thresholds are measured.
void MInput::BindSwipe() {
    _absenceOfPointerHorizontalMovementDisposable.Clear();
    _absenceOfPointerVerticalMovementDisposable.Clear();
    auto& surface = *_inputImage;
    // The first drag of a gesture is thus compared with the end of the one before. A turn found
    // there does no harm: the count is already 0 and the start is already the press position.
    auto previous = std::make_shared<glm::vec2>(0.0f);  // prevX, prevY: never reset

    // Step 1: a change of direction starts the count again.
    _lifetimeDisposables.Add(surface.Drag().Subscribe([this, previous](const SurfacePointer& e) {
        const glm::vec2 p = e.position;
        // Has to be tested before the direction is overwritten below, as it compares the new
        // movement with the old direction.
        if (Turned(p.x, previous->x, _swipeHorizontalDirection, SwipeDirection::Right, SwipeDirection::Left)) {
            ResetHorizontalSwipe();
        }
        _swipeHorizontalDirection = e.delta.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
        previous->x = p.x;
        if (Turned(p.y, previous->y, _swipeVerticalDirection, SwipeDirection::Up, SwipeDirection::Down)) {
            ResetVerticalSwipe();
        }
        _swipeVerticalDirection = e.delta.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
        previous->y = p.y;
    }));

    // Step 2: where the pointer was a look-back span ago.
    auto lookBack = std::make_shared<DelayLine<glm::vec2>>(_settings._pointerPositionTimeAgoTime);
    _lifetimeDisposables.Add(
        surface.Drag().Subscribe([lookBack](const SurfacePointer& e) { lookBack->Push(GameTime(), e.position); }));
    // Drained at each frame and not at each drag, because a resting finger sends no drags. The
    // delayed position then still catches up with the current one, which is how RestartWhenStill
    // notices the rest. With a look-back of 0.5 s, a position taken in at 2.0 arrives in the first
    // frame at 2.5 or later.
    _lifetimeDisposables.Add(eng::async::MainLoop::Current().EveryUpdate().Subscribe([this, lookBack](const Unit&) {
        lookBack->DeliverDue(GameTime(), [this](const glm::vec2& position) { _pointerPositionTimeAgo = position; });
    }));

    // Step 3: the thresholds.
    _lifetimeDisposables.Add(surface.Drag().Subscribe([this](const SurfacePointer& e) {
        _currentPointerPosition = e.position;
        const auto screen = ScreenOf(*_inputImage);
        const float horizontalSensitivity = _horizontalSwipesCount == 0 ? _settings._horizontalSwipeSensitivity
                                                                        : _settings._secondHorizontalSwipeSensitivity;
        // A higher sensitivity means a shorter way: 0.75 on a screen 1000 pixels wide asks for (1
        // - 0.75) * 1000 = 250 pixels.
        Swiped(e.position.x, (1 - horizontalSensitivity) * screen.x, _swipeStartPositionX, _horizontalSwipesCount,
               _contract->OnSwipeRight, _contract->OnSwipeLeft);
        // The vertical thresholds are fractions of the width too, so both directions need
        // the same finger travel; without second vertical swipes a full height is needed.
        float verticalThreshold = (1 - _settings._verticalSwipeSensitivity) * screen.x;
        if (_verticalSwipesCount != 0) {
            // Zero is a switch here and not a sensitivity. Put into the formula it would ask for
            // one screen width, which a finger can cover vertically on a tall screen; the full
            // height is asked for instead.
            verticalThreshold = _settings._secondVerticalSwipeSensitivity != 0
                                    ? (1 - _settings._secondVerticalSwipeSensitivity) * screen.x
                                    : screen.y;
        }
        Swiped(e.position.y, verticalThreshold, _swipeStartPositionY, _verticalSwipesCount, _contract->OnSwipeUp,
               _contract->OnSwipeDown);
    }));

    // Step 4: a new gesture; a pause of the finger restarts its count.
    _lifetimeDisposables.Add(surface.PointerDown().Subscribe([this](const SurfacePointer& e) {
        _currentPointerPosition = e.position;
        // Both positions start equal, so the distance between them cannot carry over from the
        // gesture before.
        _pointerPositionTimeAgo = e.position;
        _horizontalSwipesCount = 0;
        _verticalSwipesCount = 0;
        _swipeStartPositionX = e.position.x;
        _swipeStartPositionY = e.position.y;
        _absenceOfPointerHorizontalMovementDisposable.Clear();
        _absenceOfPointerHorizontalMovementDisposable.Add(RestartWhenStill(0, &MInput::ResetHorizontalSwipe));
        _absenceOfPointerVerticalMovementDisposable.Clear();
        _absenceOfPointerVerticalMovementDisposable.Add(RestartWhenStill(1, &MInput::ResetVerticalSwipe));
    }));

    // Step 5: the checks stop with the gesture.
    _lifetimeDisposables.Add(surface.PointerUp().Subscribe([this](const SurfacePointer& e) {
        _currentPointerPosition = e.position;
        _absenceOfPointerHorizontalMovementDisposable.Clear();
        _absenceOfPointerVerticalMovementDisposable.Clear();
    }));
}

// Tells whether the pointer moved against the direction noted so far. An unchanged position is no
// turn, and with None a movement either way counts as one. With Right noted, going from 120 to 115
// is a turn and going from 120 to 125 is not.
bool MInput::Turned(float position, float previous, SwipeDirection direction, SwipeDirection forward,
                    SwipeDirection backward) {
    return (position > previous && direction != forward) || (position < previous && direction != backward);
}

// Fires at most one command per drag event, however far the pointer jumped, and measures the next
// swipe from where this one fired. With a start of 100 and a threshold of 200, position 310 fires
// forward, makes the count 1 and moves the start to 310. One long drag can therefore give several
// swipes.
void MInput::Swiped(float position, float threshold, float& start, int& count, eng::rx::ReactiveCommand<>& forward,
                    eng::rx::ReactiveCommand<>& backward) {
    if (std::abs(position - start) < threshold) return;
    if (position > start) {
        forward.Execute();
    } else {
        backward.Execute();
    }
    ++count;
    start = position;
}

// Compares the pointer with its delayed position on one axis (0 is x, 1 is y) at each frame. The
// first comparison comes a full look-back span after the press, so a gesture is not restarted
// before it had time to move. The caller keeps the handle, and clearing it stops the checks.
eng::rx::Disposable MInput::RestartWhenStill(int axis, void (MInput::*reset)()) {
    return EveryFrameDelayed(_settings._pointerPositionTimeAgoTime, [this, axis, reset] {
        // With a reset distance of 5, x at 300 now and 297 before gives 3 and restarts the count;
        // 290 before gives 10 and does not. A reset distance of 0 switches the restart off, as the
        // comparison is strict.
        if (_settings._swipeResetDistance > std::abs(_currentPointerPosition[axis] - _pointerPositionTimeAgo[axis])) {
            (this->*reset)();
        }
    });
}

void MInput::BindHold() {
    // Shared by the two handlers, which each hold a copy of the pointer: one writes the time and
    // the other reads it.
    auto downTime = std::make_shared<double>(0);
    _lifetimeDisposables.Add(_inputImage->PointerDown().Subscribe([this, downTime](const SurfacePointer&) {
        _contract->OnHoldStarted.Execute();
        _contract->IsPressed = true;
        *downTime = GameTime();
    }));
    _lifetimeDisposables.Add(_inputImage->PointerUp().Subscribe([this, downTime](const SurfacePointer&) {
        // Executed before IsPressed falls, so a subscriber still reads it as true here; at the
        // press, likewise, OnHoldStarted comes before it turns true. Pressing at 12.0 and
        // releasing at 12.5 reports 0.5 game seconds.
        _contract->OnHoldReleased.Execute(static_cast<float>(GameTime() - *downTime));
        _contract->IsPressed = false;
    }));
}

// The plain, left and right taps fire when the pointer goes down, without waiting to see whether a
// drag follows. Only the timed tap is decided at the release.
void MInput::BindTap() {
    struct Press {
        double time = 0;
        glm::vec2 position{0};
    };
    auto press = std::make_shared<Press>();
    _lifetimeDisposables.Add(_inputImage->PointerDown().Subscribe([this, press](const SurfacePointer& e) {
        *press = {GameTime(), e.position};
        _contract->OnTap.Execute();
        _contract->OnTapWithPosition.Execute(e.position);
        // The half is a whole number and the comparison is strict: on a width of 1001 the border
        // is 500, and a press at exactly 500 is a left tap.
        if (e.position.x > static_cast<float>(_inputImage->ScreenSize().x / 2)) {
            _contract->OnRightTap.Execute();
        } else {
            _contract->OnLeftTap.Execute();
        }
    }));
    _lifetimeDisposables.Add(_inputImage->PointerUp().Subscribe([this, press](const SurfacePointer& e) {
        // Compared in float, as the thresholds are authored: 0.3 s measured between two
        // frame times must not fail on the last bit of a double.
        const auto elapsed = static_cast<float>(GameTime() - press->time);
        const float distance = glm::length(e.position - press->position);
        // Both limits are inclusive. The distance runs from press to release in a straight line,
        // so a finger that strayed and came back in time still counts.
        if (elapsed <= _settings._timedTapTime && distance <= _settings._timedTapDistance) {
            _contract->OnTimedTap.Execute();
        }
    }));
}

// Has two modes. With a preset anchor the stick's centre is fixed and a press deflects it at once;
// without one the press itself becomes the centre, and the stick turns active when a drag begins.
// The distances are scaled in `_settings` first, because the handlers read them from there.
void MInput::BindStaticJoystick() {
    const float factor = ScreenScaleFactor(_inputImage->ScreenSize());
    _settings._sJoystickMinInputDistanceFromAnchor =
        Scaled(_settings._sJoystickMinInputDistanceFromAnchor, factor, false);
    _settings._sJoystickMaxInputDistanceFromAnchor =
        Scaled(_settings._sJoystickMaxInputDistanceFromAnchor, factor, true);
    _contract->StaticJoystickInputActive = false;

    auto anchor = std::make_shared<glm::vec2>(0.0f);
    auto output = [this, anchor](glm::vec2 position) {
        // With anchor (100,100), pointer (160,180), distances 20 and 120 and both axes active, the
        // offset (60,80) is 100 long, the deflection is (100 - 20) / 100 = 0.8 and the output is
        // (0.48,0.64). With OnlyX the offset becomes (60,0) and the output (0.4,0).
        const glm::vec2 p = LockAxes(position, *anchor, _settings._sJoysticActiveAxes);
        _contract->CurrentStaticJoystickInput = JoystickOutput(*anchor, p, _settings._sJoystickMinInputDistanceFromAnchor,
                                                               _settings._sJoystickMaxInputDistanceFromAnchor);
    };

    bool usePreset = _settings._usePresetAnchorPosition;
    if (usePreset && !_presetAnchor) {
        // A path that finds nothing was reported when it was looked up.
        if (!_presetAnchorPath) {
            Nimbrel::Utils::NimbrelLog::LogError(
                "MInput: _usePresetAnchorPosition is on but _presetAnchor is not set: call SetPresetAnchor or turn the "
                "preset off; the static joystick anchors where the pointer goes down instead",
                this);
        }
        usePreset = false;
    }
    // The pivot is converted to a screen position once, at binding; moving the anchor object later
    // does not move the stick's centre until the next enabling.
    if (usePreset) {
        *anchor = ScreenPivotOf(*_presetAnchor.Get(), _inputImage->ScreenSize());
        _contract->StaticJoystickInputStartPoint = *anchor;
        _lifetimeDisposables.Add(_inputImage->PointerDown().Subscribe([this, output](const SurfacePointer& e) {
            // Written before the flag is raised, so whoever reacts to the flag reads the input of
            // this press and not that of the last gesture.
            output(e.position);
            _contract->StaticJoystickInputActive = true;
        }));
        _lifetimeDisposables.Add(_inputImage->PointerUp().Subscribe(
            [this](const SurfacePointer&) { _contract->StaticJoystickInputActive = false; }));
    } else {
        _lifetimeDisposables.Add(_inputImage->PointerDown().Subscribe([this, anchor](const SurfacePointer& e) {
            *anchor = e.position;
            _contract->StaticJoystickInputStartPoint = e.position;
        }));
        _lifetimeDisposables.Add(_inputImage->BeginDrag().Subscribe(
            [this](const SurfacePointer&) { _contract->StaticJoystickInputActive = true; }));
        // The release lowers the flag but leaves CurrentStaticJoystickInput at its last value, so
        // a reader has to look at the flag too.
        _lifetimeDisposables.Add(_inputImage->EndDrag().Subscribe(
            [this](const SurfacePointer&) { _contract->StaticJoystickInputActive = false; }));
    }
    _lifetimeDisposables.Add(_inputImage->Drag().Subscribe([output](const SurfacePointer& e) { output(e.position); }));
}

void MInput::BindPointerMovement() {
    constexpr double kStillAfterSeconds = 0.01;
    auto previous = std::make_shared<glm::vec2>(0.0f);
    _lifetimeDisposables.Add(_inputImage->PointerDown().Subscribe(
        [previous](const SurfacePointer& e) { *previous = e.position; }));
    _lifetimeDisposables.Add(_inputImage->Drag().Subscribe([this, previous](const SurfacePointer& e) {
        // Measured from the position kept here and not taken from the event's delta: the first
        // drag then covers the whole way from the press, including the part below the drag
        // threshold.
        _contract->CurrentPointerMovement = e.position - *previous;
        *previous = e.position;
        // Each drag replaces the pending timer, so the movement falls to zero only after a gap of
        // 0.01 s without drags. Without the clearing, an older timer would wipe out a newer
        // movement.
        _absenceOfPointerMovementDisposable.Clear();
        _absenceOfPointerMovementDisposable.Add(eng::async::MainLoop::Current().After(
            eng::async::TimeKind::Game, kStillAfterSeconds,
            [this] { _contract->CurrentPointerMovement = glm::vec2(0); }));
    }));
    _lifetimeDisposables.Add(_inputImage->PointerUp().Subscribe(
        [this](const SurfacePointer&) { _contract->CurrentPointerMovement = glm::vec2(0); }));
}

// The anchor starts at the press and is pulled along when the pointer gets too far away, either in
// one jump during the drag or in steps per frame with smooth movement.
void MInput::BindDynamicJoystick() {
    const float factor = ScreenScaleFactor(_inputImage->ScreenSize());
    auto& s = _settings;
    s._anchorPointMaxDistance = Scaled(s._anchorPointMaxDistance, factor, false);
    s._dJoystickMinInputDistanceFromAnchor = Scaled(s._dJoystickMinInputDistanceFromAnchor, factor, false);
    s._anchorPointVelocity = Scaled(s._anchorPointVelocity, factor, false);
    s._dJoystickMaxInputDistanceFromAnchor = Scaled(s._dJoystickMaxInputDistanceFromAnchor, factor, true);
    _contract->DynamicJoystickInputActive = false;

    struct Stick {
        glm::vec2 anchor{0};
        glm::vec2 pointer{0};  // the last drag position, axis-locked
    };
    auto stick = std::make_shared<Stick>();
    _lifetimeDisposables.Add(_inputImage->PointerDown().Subscribe([this, stick](const SurfacePointer& e) {
        stick->anchor = e.position;
        _contract->DynamicJoystickInputStartPoint = e.position;
    }));
    _lifetimeDisposables.Add(_inputImage->Drag().Subscribe([this, stick](const SurfacePointer& e) {
        const glm::vec2 p = LockAxes(e.position, stick->anchor, _settings._dJoysticActiveAxes);
        stick->pointer = p;
        const float maxTrail = _settings._anchorPointMaxDistance;
        // With a greatest trail of 100, an anchor at (0,0) and the pointer at (150,0), the anchor
        // lands at (100,0), 50 behind the pointer. As the distance is above the limit, a limit of
        // 0 or more also keeps normalize away from a zero vector.
        if (!_settings._useSmoothAnchorMovement && glm::distance(stick->anchor, p) > maxTrail) {
            // The anchor jumps to half the greatest trail behind the pointer.
            stick->anchor = p + glm::normalize(stick->anchor - p) * maxTrail / 2.0f;
        }
        _contract->DynamicJoystickInputStartPoint = stick->anchor;
        _contract->CurrentDynamicJoystickInput =
            JoystickOutput(stick->anchor, p, _settings._dJoystickMinInputDistanceFromAnchor,
                           _settings._dJoystickMaxInputDistanceFromAnchor);
    }));
    if (_settings._useSmoothAnchorMovement) {
        _lifetimeDisposables.Add(eng::async::MainLoop::Current().EveryUpdate().Subscribe([this, stick](const Unit&) {
            // A press sets the anchor but not the pointer, which still holds the last gesture's
            // position until a drag comes. Without this check the anchor would start to chase that
            // old point.
            if (!_contract->DynamicJoystickInputActive.Value()) return;
            // With a limit of 100 and a velocity of 8, an anchor 150 away is 142 away after one
            // frame, and it stops once the distance is 100 or less.
            if (glm::distance(stick->anchor, stick->pointer) > _settings._anchorPointMaxDistance) {
                // A step towards the pointer; the output follows at the next drag.
                stick->anchor -= glm::normalize(stick->anchor - stick->pointer) * _settings._anchorPointVelocity;
                _contract->DynamicJoystickInputStartPoint = stick->anchor;
            }
        }));
    }
    // Subscribed ahead of the handler that lowers the flag, so the input is already zero when the
    // flag falls.
    _lifetimeDisposables.Add(_inputImage->EndDrag().Subscribe(
        [this](const SurfacePointer&) { _contract->CurrentDynamicJoystickInput = glm::vec2(0); }));
    _lifetimeDisposables.Add(_inputImage->BeginDrag().Subscribe(
        [this](const SurfacePointer&) { _contract->DynamicJoystickInputActive = true; }));
    _lifetimeDisposables.Add(_inputImage->EndDrag().Subscribe(
        [this](const SurfacePointer&) { _contract->DynamicJoystickInputActive = false; }));
}

// Passes on surface positions, with the origin at the bottom-left. Bound last, so the joystick and
// movement values already belong to the same drag when OnDrag fires.
void MInput::BindDragEvents() {
    _lifetimeDisposables.Add(_inputImage->BeginDrag().Subscribe(
        [this](const SurfacePointer& e) { _contract->OnDragBegin.Execute(e.position); }));
    _lifetimeDisposables.Add(
        _inputImage->Drag().Subscribe([this](const SurfacePointer& e) { _contract->OnDrag.Execute(e.position); }));
    _lifetimeDisposables.Add(_inputImage->EndDrag().Subscribe(
        [this](const SurfacePointer& e) { _contract->OnDragEnd.Execute(e.position); }));
}

}  // namespace Corvane::Common::Modules::Input
