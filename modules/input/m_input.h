#pragma once
// The touch-input module: gestures from the pointer events of one full-screen surface.
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/rx/composite_disposable.h"
#include "engine/rx/reactive_command.h"
#include "engine/ui/rect_transform.h"
#include "contracts/modules/input/c_input.h"
#include "modules/input/joystick_math.h"
#include "modules/input/pointer_surface.h"

namespace Corvane::Common::Modules::Input {

// MInput's authored values. Distances are pixels on a 1920 × 1080 reference screen unless
// noted; the joystick ones are scaled to the real screen at each binding.
struct MInputSettings {
    ActiveAxes _dJoysticActiveAxes = ActiveAxes::BothXY;
    float _dJoystickMinInputDistanceFromAnchor = 10;
    float _dJoystickMaxInputDistanceFromAnchor = 150;
    float _anchorPointMaxDistance = 180;   // farthest the dynamic anchor may trail the pointer
    bool _useSmoothAnchorMovement = true;  // the anchor follows per frame instead of jumping
    float _anchorPointVelocity = 7;        // the smooth anchor's step per frame
    ActiveAxes _sJoysticActiveAxes = ActiveAxes::BothXY;
    float _sJoystickMinInputDistanceFromAnchor = 10;
    float _sJoystickMaxInputDistanceFromAnchor = 150;
    bool _usePresetAnchorPosition = false;  // the static anchor is _presetAnchor's pivot
    // Swipe thresholds are (1 - sensitivity) × the screen width; the second ones apply
    // to further swipes in one gesture, and a second vertical one of 0 turns them off.
    float _horizontalSwipeSensitivity = 0.7f;
    float _verticalSwipeSensitivity = 0.7f;
    float _secondHorizontalSwipeSensitivity = 0.55f;
    float _secondVerticalSwipeSensitivity = 0.55f;
    float _swipeResetDistance = 100;  // screen pixels, not scaled
    float _timedTapTime = 0.3f;       // seconds
    float _timedTapDistance = 40;     // screen pixels, not scaled
    float _pointerPositionTimeAgoTime = 0.5f;  // seconds of look-back for the swipe reset
};

// Turns the surface's pointer events into taps, holds, swipes, two virtual joysticks, the
// per-move pointer delta and raw drag events, all published through CInput. When enabled
// it obtains its contract, binds (in this order) swipe, hold, tap, static joystick,
// pointer movement, dynamic joystick and raw drag events, publishes the input rectangle
// and registers the contract in Modules::All(); each event's reactions therefore run in
// that order. When disabled it drops every binding, timer and registration. Timers and
// delays run on the main loop's game clock. Main thread only.
class MInput : public eng::Behaviour {
public:
    // Which axes a joystick follows.
    using ActiveAxes = Input::ActiveAxes;
    // The direction a swipe axis last moved in; None after a reset.
    enum class SwipeDirection { None = 0, Right = 1, Left = 2, Up = 3, Down = 4 };
    // The authored values (see MInputSettings).
    using Settings = MInputSettings;

    // Screen area the reference distances are given for (1920 × 1080).
    static constexpr float kReferenceScreenArea = 2073600.0f;

    explicit MInput(Settings settings = {}) : _authored(settings), _settings(settings) {}

    // The surface whose pointer events are read; set before enabling (it must outlive the binding).
    void SetInputSurface(IPointerSurface* surface) {
        _inputImage = surface;
        _inputImagePath.reset();
    }
    // Published as CInput::Rect.
    void SetInputRect(eng::RectTransform* rect) {
        _inputRect = rect;
        _inputRectPath.reset();
    }
    // The static joystick's fixed anchor, used with _usePresetAnchorPosition.
    void SetPresetAnchor(eng::RectTransform* anchor) {
        _presetAnchor = anchor;
        _presetAnchorPath.reset();
    }
    // The same three as content writes them: paths below this object ("" for the object
    // itself), looked up at each enabling, since the tree is whole only then. `writtenAt`
    // ("file: field") goes into the message when nothing is there: a missing surface
    // throws as an unset one does, a missing rectangle or anchor is logged and left out.
    void SetInputSurfacePath(std::string path, std::string writtenAt = {});
    void SetInputRectPath(std::string path, std::string writtenAt = {});
    void SetPresetAnchorPath(std::string path, std::string writtenAt = {});
    // What the last enabling used: given, or found by path; null before.
    IPointerSurface* InputSurface() const { return _inputImage; }
    eng::RectTransform* InputRect() const { return _inputRect.Get(); }
    eng::RectTransform* PresetAnchor() const { return _presetAnchor.Get(); }
    // Replaces the authored values; they take effect at the next enabling.
    void SetSettings(const Settings& settings) { _authored = settings; }

    // The authored values.
    const Settings& AuthoredSettings() const { return _authored; }
    // The values in use: the authored ones with the joystick distances scaled to the
    // screen of the last binding.
    const Settings& CurrentSettings() const { return _settings; }
    // The factor the joystick distances are scaled by on a screen of `screen` pixels:
    // its area over the reference area (an area ratio, not a linear one).
    static float ScreenScaleFactor(glm::ivec2 screen);

    // Forget the gesture's horizontal (vertical) swipes: the count and direction restart
    // and the start is the current pointer position.
    void ResetHorizontalSwipe();
    void ResetVerticalSwipe();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // A reference as content wrote it.
    struct AuthoredPath {
        std::string path;
        std::string writtenAt;
    };
    void BindSwipe();
    void BindHold();
    void BindTap();
    void BindStaticJoystick();
    void BindPointerMovement();
    void BindDynamicJoystick();
    void BindDragEvents();
    // Scales `value` by the screen factor; a maximum that comes out as exactly 0 becomes 1.
    static float Scaled(float value, float factor, bool isMaximum);
    // Looks the references given by path up below this object.
    void ResolvePaths();
    // "'<path>' names no object with <what> below '<this object>' (<where written>)".
    std::string NotFound(const AuthoredPath& authored, const char* what) const;
    // The game time of this frame (what the main loop's timers read too).
    static double GameTime();
    // Whether a swipe axis changed direction (or had none yet) moving from `previous` to `position`.
    static bool Turned(float position, float previous, SwipeDirection direction, SwipeDirection forward,
                       SwipeDirection backward);
    // Raises `forward` or `backward` when `position` is `threshold` or more from `start`,
    // then counts the swipe and starts again at `position`.
    static void Swiped(float position, float threshold, float& start, int& count, eng::rx::ReactiveCommand<>& forward,
                       eng::rx::ReactiveCommand<>& backward);
    // The check that restarts one axis's swipes (0: x, 1: y) when the pointer moved less
    // than _swipeResetDistance over the look-back span; runs every frame, that span late.
    eng::rx::Disposable RestartWhenStill(int axis, void (MInput::*reset)());

    Settings _authored;
    Settings _settings;
    IPointerSurface* _inputImage = nullptr;
    eng::WeakRef<eng::RectTransform> _inputRect;
    eng::WeakRef<eng::RectTransform> _presetAnchor;
    std::optional<AuthoredPath> _inputImagePath;
    std::optional<AuthoredPath> _inputRectPath;
    std::optional<AuthoredPath> _presetAnchorPath;

    std::shared_ptr<CInput> _contract;
    eng::rx::DisposableBag _lifetimeDisposables;

    int _horizontalSwipesCount = 0;
    int _verticalSwipesCount = 0;
    float _swipeStartPositionX = 0;
    float _swipeStartPositionY = 0;
    SwipeDirection _swipeHorizontalDirection = SwipeDirection::None;
    SwipeDirection _swipeVerticalDirection = SwipeDirection::None;
    glm::vec2 _pointerPositionTimeAgo{0};
    glm::vec2 _currentPointerPosition{0};
    eng::rx::DisposableBag _absenceOfPointerHorizontalMovementDisposable;
    eng::rx::DisposableBag _absenceOfPointerVerticalMovementDisposable;
    eng::rx::DisposableBag _absenceOfPointerMovementDisposable;
};

}  // namespace Corvane::Common::Modules::Input
