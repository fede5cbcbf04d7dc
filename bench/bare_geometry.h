#pragma once
// The bare baseline the world pass is measured against: the triangles it would draw,
// projected once beforehand, filled with one SDL_RenderGeometry call a frame; and the
// way two frames are timed in turn so their ratio is taken under the same machine load.
#include <SDL_render.h>

#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/renderer.h"
#include "engine/transform.h"
#include "engine/world/camera.h"
#include "engine/world/material.h"
#include "engine/world/mesh.h"
#include "engine/world/mesh_renderer.h"

namespace bench {

// Every triangle of every enabled mesh renderer facing `camera`, projected onto `screen`:
// what the bare loop fills. Flat colours of the first materials; colour does not change
// the software renderer's cost.
inline std::vector<SDL_Vertex> ProjectedFrontFaces(const eng::world::Camera& camera, eng::render::Size screen) {
    std::vector<SDL_Vertex> out;
    for (auto* renderer : eng::world::MeshRenderer::Enabled()) {
        if (!renderer->SharedMesh()) continue;
        const auto& mesh = *renderer->SharedMesh();
        const glm::mat4 m = renderer->GetTransform().LocalToWorld();
        const auto material = renderer->SharedMaterial();
        const eng::render::Color c = material ? material->GetColor() : eng::render::Color{255, 255, 255, 255};
        const auto& idx = mesh.Indices();
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            SDL_Vertex v[3];
            for (int k = 0; k < 3; ++k) {
                const glm::vec3 p =
                    camera.WorldToScreenPoint(glm::vec3(m * glm::vec4(mesh.Positions()[idx[i + k]], 1)), screen);
                v[k] = {{p.x, p.y}, {c.r, c.g, c.b, c.a}, {0, 0}};
            }
            // Front faces turn this way on a screen whose y grows downwards.
            const float area = (v[1].position.x - v[0].position.x) * (v[2].position.y - v[0].position.y) -
                               (v[1].position.y - v[0].position.y) * (v[2].position.x - v[0].position.x);
            if (area > 0) out.insert(out.end(), v, v + 3);
        }
    }
    return out;
}

inline void BareGeometryFrame(eng::render::Renderer& r, eng::render::Color sky,
                              const std::vector<SDL_Vertex>& vertices) {
    r.Clear(sky);
    SDL_SetRenderDrawBlendMode(r.Native(), SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(r.Native(), nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

// Runs `first` and `second` in turn once per iteration, so their ratio compares them under
// the same machine load; `untimed(i)` runs after each (i 0, then 1) outside their times.
// Reports the means as "<firstName>_ms" and "<secondName>_ms" and "ratio", first over second.
template <class First, class Second, class Untimed>
void InTurn(benchmark::State& state, const std::string& firstName, First first, const std::string& secondName,
            Second second, Untimed untimed) {
    using Clock = std::chrono::steady_clock;
    Clock::duration firstTime{}, secondTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        first();
        firstTime += Clock::now() - t0;
        untimed(0);
        const auto t1 = Clock::now();
        second();
        secondTime += Clock::now() - t1;
        untimed(1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters[firstName + "_ms"] = std::chrono::duration<double, std::milli>(firstTime).count() / n;
    state.counters[secondName + "_ms"] = std::chrono::duration<double, std::milli>(secondTime).count() / n;
    state.counters["ratio"] = static_cast<double>(firstTime.count()) / static_cast<double>(secondTime.count());
}

}  // namespace bench
