/*
 * Feeds the engine's input queue into the gesture calls inherited from GestureSurface. Enabling
 * subscribes Handle to the queue; Handle sorts events by type, and HandlePointer drops unwanted
 * mouse buttons before passing on presses, moves and releases. The screen size, set by the owner,
 * the driver or a resize event, is what the hit test of each press relies on.
 */
#include "modules/input/queue_pointer_surface.h"

#include <string>

#include "engine/exceptions.h"
#include "engine/platform/driver.h"
#include "engine/platform/input_queue.h"
#include "engine/render/renderer.h"
#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "modules/input/screen_rect.h"
#include "utils/nimbrel_log.h"

namespace Corvane::Common::Modules::Input {
namespace {
constexpr int kLeftMouseButton = 1;
}  // namespace

void QueuePointerSurface::OnEnable() {
    auto* queue = eng::InputQueue::TryCurrent();
    if (queue == nullptr) {
        throw eng::InvalidOperationException("QueuePointerSurface on '" + GameObject().Name() +
                                             "' found no input queue: start a driver (window or headless) before "
                                             "enabling it");
    }
    // A size that is already positive is kept, including one left from an earlier enabling.
    // Without a driver it stays unknown, and presses are refused until a resize event or
    // SetScreenSize supplies one.
    if (_screen.x <= 0 || _screen.y <= 0) {
        if (auto* driver = eng::Driver::TryCurrent()) {
            const auto size = driver->GetRenderer().OutputSize();
            _screen = {size.width, size.height};
        }
    }
    // The callback captures this, so the subscription must end before the object does.
    _listening = queue->Listen([this](const eng::InputEvent& event) { Handle(event); });
}

void QueuePointerSurface::OnDisable() {
    _listening.Dispose();
    Forget();
}

void QueuePointerSurface::Handle(const eng::InputEvent& event) {
    if (const auto* pointer = std::get_if<eng::PointerEvent>(&event)) {
        HandlePointer(*pointer);
    } else if (const auto* resize = std::get_if<eng::ResizeEvent>(&event)) {
        _screen = {resize->width, resize->height};
    } else if (const auto* focus = std::get_if<eng::FocusEvent>(&event); focus && !focus->gained) {
        Cancel();
    }
}

void QueuePointerSurface::HandlePointer(const eng::PointerEvent& event) {
    // Mouse moves pass whatever their button field holds; a down or up with button 3, say, is
    // dropped. Touch is not filtered here.
    const bool otherButton = event.source == eng::PointerSource::Mouse && event.phase != eng::PointerPhase::Move &&
                             event.button != kLeftMouseButton;
    if (otherButton) return;
    const glm::vec2 position = FromEngine(event.position);
    switch (event.phase) {
        case eng::PointerPhase::Down:
            // Only the press is hit-tested, so a gesture begun inside can go on and end outside
            // the rectangle.
            if (Inside(position)) Press(event.source, event.pointerId, position);
            break;
        case eng::PointerPhase::Move: Move(event.source, event.pointerId, position); break;
        case eng::PointerPhase::Up: Release(event.source, event.pointerId, position); break;
    }
}

bool QueuePointerSurface::Inside(glm::vec2 position) const {
    if (_screen.x <= 0 || _screen.y <= 0) {
        if (!_reportedUnknownScreen) {
            _reportedUnknownScreen = true;
            Nimbrel::Utils::NimbrelLog::LogError(
                "QueuePointerSurface: the screen size is unknown, so no pointer reaches the surface: start a driver "
                "before enabling it, or call SetScreenSize",
                this);
        }
        return false;
    }
    const auto* rect = GetComponent<eng::RectTransform>();
    if (rect == nullptr) return true;
    // Computed afresh per press, so a resize counts from the next one.
    return ScreenRectOf(*rect, _screen).Contains(position);
}

}  // namespace Corvane::Common::Modules::Input
