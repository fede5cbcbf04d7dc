#pragma once
// The input surface as a UI pointer target: controls drawn above it keep their taps.
#include <glm/vec2.hpp>

#include "engine/rx/disposable.h"
#include "engine/ui/pointer_handler.h"
#include "modules/input/gesture_surface.h"

namespace Corvane::Common::Modules::Input {

// Put it on a UI object with a raycast-target graphic (a clear eng::ui::Image will do)
// stretched over the screen under a canvas. Presses and releases come from the UI system's
// pointer routing, so a button or dialog above the surface takes its own taps and the
// gestures never see them; cancelled pointers (the app losing the focus) are released
// where they went down, as the routing reports them. The routing tells nothing of moves,
// so the moves of the pointer the surface follows are read from the input queue. The
// screen is the current UI system's game view, and positions are told inside it.
// Listens while enabled. Main thread only.
class UiPointerSurface final : public eng::ui::PointerHandler, public GestureSurface {
public:
    // The current UI system's screen; 0 × 0 without one.
    glm::ivec2 ScreenSize() const override;

    void OnPointerDown(const eng::ui::PointerEventData& data) override;
    void OnPointerUp(const eng::ui::PointerEventData& data) override;

protected:
    // Throws InvalidOperationException naming the fix when no input queue or UI system exists.
    void OnEnable() override;
    // Stops listening; a gesture under way is dropped without an up.
    void OnDisable() override;

private:
    eng::rx::Disposable _listening;
};

}  // namespace Corvane::Common::Modules::Input
