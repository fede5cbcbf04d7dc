#pragma once
// The world drawn by the CPU as a painter: triangles transformed, lit, culled, clipped
// and sorted far to near here, then filled by SDL_RenderGeometry. Without a depth
// buffer, triangles of crossing objects may overlap wrongly; ground and order rules keep
// the game's scenes right.
#include <cstdint>
#include <vector>

#include <SDL_render.h>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/sprite_cache.h"
#include "engine/world/near_clip.h"
#include "engine/world/world_backend.h"

namespace eng::world {

class GeometryBackend final : public IWorldBackend {
public:
    // Per item: every vertex to camera space and shaded (colour × vertex colour × alpha,
    // lit or not, fogged); each triangle facing away dropped, each crossing the near
    // plane cut, the rest projected. Then one radix sort of every triangle (items in
    // order, far to near inside each) and one SDL_RenderGeometry call per run of
    // triangles sharing a texture and a blend. Buffers are kept between frames.
    DrawStats Draw(const WorldFrame& frame, render::Renderer& renderer) override;

private:
    struct Triangle {
        SDL_Vertex corners[3];
        SDL_Texture* texture;
        SDL_BlendMode blend;  // SDL_BLENDMODE_NONE for opaque runs
    };
    void AddItem(const WorldFrame& frame, const DrawItem& item, std::uint32_t rank, render::Renderer& renderer,
                 DrawStats& stats);
    void AddPolygon(const ClipPolygon& polygon, SDL_Texture* texture, SDL_BlendMode blend, float depth);
    void Flush(SDL_Renderer* target, SDL_Texture* texture, SDL_BlendMode blend);

    // Camera set-up of the frame being drawn.
    float _tanHalf = 0, _aspect = 1, _width = 0, _height = 0, _near = 0;
    glm::vec2 _origin{0};

    std::vector<ClipVertex> _vertices;  // one item's vertices in camera space, shaded
    std::vector<Triangle> _triangles;
    std::vector<float> _depths;  // beside _triangles
    std::vector<std::uint32_t> _keys, _order, _scratch;
    std::vector<SDL_Vertex> _batch;
    ui::SpriteCache _textures;
    bool _reportedFailure = false;
};

}  // namespace eng::world
