#pragma once
// The input surface read straight from the engine's input queue.
#include <glm/vec2.hpp>

#include "engine/component.h"
#include "engine/platform/input_event.h"
#include "engine/rx/disposable.h"
#include "modules/input/gesture_surface.h"

namespace Corvane::Common::Modules::Input {

// An input surface that listens to eng::InputQueue itself, with no UI in between: it
// takes every pointer inside the RectTransform on its own scene object (the whole screen
// when there is none), so nothing drawn above it can keep a tap from it. For screens with
// UI controls over the surface use UiPointerSurface; this one suits tools and scenes
// without a UI system. It takes the left mouse button or the first finger down; losing
// the focus (the app going to the background) ends the gesture where the pointer last
// was. Listens while enabled. Main thread only.
class QueuePointerSurface final : public eng::Behaviour, public GestureSurface {
public:
    // The screen size in output pixels; without it the surface takes the running driver's
    // output size when enabled, and follows resize events from then on.
    void SetScreenSize(glm::ivec2 size) { _screen = size; }
    glm::ivec2 ScreenSize() const override { return _screen; }

protected:
    // Throws InvalidOperationException naming the fix when no input queue exists.
    void OnEnable() override;
    // Stops listening; a gesture under way is dropped without an up.
    void OnDisable() override;

private:
    void Handle(const eng::InputEvent& event);
    void HandlePointer(const eng::PointerEvent& event);
    bool Inside(glm::vec2 position) const;

    glm::ivec2 _screen{0};
    eng::rx::Disposable _listening;
    mutable bool _reportedUnknownScreen = false;  // said once, from the const hit test
};

}  // namespace Corvane::Common::Modules::Input
