#include "engine/ui/ui_system.h"

#include <exception>
#include <variant>

#include "engine/exceptions.h"
#include "engine/log.h"
#include "engine/platform/driver.h"
#include "engine/platform/input_queue.h"
#include "engine/render/renderer.h"
#include "engine/ui/object_path.h"

namespace eng::ui {
UiSystem::UiSystem(Driver& driver) : UiSystem(driver.Input(), driver.GetRenderer()) {}

UiSystem::UiSystem(InputQueue& input, render::Renderer& renderer)
    : _renderer(&renderer), _router([this] { return View(); }) {
    _listener = input.Listen([this](const InputEvent& event) {
        if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
            _router.Handle(*pointer);
        } else if (const auto* key = std::get_if<KeyEvent>(&event)) {
            if (key->key == Key::Escape && key->down && !key->repeat) _back.Emit(rx::Unit{});
        } else if (const auto* focus = std::get_if<FocusEvent>(&event); focus && !focus->gained) {
            _router.CancelAll();
        }
    });
}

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
    for (const UiElement& element : _drawList.Elements()) {
        if (!(element.at.alpha > 0)) continue;
        try {
            element.graphic->Draw(renderer, _sprites, element.at);
        } catch (const std::exception& e) {
            const std::string message =
                "UI graphic on '" + ObjectPath(element.graphic->GameObject()) + "' cannot be drawn: " + e.what();
            // Drawn every frame: one line per distinct failure keeps the log readable.
            if (_reportedDrawErrors.insert(message).second) Log::Error(message, element.graphic);
        }
    }
    renderer.SetClip(std::nullopt);
}

}  // namespace eng::ui
