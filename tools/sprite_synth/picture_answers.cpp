/*
 * Draws the quiz's pictures in code and stores each as a PNG that is read back and compared with
 * what was painted. A table in WriteQuizSprites pairs a file name with a painter; its loop paints,
 * quantizes, writes and verifies one entry at a time, then hands the same folder to
 * WriteAnswerBlocks. The painters share constants but no changing state. Each fills its whole
 * canvas with a background first and lays shapes over it back to front, so the order of the calls
 * inside a painter decides what hides what.
 */
#include "tools/sprite_synth/picture_answers.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>

#include "tools/sprite_synth/answer_blocks.h"
#include "tools/sprite_synth/figures.h"
#include "tools/sprite_synth/png_file.h"

namespace sprites {
namespace {

constexpr float kPi = 3.14159265358979f;

// Flags are 3:2 unless their own shape is well known to be otherwise.
constexpr int kFlagWidth = 300;
constexpr int kFlagHeight = 200;
// Shapes, animals, planets and clocks sit on a square card.
constexpr int kCardSide = 240;
constexpr Rgb kCard = Hex(0xF4F1E8);
constexpr Rgb kInk = Hex(0x22252B);

// The colours run left to right when `vertical` is set and top to bottom otherwise, so `a` is the
// left or the top band.
Canvas Stripes(bool vertical, Rgb a, Rgb b, Rgb c) {
    Canvas canvas(kFlagWidth, kFlagHeight);
    const Rgb colours[] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        // Each band runs one pixel into the next, which is painted afterwards and covers the
        // excess. A third of 200 rows is 66.67, so the first horizontal band ends at 67.67 and
        // fills row 66 completely before the second starts inside that row; no bare canvas can
        // show through the join.
        const float from = static_cast<float>(i) / 3, to = static_cast<float>(i + 1) / 3;
        FillRect(canvas,
                 vertical ? Rect{from * kFlagWidth, 0, to * kFlagWidth + 1, kFlagHeight}
                          : Rect{0, from * kFlagHeight, kFlagWidth, to * kFlagHeight + 1},
                 colours[i]);
    }
    return canvas;
}

Canvas Halves(Rgb top, Rgb bottom) {
    Canvas canvas(kFlagWidth, kFlagHeight);
    // Both halves use the same whole-number division, 200 / 2 = 100, so they meet on a pixel edge
    // without a gap or an overlap.
    FillRect(canvas, {0, 0, kFlagWidth, kFlagHeight / 2}, top);
    FillRect(canvas, {0, kFlagHeight / 2, kFlagWidth, kFlagHeight}, bottom);
    return canvas;
}

Canvas Disc(Rgb field, Rgb disc, float centreX, float radius) {
    Canvas canvas(kFlagWidth, kFlagHeight);
    FillRect(canvas, {0, 0, kFlagWidth, kFlagHeight}, field);
    // `centreX` is a fraction of the width while `radius` is in pixels: 0.45 puts the centre at
    // 135 of 300. The two extra pixels of reach below leave room for the disc's soft edge.
    const Vec2 c{centreX * kFlagWidth, kFlagHeight / 2.0f};
    PaintShape(canvas, c, radius + 2, Fill{disc}, [&](Vec2 p) { return CircleDistance(p, c, radius); });
    return canvas;
}

// A cross whose upright sits toward the hoist, on the flag's own proportions: `units`
// wide and tall, the upright's left edge at `crossX`, the bar's top at `crossY`, both
// `bar` units thick; each unit is `scale` pixels.
Canvas NordicCross(Rgb field, Rgb cross, Vec2 units, float crossX, float crossY, float bar, float scale) {
    // The casts drop any fraction, so `units` times `scale` should come out whole: 16 × 10 units
    // at 20 pixels give 320 × 200, and 18 × 11 at 18 give 324 × 198.
    Canvas canvas(static_cast<int>(units.x * scale), static_cast<int>(units.y * scale));
    const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    FillRect(canvas, {0, 0, w, h}, field);
    FillRect(canvas, {crossX * scale, 0, (crossX + bar) * scale, h}, cross);
    FillRect(canvas, {0, crossY * scale, w, (crossY + bar) * scale}, cross);
    return canvas;
}

Canvas Switzerland() {
    // Square, a white cross of arms 6 units wide and 7 long around a 6 × 6 middle, on 32 units.
    constexpr float unit = 8, side = 32 * unit;
    Canvas canvas(static_cast<int>(side), static_cast<int>(side));
    FillRect(canvas, {0, 0, side, side}, Hex(0xDA291C));
    // Channels run from 0 to 1, so this is full white, the same as Hex(0xFFFFFF).
    const Rgb white{1, 1, 1};
    // On the 256-pixel side the upright covers x 104 to 152 and y 48 to 208, and the bar is the
    // same with the axes swapped. Both are centred on 128; their overlap is the middle square.
    FillRect(canvas, {13 * unit, 6 * unit, 19 * unit, 26 * unit}, white);
    FillRect(canvas, {6 * unit, 13 * unit, 26 * unit, 19 * unit}, white);
    return canvas;
}

Canvas Card() {
    Canvas canvas(kCardSide, kCardSide);
    FillRect(canvas, {0, 0, kCardSide, kCardSide}, kCard);
    return canvas;
}

// The point (120, 120), which the planets, polygons and clock hands measure from.
const Vec2 kMiddle{kCardSide / 2.0f, kCardSide / 2.0f};

// Two passes make the outline: the ink polygon at size 92, then a blue one at 85 on the same
// centre, which leaves a dark border showing around it. Swapping the passes would hide the blue.
Canvas Polygon(int sides) {
    Canvas canvas = Card();
    const float r = 92;
    PaintShape(canvas, kMiddle, r + 8, Fill{kInk}, [&](Vec2 p) { return PolygonDistance(p, kMiddle, r, sides); });
    PaintShape(canvas, kMiddle, r, Fill{Hex(0x3A7BD5)},
               [&](Vec2 p) { return PolygonDistance(p, kMiddle, r - 7, sides); });
    return canvas;
}

void Stroke(Canvas& canvas, Vec2 a, Vec2 b, float width, Rgb color) {
    // The painted area is centred on the segment's midpoint and reaches half its length plus the
    // width, enough for the thick ends. The clock's minute hand, from (120, 120) to (120, 42),
    // gets centre (120, 81) and reach 39 + 7 = 46.
    const Vec2 centre{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const float reach = std::hypot(b.x - a.x, b.y - a.y) / 2 + width;
    PaintShape(canvas, centre, reach, Fill{color}, [&](Vec2 p) { return StrokeDistance(p, a, b, width); });
}

void Dot(Canvas& canvas, Vec2 c, float r, Rgb color) {
    PaintShape(canvas, c, r + 2, Fill{color}, [&](Vec2 p) { return CircleDistance(p, c, r); });
}

// A ladybird seen from above: six legs, a black head, red wing cases with black spots.
Canvas Ladybird() {
    Canvas canvas = Card();
    const Vec2 body{120, 132};
    // `side` mirrors the legs and feelers about the body's vertical axis, so a change to one side
    // changes both.
    for (int side : {-1, 1}) {
        for (int i = 0; i < 3; ++i) {
            // Legs leave the axis at y 102, 132 and 162 and end 14 pixels higher, level and 14
            // lower, so they fan out. They start at the axis because the body, painted later,
            // hides their inner part.
            const float y = body.y - 30 + 30 * static_cast<float>(i);
            Stroke(canvas, {body.x, y}, {body.x + static_cast<float>(side) * 92, y + 14 * static_cast<float>(i - 1)}, 7,
                   kInk);
        }
        Stroke(canvas, {body.x + static_cast<float>(side) * 12, 68}, {body.x + static_cast<float>(side) * 34, 30}, 5,
               kInk);
    }
    // The head spans y 42 to 102 and the body starts at 62, so the head has to come first for the
    // wing cases to overlap it.
    Dot(canvas, {body.x, 72}, 30, kInk);
    Dot(canvas, body, 70, Hex(0xD7261E));
    Stroke(canvas, {body.x, body.y - 68}, {body.x, body.y + 68}, 5, kInk);
    // Offsets from the body's centre, in mirrored pairs. The farthest, (22, 50), lies about 55
    // pixels out; with its radius of 12 it still fits inside the body's 70.
    for (Vec2 spot : {Vec2{-36, -30}, Vec2{36, -30}, Vec2{-42, 16}, Vec2{42, 16}, Vec2{-22, 50}, Vec2{22, 50}}) {
        Dot(canvas, {body.x + spot.x, body.y + spot.y}, 12, kInk);
    }
    return canvas;
}

// A spider seen from above: eight bent legs, a small front body and a larger back one.
Canvas Spider() {
    Canvas canvas = Card();
    const Vec2 front{120, 104};
    for (int side : {-1, 1}) {
        const float s = static_cast<float>(side);
        for (int i = 0; i < 4; ++i) {
            // The four legs of a side point at -50, -17, 16 and 49 degrees; y grows downward, so
            // negative angles go up. `s` flips just the cosine, which mirrors a leg without
            // changing its height.
            const float a = (-50.0f + 33.0f * static_cast<float>(i)) * kPi / 180;
            // Raising the knee by 22 and dropping the foot by 18 bends the leg. For the first
            // right leg the knee lands near (160, 35) and the foot near (187, 42), so the leg
            // rises, then comes down.
            const Vec2 knee{front.x + s * 62 * std::cos(a), front.y + 62 * std::sin(a) - 22};
            const Vec2 foot{front.x + s * 104 * std::cos(a), front.y + 104 * std::sin(a) + 18};
            Stroke(canvas, front, knee, 7, kInk);
            Stroke(canvas, knee, foot, 6, kInk);
        }
    }
    // Bodies go over the legs to hide where they join, and the eyes go last, on the front body.
    Dot(canvas, front, 26, Hex(0x3B2F2A));
    Dot(canvas, {120, 158}, 40, Hex(0x3B2F2A));
    Dot(canvas, {110, 86}, 4, Rgb{1, 1, 1});
    Dot(canvas, {130, 86}, 4, Rgb{1, 1, 1});
    return canvas;
}

Canvas Space() {
    Canvas canvas(kCardSide, kCardSide);
    FillRect(canvas, {0, 0, kCardSide, kCardSide}, Hex(0x121A33));
    // Fixed places, the same for both planets. The stars at (180, 110) and (60, 120) vanish under
    // Mars's 66-pixel ball, while around Saturn's 58-pixel ball they sit in the gap inside the
    // ring.
    for (Vec2 star : {Vec2{22, 30}, Vec2{200, 24}, Vec2{214, 198}, Vec2{36, 210}, Vec2{180, 110}, Vec2{60, 120}}) {
        Dot(canvas, star, 2.2f, Hex(0xE8ECF7));
    }
    return canvas;
}

// A planet with a broad ring, tilted, the ring's far half behind the ball.
Canvas Saturn() {
    Canvas canvas = Space();
    const Vec2 ring{104, 30};
    // Inside the outer ellipse and outside the inner one, whose radii are 82 and 21. Level with
    // the centre, a point 90 pixels to the right is on the ring and one at 70 is in the gap.
    auto ringBand = [&](Vec2 p) {
        const float outer = EllipseDistance(p, kMiddle, ring);
        const float inner = EllipseDistance(p, kMiddle, {ring.x - 22, ring.y - 9});
        return std::max(outer, -inner);
    };
    const Rgb band = Hex(0xC9B27C);
    // The whole ring goes down first, the ball covers its middle, and the last pass repeats the
    // ring's lower half. That pass returns 1, a distance outside the shape, for points above the
    // centre, so the upper half stays behind the ball.
    PaintShape(canvas, kMiddle, 110, Fill{band}, ringBand);
    Dot(canvas, kMiddle, 58, Hex(0xE3C98F));
    // The near half of the ring crosses in front of the planet.
    PaintShape(canvas, kMiddle, 110, Fill{band}, [&](Vec2 p) { return p.y < kMiddle.y ? 1.0f : ringBand(p); });
    return canvas;
}

Canvas Mars() {
    Canvas canvas = Space();
    Dot(canvas, kMiddle, 66, Hex(0xC1440E));
    // Offsets from the planet's centre; the farthest patch ends about 51 pixels out, well within
    // the ball.
    for (Vec2 patch : {Vec2{-24, -18}, Vec2{20, 14}, Vec2{-6, 36}}) {
        Dot(canvas, {kMiddle.x + patch.x, kMiddle.y + patch.y}, 14, Hex(0x8E2F0A));
    }
    Dot(canvas, {kMiddle.x, kMiddle.y - 58}, 9, Hex(0xF2E6DC));  // the polar cap
    return canvas;
}

// A clock face whose minute hand points at 12 and hour hand at `hour`.
Canvas Clock(int hour) {
    Canvas canvas = Card();
    // The rim is what remains of the dark disc around the white one: 104 - 96 = 8 pixels.
    Dot(canvas, kMiddle, 104, kInk);
    Dot(canvas, kMiddle, 96, Rgb{1, 1, 1});
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * kPi / 6;
        // Angles start at 12 and run clockwise, hence sine for x and minus cosine for y. Tick 3
        // has a quarter turn and gives (1, 0), straight right.
        const Vec2 dir{std::sin(a), -std::cos(a)};
        // Every third tick starts nearer the centre and is thicker; all of them end at 88, short
        // of the rim.
        const float from = i % 3 == 0 ? 70 : 80;
        Stroke(canvas, {kMiddle.x + dir.x * from, kMiddle.y + dir.y * from},
               {kMiddle.x + dir.x * 88, kMiddle.y + dir.y * 88}, i % 3 == 0 ? 7 : 4, kInk);
    }
    // A twelfth of a turn per hour: 3 puts the hand's tip at (172, 120) and 9 at (68, 120). With
    // the minute hand fixed at 12, the hour hand needs no part-hour offset.
    const float a = static_cast<float>(hour) * kPi / 6;
    Stroke(canvas, kMiddle, {kMiddle.x + std::sin(a) * 52, kMiddle.y - std::cos(a) * 52}, 12, kInk);
    Stroke(canvas, kMiddle, {kMiddle.x, kMiddle.y - 78}, 7, kInk);
    // The hub goes last, to cover the inner ends of both hands.
    Dot(canvas, kMiddle, 9, Hex(0xD7261E));
    return canvas;
}

// `name` is also the file name without its extension. `paint` runs when the loop reaches the
// entry, so building the table paints nothing.
struct Picture {
    const char* name;  // the answer's text in the question pool
    std::function<Canvas()> paint;
};

}  // namespace

void WriteQuizSprites(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    // Table entries capture this by reference, so it has to live as long as `pictures` is used.
    const Rgb white{1, 1, 1};
    const Picture pictures[] = {
        {"IMAGE_flag_japan", [&] { return Disc(white, Hex(0xBC002D), 0.5f, 60); }},
        {"IMAGE_flag_bangladesh", [] { return Disc(Hex(0x006A4E), Hex(0xF42A41), 0.45f, 62); }},
        {"IMAGE_flag_france", [&] { return Stripes(true, Hex(0x0055A4), white, Hex(0xEF4135)); }},
        {"IMAGE_flag_italy", [&] { return Stripes(true, Hex(0x009246), white, Hex(0xCE2B37)); }},
        {"IMAGE_flag_ireland", [&] { return Stripes(true, Hex(0x169B62), white, Hex(0xFF883E)); }},
        {"IMAGE_flag_ivory_coast", [&] { return Stripes(true, Hex(0xF77F00), white, Hex(0x009E60)); }},
        {"IMAGE_flag_germany", [] { return Stripes(false, Hex(0x000000), Hex(0xDD0000), Hex(0xFFCE00)); }},
        {"IMAGE_flag_belgium", [] { return Stripes(true, Hex(0x000000), Hex(0xFDDA24), Hex(0xEF3340)); }},
        {"IMAGE_flag_russia", [&] { return Stripes(false, white, Hex(0x0039A6), Hex(0xD52B1E)); }},
        {"IMAGE_flag_netherlands", [&] { return Stripes(false, Hex(0xAE1C28), white, Hex(0x21468B)); }},
        {"IMAGE_flag_poland", [&] { return Halves(white, Hex(0xDC143C)); }},
        {"IMAGE_flag_indonesia", [&] { return Halves(Hex(0xCE1126), white); }},
        // Sweden 16 × 10 (5-2-9 across, 4-2-4 down), Finland 18 × 11 (5-3-10, 4-3-4),
        // Denmark 37 × 28 (12-4-21, 12-4-12).
        {"IMAGE_flag_sweden",
         [] {
             // The upright covers x 100 to 140 and the bar y 80 to 120, on 320 × 200 pixels.
             return NordicCross(Hex(0x006AA7), Hex(0xFECC00), {16, 10}, 5, 4, 2, 20);
         }},
        {"IMAGE_flag_finland",
         [&] {
             return NordicCross(white, Hex(0x002F6C), {18, 11}, 5, 4, 3, 18);
         }},
        {"IMAGE_flag_denmark",
         [&] {
             // On 296 × 224 pixels both the upright and the bar span 96 to 128 along their own
             // axis.
             return NordicCross(Hex(0xC8102E), white, {37, 28}, 12, 12, 4, 8);
         }},
        {"IMAGE_flag_switzerland", Switzerland},
        {"IMAGE_shape_hexagon", [] { return Polygon(6); }},
        {"IMAGE_shape_pentagon", [] { return Polygon(5); }},
        {"IMAGE_animal_ladybird", Ladybird},
        {"IMAGE_animal_spider", Spider},
        {"IMAGE_planet_saturn", Saturn},
        {"IMAGE_planet_mars", Mars},
        {"IMAGE_clock_three", [] { return Clock(3); }},
        {"IMAGE_clock_nine", [] { return Clock(9); }},
    };
    for (const auto& picture : pictures) {
        const auto file = dir / (std::string(picture.name) + ".png");
        const Rgb8Image image = Quantize(picture.paint());
        WritePng(file, image);
        // PNG is lossless, so any difference means the file does not hold the picture. The
        // exception ends the run; files written before it stay in the folder.
        const Rgb8Image stored = ReadPng(file);
        if (stored.width != image.width || stored.height != image.height || stored.bytes != image.bytes) {
            throw std::runtime_error(file.string() + ": reads back different from what was written");
        }
        std::printf("%s  %d x %d\n", file.string().c_str(), image.width, image.height);
    }
    WriteAnswerBlocks(dir);
}

}  // namespace sprites
