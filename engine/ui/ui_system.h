#pragma once
// The UI's connection to a driver: pointer routing and the back key at the input step,
// the UI render pass in the draw hook.
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/current_instance.h"
#include "engine/render/geometry.h"
#include "engine/rx/disposable.h"
#include "engine/rx/unit.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/element_painter.h"
#include "engine/ui/event_stream.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/sprite_cache.h"

namespace eng {
class Driver;
class InputQueue;
class SceneObject;
namespace render {
class Renderer;
}
}  // namespace eng

namespace eng::ui {

// Listens to an input queue and measures the screen by a renderer; both must outlive
// it. The newest one alive is current. Main thread only. Use:
//   eng::ui::UiSystem ui(driver);
//   driver.SetDrawHook([&](eng::render::Renderer& r) { r.Clear(background); ui.Draw(r); });
class UiSystem {
public:
    // The driver's input queue and renderer.
    explicit UiSystem(Driver& driver);
    UiSystem(InputQueue& input, render::Renderer& renderer);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The newest UI system alive; throws InvalidOperationException when there is none.
    static UiSystem& Current();
    static UiSystem* TryCurrent();

    // The renderer's game view (Renderer::View): root canvases fill its rectangle.
    render::GameView View() const;
    // The view's size: the screen the UI is laid out for.
    render::Size ScreenSize() const;

    // The UI render pass: every enabled screen canvas in sorting order, each graphic with its
    // canvas groups' alpha, over what is already on the target. Leaves no clip set. A
    // graphic that fails to draw is reported to the log (once per message) and skipped.
    void Draw(render::Renderer& renderer);

    // The back key (Escape; a phone's back button arrives as Escape) going down, not
    // its auto-repeats. Raised at the input step.
    rx::Observable<rx::Unit> OnBack() const { return _back.AsObservable(); }

    // The object of the topmost graphic a pointer at `position` would hit now, or null:
    // whether a tap lands on the UI or on the game behind it.
    SceneObject* HitTest(glm::vec2 position) { return _router.HitObject(position); }
    // Presses and releases no UI graphic took (PointerRouter::Unclaimed), for the world.
    rx::Observable<PointerEvent> OnUnclaimedPointer() const { return _router.Unclaimed(); }

    SpriteCache& Sprites() { return _sprites; }
    // The pixel size of sprite `name`'s picture (loaded into the cache on this system's
    // renderer), or nullopt when it has none or it cannot be loaded (reported once).
    std::optional<render::Size> SpriteSize(const std::string& name);

private:
    render::Renderer* _renderer;
    PointerRouter _router;
    DrawList _drawList;
    ElementPainter _painter;
    SpriteCache _sprites;
    EventStream<rx::Unit> _back;
    rx::Disposable _listener;
    CurrentInstance<UiSystem> _current{*this};  // last member: see engine/current_instance.h
};

}  // namespace eng::ui
