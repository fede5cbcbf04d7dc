#pragma once
// The world's part of the frame: every enabled camera by depth, each drawing the
// objects it sees through a backend.
#include <memory>
#include <vector>

#include "engine/world/material.h"
#include "engine/world/world_canvas_pictures.h"
#include "engine/world/world_backend.h"
#include "engine/world/world_frame.h"

namespace eng::render {
class Renderer;
}

namespace eng::world {

class Camera;

// Main thread only. Use, before the UI pass of the same frame:
//   eng::world::WorldPass world;
//   world.Draw(renderer);
class WorldPass {
public:
    // Draws through `backend`; null means the GeometryBackend.
    explicit WorldPass(std::unique_ptr<IWorldBackend> backend = nullptr);
    ~WorldPass();
    WorldPass(const WorldPass&) = delete;
    WorldPass& operator=(const WorldPass&) = delete;

    // First every world canvas into its picture (WorldCanvasPictures::Redraw), then for
    // each camera of Camera::AllCameras(), in that order, in the renderer's game view
    // (Renderer::View(), as the UI): the frame PrepareFrame gives, drawn by the backend.
    // No camera: nothing is drawn, not even a clear.
    void Draw(render::Renderer& renderer);

    // What `camera` sees on a picture of `output` pixels whose top-left lies at `origin`
    // of the target: enabled renderers with a mesh whose
    // world box meets its view, ground first (far to near), then a blob shadow per
    // enabled BlobShadow, then the rest, world canvases' pictures of the last Draw among
    // them, far to near by their boxes' centres; the first
    // enabled Light and WorldSettings. The frame is reused by the next call.
    const WorldFrame& PrepareFrame(const Camera& camera, render::Size output, glm::vec2 origin = glm::vec2(0));

    // The last camera's figures (the developer overlay's line).
    const DrawStats& LastStats() const { return _stats; }
    // Objects left out by the view of the last PrepareFrame.
    std::size_t LastCulled() const { return _culled; }
    // The world canvases' pictures (their redraw count for tests and the benchmarks).
    const WorldCanvasPictures& CanvasPictures() const { return _canvases; }

private:
    void AddRenderers(const glm::mat4& worldToClip);
    void AddShadows(const glm::mat4& worldToCamera);
    void AddCanvases(const glm::mat4& worldToClip);

    std::unique_ptr<IWorldBackend> _backend;
    WorldFrame _frame;
    DrawStats _stats;
    std::size_t _culled = 0;
    Material _shadowMaterial{"BlobShadow"};
    WorldCanvasPictures _canvases;
};

}  // namespace eng::world
