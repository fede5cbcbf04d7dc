/*
 * Finds triangles that face the wrong way, by two separate tests. CheckFacesOut first compares
 * each triangle's winding with its vertex normals, then asks SplitPieces for the signed volume of
 * each closed piece, which catches a part whose winding and normals are both reversed and so
 * agree. SplitPieces welds vertices by exact position, joins corners that share a triangle into
 * pieces with a union-find, and only then sums volumes and looks for open edges.
 */
#include "tools/model_synth/mesh_checks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <numeric>
#include <utility>

#include <glm/geometric.hpp>

namespace models {
namespace {

// Vertices at the same place are one corner of the surface, however many normals they carry.
std::vector<std::uint32_t> WeldByPosition(const std::vector<glm::vec3>& positions) {
    std::map<std::array<float, 3>, std::uint32_t> first;
    std::vector<std::uint32_t> corner(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const std::array<float, 3> key{positions[i].x, positions[i].y, positions[i].z};
        // A position seen before keeps its first number and a new one gets the next, so A, B, A
        // becomes 0, 1, 0. SplitPieces takes the highest number plus one as the count, which needs
        // numbers without gaps.
        corner[i] = first.emplace(key, static_cast<std::uint32_t>(first.size())).first->second;
    }
    return corner;
}

// Points each visited corner at its grandparent on the way up, so later lookups are shorter.
std::uint32_t Root(std::vector<std::uint32_t>& parent, std::uint32_t v) {
    while (parent[v] != v) v = parent[v] = parent[parent[v]];
    return v;
}

}  // namespace

Pieces SplitPieces(const ReadPrimitive& p) {
    const auto corner = WeldByPosition(p.positions);
    const std::size_t corners = corner.empty() ? 0 : *std::max_element(corner.begin(), corner.end()) + 1;
    std::vector<std::uint32_t> parent(corners);
    std::iota(parent.begin(), parent.end(), 0u);
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;  // directed edge -> uses
    for (std::size_t t = 0; t + 2 < p.indices.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t a = corner[p.indices[t + static_cast<std::size_t>(k)]];
            const std::uint32_t b = corner[p.indices[t + static_cast<std::size_t>((k + 1) % 3)]];
            ++edges[{a, b}];
            parent[Root(parent, a)] = Root(parent, b);
        }
    }
    // Starts only after every join is made, since a piece's root can change until then.
    std::map<std::uint32_t, double> volume;
    std::map<std::uint32_t, bool> closed;
    for (std::size_t t = 0; t + 2 < p.indices.size(); t += 3) {
        const glm::dvec3 a = p.positions[p.indices[t]], b = p.positions[p.indices[t + 1]],
                         c = p.positions[p.indices[t + 2]];
        const std::uint32_t piece = Root(parent, corner[p.indices[t]]);
        // Signed volume of the tetrahedron from the origin to the triangle; over a closed surface
        // the parts outside cancel, wherever the origin lies.
        volume[piece] += glm::dot(a, glm::cross(b, c)) / 6.0;
        closed.emplace(piece, true);
    }
    // A border edge has no partner running back, and an edge used twice in one direction has no
    // single partner; either one opens the whole piece.
    for (const auto& [edge, uses] : edges) {
        const auto back = edges.find({edge.second, edge.first});
        if (uses != 1 || back == edges.end() || back->second != 1) closed[Root(parent, edge.first)] = false;
    }
    Pieces pieces;
    for (const auto& [piece, isClosed] : closed) {
        if (isClosed)
            pieces.closedVolumes.push_back(volume[piece]);
        else
            ++pieces.open;
    }
    return pieces;
}

void CheckFacesOut(std::string_view file, const ReadPrimitive& p, std::vector<std::string>& problems) {
    const std::string where = std::string(file) + ": " + p.where + ": ";
    int inward = 0;
    std::size_t firstInward = 0;
    for (std::size_t t = 0; t + 2 < p.indices.size(); t += 3) {
        const glm::vec3 a = p.positions[p.indices[t]], b = p.positions[p.indices[t + 1]],
                        c = p.positions[p.indices[t + 2]];
        const glm::vec3 face = glm::cross(b - a, c - a);
        if (glm::length(face) < 1e-10f) continue;  // too thin to face anywhere
        const glm::vec3 shaded = p.normals[p.indices[t]] + p.normals[p.indices[t + 1]] + p.normals[p.indices[t + 2]];
        if (glm::dot(face, shaded) <= 0 && inward++ == 0) firstInward = t / 3;
    }
    if (inward > 0) {
        problems.push_back(where + std::to_string(inward) +
                           " triangle(s) wound against their normals, the first is triangle " +
                           std::to_string(firstInward) + ": list each triangle counter-clockwise seen from outside");
    }
    for (const double v : SplitPieces(p).closedVolumes) {
        // Zero counts too: a flat sheet covered on both sides is closed but holds nothing.
        if (v <= 0) {
            problems.push_back(where + "a closed piece has signed volume " + std::to_string(v) +
                               " m³: it is wound inside out; reverse its triangles and its normals");
            break;
        }
    }
}

}  // namespace models
