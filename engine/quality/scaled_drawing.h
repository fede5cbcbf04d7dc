#pragma once
// Drawing the frame at the quality settings' render scale.
#include <functional>

namespace eng::render {
class Renderer;
}

namespace eng::quality {

class QualitySettings;

using DrawFunction = std::function<void(render::Renderer&)>;

// `draw` made to honour `settings.RenderScale()`, for Driver::SetDrawHook. At scale 1 it
// draws straight to the output. Below 1 it draws into an offscreen picture that much
// smaller (remade when the output or the scale changes) and stretches it over the output
// with smoothing. Inside `draw` that picture is the output: Renderer::OutputSize reports
// its size, so whatever is laid out from it (the UI's canvases are) fills the screen as
// before, with fewer pixels; a drawing in fixed pixels would shrink into a corner. Throws
// ArgumentNullException("draw") for an empty `draw`. Once `settings` are destroyed the
// result draws straight to the output, so it may outlive them.
DrawFunction DrawAtRenderScale(DrawFunction draw, const QualitySettings& settings);

}  // namespace eng::quality
