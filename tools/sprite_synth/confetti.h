#pragma once
// Confetti: small scattered shapes (rounded squares, paper strips, stars, sparkles and
// dots) that make the picture feel like a celebration rather than a plain gradient.
#include <span>

#include "tools/sprite_synth/canvas.h"
#include "tools/sprite_synth/random.h"
#include "tools/sprite_synth/shapes.h"

namespace sprites {

// The kinds of confetti piece.
enum class Piece { Square, Strip, Star, Sparkle, Dot };

// One piece of confetti.
struct Confetti {
    Piece piece = Piece::Dot;
    Vec2 centre;
    float size = 0;   // half its longest side or its tip radius, in pixels
    float angle = 0;  // turn in radians
    Rgb color;
    float alpha = 0;
    // Soft-edge width in pixels. Above 1 the piece reads as far away and out of focus:
    // it is screened on like light and casts no shadow.
    float blur = 1;
};

// Paints one piece; near paper pieces get a faint shadow and sparkles a soft glow, so
// they sit above the sky rather than on it.
void PaintConfetti(Canvas& canvas, const Confetti& confetti);

// Scatters up to `count` pieces of every kind, some near and crisp, some far and soft, in the colours of `palette` over the
// canvas, away from `keepOut`; the same `random` state always gives the same pieces.
void ScatterConfetti(Canvas& canvas, Random& random, int count, std::span<const Rgb> palette,
                     std::span<const Rect> keepOut);

}  // namespace sprites
