#pragma once
// A render target in main memory: drawing without a window or a display.
#include <memory>

#include "engine/render/renderer.h"

struct SDL_Surface;

namespace eng::render {

// A width × height RGBA picture with a software renderer drawing into it. It
// keeps its pixels after a frame, so a read-back may come at any time.
class OffscreenTarget {
public:
    // Throws std::invalid_argument naming the side that is not 1…16384 pixels,
    // RenderError when SDL cannot make the target, FontError as Renderer does.
    OffscreenTarget(int width, int height, RendererOptions options = {});
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    Renderer& GetRenderer() { return *_renderer; }
    Size GetSize() const;

private:
    struct SurfaceFree {
        void operator()(SDL_Surface* s) const;
    };
    std::unique_ptr<SDL_Surface, SurfaceFree> _surface;  // declared first: it must outlive the renderer
    std::unique_ptr<Renderer> _renderer;
};

}  // namespace eng::render
