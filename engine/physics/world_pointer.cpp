/*
 * Turns pointer events the UI left unclaimed into calls on click handlers in the scene. Handle
 * casts a ray through the pointer and climbs from the collider hit to the closest object with a
 * usable handler. A down event stores that object under the pointer's key; the matching up event
 * finds it again and sends a click only if the ray still leads to the same object.
 */
#include "engine/physics/world_pointer.h"

#include <vector>

#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/world_click_handler.h"
#include "engine/scene_object.h"
#include "engine/ui/ui_system.h"
#include "engine/world/camera.h"

namespace eng::physics {
namespace {
bool HasHandler(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        auto* handler = dynamic_cast<WorldClickHandler*>(component.get());
        // Send applies the same test, so an object whose handlers are all off is passed over and
        // its parent gets a chance.
        if (handler != nullptr && handler->IsActiveAndEnabled() && !handler->IsDestroying()) return true;
    }
    return false;
}

SceneObject* HandlerObjectAbove(SceneObject* hit) {
    for (SceneObject* o = hit; o != nullptr; o = o->Parent()) {
        if (HasHandler(*o)) return o;
    }
    return nullptr;
}

using Method = void (WorldClickHandler::*)(const WorldPointerEventData&);

void Send(SceneObject& object, Method method, const WorldPointerEventData& data) {
    std::vector<WorldClickHandler*> handlers = object.GetComponents<WorldClickHandler>();
    for (WorldClickHandler* handler : handlers) {
        // Checked at each call: an earlier handler may have switched this one off.
        if (!handler->IsActiveAndEnabled() || handler->IsDestroying()) continue;
        LogIfThrows([&] { (handler->*method)(data); }, handler, "a world click handler");
    }
}
}  // namespace

WorldPointer::WorldPointer(ui::UiSystem& ui) : _ui(ui) {
    _subscription = ui.OnUnclaimedPointer().Subscribe([this](const PointerEvent& event) { Handle(event); });
}

WorldPointer::~WorldPointer() { _subscription.Dispose(); }

std::optional<world::Ray> WorldPointer::RayThrough(glm::vec2 position) const {
    const world::Camera* camera = world::Camera::Main();
    const render::GameView view = _ui.View();
    // A view starting at x = 100 and 800 wide maps output x = 150 to 50; x = 900 maps to 800,
    // which is already outside, as the far edges are excluded.
    const glm::vec2 inView = position - glm::vec2(view.rect.x, view.rect.y);
    const render::Size size = view.ViewSize();
    if (camera == nullptr || inView.x < 0 || inView.y < 0 || inView.x >= static_cast<float>(size.width) ||
        inView.y >= static_cast<float>(size.height)) {
        return std::nullopt;
    }
    return camera->ScreenPointToRay(inView, size);
}

void WorldPointer::Handle(const PointerEvent& event) {
    const Key key{event.source, event.pointerId};
    SceneObject* target = nullptr;
    std::optional<RaycastHit> hit;
    if (auto ray = RayThrough(event.position)) {
        // Not null here: RayThrough gives a ray only when there is a main camera.
        const world::Camera* camera = world::Camera::Main();
        hit = Physics::Raycast(*ray, camera->FarClipPlane() - camera->NearClipPlane());
        if (hit) target = HandlerObjectAbove(&hit->collider->GameObject());
    }
    // The empty hit never reaches a handler, since target is set only when something was hit.
    WorldPointerEventData data{{event.source, event.pointerId, event.position, event.position, event.delta},
                               hit.value_or(RaycastHit{})};
    if (event.phase == PointerPhase::Down) {
        // Stored even with no target, so the release can tell a press on empty world from one that
        // began on the UI.
        _pressed[key] = {target, event.position};
        if (target != nullptr) Send(*target, &WorldClickHandler::OnWorldPointerDown, data);
    } else if (event.phase == PointerPhase::Up) {
        auto it = _pressed.find(key);
        if (it == _pressed.end()) return;  // went down on the UI
        SceneObject* pressed = it->second.target.Get();
        // Read before the erase, which invalidates the iterator.
        data.pointer.pressPosition = it->second.position;
        _pressed.erase(it);
        if (pressed != nullptr && pressed == target) Send(*pressed, &WorldClickHandler::OnWorldPointerClick, data);
    }
}

}  // namespace eng::physics
