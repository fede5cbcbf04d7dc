#pragma once
// Where scattered decorations go: random spots that keep clear of the areas the screen
// draws over and of each other, so nothing clumps and nothing sits under the text.
#include <span>
#include <vector>

#include "tools/sprite_synth/random.h"
#include "tools/sprite_synth/shapes.h"

namespace sprites {

// What ScatterPoints is asked for.
struct ScatterRules {
    Rect area;                   // spots fall inside this
    int count = 0;               // how many spots are wanted
    float spacing = 0;           // least distance between two spots, in pixels
    std::span<const Rect> keepOut;  // no spot within `margin` pixels of these
    float margin = 0;
};

// Up to `rules.count` spots drawn from `random`; fewer when the free room runs out
// (each spot gets a bounded number of tries, so this always ends).
std::vector<Vec2> ScatterPoints(Random& random, const ScatterRules& rules);

}  // namespace sprites
