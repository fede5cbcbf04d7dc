/*
 * Paints a world frame from back to front on the CPU. Draw prepares the view, AddItem shades and
 * culls each item's triangles, and AddPolygon projects them into one shared list. A single sort
 * then orders the whole list, and Flush sends it out in runs of equal texture and blend.
 * Triangles, depths and keys are parallel arrays, so every triangle added needs exactly one entry
 * in each, in the same order.
 */
#include "engine/world/geometry_backend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/log.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/world/material.h"
#include "engine/world/mesh.h"
#include "engine/world/radix_sort.h"
#include "engine/world/vertex_lighting.h"
#include "engine/world/world_canvas_pictures.h"

namespace eng::world {
namespace {
glm::vec4 ToUnit(render::Color c) { return glm::vec4(c.r, c.g, c.b, c.a) / 255.0f; }

// Clamping keeps the cast in range for colours brighter than 1; adding 0.5 rounds to nearest, so
// 0.5 becomes 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

DrawStats GeometryBackend::Draw(const WorldFrame& frame, render::Renderer& renderer) {
    // Only the view: the bars beside a pillarboxed view keep the frame's backdrop, and
    // triangles reaching past the view's edges are cut there.
    const bool wholeTarget = frame.origin == glm::vec2(0) && frame.output == renderer.OutputSize();
    const render::Rect view{frame.origin.x, frame.origin.y, static_cast<float>(frame.output.width),
                            static_cast<float>(frame.output.height)};
    if (frame.clear == ClearFlags::SolidColor) {
        if (wholeTarget) {
            renderer.Clear(frame.background);
        } else {
            renderer.FillRect(view, frame.background);
        }
    }
    if (!wholeTarget) renderer.SetClip(view);
    // A destructor resets the clip so that every way out does it, including the early return below
    // for an empty view.
    struct ClipEnd {
        render::Renderer& renderer;
        bool set;
        ~ClipEnd() {
            if (set) renderer.SetClip(std::nullopt);
        }
    } clipEnd{renderer, !wholeTarget};
    DrawStats stats;
    // Must come before the aspect is computed, which divides by the height.
    if (frame.output.width <= 0 || frame.output.height <= 0) return stats;
    // Dividing by 360 rather than 180 gives half the angle in radians: 90 degrees becomes 0.785,
    // whose tangent is 1.
    _tanHalf = std::tan(frame.fieldOfView * 3.14159265f / 360.0f);
    _width = static_cast<float>(frame.output.width);
    _height = static_cast<float>(frame.output.height);
    _aspect = _width / _height;
    _origin = frame.origin;
    _near = frame.nearPlane;
    _triangles.clear();
    _depths.clear();
    _keys.clear();
    for (std::uint32_t rank = 0; rank < frame.items.size(); ++rank) {
        AddItem(frame, frame.items[rank], rank, renderer, stats);
    }
    stats.items = frame.items.size();
    // Counted after clipping, so a triangle cut into a quad counts as two.
    stats.trianglesDrawn = _triangles.size();

    RadixSort(_keys, _order, _scratch);
    SDL_Renderer* target = renderer.Native();
    _batch.clear();
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    for (const std::uint32_t i : _order) {
        const Triangle& t = _triangles[i];
        // The finished run goes out with its own texture and blend before they are replaced. Only
        // neighbours in sorted order are joined, so textures A, A, B, A take three calls; merging
        // both A runs would break the painter's order.
        if (!_batch.empty() && (t.texture != texture || t.blend != blend)) Flush(target, texture, blend);
        texture = t.texture;
        blend = t.blend;
        _batch.insert(_batch.end(), t.corners, t.corners + 3);
    }
    Flush(target, texture, blend);
    // The 2-D drawing after this pass expects the renderer's usual blending back.
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
    return stats;
}

void GeometryBackend::AddItem(const WorldFrame& frame, const DrawItem& item, std::uint32_t rank,
                              render::Renderer& renderer, DrawStats& stats) {
    const Mesh& mesh = *item.mesh;
    const glm::mat4 toCamera = frame.worldToCamera * item.localToWorld;
    // The inverse transpose keeps normals square to the surface under uneven scale: stretching x
    // by 2 turns (1, 1, 0) into (0.5, 1, 0), still at right angles to the stretched edge (2, -1,
    // 0).
    const glm::mat3 normalToWorld = glm::transpose(glm::inverse(glm::mat3(item.localToWorld)));
    const auto& positions = mesh.Positions();
    const auto& normals = mesh.Normals();
    const auto& uvs = mesh.Uvs();
    const auto& colors = mesh.Colors();
    const auto& indices = mesh.Indices();
    const std::size_t first = _triangles.size();
    // A sub-mesh without a material slot is not drawn, and surplus materials are ignored.
    const std::size_t slots = std::min<std::size_t>(item.materialCount, mesh.SubMeshes().size());
    for (std::size_t s = 0; s < slots; ++s) {
        const Material* material = frame.materials[item.firstMaterial + s];
        if (material == nullptr) continue;
        // Shaded per sub-mesh, since each has its own material (most meshes have one).
        glm::vec4 base = ToUnit(material->GetColor());
        base.a *= item.alpha;
        // Indices address the mesh's whole vertex array, so all vertices are shaded again for each
        // sub-mesh. Colours and uvs may be empty, but a lit material needs a normal for every
        // position.
        _vertices.resize(positions.size());
        bool translucent = base.a < 1;
        for (std::size_t v = 0; v < positions.size(); ++v) {
            ClipVertex& out = _vertices[v];
            out.view = glm::vec3(toCamera * glm::vec4(positions[v], 1));
            glm::vec4 color = colors.empty() ? base : base * ToUnit(colors[v]);
            // One see-through vertex makes the whole sub-mesh blend, since the blend mode is
            // chosen per sub-mesh.
            translucent = translucent || color.a < 1;
            if (material->Lit()) color = LitColor(color, glm::normalize(normalToWorld * normals[v]), frame.lighting);
            out.color = Fogged(color, out.view.z, frame.lighting);
            out.uv = uvs.empty() ? glm::vec2(0) : uvs[v];
        }
        SDL_Texture* texture = nullptr;
        bool premultiplied = false;
        if (const render::Texture* picture = material->RenderTexture()) {
            texture = picture->Native();
            translucent = true;  // drawn at run time: its pixels are not known to be opaque
            premultiplied = material->RenderTexturePremultiplied();
        } else if (!material->Texture().empty()) {
            const render::Texture* t = _textures.Get(renderer, material->Texture());
            texture = t != nullptr ? t->Native() : nullptr;
            translucent = translucent || (t != nullptr && !t->Opaque());
        }
        if (premultiplied) {
            // The picture's colours carry their alpha already; a fade must scale them too.
            for (ClipVertex& v : _vertices) v.color = glm::vec4(glm::vec3(v.color) * v.color.a, v.color.a);
        }
        // Premultiplied is set only for a run-time picture, which also counts as translucent, so
        // it never meets the opaque case.
        const SDL_BlendMode blend = !translucent    ? SDL_BLENDMODE_NONE
                                    : premultiplied ? WorldCanvasPictures::PremultipliedBlend()
                                                    : SDL_BLENDMODE_BLEND;
        const SubMesh& sub = mesh.SubMeshes()[s];
        for (std::uint32_t i = sub.firstIndex; i < sub.firstIndex + sub.indexCount; i += 3) {
            const ClipVertex& a = _vertices[indices[i]];
            const ClipVertex& b = _vertices[indices[i + 1]];
            const ClipVertex& c = _vertices[indices[i + 2]];
            // Seen from the eye at the origin, a front face's normal points back at it.
            if (glm::dot(glm::cross(b.view - a.view, c.view - a.view), a.view) >= 0) {
                ++stats.backFacing;
                continue;
            }
            // The mean depth of the uncut corners; both halves of a cut triangle share it.
            const float depth = (a.view.z + b.view.z + c.view.z) / 3;
            if (a.view.z >= _near && b.view.z >= _near && c.view.z >= _near) {
                ClipPolygon whole;
                whole.corners = {a, b, c, {}};
                whole.count = 3;
                AddPolygon(whole, texture, blend, depth);
                continue;
            }
            const ClipPolygon cut = ClipToNearPlane(a, b, c, _near);
            if (cut.count == 0) {
                ++stats.behindNearPlane;
                continue;
            }
            ++stats.clipped;
            AddPolygon(cut, texture, blend, depth);
        }
    }
    // Keys once the item's depth span is known: far to near inside it, items in rank order.
    float nearest = 0, furthest = 0;
    // An item that added no triangles has an empty range, whose minimum and maximum must not be
    // dereferenced.
    if (first < _depths.size()) {
        const auto [lo, hi] = std::minmax_element(_depths.begin() + static_cast<std::ptrdiff_t>(first), _depths.end());
        nearest = *lo;
        furthest = *hi;
    }
    for (std::size_t t = first; t < _depths.size(); ++t)
        _keys.push_back(PainterKey(rank, _depths[t], nearest, furthest));
}

void GeometryBackend::AddPolygon(const ClipPolygon& polygon, SDL_Texture* texture, SDL_BlendMode blend, float depth) {
    SDL_Vertex projected[4];
    for (std::size_t i = 0; i < polygon.count; ++i) {
        const ClipVertex& v = polygon.corners[i];
        // Guards the divisions below against a cut corner that rounding has left slightly nearer
        // than the near plane.
        const float z = std::max(v.view.z, _near);
        // The same projection as Camera::WorldToScreenPoint, moved by the view's origin.
        projected[i].position = {_origin.x + (v.view.x / (z * _tanHalf * _aspect) + 1) * 0.5f * _width,
                                 _origin.y + (1 - v.view.y / (z * _tanHalf)) * 0.5f * _height};
        projected[i].color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
        projected[i].tex_coord = {v.uv.x, v.uv.y};
    }
    // A fan from the first corner: the cut polygon is convex.
    for (std::size_t i = 1; i + 1 < polygon.count; ++i) {
        _triangles.push_back({{projected[0], projected[i], projected[i + 1]}, texture, blend});
        _depths.push_back(depth);
    }
}

void GeometryBackend::Flush(SDL_Renderer* target, SDL_Texture* texture, SDL_BlendMode mode) {
    if (_batch.empty()) return;
    // Opaque runs skip blending, which the software renderer does far faster.
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(target, mode);
    }
    if (SDL_RenderGeometry(target, texture, _batch.data(), static_cast<int>(_batch.size()), nullptr, 0) != 0 &&
        !_reportedFailure) {
        // Every frame would fail the same way (a lost device): once is enough to know.
        _reportedFailure = true;
        Log::Error(std::string("the world could not be drawn: SDL_RenderGeometry failed: ") + SDL_GetError());
    }
    // Emptied after a failure too, so the next run never starts with this one's vertices.
    _batch.clear();
}

}  // namespace eng::world
