/*
 * Paints the buttons, switches, icons, ribbons and rays of the game's screens from distance
 * functions that are negative inside a shape. An AlphaCanvas holds a colour canvas and a coverage
 * canvas, which sets how opaque each pixel is. Most painters call PaintBoth first to lay down the
 * silhouette, then PaintGradient and PaintColor for details that change colour alone; PaintRays
 * fills both canvases pixel by pixel. WriteScreenArt runs every painter with its fixed sizes and
 * names and passes the results to Write.
 */
#include "tools/sprite_synth/screen_art.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>

#include "tools/sprite_synth/alpha_png.h"
#include "tools/sprite_synth/figures.h"
#include "tools/sprite_synth/shapes.h"

namespace sprites {
namespace {

using Distance = std::function<float(Vec2)>;

// Also the value laid on the coverage canvas, where alpha then sets how opaque the picture
// becomes.
constexpr Rgb kWhite{1, 1, 1};
constexpr Rgb kInk = Hex(0x2B1B4F);  // the deep violet outlines and shadows share

// The colour is laid a little wider than the shape, so the see-through edge fades the
// shape's own colour instead of the canvas's black.
void PaintBoth(AlphaCanvas& picture, Rgb color, const Distance& distance, float alpha = 1) {
    // Measured from the centre, the longer side reaches past the corners: on 640 × 200 a corner is
    // about 335 pixels away and the reach is 640.
    const float reach = static_cast<float>(std::max(picture.color.Width(), picture.color.Height()));
    const Vec2 centre{picture.color.Width() / 2.0f, picture.color.Height() / 2.0f};
    PaintShape(picture.color, centre, reach, Fill{color, 1, 1},
               [&](Vec2 p) { return distance(p) - 2.0f; });
    // `alpha` goes to the coverage alone; the colour beneath is laid at full strength, so a faint
    // shape keeps its true hue.
    PaintShape(picture.coverage, centre, reach, Fill{kWhite, alpha, 1}, distance);
}

// Paints colour only (details inside a shape already covered).
void PaintColor(AlphaCanvas& picture, Rgb color, const Distance& distance, float alpha = 1,
                Blend blend = Blend::Over) {
    // Coverage stays untouched, so whatever falls outside the silhouette remains see-through.
    const float reach = static_cast<float>(std::max(picture.color.Width(), picture.color.Height()));
    const Vec2 centre{picture.color.Width() / 2.0f, picture.color.Height() / 2.0f};
    PaintShape(picture.color, centre, reach, Fill{color, alpha, 1, blend}, distance);
}

// A vertical gradient from `top` to `bottom` over rows `y0`…`y1`, inside the shape only.
void PaintGradient(AlphaCanvas& picture, Rgb top, Rgb bottom, float y0, float y1, const Distance& distance) {
    for (int y = 0; y < picture.color.Height(); ++y) {
        // Rows above `y0` take `top` and rows below `y1` take `bottom`. With 20 and 220, row 120
        // gives 100 / 200 = 0.5, an even mix. The two must differ, since their difference is the
        // divisor.
        const float t = std::clamp((static_cast<float>(y) - y0) / (y1 - y0), 0.0f, 1.0f);
        const Rgb c = Mix(top, bottom, t);
        for (int x = 0; x < picture.color.Width(); ++x) {
            const float d = distance(Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            // Widened by the same two pixels as the colour in PaintBoth. A gradient therefore
            // spreads slightly past its shape, and a darker rim around it shows about two pixels
            // thinner than the shapes' numbers suggest.
            const float cover = Coverage(d - 2.0f, 1);
            if (cover > 0) picture.color.Paint(x, y, c, cover, Blend::Over);
        }
    }
}

// `name` has no extension, and `dir` must exist by now; WriteScreenArt creates it before the first
// call.
void Write(const std::filesystem::path& dir, const std::string& name, const AlphaCanvas& picture) {
    const auto file = dir / (name + ".png");
    WriteAlphaPng(file, picture);
    std::printf("%s  %d x %d\n", file.string().c_str(), picture.color.Width(), picture.color.Height());
}

// ---- Buttons: a glossy face over a darker lip, the pressable look of the whole game ----

struct ButtonLook {
    // The file name of the wide button. The painters read just the colours, so a look can serve
    // round buttons under another name.
    const char* name;
    Rgb top, bottom, lip;
};

AlphaCanvas PaintButton(const ButtonLook& look, int width, int height, float corner) {
    AlphaCanvas picture(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // For a height of 200 the lip is 18 pixels. The whole button then spans rows 2 to 198 and the
    // face rows 2 to 180, and the difference is the darker strip along the bottom.
    const float lip = h * 0.09f;
    const Vec2 middle{w / 2, h / 2};
    // Two pixels less on every side keep the soft edge within the canvas.
    const auto whole = [=](Vec2 p) { return RoundedBoxDistance(p, middle, {w / 2 - 2, h / 2 - 2}, 0, corner); };
    PaintBoth(picture, look.lip, whole);
    const Vec2 faceMiddle{w / 2, (h - lip) / 2};
    const auto face = [=](Vec2 p) {
        return RoundedBoxDistance(p, faceMiddle, {w / 2 - 2, (h - lip) / 2 - 2}, 0, corner);
    };
    PaintGradient(picture, look.top, look.bottom, 0, h - lip, face);
    // The gloss: a soft light band across the upper half.
    const Vec2 glossMiddle{w / 2, h * 0.25f};
    // At 640 × 200 with a corner of 70, the band covers rows 26 to 74 and ends 42 pixels from each
    // side. Its corner radius equals its half height, which makes the ends fully round.
    PaintColor(picture, kWhite,
               [=](Vec2 p) { return RoundedBoxDistance(p, glossMiddle, {w / 2 - corner * 0.6f, h * 0.12f}, 0, h * 0.12f); },
               0.28f);
    return picture;
}

AlphaCanvas PaintRoundButton(const ButtonLook& look, int size) {
    AlphaCanvas picture(size, size);
    const float s = static_cast<float>(size);
    const float lip = s * 0.07f;
    PaintBoth(picture, look.lip, [=](Vec2 p) { return CircleDistance(p, {s / 2, s / 2 + lip / 2}, s / 2 - 2 - lip / 2); });
    const auto face = [=](Vec2 p) { return CircleDistance(p, {s / 2, s / 2 - lip / 2}, s / 2 - 2 - lip / 2); };
    PaintGradient(picture, look.top, look.bottom, 0, s - lip, face);
    PaintColor(picture, kWhite, [=](Vec2 p) { return EllipseDistance(p, {s / 2, s * 0.3f}, {s * 0.28f, s * 0.12f}); }, 0.3f);
    return picture;
}

// ---- Switches: the toggle's track off (with its knob left) and the "on" look drawn over it ----

AlphaCanvas PaintSwitch(bool on, int width, int height) {
    AlphaCanvas picture(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Vec2 middle{w / 2, h / 2};
    // Half the height less a 3-pixel margin: 57 for a height of 120. Used as both half height and
    // corner radius, it gives the track half-circle ends.
    const float r = h / 2 - 3;
    const Rgb track = on ? Hex(0x3DDC84) : Hex(0xC9C2DA);
    const Rgb trackDark = on ? Hex(0x1E9E58) : Hex(0x9A91B0);
    PaintBoth(picture, trackDark, [=](Vec2 p) { return RoundedBoxDistance(p, middle, {w / 2 - 3, r}, 0, r); });
    // Inset five pixels, so the dark colour stays visible as a rim. The blend ends at half height;
    // below that the track is one flat colour, which makes the top look shaded.
    PaintGradient(picture, trackDark, track, 0, h * 0.5f,
                  [=](Vec2 p) { return RoundedBoxDistance(p, middle, {w / 2 - 8, r - 5}, 0, r - 5); });
    // On 240 × 120 the knob's centre is at x 180 when on and 60 when off, as far from its end as
    // from the top.
    const Vec2 knob{on ? w - h / 2 : h / 2, h / 2};
    // The shadow is one pixel larger and four lower than the knob and goes first, leaving a dark
    // crescent below it.
    PaintColor(picture, kInk, [=](Vec2 p) { return CircleDistance(p, {knob.x, knob.y + 4}, r - 8); }, 0.25f);
    PaintColor(picture, kWhite, [=](Vec2 p) { return CircleDistance(p, knob, r - 9); });
    return picture;
}

// ---- Icons, drawn on a 256-pixel square ----

constexpr int kIcon = 256;
constexpr float kI = static_cast<float>(kIcon);
// The point (128, 128). Many coordinates in the icon painters are plain numbers on the same
// square, so changing kIcon alone would not rescale the icons.
constexpr Vec2 kMid{kI / 2, kI / 2};

// A point is inside the union when it is inside either shape, so the smaller distance decides.
float Union(float a, float b) { return std::min(a, b); }
// Takes `b` out of `a` by turning `b` inside out. A point 5 inside `a` and 2 inside `b` gives
// max(-5, 2) = 2, which is outside the result.
float Cut(float a, float b) { return std::max(a, -b); }

AlphaCanvas PaintCoin() {
    AlphaCanvas picture(kIcon, kIcon);
    PaintBoth(picture, Hex(0xC7811A), [](Vec2 p) { return CircleDistance(p, {kMid.x, kMid.y + 8}, 112); });
    PaintGradient(picture, Hex(0xFFE27A), Hex(0xF5B324), 20, 220, [](Vec2 p) { return CircleDistance(p, kMid, 108); });
    // The absolute distance to a circle is zero on its line, so subtracting 6 leaves a ring 12
    // pixels wide, from radius 74 to 86. The speaker's waves and the trophy's handles use the same
    // trick.
    PaintColor(picture, Hex(0xE09A1E), [](Vec2 p) { return std::abs(CircleDistance(p, kMid, 80)) - 6; });
    PaintColor(picture, Hex(0xFFF3B0), [](Vec2 p) { return StarDistance(p, {kMid.x, kMid.y + 4}, 56, 5, 2.6f, 0); });
    PaintColor(picture, kWhite, [](Vec2 p) { return EllipseDistance(p, {92, 70}, {30, 14}); }, 0.6f);
    return picture;
}

AlphaCanvas PaintLevelStar() {
    AlphaCanvas picture(kIcon, kIcon);
    // Taking 10 off a distance moves the edge out by 10 pixels and rounds the star's points.
    PaintBoth(picture, Hex(0xB5541B), [](Vec2 p) { return StarDistance(p, {kMid.x, kMid.y + 10}, 120, 5, 2.3f, 0) - 10; });
    PaintGradient(picture, Hex(0xFFE45C), Hex(0xFF9F1C), 10, 230,
                  [](Vec2 p) { return StarDistance(p, {kMid.x, kMid.y + 2}, 118, 5, 2.3f, 0) - 8; });
    PaintColor(picture, kWhite, [](Vec2 p) { return EllipseDistance(p, {108, 88}, {26, 12}); }, 0.55f);
    return picture;
}

float GearDistance(Vec2 p, Vec2 c, float radius) {
    const float dx = p.x - c.x, dy = p.y - c.y;
    const float angle = std::atan2(dy, dx);
    const float teeth = 8;
    // A wavy rim: tooth tops at radius, valleys 18 % lower.
    const float wave = 0.5f + 0.5f * std::tanh(4.0f * std::cos(angle * teeth));
    const float rim = radius * (0.82f + 0.18f * wave);
    // Measured along the radius rather than to the nearest point of the rim, so it is approximate
    // on the sides of the teeth, but its sign is right everywhere.
    const float d = std::sqrt(dx * dx + dy * dy) - rim;
    // The axle hole; for a radius of 112 it is about 40 pixels in radius.
    return Cut(d, CircleDistance(p, c, radius * 0.36f));
}

AlphaCanvas PaintGear() {
    AlphaCanvas picture(kIcon, kIcon);
    PaintBoth(picture, kWhite, [](Vec2 p) { return GearDistance(p, kMid, 112); });
    return picture;
}

float SpeakerDistance(Vec2 p) {
    const float box = RoundedBoxDistance(p, {70, 128}, {26, 34}, 0, 8);
    // The cone: a trapezoid from the box out to the right, taller at its mouth.
    const float t = std::clamp((p.x - 80) / 70, 0.0f, 1.0f);
    // The half height grows from 34 at x 80, matching the box, to 88 at x 150; halfway, at x 115,
    // it is 61.
    const float halfHeight = 34 + t * 54;
    // Inside when all three limits hold: right of 80, left of 150 and within the half height. The
    // box reaches x 96, so the two parts overlap and join without a gap.
    const float cone = std::max(std::max(80 - p.x, p.x - 150), std::abs(p.y - 128) - halfHeight);
    return Union(box, cone);
}

AlphaCanvas PaintSound() {
    AlphaCanvas picture(kIcon, kIcon);
    PaintBoth(picture, kWhite, [](Vec2 p) {
        float d = SpeakerDistance(p);
        // Two sound waves, arcs around the middle of the cone's mouth.
        for (const float r : {36.0f, 68.0f}) {
            const float arc = std::abs(CircleDistance(p, {150, 128}, r)) - 9;
            // Keeps just the part of each ring right of x 165 plus a tenth of its radius, 168.6
            // and 171.8, so the waves stand clear of the speaker.
            d = Union(d, std::max(arc, 165 - p.x + r * 0.1f));
        }
        return d;
    });
    return picture;
}

AlphaCanvas PaintVibration() {
    AlphaCanvas picture(kIcon, kIcon);
    PaintBoth(picture, kWhite, [](Vec2 p) {
        const float body = RoundedBoxDistance(p, kMid, {46, 86}, 0, 18);
        const float screen = RoundedBoxDistance(p, {kMid.x, kMid.y - 6}, {32, 64}, 0, 6);
        // Cutting the screen out leaves it see-through. It sits six pixels above the middle, so
        // the frame is 16 pixels thick at the top and 28 at the bottom.
        float d = Cut(body, screen);
        for (const float side : {-1.0f, 1.0f}) {
            for (const float y : {-40.0f, 40.0f}) {
                // Four slanted marks, two on each side. The upper right one runs from (200, 66) to
                // (216, 110), and `side` mirrors it to the left.
                d = Union(d, StrokeDistance(p, {kMid.x + side * 72, kMid.y + y - 22}, {kMid.x + side * 88, kMid.y + y + 22}, 10));
            }
        }
        return d;
    });
    return picture;
}

AlphaCanvas PaintPlay() {
    AlphaCanvas picture(kIcon, kIcon);
    // Swapping the axes gives the triangle a quarter turn: what is up for the polygon becomes
    // right in the picture. The shift of 14 puts its centre at x 114, and the final subtraction
    // rounds the corners.
    PaintBoth(picture, kWhite, [](Vec2 p) { return PolygonDistance(Vec2{p.y, 256 - p.x - 14}, {128, 128}, 100, 3) - 14; });
    return picture;
}

AlphaCanvas PaintShirt() {
    AlphaCanvas picture(kIcon, kIcon);
    PaintBoth(picture, kWhite, [](Vec2 p) {
        const float body = RoundedBoxDistance(p, {128, 150}, {62, 76}, 0, 12);
        const float shoulders = RoundedBoxDistance(p, {128, 76}, {104, 28}, 0, 14);
        // The sleeves mirror each other about x 128, with equal and opposite tilts.
        const float sleeves = Union(RoundedBoxDistance(p, {42, 104}, {30, 42}, -0.5f, 12),
                                    RoundedBoxDistance(p, {214, 104}, {30, 42}, 0.5f, 12));
        const float neck = CircleDistance(p, {128, 44}, 34);
        // The neck is cut after the parts are joined. Cut from the body alone, it would be filled
        // again by the shoulders.
        return Cut(Union(Union(body, shoulders), sleeves), neck);
    });
    return picture;
}

AlphaCanvas PaintStar() {
    AlphaCanvas picture(kIcon, kIcon);
    PaintBoth(picture, Hex(0xE58A00), [](Vec2 p) { return StarDistance(p, {kMid.x, kMid.y + 8}, 118, 5, 2.4f, 0) - 6; });
    PaintGradient(picture, Hex(0xFFF06A), Hex(0xFFB800), 10, 230,
                  [](Vec2 p) { return StarDistance(p, kMid, 116, 5, 2.4f, 0) - 4; });
    return picture;
}

AlphaCanvas PaintClose() {
    AlphaCanvas picture(kIcon, kIcon);
    PaintBoth(picture, kWhite, [](Vec2 p) {
        return Union(StrokeDistance(p, {64, 64}, {192, 192}, 36), StrokeDistance(p, {192, 64}, {64, 192}, 36));
    });
    return picture;
}

AlphaCanvas PaintTrophy() {
    AlphaCanvas picture(kIcon, kIcon);
    const auto cup = [](Vec2 p) {
        // The cup is an ellipse with everything above y 40 removed, which gives it a flat, open
        // top.
        const float bowl = Cut(EllipseDistance(p, {128, 70}, {80, 96}), RoundedBoxDistance(p, {128, 0}, {120, 40}, 0, 0));
        // Full rings, whose inner sides overlap the bowl and merge with it; what sticks out looks
        // like handles.
        const float handles = Union(std::abs(CircleDistance(p, {50, 86}, 30)) - 9, std::abs(CircleDistance(p, {206, 86}, 30)) - 9);
        const float stem = RoundedBoxDistance(p, {128, 176}, {16, 26}, 0, 4);
        const float base = RoundedBoxDistance(p, {128, 222}, {60, 18}, 0, 8);
        return Union(Union(bowl, handles), Union(stem, base));
    };
    // The outline is the same cup grown by six pixels, so `cup` has to stay the one source for
    // both the rim and the gold fill.
    PaintBoth(picture, Hex(0xB86A10), [&](Vec2 p) { return cup(p) - 6; });
    PaintGradient(picture, Hex(0xFFE070), Hex(0xF2A516), 30, 240, cup);
    PaintColor(picture, Hex(0xFFF6C4), [](Vec2 p) { return StarDistance(p, {128, 84}, 34, 5, 2.4f, 0); });
    PaintColor(picture, kWhite, [](Vec2 p) { return EllipseDistance(p, {96, 64}, {12, 30}); }, 0.5f);
    return picture;
}

float HeartDistance(Vec2 p, Vec2 c, float s) {
    // For `s` = 92 the lobes are circles of radius 55, centred 46 pixels to either side and 23
    // above `c`.
    const float lobes = Union(CircleDistance(p, {c.x - s * 0.5f, c.y - s * 0.25f}, s * 0.6f),
                              CircleDistance(p, {c.x + s * 0.5f, c.y - s * 0.25f}, s * 0.6f));
    // Mirroring y turns the triangle upside down for the lower part of the heart. Its centre lands
    // a quarter of `s` below `c`.
    const float tip = PolygonDistance(Vec2{p.x, 2 * c.y - p.y + s * 0.15f}, {c.x, c.y - s * 0.1f}, s * 1.12f, 3);
    return Union(lobes, Cut(tip, CircleDistance(p, {c.x, c.y - s * 2.2f}, s * 1.6f)));
}

AlphaCanvas PaintBrokenHeart() {
    AlphaCanvas picture(kIcon, kIcon);
    const auto crack = [](Vec2 p) {
        // A zigzag down the middle splits the heart in two.
        const float zig = 128 + 14 * std::sin(p.y * 0.09f);
        // Measured sideways, so the crack is 14 pixels wide in every row.
        return std::abs(p.x - zig) - 7;
    };
    const auto heart = [&](Vec2 p) { return Cut(HeartDistance(p, {128, 120}, 92), crack(p)); };
    // The outline grows into the crack as well, by six of the seven pixels on each side, so the
    // split shows as mostly dark edge with a thin see-through line.
    PaintBoth(picture, Hex(0x8E1B2C), [&](Vec2 p) { return heart(p) - 6; });
    PaintGradient(picture, Hex(0xFF7A8A), Hex(0xE0263F), 20, 230, heart);
    PaintColor(picture, kWhite, [](Vec2 p) { return EllipseDistance(p, {82, 76}, {20, 12}); }, 0.55f);
    return picture;
}

// The lobby's upgrade cards: a sword for attack and a whole heart for health.
AlphaCanvas PaintSword() {
    AlphaCanvas picture(kIcon, kIcon);
    constexpr float kTilt = 0.785398f;  // an eighth of a turn: the blade points up and right
    // Blade, guard, grip and pommel have centres whose x and y add up to 256, so they line up on
    // one diagonal. Moving a part off that sum breaks the sword's axis.
    const auto blade = [=](Vec2 p) { return RoundedBoxDistance(p, {142, 114}, {20, 86}, kTilt, 10); };
    const auto guard = [=](Vec2 p) { return RoundedBoxDistance(p, {88, 168}, {54, 13}, kTilt, 12); };
    const auto grip = [=](Vec2 p) { return RoundedBoxDistance(p, {64, 192}, {11, 30}, kTilt, 8); };
    const auto pommel = [](Vec2 p) { return CircleDistance(p, {44, 212}, 17); };
    const auto hilt = [&](Vec2 p) { return Union(Union(guard(p), grip(p)), pommel(p)); };
    // One outline around the joined parts, so no ink line separates the blade from the hilt.
    PaintBoth(picture, kInk, [&](Vec2 p) { return Union(blade(p), hilt(p)) - 8; });
    PaintGradient(picture, Hex(0xF4F7FF), Hex(0x9FB3D9), 20, 190, blade);
    // A thin streak shifted six pixels up and left, across the blade, so the shine follows one
    // edge.
    PaintColor(picture, kWhite, [=](Vec2 p) { return RoundedBoxDistance(p, {136, 108}, {5, 70}, kTilt, 5); }, 0.7f);
    // The hilt comes after the blade because the guard covers the blade's lower end.
    PaintGradient(picture, Hex(0xFFE27A), Hex(0xE09A1E), 140, 235, hilt);
    return picture;
}

AlphaCanvas PaintHeart() {
    AlphaCanvas picture(kIcon, kIcon);
    // Same size, place and colours as in PaintBrokenHeart, without the crack; change both to keep
    // the pair alike.
    const auto heart = [](Vec2 p) { return HeartDistance(p, {128, 120}, 92); };
    PaintBoth(picture, Hex(0x8E1B2C), [&](Vec2 p) { return heart(p) - 6; });
    PaintGradient(picture, Hex(0xFF7A8A), Hex(0xE0263F), 20, 230, heart);
    PaintColor(picture, kWhite, [](Vec2 p) { return EllipseDistance(p, {82, 76}, {20, 12}); }, 0.55f);
    return picture;
}

// The tutorial finger: a white hand pointing up, outlined in ink so it reads over any scene.
AlphaCanvas PaintFinger() {
    AlphaCanvas picture(kIcon, kIcon);
    const auto hand = [](Vec2 p) {
        // The fingertip is at (110, 16), left of the picture's middle, which matters when the hand
        // has to point at something.
        const float finger = RoundedBoxDistance(p, {110, 80}, {20, 64}, 0, 20);
        const float palm = RoundedBoxDistance(p, {138, 176}, {56, 54}, 0, 30);
        // A distance far outside everything, so the first union simply takes the first knuckle.
        float knuckles = 1e9f;
        for (const float x : {146.0f, 176.0f}) knuckles = Union(knuckles, RoundedBoxDistance(p, {x, 134}, {16, 30}, 0, 16));
        const float thumb = RoundedBoxDistance(p, {80, 160}, {16, 38}, 0.6f, 16);
        return Union(Union(finger, palm), Union(knuckles, thumb));
    };
    // Growing the joined hand by nine pixels gives one outline around all of it, with no lines
    // where the fingers meet the palm.
    PaintBoth(picture, kInk, [&](Vec2 p) { return hand(p) - 9; });
    PaintColor(picture, kWhite, hand);
    PaintColor(picture, Hex(0xFFD9C7), [](Vec2 p) { return EllipseDistance(p, {110, 30}, {12, 9}); });
    return picture;
}

// ---- Ribbons: the title banners of the win and fail screens ----

AlphaCanvas PaintRibbon(Rgb top, Rgb bottom, Rgb fold) {
    const int width = 960, height = 240;
    AlphaCanvas picture(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The tails behind the band, notched at their ends.
    const auto tail = [=](Vec2 p, float side) {
        // The tails cover x 0 to 180 and 780 to 960. The band covers 120 to 840, so each tail is
        // tucked 60 pixels behind it.
        const float cx = side < 0 ? 90 : w - 90;
        const float box = RoundedBoxDistance(p, {cx, h * 0.6f}, {90, h * 0.28f}, 0, 6);
        const Vec2 notch{side < 0 ? 0.0f : w, h * 0.6f};
        // Distances are taken from the tail's outer end and moved to the polygon's centre at 128.
        // Multiplying by `side` mirrors them, so one triangle cuts a matching notch at both ends.
        return Cut(box, PolygonDistance(Vec2{(p.y - notch.y) + 128, (p.x - notch.x) * side + 128}, {128, 128}, 50, 3));
    };
    PaintBoth(picture, fold, [&](Vec2 p) { return Union(tail(p, -1), tail(p, 1)); });
    const auto band = [=](Vec2 p) { return RoundedBoxDistance(p, {w / 2, h * 0.42f}, {w / 2 - 120, h * 0.32f}, 0, 22); };
    // Adds the band to the silhouette the tails began, in the same fold colour.
    PaintBoth(picture, fold, [&](Vec2 p) { return band(p) - 0; });
    // Starts level with the band at the top but ends about ten pixels higher, leaving a strip of
    // the fold colour as a lower edge.
    PaintGradient(picture, top, bottom, h * 0.1f, h * 0.74f,
                  [=](Vec2 p) { return RoundedBoxDistance(p, {w / 2, h * 0.4f}, {w / 2 - 126, h * 0.3f}, 0, 20); });
    PaintColor(picture, kWhite,
               [=](Vec2 p) { return RoundedBoxDistance(p, {w / 2, h * 0.22f}, {w / 2 - 160, h * 0.06f}, 0, 10); }, 0.25f);
    return picture;
}

// Light rays turning around the middle, behind the win screen's trophy.
AlphaCanvas PaintRays() {
    const int size = 720;
    AlphaCanvas picture(size, size);
    const float s = static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - s / 2, dy = static_cast<float>(y) + 0.5f - s / 2;
            // Scaled to 1 at the middle of each side. Corners reach about 1.41, where the clamped
            // fade gives zero and the picture is fully see-through.
            const float r = std::sqrt(dx * dx + dy * dy) / (s / 2);
            const float angle = std::atan2(dy, dx);
            // Twelve rays in a turn, so a rotation of 30 degrees brings the pattern back onto
            // itself.
            const float ray = 0.5f + 0.5f * std::cos(angle * 12);
            const float fade = std::clamp(1 - r, 0.0f, 1.0f);
            // One flat colour everywhere; the rays exist in the coverage alone.
            picture.color.Paint(x, y, Hex(0xFFF2A8), 1, Blend::Over);
            // Coverage is 0.15 between rays and 0.70 along them, times the squared fade. Halfway
            // out that fade is 0.25, giving about 0.04 and 0.18.
            picture.coverage.Paint(x, y, kWhite, (0.15f + 0.55f * SmoothStep(0.4f, 0.9f, ray)) * fade * fade, Blend::Over);
        }
    }
    return picture;
}

}  // namespace

void WriteScreenArt(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    const ButtonLook green{"button_green", Hex(0x7CF08A), Hex(0x2DBE4E), Hex(0x1A7F36)};
    const ButtonLook blue{"button_blue", Hex(0x6FC8FF), Hex(0x2F80ED), Hex(0x1D4FA6)};
    const ButtonLook orange{"button_orange", Hex(0xFFC25A), Hex(0xFF8A1F), Hex(0xB5530E)};
    const ButtonLook violet{"button_violet", Hex(0xB08CFF), Hex(0x7B4DFF), Hex(0x4A2BB0)};
    // What the lobby shows for an upgrade the player cannot pay for yet.
    const ButtonLook gray{"button_gray", Hex(0xC9C2DA), Hex(0x9A91B0), Hex(0x6B6380)};
    for (const auto& look : {green, blue, orange, violet, gray}) Write(dir, look.name, PaintButton(look, 640, 200, 70));
    // The round buttons reuse the colours of the wide ones, so a change to a look reaches both.
    Write(dir, "button_round_violet", PaintRoundButton(violet, 200));
    Write(dir, "button_round_blue", PaintRoundButton(blue, 200));
    Write(dir, "switch_off", PaintSwitch(false, 240, 120));
    // Has to match the size of "switch_off", because it is drawn over that picture.
    Write(dir, "switch_on", PaintSwitch(true, 240, 120));
    Write(dir, "icon_coin", PaintCoin());
    Write(dir, "icon_level", PaintLevelStar());
    Write(dir, "icon_settings", PaintGear());
    Write(dir, "icon_sound", PaintSound());
    Write(dir, "icon_vibration", PaintVibration());
    Write(dir, "icon_play", PaintPlay());
    Write(dir, "icon_collection", PaintShirt());
    Write(dir, "icon_star", PaintStar());
    Write(dir, "icon_close", PaintClose());
    Write(dir, "icon_trophy", PaintTrophy());
    Write(dir, "icon_broken_heart", PaintBrokenHeart());
    Write(dir, "icon_attack", PaintSword());
    Write(dir, "icon_health", PaintHeart());
    Write(dir, "finger", PaintFinger());
    Write(dir, "ribbon_win", PaintRibbon(Hex(0xFFD54A), Hex(0xFF9F1C), Hex(0xC0560F)));
    Write(dir, "ribbon_fail", PaintRibbon(Hex(0xFF7A7A), Hex(0xE0314B), Hex(0x8E1B2C)));
    Write(dir, "rays", PaintRays());
}

}  // namespace sprites
