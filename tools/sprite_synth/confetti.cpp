/*
 * Scatters small shapes over a canvas, choosing a kind, size, turn, colour and softness for each
 * from one random stream. Scattering picks the spots first, then fills in and paints one piece at
 * a time, so later pieces lie over earlier ones. Painting turns a piece into a signed distance and
 * decides whether it acts as paper with a shadow or as light. The order of the random draws is
 * part of the result: adding or moving one changes every piece after it.
 */
#include "tools/sprite_synth/confetti.h"

#include <functional>

#include "tools/sprite_synth/scatter.h"

namespace sprites {
namespace {

constexpr Rgb kShadow = Hex(0x1B0833);
constexpr Vec2 kShadowOffset{3.0f, 5.0f};

using Distance = std::function<float(Vec2)>;

// The signed distance of `c`'s outline, its centre moved by `shift`.
Distance Outline(const Confetti& c, Vec2 shift) {
    const Vec2 centre{c.centre.x + shift.x, c.centre.y + shift.y};
    switch (c.piece) {
        case Piece::Square:
            return [=](Vec2 p) { return RoundedBoxDistance(p, centre, {c.size, c.size}, c.angle, 0.3f * c.size); };
        case Piece::Strip:
            return [=](Vec2 p) {
                return RoundedBoxDistance(p, centre, {0.32f * c.size, c.size}, c.angle, 0.25f * c.size);
            };
        case Piece::Star:
            // Subtracting a constant swells the star by 8 percent of its size, which rounds its
            // points.
            return [=](Vec2 p) { return StarDistance(p, centre, c.size, 5, 3.2f, c.angle) - 0.08f * c.size; };
        case Piece::Sparkle:
            return [=](Vec2 p) { return StarDistance(p, centre, c.size, 4, 3.3f, c.angle); };
        case Piece::Dot:
            // Dots leave the switch for the circle below, which also serves as the fallback.
            break;
    }
    return [=](Vec2 p) { return CircleDistance(p, centre, c.size); };
}

Piece PickPiece(Random& random) {
    // Paper pieces dominate; sparkles are the accent and lose their charm in numbers.
    const float roll = random.Unit();
    // The limits are cumulative: a roll of 0.6 passes 0.32 and 0.58 and gives a star. The gaps
    // between them are the shares, 0.32 for squares and 0.12 for stars.
    if (roll < 0.32f) return Piece::Square;
    if (roll < 0.58f) return Piece::Strip;
    if (roll < 0.70f) return Piece::Star;
    if (roll < 0.82f) return Piece::Sparkle;
    return Piece::Dot;
}

float PickSize(Random& random, Piece piece) {
    switch (piece) {
        case Piece::Square: return random.Between(7.0f, 14.0f);
        case Piece::Strip: return random.Between(10.0f, 18.0f);
        case Piece::Star: return random.Between(10.0f, 18.0f);
        case Piece::Sparkle: return random.Between(14.0f, 34.0f);
        case Piece::Dot: break;
    }
    return random.Between(3.5f, 7.0f);
}

}  // namespace

void PaintConfetti(Canvas& canvas, const Confetti& c) {
    // Sparkles are light, not paper: screened like the far pieces so they never turn muddy.
    const bool light = c.blur > 1.0f || c.piece == Piece::Sparkle;
    // A square's corner lies about 1.42 times its size from the centre, within the factor 1.5; the
    // 8 pixels leave room for the shadow's shift of nearly 6.
    const float reach = c.size * 1.5f + c.blur + 8.0f;
    if (c.piece == Piece::Sparkle) {
        PaintShape(canvas, c.centre, 2.2f * c.size, Fill{c.color, 0.40f * c.alpha, 1.6f * c.size, Blend::Screen},
                   [&](Vec2 p) { return CircleDistance(p, c.centre, 0.45f * c.size); });
    } else if (c.piece != Piece::Dot && !light) {
        PaintShape(canvas, c.centre, reach, Fill{kShadow, 0.22f * c.alpha, 4.0f, Blend::Over},
                   Outline(c, kShadowOffset));
    }
    PaintShape(canvas, c.centre, reach, Fill{c.color, c.alpha, c.blur, light ? Blend::Screen : Blend::Over},
               Outline(c, {}));
}

void ScatterConfetti(Canvas& canvas, Random& random, int count, std::span<const Rgb> palette,
                     std::span<const Rect> keepOut) {
    const float w = static_cast<float>(canvas.Width());
    const float h = static_cast<float>(canvas.Height());
    // The area runs 10 pixels past each side, so pieces may be cut by the border.
    const auto spots = ScatterPoints(random, {Rect{-10, -10, w + 10, h + 10}, count, 58.0f, keepOut, 24.0f});
    for (const Vec2 spot : spots) {
        Confetti c;
        c.piece = PickPiece(random);
        c.centre = spot;
        c.size = PickSize(random, c.piece);
        // Sparkles stay nearly upright: turned further they read as crosses, not glints.
        c.angle = c.piece == Piece::Sparkle ? random.Between(-0.15f, 0.15f) : random.Between(0.0f, 6.2831853f);
        c.color = random.Pick(palette);
        // The blur drawn here always exceeds 1, which makes PaintConfetti screen the piece and
        // drop its shadow. Sparkles fail the first test and use up no draw for the second.
        if (c.piece != Piece::Sparkle && random.Unit() < 0.4f) {
            c.size *= 0.7f;
            c.blur = random.Between(2.5f, 5.0f);
            c.alpha = random.Between(0.30f, 0.50f);
        } else {
            c.alpha = random.Between(0.80f, 0.95f);
        }
        PaintConfetti(canvas, c);
    }
}

}  // namespace sprites
