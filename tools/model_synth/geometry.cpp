/*
 * Joins, moves, facets and paints indexed triangle lists. Append and Paint change the geometry
 * they are given, while Transformed and Faceted hand back a new one. They rely on normals running
 * parallel to positions, and on colours being either absent or one per position.
 */
#include "tools/model_synth/geometry.h"

#include <utility>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace models {

void Append(Geometry& into, const Geometry& more) {
    // Taken before the insert, since it is the shift for the new indices: with 4 vertices already
    // held, index 2 of `more` becomes 6.
    const auto base = static_cast<std::uint32_t>(into.positions.size());
    const bool colored = !into.colors.empty() || !more.colors.empty();
    if (colored && into.colors.empty()) into.colors.assign(into.positions.size(), glm::vec4(1));
    into.positions.insert(into.positions.end(), more.positions.begin(), more.positions.end());
    into.normals.insert(into.normals.end(), more.normals.begin(), more.normals.end());
    if (colored) {
        if (more.colors.empty()) {
            into.colors.insert(into.colors.end(), more.positions.size(), glm::vec4(1));
        } else {
            into.colors.insert(into.colors.end(), more.colors.begin(), more.colors.end());
        }
    }
    for (const std::uint32_t i : more.indices) into.indices.push_back(base + i);
}

Geometry Transformed(Geometry g, const glm::mat4& m) {
    // The inverse needs an `m` that flattens no axis; a scale of 0 has none.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    for (auto& p : g.positions) p = glm::vec3(m * glm::vec4(p, 1));
    for (auto& n : g.normals) n = glm::normalize(normalMatrix * n);
    if (glm::determinant(glm::mat3(m)) < 0) {
        for (std::size_t t = 0; t + 2 < g.indices.size(); t += 3) std::swap(g.indices[t + 1], g.indices[t + 2]);
    }
    return g;
}

Geometry Faceted(const Geometry& g) {
    Geometry out;
    for (std::size_t t = 0; t + 2 < g.indices.size(); t += 3) {
        const glm::vec3 a = g.positions[g.indices[t]], b = g.positions[g.indices[t + 1]],
                        c = g.positions[g.indices[t + 2]];
        const glm::vec3 cross = glm::cross(b - a, c - a);
        // Normalizing a zero vector would give NaN normals. Dropping the triangle means the result
        // can hold fewer triangles than `g`.
        if (glm::length(cross) == 0) continue;  // a sliver has no face to show
        const glm::vec3 n = glm::normalize(cross);
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t source = g.indices[t + static_cast<std::size_t>(k)];
            out.indices.push_back(static_cast<std::uint32_t>(out.positions.size()));
            out.positions.push_back(g.positions[source]);
            out.normals.push_back(n);
            // `g.colors` is empty or full for the whole geometry, so the output keeps the same
            // rule.
            if (!g.colors.empty()) out.colors.push_back(g.colors[source]);
        }
    }
    return out;
}

void Paint(Geometry& g, glm::vec4 color) { g.colors.assign(g.positions.size(), color); }

}  // namespace models
