#include "tools/model_synth/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/vec2.hpp>

namespace models {
namespace {

constexpr float kPi = 3.14159265358979f;

// One ring of vertices around the axis: where it sits in the outline and its normal there.
struct Ring {
    glm::vec2 at;      // (r, y)
    glm::vec2 normal;  // (r, y), unit
    std::uint32_t first = 0;
    bool pole = false;  // on the axis: one vertex instead of `slices`
};

// The outward normal of the outline walked from `a` to `b` (the solid on the left).
glm::vec2 SegmentNormal(glm::vec2 a, glm::vec2 b) {
    const glm::vec2 d = b - a;
    return glm::normalize(glm::vec2(d.y, -d.x));
}

void EmitRing(Geometry& g, Ring& ring, int slices) {
    ring.first = static_cast<std::uint32_t>(g.positions.size());
    ring.pole = ring.at.x == 0;
    if (ring.pole) {
        // A point on the axis has one normal: straight along it, on the side it faces.
        g.positions.emplace_back(0, ring.at.y, 0);
        g.normals.emplace_back(0, ring.normal.y < 0 ? -1 : 1, 0);
        return;
    }
    for (int j = 0; j < slices; ++j) {
        const float angle = 2 * kPi * static_cast<float>(j) / static_cast<float>(slices);
        const float c = std::cos(angle), s = std::sin(angle);
        g.positions.emplace_back(ring.at.x * c, ring.at.y, ring.at.x * s);
        g.normals.push_back(glm::normalize(glm::vec3(ring.normal.x * c, ring.normal.y, ring.normal.x * s)));
    }
}

// The band between two rings; walking up the outline and around the axis by increasing
// angle, (lower, upper, next upper) winds counter-clockwise seen from outside.
void Band(Geometry& g, const Ring& lower, const Ring& upper, int slices) {
    const auto n = static_cast<std::uint32_t>(slices);
    for (std::uint32_t j = 0; j < n; ++j) {
        const std::uint32_t k = (j + 1) % n;
        const std::uint32_t a = lower.pole ? lower.first : lower.first + j;
        const std::uint32_t a2 = lower.pole ? lower.first : lower.first + k;
        const std::uint32_t b = upper.pole ? upper.first : upper.first + j;
        const std::uint32_t b2 = upper.pole ? upper.first : upper.first + k;
        if (!upper.pole) g.indices.insert(g.indices.end(), {a, b, b2});
        if (!lower.pole) g.indices.insert(g.indices.end(), {a, b2, a2});
    }
}

}  // namespace

Geometry Lathe(const std::vector<ProfilePoint>& profile, int slices, bool loop) {
    const std::size_t count = profile.size();
    auto point = [&](std::size_t i) { return glm::vec2(profile[i % count].r, profile[i % count].y); };
    // Segment i runs from point i to point i + 1; the normals of a point blend the two
    // segments it joins unless it is sharp or an open end.
    const std::size_t segments = loop ? count : count - 1;
    std::vector<glm::vec2> segmentNormal;
    for (std::size_t i = 0; i < segments; ++i) segmentNormal.push_back(SegmentNormal(point(i), point(i + 1)));

    Geometry g;
    std::vector<Ring> arriving(count), leaving(count);
    for (std::size_t i = 0; i < count; ++i) {
        const bool hasBefore = loop || i > 0, hasAfter = loop || i + 1 < count;
        const glm::vec2 before = hasBefore ? segmentNormal[(i + segments - 1) % segments] : glm::vec2(0);
        const glm::vec2 after = hasAfter ? segmentNormal[i % segments] : glm::vec2(0);
        if (profile[i].sharp && hasBefore && hasAfter) {
            arriving[i] = {point(i), before};
            leaving[i] = {point(i), after};
            EmitRing(g, arriving[i], slices);
            EmitRing(g, leaving[i], slices);
        } else {
            leaving[i] = {point(i), glm::normalize(before + after)};
            EmitRing(g, leaving[i], slices);
            arriving[i] = leaving[i];
        }
    }
    for (std::size_t i = 0; i < segments; ++i) Band(g, leaving[i], arriving[(i + 1) % count], slices);
    return g;
}

Geometry Sphere(float radius, int slices, int stacks) {
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= stacks; ++i) {
        const float angle = kPi * (static_cast<float>(i) / static_cast<float>(stacks) - 0.5f);
        profile.push_back({i == 0 || i == stacks ? 0 : radius * std::cos(angle), radius * std::sin(angle)});
    }
    return Lathe(profile, slices);
}

Geometry Ellipsoid(glm::vec3 centre, glm::vec3 radii, int slices, int stacks) {
    return Transformed(Sphere(1, slices, stacks), glm::scale(glm::translate(glm::mat4(1), centre), radii));
}

Geometry Capsule(float length, float radiusTop, float radiusBottom, int slices, int capStacks) {
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= capStacks; ++i) {  // the lower end, from its pole to its widest
        const float angle = kPi * 0.5f * (static_cast<float>(i) / static_cast<float>(capStacks) - 1);
        profile.push_back({i == 0 ? 0 : radiusBottom * std::cos(angle), -length + radiusBottom * std::sin(angle)});
    }
    for (int i = 0; i <= capStacks; ++i) {  // the upper end, from its widest to its pole
        const float angle = kPi * 0.5f * static_cast<float>(i) / static_cast<float>(capStacks);
        profile.push_back({i == capStacks ? 0 : radiusTop * std::cos(angle), radiusTop * std::sin(angle)});
    }
    return Lathe(profile, slices);
}

Geometry Frustum(float radiusBottom, float radiusTop, float height, int slices) {
    if (radiusTop == 0) return Lathe({{0, 0}, {radiusBottom, 0, true}, {0, height}}, slices);
    return Lathe({{0, 0}, {radiusBottom, 0, true}, {radiusTop, height, true}, {0, height}}, slices);
}

Geometry Torus(float ringRadius, float tubeRadius, int slices, int sides) {
    std::vector<ProfilePoint> profile;
    for (int i = 0; i < sides; ++i) {  // counter-clockwise in (r, y): up the outside first
        const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
        profile.push_back({ringRadius + tubeRadius * std::cos(angle), tubeRadius * std::sin(angle)});
    }
    return Lathe(profile, slices, true);
}

Geometry Dome(int slices, int stacks) {
    std::vector<ProfilePoint> profile{{0, 0}, {1, 0, true}};
    for (int i = 1; i <= stacks; ++i) {
        const float angle = kPi * 0.5f * static_cast<float>(i) / static_cast<float>(stacks);
        profile.push_back({i == stacks ? 0 : std::cos(angle), std::sin(angle)});
    }
    return Lathe(profile, slices);
}

glm::mat4 Orient(glm::vec3 from, glm::vec3 to) {
    const glm::vec3 up(0, 1, 0), along = glm::normalize(to - from);
    const glm::mat4 at = glm::translate(glm::mat4(1), from);
    const glm::vec3 axis = glm::cross(up, along);
    if (glm::length(axis) < 1e-6f) return along.y > 0 ? at : glm::rotate(at, kPi, glm::vec3(1, 0, 0));
    return glm::rotate(at, std::acos(std::clamp(glm::dot(up, along), -1.0f, 1.0f)), glm::normalize(axis));
}

Geometry Box(glm::vec3 centre, glm::vec3 half) {
    Geometry g;
    // Each face: its normal and two edge directions with cross(u, v) = normal.
    const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const auto& [n, u, v] : faces) {
        const auto base = static_cast<std::uint32_t>(g.positions.size());
        for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
            g.positions.push_back(centre + half * (n + u * corner.x + v * corner.y));
            g.normals.push_back(n);
        }
        g.indices.insert(g.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return g;
}

}  // namespace models
