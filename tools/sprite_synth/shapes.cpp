/*
 * Answers how far a pixel centre is from a circle, a rounded box or a star, and turns that
 * distance into paint coverage. The box and star first move the point into the shape's own turned
 * frame, so their formulas assume an upright shape at the origin. Nothing here keeps state.
 */
#include "tools/sprite_synth/shapes.h"

namespace sprites {
namespace {

constexpr float kPi = 3.14159265358979f;

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// `p` as seen from `centre` in a frame turned by `angle`.
Vec2 Local(Vec2 p, Vec2 centre, float angle) {
    // Turning the point by minus `angle` equals turning the shape by `angle`, and leaves distances
    // unchanged.
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float dx = p.x - centre.x;
    const float dy = p.y - centre.y;
    return {c * dx + s * dy, -s * dx + c * dy};
}

}  // namespace

float CircleDistance(Vec2 p, Vec2 centre, float radius) {
    return Length({p.x - centre.x, p.y - centre.y}) - radius;
}

float RoundedBoxDistance(Vec2 p, Vec2 centre, Vec2 half, float angle, float corner) {
    const Vec2 q = Local(p, centre, angle);
    // The box is shrunk by `corner`, measured, then grown back, so `half` includes the rounding
    // and `corner` must not exceed the smaller half-side. With half 10 by 10 and corner 3, local
    // point (12, 0) gives qx 5, qy -7 and distance 5 - 3 = 2.
    const float qx = std::abs(q.x) - half.x + corner;
    const float qy = std::abs(q.y) - half.y + corner;
    const float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
    return outside + std::min(std::max(qx, qy), 0.0f) - corner;
}

float StarDistance(Vec2 p, Vec2 centre, float radius, int points, float sharpness, float angle) {
    // Folds the point into one half-tip sector, then measures to the tip's straight edge.
    const float sector = kPi / static_cast<float>(points);
    // At sharpness 2 this is a right angle, which makes the edges those of a plain polygon.
    const float edge = kPi / sharpness;
    const Vec2 q = Local(p, centre, angle);
    const float r = Length(q);
    float a = std::fmod(std::atan2(q.x, -q.y), 2.0f * sector);
    // fmod keeps the sign of the angle, so negative results are shifted up before centring; five
    // points give a range of -36 to 36 degrees, with tips at both ends.
    if (a < 0) a += 2.0f * sector;
    a -= sector;
    float px = r * std::cos(a) - radius * std::cos(sector);
    float py = r * std::abs(std::sin(a)) - radius * std::sin(sector);
    const float ex = std::cos(edge);
    const float ey = std::sin(edge);
    // The clamp keeps the nearest point on the edge, between the tip and the inner notch.
    const float t = std::clamp(-(px * ex + py * ey), 0.0f, radius * std::sin(sector) / ey);
    px += ex * t;
    py += ey * t;
    return px < 0 ? -Length({px, py}) : Length({px, py});
}

float Coverage(float d, float feather) {
    if (feather <= 1.0f) return std::clamp(0.5f - d, 0.0f, 1.0f);
    // The edges are passed high to low so that coverage rises inwards: feather 4 gives 0 at d = 2,
    // 0.5 at 0 and 1 at -2.
    return SmoothStep(0.5f * feather, -0.5f * feather, d);
}

float SmoothStep(float edge0, float edge1, float x) {
    // The edges must differ, or this divides by zero.
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace sprites
