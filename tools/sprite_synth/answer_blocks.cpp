/*
 * Paints each answer block from back to front: a full-height lip, a shorter face over it, then an
 * optional badge with its icon. Shapes that define the outline go into colour and coverage
 * together, while details on top of them need only colour. Each finished picture is written and
 * checked before the next one is painted.
 */
#include "tools/sprite_synth/answer_blocks.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "tools/sprite_synth/alpha_png.h"
#include "tools/sprite_synth/figures.h"

namespace sprites {
namespace {

enum class Mark { None, Tick, Cross };

struct BlockLook {
    const char* file;
    Rgb face;  // the top of the block, under the text
    Rgb lip;   // the darker edge below it that makes it look pressable
    Mark mark;
};

constexpr float kCorner = 44;
constexpr float kLip = 12;                          // how far the lip shows under the face
// Centred at (452, 48) with radius 30, the badge spans x 422..482 and y 18..78, well inside the
// face.
constexpr Vec2 kBadge{kBlockWidth - 48.0f, 48.0f};  // the icon sits in the top right corner, clear of the text
constexpr float kBadgeRadius = 30;

// Paints a shape into the colour and the coverage alike.
template <class Distance>
void PaintBoth(AlphaCanvas& picture, Vec2 centre, float reach, Rgb color, Distance&& distance) {
    // Both calls take the same centre, reach and distance, so the coverage edge follows the colour
    // edge.
    PaintShape(picture.color, centre, reach, Fill{color}, distance);
    PaintShape(picture.coverage, centre, reach, Fill{Rgb{1, 1, 1}}, distance);
}

void PaintMark(AlphaCanvas& picture, Mark mark, Rgb color) {
    if (mark == Mark::None) return;
    PaintBoth(picture, kBadge, kBadgeRadius + 2, Rgb{1, 1, 1},
              [](Vec2 p) { return CircleDistance(p, kBadge, kBadgeRadius); });
    // Half the icon's size, 13.5 px; the stroke ends below are fractions of it.
    const float s = kBadgeRadius * 0.45f;
    const float width = 9;
    auto stroke = [&](Vec2 a, Vec2 b) {
        // Strokes skip the coverage canvas because the white disc already covers these pixels.
        // Their farthest end is about 16.5 px from the centre of the 30 px disc, so changes to the
        // icon must keep it inside.
        PaintShape(picture.color, kBadge, kBadgeRadius, Fill{color},
                   [&](Vec2 p) { return StrokeDistance(p, a, b, width); });
    };
    const Vec2 c = kBadge;
    if (mark == Mark::Tick) {
        // y grows downwards, so the short arm drops to the low point that both strokes share, and
        // the long arm climbs from there to the upper right.
        stroke({c.x - s, c.y + 0.05f * s}, {c.x - 0.25f * s, c.y + 0.75f * s});
        stroke({c.x - 0.25f * s, c.y + 0.75f * s}, {c.x + s, c.y - 0.7f * s});
    } else {
        stroke({c.x - 0.8f * s, c.y - 0.8f * s}, {c.x + 0.8f * s, c.y + 0.8f * s});
        stroke({c.x - 0.8f * s, c.y + 0.8f * s}, {c.x + 0.8f * s, c.y - 0.8f * s});
    }
}

AlphaCanvas PaintBlock(const BlockLook& look) {
    AlphaCanvas picture(kBlockWidth, kBlockHeight);
    const float w = kBlockWidth, h = kBlockHeight;
    const Vec2 middle{w / 2, h / 2};
    // The reach of a full width, 500 px, takes in the corners, which lie about 273 px from the
    // middle.
    PaintBoth(picture, middle, w, look.lip, [&](Vec2 p) {
        return RoundedBoxDistance(p, middle, {w / 2 - 1, h / 2 - 1}, 0, kCorner);
    });
    // The lip box runs from y 1 to 219 and the face from 1 to 207: their tops line up and 12 px of
    // lip shows below. The face must be painted second or the lip would hide it.
    const Vec2 faceCentre{w / 2, (h - kLip) / 2};
    PaintBoth(picture, middle, w, look.face, [&](Vec2 p) {
        return RoundedBoxDistance(p, faceCentre, {w / 2 - 1, (h - kLip) / 2 - 1}, 0, kCorner);
    });
    PaintMark(picture, look.mark, look.lip);
    return picture;
}

}  // namespace

void WriteAnswerBlocks(const std::filesystem::path& dir) {
    const BlockLook looks[] = {
        {"block_default.png", Hex(0xF7F9FC), Hex(0xB8C3D4), Mark::None},
        {"block_win.png", Hex(0x63D08A), Hex(0x23804A), Mark::Tick},
        {"block_fail.png", Hex(0xF07A6A), Hex(0xA63026), Mark::Cross},
    };
    for (const auto& look : looks) {
        const auto file = dir / look.file;
        // Written before the size is printed, since file_size needs the finished file.
        WriteAlphaPng(file, PaintBlock(look));
        std::printf("%s  %d x %d  %ju bytes\n", file.string().c_str(), kBlockWidth, kBlockHeight,
                    static_cast<std::uintmax_t>(std::filesystem::file_size(file)));
    }
}

}  // namespace sprites
