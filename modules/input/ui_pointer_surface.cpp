#include "modules/input/ui_pointer_surface.h"

#include <string>
#include <variant>

#include "engine/exceptions.h"
#include "engine/platform/input_queue.h"
#include "engine/scene_object.h"
#include "engine/ui/ui_system.h"

namespace Corvane::Common::Modules::Input {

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
        if (pointer != nullptr && pointer->phase == eng::PointerPhase::Move) {
            Move(pointer->source, pointer->pointerId, FromEngine(pointer->position));
        }
    });
}

void UiPointerSurface::OnDisable() {
    _listening.Dispose();
    Forget();
}

void UiPointerSurface::OnPointerDown(const eng::ui::PointerEventData& data) {
    Press(data.source, data.pointerId, FromEngine(data.position));
}

void UiPointerSurface::OnPointerUp(const eng::ui::PointerEventData& data) {
    Release(data.source, data.pointerId, FromEngine(data.position));
}

}  // namespace Corvane::Common::Modules::Input
