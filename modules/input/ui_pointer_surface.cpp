/*
 * Turns engine pointer events into the gesture base's Press, Move and Release. Presses and
 * releases arrive through the UI handlers, moves through a queue subscription that lives from
 * OnEnable to OnDisable. Both routes pass positions through InView and then FromEngine, so a
 * gesture's points share one coordinate system.
 */
#include "modules/input/ui_pointer_surface.h"

#include <string>
#include <variant>

#include "engine/exceptions.h"
#include "engine/platform/input_queue.h"
#include "engine/scene_object.h"
#include "engine/ui/ui_system.h"

namespace Corvane::Common::Modules::Input {
namespace {
// Pointers come in the output's pixels; the surface's screen is the game's view inside it.
glm::vec2 InView(glm::vec2 position) {
    const auto* ui = eng::ui::UiSystem::TryCurrent();
    if (ui == nullptr) return position;
    // With the view's corner at (100, 0), an output position of (340, 200) becomes (240, 200).
    const auto view = ui->View().rect;
    return position - glm::vec2(view.x, view.y);
}
}  // namespace

glm::ivec2 UiPointerSurface::ScreenSize() const {
    const auto* ui = eng::ui::UiSystem::TryCurrent();
    if (ui == nullptr) return glm::ivec2(0);
    const auto size = ui->ScreenSize();
    return {size.width, size.height};
}

void UiPointerSurface::OnEnable() {
    auto* queue = eng::InputQueue::TryCurrent();
    if (queue == nullptr || eng::ui::UiSystem::TryCurrent() == nullptr) {
        throw eng::InvalidOperationException("UiPointerSurface on '" + GameObject().Name() +
                                             "' needs a running driver and an eng::ui::UiSystem for it: create both "
                                             "before enabling it");
    }
    _listening = queue->Listen([this](const eng::InputEvent& event) {
        const auto* pointer = std::get_if<eng::PointerEvent>(&event);
        // Other phases are skipped here because the UI handlers already deliver them; taking them
        // twice would double a press.
        if (pointer != nullptr && pointer->phase == eng::PointerPhase::Move) {
            Move(pointer->source, pointer->pointerId, FromEngine(InView(pointer->position)));
        }
    });
}

void UiPointerSurface::OnDisable() {
    // Stop the moves first, so none can reach the gesture state after Forget.
    _listening.Dispose();
    Forget();
}

void UiPointerSurface::OnPointerDown(const eng::ui::PointerEventData& data) {
    Press(data.source, data.pointerId, FromEngine(InView(data.position)));
}

void UiPointerSurface::OnPointerUp(const eng::ui::PointerEventData& data) {
    Release(data.source, data.pointerId, FromEngine(InView(data.position)));
}

}  // namespace Corvane::Common::Modules::Input
