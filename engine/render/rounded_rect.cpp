/*
 * Samples a quarter arc at each corner, clockwise, after limiting the radius; the straight sides
 * are simply the gaps between one arc's last point and the next arc's first.
 */
#include "engine/render/rounded_rect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng::render {

float ClampCornerRadius(const Rect& rect, float radius) {
    if (!(radius > 0)) return 0;  // also catches NaN
    // Half the shorter side keeps neighbouring arcs from overlapping: a 100×20 rect asked for 30
    // gets 10.
    return std::min(radius, std::min(rect.w, rect.h) / 2);
}

// One segment per 3 pixels, rounded up: radius 10 gives 4, and 48 reaches the cap of 16.
int CornerSegmentsFor(float radius) { return std::clamp(static_cast<int>(std::ceil(radius / 3)), 1, 16); }

std::vector<glm::vec2> RoundedRectPath(const Rect& rect, float radius, int segments) {
    segments = std::max(segments, 1);
    const float r = ClampCornerRadius(rect, radius);
    // Corner centres clockwise from the top-left, with the angle each arc starts at.
    const glm::vec2 centres[4] = {{rect.x + r, rect.y + r},
                                  {rect.Right() - r, rect.y + r},
                                  {rect.Right() - r, rect.Bottom() - r},
                                  {rect.x + r, rect.Bottom() - r}};
    constexpr float kPi = std::numbers::pi_v<float>;
    std::vector<glm::vec2> points;
    points.reserve(static_cast<std::size_t>(4 * (segments + 1)));
    for (int corner = 0; corner < 4; ++corner) {
        const float start = kPi + corner * (kPi / 2);  // screen y grows down, so this runs clockwise
        // Both arc ends are included, hence segments + 1 points; at radius 0 they coincide but the
        // count holds.
        for (int i = 0; i <= segments; ++i) {
            const float angle = start + (kPi / 2) * static_cast<float>(i) / static_cast<float>(segments);
            points.push_back(centres[corner] + r * glm::vec2(std::cos(angle), std::sin(angle)));
        }
    }
    return points;
}

}  // namespace eng::render
