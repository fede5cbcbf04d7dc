#pragma once
// The engine's frame for a game with a world and a UI, as render passes.
#include "engine/render/color.h"
#include "engine/render/render_passes.h"

namespace eng::ui {
class UiSystem;
}

namespace eng::world {

class WorldPass;

// The passes of render_passes.h's order: "Background" (the whole output cleared to
// `background`), "World" (`world`) and "UI" (`ui`). Both must outlive the list. More
// passes join by their order keys.
render::RenderPasses StandardPasses(render::Color background, WorldPass& world, ui::UiSystem& ui);

}  // namespace eng::world
