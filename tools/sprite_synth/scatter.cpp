/*
 * Picks random points one after another, keeping a point when it clears the keep-out areas and the
 * points already kept.
 */
#include "tools/sprite_synth/scatter.h"

#include <algorithm>

namespace sprites {
namespace {

constexpr int kTriesPerSpot = 60;

bool Free(Vec2 p, const ScatterRules& rules, const std::vector<Vec2>& taken) {
    if (std::any_of(rules.keepOut.begin(), rules.keepOut.end(),
                    [&](const Rect& r) { return r.Near(p, rules.margin); })) {
        return false;
    }
    // Compares squared distances, which avoids a square root; exactly `spacing` apart is allowed.
    const float least = rules.spacing * rules.spacing;
    return std::none_of(taken.begin(), taken.end(), [&](Vec2 q) {
        return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) < least;
    });
}

}  // namespace

std::vector<Vec2> ScatterPoints(Random& random, const ScatterRules& rules) {
    std::vector<Vec2> spots;
    for (int i = 0; i < rules.count; ++i) {
        for (int attempt = 0; attempt < kTriesPerSpot; ++attempt) {
            // Braces evaluate in order, x before y, so a seed repeats its spots.
            const Vec2 p{random.Between(rules.area.left, rules.area.right),
                         random.Between(rules.area.top, rules.area.bottom)};
            if (Free(p, rules, spots)) {
                spots.push_back(p);
                break;
            }
        }
    }
    return spots;
}

}  // namespace sprites
