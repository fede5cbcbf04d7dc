/*
 * Builds the list of three passes whose callbacks clear the output, draw the world and draw the UI
 * when run.
 */
#include "engine/world/standard_passes.h"

#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"
#include "engine/world/world_pass.h"

namespace eng::world {

render::RenderPasses StandardPasses(render::Color background, WorldPass& world, ui::UiSystem& ui) {
    render::RenderPasses passes;
    // The colour is copied, so a later change needs a new list.
    passes.Add(render::kBackgroundPass, "Background", [background](render::Renderer& r) { r.Clear(background); });
    passes.Add(render::kWorldPass, "World", [&world](render::Renderer& r) { world.Draw(r); });
    passes.Add(render::kUiPass, "UI", [&ui](render::Renderer& r) { ui.Draw(r); });
    return passes;
}

}  // namespace eng::world
