#pragma once
// One camera's view of the world, prepared for a backend: what to draw, in what order,
// under what light. Plain data, so a backend never reads components.
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/color.h"
#include "engine/render/geometry.h"
#include "engine/world/camera.h"

namespace eng::world {

class Material;
class Mesh;

// Drawing groups, in the order they are drawn whatever the distances.
enum class DrawLayer : std::uint8_t { Ground, Shadow, Scene };

// One mesh at one place.
struct DrawItem {
    const Mesh* mesh = nullptr;
    glm::mat4 localToWorld{1};
    std::uint32_t firstMaterial = 0;  // its slots in WorldFrame::materials (null: not drawn)
    std::uint32_t materialCount = 0;
    float alpha = 1;                  // multiplies every material's opacity
    DrawLayer layer = DrawLayer::Scene;
    float depth = 0;                  // of its box's centre along the view: the per-object order
};

// The light every lit surface gets; colours 0…1, the light's already times its intensity.
struct Lighting {
    glm::vec3 direction{0, -1, 0};    // the way the light travels, unit length
    glm::vec3 color{0};               // black: no directional light
    glm::vec3 ambient{0.2f};
    bool fog = false;
    glm::vec3 fogColor{0.5f};
    float fogStart = 0;
    float fogEnd = 1;
};

struct WorldFrame {
    glm::mat4 worldToCamera{1};
    float fieldOfView = 60;           // vertical, degrees
    float nearPlane = 0.3f;
    float farPlane = 1000;
    render::Size output;              // the picture the camera fills: the game's view
    glm::vec2 origin{0};              // the view's top-left corner in the target's pixels
    ClearFlags clear = ClearFlags::SolidColor;
    render::Color background;
    Lighting lighting;
    // Ground first, then the shadows, then the rest far to near: the backend draws them
    // in this order and sorts triangles within each.
    std::vector<DrawItem> items;
    std::vector<const Material*> materials;
};

// What a backend did with a frame, for tests and the developer overlay.
struct DrawStats {
    std::size_t items = 0;
    std::size_t trianglesDrawn = 0;   // after clipping (a cut triangle may become two)
    std::size_t backFacing = 0;
    std::size_t behindNearPlane = 0;  // wholly behind it
    std::size_t clipped = 0;          // cut by it
};

}  // namespace eng::world
