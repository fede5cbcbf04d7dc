/*
 * Turns enabled components into one flat, sorted draw list per camera and hands it to a backend.
 * Draw refreshes the canvas pictures once, then PrepareFrame refills the shared _frame for each
 * camera: view values and light first, then the Add methods append items with their material
 * slots, and a sort fixes the order. The Add methods rely on the lists being cleared and
 * worldToCamera being set before them. AddRenderers has to run before AddCanvases, because it
 * resets the culled count that AddCanvases goes on adding to.
 */
#include "engine/world/world_pass.h"

#include <algorithm>

#include <glm/ext/matrix_transform.hpp>

#include "engine/render/renderer.h"
#include "engine/scene_object.h"
#include "engine/world/blob_shadow.h"
#include "engine/world/camera.h"
#include "engine/world/frustum.h"
#include "engine/world/geometry_backend.h"
#include "engine/world/light.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/primitives.h"
#include "engine/world/world_settings.h"

namespace eng::world {
namespace {
glm::vec3 ToUnit(render::Color c) { return glm::vec3(c.r, c.g, c.b) / 255.0f; }

Lighting LightingNow() {
    Lighting l;
    l.ambient = ToUnit(WorldSettings::kAmbient);
    if (!Light::Enabled().empty()) {
        const Light& light = *Light::Enabled().front();
        l.direction = light.Direction();
        l.color = ToUnit(light.GetColor()) * light.Intensity();
    }
    if (!WorldSettings::Enabled().empty()) {
        const WorldSettings& s = *WorldSettings::Enabled().front();
        l.ambient = ToUnit(s.AmbientColor());
        l.fog = s.Fog();
        l.fogColor = ToUnit(s.FogColor());
        l.fogStart = s.FogStart();
        l.fogEnd = s.FogEnd();
    }
    return l;
}

// Camera-space z, larger for what is further away: the sort depends on that sign. The w of 1 makes
// the camera's position count, not just its rotation.
float DepthOf(const glm::mat4& worldToCamera, glm::vec3 world) { return (worldToCamera * glm::vec4(world, 1)).z; }
}  // namespace

WorldPass::WorldPass(std::unique_ptr<IWorldBackend> backend)
    : _backend(backend != nullptr ? std::move(backend) : std::make_unique<GeometryBackend>()) {
    // One black, unlit material serves every blob shadow, so scene light cannot tint it; what
    // differs per shadow travels in the item's alpha.
    _shadowMaterial.SetColor(render::colors::Black);
    _shadowMaterial.SetLit(false);
}

WorldPass::~WorldPass() = default;

void WorldPass::Draw(render::Renderer& renderer) {
    // Cameras fill the game's view, as the UI does, so a pillarboxed window keeps its bars.
    const render::GameView view = renderer.View();
    // Only when someone looks: a picture nobody sees is not worth drawing.
    if (!Camera::AllCameras().empty()) _canvases.Redraw(renderer);
    for (const Camera* camera : Camera::AllCameras()) {
        if (camera->IsDestroying()) continue;  // gone for the player from the Destroy call on
        // The frame is passed by reference and refilled for the next camera, so a backend must be
        // done with it when its Draw returns. The stats are overwritten each time, which leaves
        // the last camera's.
        _stats = _backend->Draw(PrepareFrame(*camera, view.ViewSize(), {view.rect.x, view.rect.y}), renderer);
    }
}

const WorldFrame& WorldPass::PrepareFrame(const Camera& camera, render::Size output, glm::vec2 origin) {
    WorldFrame& f = _frame;
    f.worldToCamera = camera.WorldToCameraMatrix();
    f.fieldOfView = camera.FieldOfView();
    f.nearPlane = camera.NearClipPlane();
    f.farPlane = camera.FarClipPlane();
    f.output = output;
    f.origin = origin;
    f.clear = camera.GetClearFlags();
    f.background = camera.BackgroundColor();
    f.lighting = LightingNow();
    // Clearing keeps the vectors' capacity, so later frames of similar size need no new
    // allocation.
    f.items.clear();
    f.materials.clear();
    // 1920 by 1080 gives about 1.78; a picture of no height gets 1 instead of a division by zero.
    const float aspect = output.height > 0 ? static_cast<float>(output.width) / static_cast<float>(output.height) : 1.0f;
    const glm::mat4 worldToClip = camera.ProjectionMatrix(aspect) * f.worldToCamera;
    AddRenderers(worldToClip);
    AddShadows(f.worldToCamera);
    AddCanvases(worldToClip);
    // Equal depths keep the order they were added in (their slots come in that order):
    // the same picture every run, without the buffer a stable sort would allocate.
    std::sort(f.items.begin(), f.items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        // Depth decides only within a layer: Scene items at 50 and 10 are drawn in that order, yet
        // a Ground item at 5 comes before both.
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.firstMaterial < b.firstMaterial;
    });
    return f;
}

void WorldPass::AddRenderers(const glm::mat4& worldToClip) {
    const Frustum view = Frustum::FromMatrix(worldToClip);
    _culled = 0;
    for (MeshRenderer* renderer : MeshRenderer::Enabled()) {
        // Destroyed objects go at the end of the frame; from the Destroy call on they are gone for the player.
        if (renderer->SharedMesh() == nullptr || renderer->IsDestroying()) continue;
        const Bounds box = renderer->WorldBounds();
        // Only objects outside the view are counted; those skipped above for a missing mesh or a
        // pending destroy are not.
        if (!view.Intersects(box)) {
            ++_culled;
            continue;
        }
        const auto& slots = renderer->SharedMaterials();
        DrawItem item;
        item.mesh = renderer->SharedMesh().get();
        item.localToWorld = renderer->GetTransform().LocalToWorld();
        // Taken before the slots are pushed, so it is the index of the first one: with 5 materials
        // already listed, a mesh with 2 slots gets first 5, count 2, and owns entries 5 and 6.
        item.firstMaterial = static_cast<std::uint32_t>(_frame.materials.size());
        item.materialCount = static_cast<std::uint32_t>(slots.size());
        item.layer = renderer->IsGround() ? DrawLayer::Ground : DrawLayer::Scene;
        item.depth = DepthOf(_frame.worldToCamera, box.center);
        // Null slots are pushed too, because dropping one would shift the later materials onto the
        // wrong slots. The frame holds plain pointers and owns none of them.
        for (const auto& m : slots) _frame.materials.push_back(m.get());
        _frame.items.push_back(item);
    }
}

void WorldPass::AddShadows(const glm::mat4& worldToCamera) {
    const auto& disc = primitives::SoftDisc();
    for (const BlobShadow* shadow : BlobShadow::Enabled()) {
        // Written as negated comparisons so that a NaN radius or opacity is skipped like zero or
        // less. Shadows are not tested against the view and never add to the culled count.
        if (shadow->IsDestroying() || !(shadow->Radius() > 0) || !(shadow->Opacity() > 0)) continue;
        const glm::vec3 at = shadow->GetTransform().Position();
        const glm::vec3 centre(at.x, shadow->Height(), at.z);
        DrawItem item;
        item.mesh = disc.get();
        // The scale reaches a vertex before the translation, so the radius does not stretch the
        // centre's position: with radius 2, local (1, 0, 0) lands 2 units along x from the centre.
        item.localToWorld = glm::scale(glm::translate(glm::mat4(1), centre), glm::vec3(shadow->Radius()));
        item.firstMaterial = static_cast<std::uint32_t>(_frame.materials.size());
        item.materialCount = 1;
        item.alpha = shadow->Opacity();
        item.layer = DrawLayer::Shadow;
        item.depth = DepthOf(worldToCamera, centre);
        _frame.materials.push_back(&_shadowMaterial);
        _frame.items.push_back(item);
    }
}

void WorldPass::AddCanvases(const glm::mat4& worldToClip) {
    const Frustum view = Frustum::FromMatrix(worldToClip);
    for (const CanvasPicture& picture : _canvases.Pictures()) {
        if (!view.Intersects(picture.worldBounds)) {
            ++_culled;
            continue;
        }
        DrawItem item;
        item.mesh = WorldCanvasPictures::Quad().get();
        item.localToWorld = picture.quadToWorld;
        item.firstMaterial = static_cast<std::uint32_t>(_frame.materials.size());
        item.materialCount = 1;
        item.layer = DrawLayer::Scene;
        item.depth = DepthOf(_frame.worldToCamera, picture.worldBounds.center);
        _frame.materials.push_back(picture.material.get());
        _frame.items.push_back(item);
    }
}

}  // namespace eng::world
