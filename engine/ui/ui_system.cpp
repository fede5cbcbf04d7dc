/*
 * Joins the UI to an input queue and a renderer. One listener sorts events by type: pointer and
 * wheel events go to the router, a fresh Escape press goes out on the back stream, and losing
 * focus cancels what the router has under way. Drawing is separate: each pass rebuilds the draw
 * list from the renderer's view and then paints it.
 */
#include "engine/ui/ui_system.h"

#include <variant>

#include "engine/exceptions.h"
#include "engine/platform/driver.h"
#include "engine/platform/input_queue.h"
#include "engine/render/renderer.h"

namespace eng::ui {
UiSystem::UiSystem(Driver& driver) : UiSystem(driver.Input(), driver.GetRenderer()) {}

// The router gets a function rather than a view, so it can ask for the renderer's present view
// whenever it needs one.
UiSystem::UiSystem(InputQueue& input, render::Renderer& renderer)
    : _renderer(&renderer), _router([this] { return View(); }) {
    _listener = input.Listen([this](const InputEvent& event) {
        if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
            _router.Handle(*pointer);
        } else if (const auto* wheel = std::get_if<WheelEvent>(&event)) {
            _router.Handle(*wheel);
        } else if (const auto* key = std::get_if<KeyEvent>(&event)) {
            if (key->key == Key::Escape && key->down && !key->repeat) _back.Emit(rx::Unit{});
        } else if (const auto* focus = std::get_if<FocusEvent>(&event); focus && !focus->gained) {
            _router.CancelAll();
        }
    });
}

// The listener's lambda uses the router and the back stream, so listening ends here, before any
// member is destroyed.
UiSystem::~UiSystem() { _listener.Dispose(); }

UiSystem& UiSystem::Current() {
    return CurrentInstance<UiSystem>::Get("No UI system: create an eng::ui::UiSystem for the driver at start-up");
}

UiSystem* UiSystem::TryCurrent() { return CurrentInstance<UiSystem>::TryGet(); }

render::GameView UiSystem::View() const { return _renderer->View(); }

render::Size UiSystem::ScreenSize() const { return View().ViewSize(); }

std::optional<render::Size> UiSystem::SpriteSize(const std::string& name) {
    const render::Texture* texture = _sprites.Get(*_renderer, name);
    if (texture == nullptr) return std::nullopt;
    return render::Size{texture->Width(), texture->Height()};
}

void UiSystem::Draw(render::Renderer& renderer) {
    _drawList.Build(renderer.View());
    _painter.Draw(_drawList.Elements(), renderer, _sprites);
    renderer.SetClip(std::nullopt);
}

}  // namespace eng::ui
