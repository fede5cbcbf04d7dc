/*
 * Works out which part of a rectangle a fill amount shows. A straight fill shrinks one side and,
 * for Right or Bottom, moves the rectangle to stay against that edge. A radial fill is bounded by
 * two rays from the centre; each pixel column is cut where they cross it, and a piece is kept when
 * its middle lies within the sweep. Both functions clamp the amount but do not check the origin
 * against the method, which callers can do with OriginFits.
 */
#include "engine/ui/image_fill.h"

#include <algorithm>
#include <array>
#include <utility>
#include <cmath>
#include <numbers>

namespace eng::ui {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;

float Clamp01(float v) { return v > 0 ? std::min(v, 1.0f) : 0.0f; }

// Screen angles (y down), so growing angles turn clockwise on screen.
float StartAngle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Bottom: return kPi / 2;
        case FillOrigin::Right: return 0;
        case FillOrigin::Top: return -kPi / 2;
        case FillOrigin::Left: return kPi;
    }
    return 0;
}

// Brings an angle into one turn counted up from 0. std::fmod keeps the sign of its argument, so a
// negative remainder is raised by a turn: -π/2 becomes 3π/2.
float Wrap(float angle) {
    const float full = 2 * kPi;
    float a = std::fmod(angle, full);
    return a < 0 ? a + full : a;
}
}  // namespace

bool OriginFits(FillMethod method, FillOrigin origin) {
    switch (method) {
        case FillMethod::Horizontal: return origin == FillOrigin::Left || origin == FillOrigin::Right;
        case FillMethod::Vertical: return origin == FillOrigin::Bottom || origin == FillOrigin::Top;
        case FillMethod::Radial360: return true;
    }
    return false;
}

render::Rect LinearFillRect(const render::Rect& rect, FillMethod method, FillOrigin origin, float amount) {
    const float a = Clamp01(amount);
    render::Rect part = rect;
    if (method == FillMethod::Horizontal) {
        part.w = rect.w * a;
        // With x = 10, w = 200 and amount 0.25, the part is 50 wide and starts at 210 - 50 = 160.
        if (origin == FillOrigin::Right) part.x = rect.Right() - part.w;
    } else if (method == FillMethod::Vertical) {
        part.h = rect.h * a;
        if (origin == FillOrigin::Bottom) part.y = rect.Bottom() - part.h;
    }
    return part;
}

void RadialFillStrips(const render::Rect& rect, FillOrigin origin, float amount, bool clockwise,
                      std::vector<render::Rect>& out) {
    out.clear();
    const float a = Clamp01(amount);
    // The size test is negated as a whole so that NaN sizes also end here, with an empty list.
    if (a <= 0 || !(rect.w > 0 && rect.h > 0)) return;
    if (a >= 1) {
        out.push_back(rect);
        return;
    }
    // A quarter clockwise from Top starts at -π/2, sweeps π/2 and ends at 0, the ray to the right,
    // so the upper right quarter shows.
    const float sweep = a * 2 * kPi;
    const float start = StartAngle(origin);
    const float end = clockwise ? start + sweep : start - sweep;
    const float cx = rect.x + rect.w / 2, cy = rect.y + rect.h / 2;
    auto inside = [&](float x, float y) {
        const float angle = std::atan2(y - cy, x - cx);
        return Wrap(clockwise ? angle - start : start - angle) < sweep;
    };

    const int first = static_cast<int>(std::floor(rect.x));
    const int last = static_cast<int>(std::ceil(rect.Right()));
    for (int column = first; column < last; ++column) {
        // Edge columns are trimmed to the rectangle: with rect.x = 10.4 the first column runs from
        // 10.4 to 11.
        const float left = std::max(static_cast<float>(column), rect.x);
        const float right = std::min(static_cast<float>(column + 1), rect.Right());
        if (right <= left) continue;
        const float x = (left + right) / 2;
        // A ray from the centre crosses a vertical line at most once, so the two rays
        // cut the column into at most three pieces, each wholly in or out.
        std::array<float, 4> cuts{rect.y, rect.Bottom(), 0, 0};
        std::size_t count = 2;
        for (float ray : {start, end}) {
            const float c = std::cos(ray);
            // The ray's direction has length 1, so t is the distance from the centre to the
            // column's middle line. A negative t means the crossing lies behind the centre; a
            // nearly vertical ray has no usable crossing and gets -1 to be skipped the same way.
            const float t = std::abs(c) > 1e-6f ? (x - cx) / c : -1;
            if (t <= 0) continue;
            const float y = cy + t * std::sin(ray);
            if (y > rect.y && y < rect.Bottom()) cuts[count++] = y;
        }
        // At most four values: an insertion sort (std::sort here trips a false -Warray-bounds in g++ 12).
        for (std::size_t i = 1; i < count; ++i) {
            for (std::size_t j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
        }
        for (std::size_t i = 0; i + 1 < count; ++i) {
            const float top = cuts[i], bottom = cuts[i + 1];
            // No ray cuts through a piece along the column's middle line, so testing one point
            // decides for all of it.
            if (bottom <= top || !inside(x, (top + bottom) / 2)) continue;
            // Pieces of one column that touch merge into one.
            if (!out.empty() && out.back().x == left && out.back().Bottom() == top) {
                out.back().h = bottom - out.back().y;
            } else {
                out.push_back({left, top, right - left, bottom - top});
            }
        }
    }
}

}  // namespace eng::ui
