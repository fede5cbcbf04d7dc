/*
 * Paints flat pictures out of signed-distance shapes and saves them as PNGs with alpha. Small
 * helpers wrap the distance functions in closures, which can be joined or cut out of one another;
 * Solid and Glow paint such a closure into the two planes of a canvas, colour and coverage. Later
 * paint lies over earlier paint, so the order of the calls is the order of the layers. The
 * portraits share one bust, recoloured per look, with that look's own closure adding gear at the
 * end. The screen art is a run of independent pictures, and no state passes from one picture to
 * the next.
 */
#include "tools/sprite_synth/collection_art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tools/sprite_synth/alpha_png.h"
#include "tools/sprite_synth/figures.h"
#include "tools/sprite_synth/shapes.h"

namespace sprites {
namespace {

// The bust and the looks use literal pixel positions made for this size, with 128, 128 as the
// middle. Changing the number alone resizes the canvas but moves no shape.
constexpr int kPortrait = 256;
constexpr float kPi = 3.14159265f;

using Distance = std::function<float(Vec2)>;

// A solid shape: its colour where it covers, its coverage into the alpha.
void Solid(AlphaCanvas& p, Vec2 centre, float reach, Rgb color, const Distance& d, float alpha = 1, float feather = 1) {
    // Both planes get the same shape, alpha and feather, so the alpha of the picture follows the
    // drawn edge. Painting only the colour plane leaves the coverage as it was, which suits only
    // details lying on ground that is already opaque.
    PaintShape(p.color, centre, reach, Fill{color, alpha, feather}, d);
    PaintShape(p.coverage, centre, reach, Fill{Rgb{1, 1, 1}, alpha, feather}, d);
}

// A soft shape on clear ground (glows): the colour covers its whole soft edge, so the
// fading alpha does not fade to black.
void Glow(AlphaCanvas& p, Vec2 centre, float reach, Rgb color, const Distance& d, float alpha, float feather) {
    // Subtracting the feather moves the outline outwards by that many pixels. For the unlock
    // burst, a circle of radius 90 with feather 80 is coloured out to radius 170, while the
    // coverage below fades over its soft edge.
    PaintShape(p.color, centre, reach, Fill{color, 1, 1}, [&](Vec2 q) { return d(q) - feather; });
    PaintShape(p.coverage, centre, reach, Fill{Rgb{1, 1, 1}, alpha, feather}, d);
}

// Like the helpers after it, this returns a closure holding copies of its arguments, so the result
// stays valid after the call and can be nested inside other distances.
Distance Circle(Vec2 c, float r) {
    return [=](Vec2 q) { return CircleDistance(q, c, r); };
}
// The corner comes before the angle here, the other way round from RoundedBoxDistance, so that
// upright boxes can leave the angle out.
Distance Box(Vec2 c, Vec2 half, float corner, float angle = 0) {
    return [=](Vec2 q) { return RoundedBoxDistance(q, c, half, angle, corner); };
}
Distance Ellipse(Vec2 c, Vec2 half) {
    return [=](Vec2 q) { return EllipseDistance(q, c, half); };
}
Distance Stroke(Vec2 a, Vec2 b, float w) {
    return [=](Vec2 q) { return StrokeDistance(q, a, b, w); };
}
// The corners may come in either winding, but no two may coincide, because each edge's length is a
// divisor.
Distance Triangle(Vec2 a, Vec2 b, Vec2 c) {
    // Each edge's distance along its normal; the largest of the three is negative inside.
    const auto edge = [](Vec2 q, Vec2 u, Vec2 v) {
        const float nx = v.y - u.y, ny = u.x - v.x;
        return ((q.x - u.x) * nx + (q.y - u.y) * ny) / std::sqrt(nx * nx + ny * ny);
    };
    const auto worst = [=](Vec2 q) { return std::max({edge(q, a, b), edge(q, b, c), edge(q, c, a)}); };
    // The normals point out for one winding only: the centre must come out inside.
    const Vec2 centre{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3};
    // With one winding the centre is negative for all three edges, with the other positive for all
    // three. The dragon's left horn (80,70), (100,66), (82,28) gives positive values at its
    // centre, so the sign becomes -1 and the inside turns negative.
    const float sign = worst(centre) > 0 ? -1.0f : 1.0f;
    return [=](Vec2 q) { return std::max({sign * edge(q, a, b), sign * edge(q, b, c), sign * edge(q, c, a)}); };
}
// The smaller distance wins, so a point is inside when either shape holds it.
Distance Union(Distance a, Distance b) {
    return [=](Vec2 q) { return std::min(a(q), b(q)); };
}
// Negating b swaps its inside and outside, so a point must be in a and out of b. For circles of
// radius 124 and 114, a point 120 from the centre gives max(-4, -6) = -4, inside; at 100 it gives
// max(-24, 14) = 14, in the hole.
Distance Minus(Distance a, Distance b) {
    return [=](Vec2 q) { return std::max(a(q), -b(q)); };
}

// What a fighter wears, by name.
struct Look {
    // Becomes the file name of the portrait, so two looks with the same name would overwrite each
    // other.
    const char* name;
    Rgb backdrop;  // the disc behind the bust
    Rgb shirt;
    Rgb skin;
    Rgb hair;
    std::function<void(AlphaCanvas&)> extra;  // hat, gear, marks: over the bust
    // Drops both the hair behind the head and the fringe, for headgear that takes their place. It
    // comes last with a default, so a look that keeps its hair can leave it out.
    bool hideHair = false;
};

const Rgb kSkinLight = Hex(0xF2C9A0), kSkinTan = Hex(0xD69A6B), kSkinDeep = Hex(0x9B6440);
const Vec2 kHead{128, 104};
constexpr float kHeadR = 46;

// The positions are fixed beside kHead rather than computed from it, so moving the head means
// moving these too, along with the gear that is placed over the eyes.
void Eyes(AlphaCanvas& p, Rgb color = Hex(0x1E1A2E)) {
    Solid(p, {112, 106}, 10, color, Circle({112, 106}, 5.5f));
    Solid(p, {144, 106}, 10, color, Circle({144, 106}, 5.5f));
    Solid(p, {128, 128}, 16, Hex(0x7A3B3B), Stroke({119, 128}, {137, 128}, 4));
}

// Layers run from back to front: disc, rim, torso, neck, hair, head, fringe, face, gear. Swapping
// steps changes what hides what; the neck, for example, reaches up to y 144 and relies on the
// head, which ends at y 150, to cover its top.
void Bust(AlphaCanvas& p, const Look& look) {
    Solid(p, {128, 128}, 130, look.backdrop, Circle({128, 128}, 124));
    // A lighter rim on the disc, for depth.
    Solid(p, {128, 128}, 130, Mix(look.backdrop, Rgb{1, 1, 1}, 0.25f),
          Minus(Circle({128, 128}, 124), Circle({128, 128}, 114)));
    // The larger of the two distances keeps only what lies in both shapes. The ellipse alone would
    // run far below the picture and past the disc's edge; the second term cuts the shoulders along
    // the disc.
    const Distance torso = [](Vec2 q) {
        return std::max(EllipseDistance(q, {128, 250}, {96, 88}), CircleDistance(q, {128, 128}, 124));
    };
    Solid(p, {128, 220}, 110, look.shirt, torso);
    Solid(p, {128, 160}, 24, Mix(look.skin, Hex(0x000000), 0.12f), Box({128, 158}, {16, 14}, 6));  // neck
    // This circle is 4 pixels larger than the head and sits 8 higher. The head painted next leaves
    // a band of hair 12 pixels deep at the top, narrowing down the sides to nothing at the chin.
    if (!look.hideHair) Solid(p, kHead, 60, look.hair, Circle({128, 96}, kHeadR + 4));
    Solid(p, kHead, 56, look.skin, Circle(kHead, kHeadR));
    // Goes on after the head so that it lies across the brow, from y 56 to 84, and before the
    // eyes.
    if (!look.hideHair) Solid(p, kHead, 60, look.hair, Box({128, 70}, {42, 14}, 12));  // fringe
    Eyes(p);
    // Calling an empty std::function throws, so a look without gear must be skipped here.
    if (look.extra) look.extra(p);
}

// Fields are given by position, in the order Look declares them. The gear closures run after the
// bust is finished and paint straight into both planes, so they may cover the face and may reach
// beyond the disc, as the corners of the champion's belt do.
std::vector<Look> Looks() {
    std::vector<Look> looks;
    looks.push_back({"street_rookie", Hex(0x4FA3E8), Hex(0x2D6CC8), kSkinLight, Hex(0x6B4226), [](AlphaCanvas& p) {
                         Solid(p, {128, 78}, 60, Hex(0xFFFFFF), Box({128, 78}, {48, 7}, 4));  // headband
                         Solid(p, {128, 206}, 30, Hex(0xFFFFFF), Box({128, 206}, {22, 16}, 4));  // number patch
                         Solid(p, {128, 206}, 30, Hex(0x2D6CC8), Box({128, 206}, {3, 11}, 1));
                     }});
    looks.push_back({"street_hoodie", Hex(0x9AA3AD), Hex(0x5E6670), kSkinTan, Hex(0x2B2B2B), [](AlphaCanvas& p) {
                         // The hood is a disc with an oval opening. The opening reaches y 164 and
                         // the disc only y 162, so the hood is open under the chin; at 44 pixels
                         // to each side it is slightly narrower than the head, and the cloth
                         // overlaps the cheeks.
                         Solid(p, kHead, 70, Hex(0x5E6670), Minus(Circle({128, 100}, 62), Ellipse({128, 112}, {44, 52})));
                         Solid(p, {116, 190}, 30, Hex(0xE84A4A), Stroke({116, 170}, {112, 206}, 4));  // drawstrings
                         Solid(p, {140, 190}, 30, Hex(0xE84A4A), Stroke({140, 170}, {144, 206}, 4));
                     }, true});
    looks.push_back({"street_boxer", Hex(0xF0A04B), Hex(0xD62F2F), kSkinDeep, Hex(0x151515), [](AlphaCanvas& p) {
                         Solid(p, {62, 178}, 44, Hex(0xC41E1E), Circle({62, 178}, 34));  // gloves up
                         Solid(p, {194, 178}, 44, Hex(0xC41E1E), Circle({194, 178}, 34));
                         // Each highlight sits 8 pixels left of and 12 above its glove's centre.
                         // The offset is the same on both sides, not mirrored.
                         Solid(p, {62, 170}, 20, Hex(0xF25C5C), Circle({54, 166}, 10));
                         Solid(p, {194, 170}, 20, Hex(0xF25C5C), Circle({186, 166}, 10));
                     }});
    looks.push_back({"street_skater", Hex(0x7ED957), Hex(0x2E9E4F), kSkinLight, Hex(0xC8892F), [](AlphaCanvas& p) {
                         Solid(p, {128, 70}, 60, Hex(0xFFD23F), Ellipse({128, 72}, {50, 26}));  // cap
                         Solid(p, {90, 80}, 40, Hex(0xE0B21E), Box({88, 82}, {26, 7}, 6, 0.2f));  // brim, backwards
                     }});
    looks.push_back({"street_courier", Hex(0xFFB35C), Hex(0xF07A1A), kSkinTan, Hex(0x3B2A1E), [](AlphaCanvas& p) {
                         Solid(p, {128, 70}, 60, Hex(0xF07A1A), Ellipse({128, 72}, {50, 24}));
                         Solid(p, {160, 84}, 40, Hex(0xC25E0E), Box({162, 84}, {28, 7}, 6, -0.1f));
                         Solid(p, {128, 210}, 110, Hex(0x3A3A3A), Stroke({70, 170}, {190, 250}, 12));  // bag strap
                     }});
    looks.push_back({"street_chef", Hex(0xF5E6C8), Hex(0xFFFFFF), kSkinLight, Hex(0x7A4E2D), [](AlphaCanvas& p) {
                         Solid(p, {128, 40}, 60, Hex(0xFFFFFF), Box({128, 52}, {34, 30}, 10));
                         Solid(p, {128, 30}, 70, Hex(0xFFFFFF), Union(Circle({104, 28}, 22), Union(Circle({128, 20}, 24), Circle({152, 28}, 22))));
                         Solid(p, {128, 70}, 60, Hex(0xDDDDDD), Box({128, 72}, {36, 6}, 3));
                         Solid(p, {116, 196}, 8, Hex(0x2B2B2B), Circle({116, 196}, 5));  // buttons
                         Solid(p, {140, 196}, 8, Hex(0x2B2B2B), Circle({140, 196}, 5));
                         Solid(p, {116, 220}, 8, Hex(0x2B2B2B), Circle({116, 220}, 5));
                         Solid(p, {140, 220}, 8, Hex(0x2B2B2B), Circle({140, 220}, 5));
                     }});
    looks.push_back({"street_mechanic", Hex(0x6C8EBF), Hex(0x22386B), kSkinTan, Hex(0x4A3424), [](AlphaCanvas& p) {
                         Solid(p, {128, 70}, 60, Hex(0x8D99A6), Ellipse({128, 72}, {50, 24}));
                         Solid(p, {100, 200}, 30, Hex(0xF2C230), Box({100, 196}, {5, 26}, 2));  // overall straps
                         Solid(p, {156, 200}, 30, Hex(0xF2C230), Box({156, 196}, {5, 26}, 2));
                         Solid(p, {200, 200}, 50, Hex(0xC7CCD1), Stroke({180, 230}, {214, 176}, 9));  // spanner
                         Solid(p, {216, 172}, 20, Hex(0xC7CCD1), Minus(Circle({216, 172}, 14), Circle({221, 166}, 6)));
                     }});
    looks.push_back({"street_champion", Hex(0xB07CF0), Hex(0x6A2BC2), kSkinDeep, Hex(0x151515), [](AlphaCanvas& p) {
                         Solid(p, {128, 226}, 110, Hex(0xF4C542), Box({128, 226}, {80, 14}, 4));  // title belt
                         Solid(p, {128, 226}, 30, Hex(0xFFF0A0), Circle({128, 226}, 20));
                         PaintShape(p.color, {128, 52}, 40, Fill{Hex(0xF4C542)},
                                    [](Vec2 q) { return StarDistance(q, {128, 46}, 26, 5, 2.6f, 0); });
                         // The same star goes into the coverage plane, which keeps it opaque
                         // wherever it stands, whatever was painted beneath.
                         PaintShape(p.coverage, {128, 52}, 40, Fill{Rgb{1, 1, 1}},
                                    [](Vec2 q) { return StarDistance(q, {128, 46}, 26, 5, 2.6f, 0); });
                     }});
    looks.push_back({"legend_samurai", Hex(0xE86A5A), Hex(0x8E1B1B), kSkinLight, Hex(0x111111), [](AlphaCanvas& p) {
                         Solid(p, {128, 48}, 30, Hex(0x111111), Circle({128, 46}, 15));  // topknot
                         Solid(p, {128, 186}, 110, Hex(0x5A0F0F), Box({128, 190}, {70, 6}, 2));  // armour lacing
                         Solid(p, {128, 206}, 110, Hex(0x5A0F0F), Box({128, 210}, {70, 6}, 2));
                         Solid(p, {128, 160}, 110, Hex(0xD4A62A), Triangle({88, 168}, {128, 150}, {168, 168}));
                     }});
    looks.push_back({"legend_knight", Hex(0x8FB0D8), Hex(0x8C96A3), kSkinLight, Hex(0x555555), [](AlphaCanvas& p) {
                         // This disc of radius 52 swallows the whole head, since the head reaches
                         // only 50 pixels from the disc's centre. The face drawn by the bust is
                         // hidden, and the dark slits are all that shows of it.
                         Solid(p, kHead, 70, Hex(0xB7C0CB), Circle({128, 100}, 52));  // helmet over the head
                         Solid(p, kHead, 70, Hex(0x2A2F36), Box({128, 104}, {36, 5}, 2));  // visor slit
                         Solid(p, kHead, 70, Hex(0x2A2F36), Box({128, 124}, {3, 14}, 1));
                         Solid(p, {128, 40}, 50, Hex(0xD62F2F), Ellipse({140, 40}, {30, 14}));  // plume
                         Solid(p, {128, 210}, 40, Hex(0xD62F2F), Box({128, 214}, {14, 30}, 3));  // cross on the chest
                         Solid(p, {128, 210}, 40, Hex(0xD62F2F), Box({128, 206}, {30, 10}, 3));
                     }, true});
    looks.push_back({"legend_pirate", Hex(0x4CC3C7), Hex(0xF2F2F2), kSkinTan, Hex(0x3A2414), [](AlphaCanvas& p) {
                         for (int i = 0; i < 4; ++i) {  // striped shirt
                             // The stripes are centred on y 180, 198, 216 and 234. Each is 10
                             // pixels high, leaving 8 between neighbours.
                             const float y = 180 + 18 * static_cast<float>(i);
                             Solid(p, {128, y}, 120, Hex(0xC62828), [=](Vec2 q) {
                                 // The first term is negative within 5 pixels of the stripe's
                                 // middle line; the second limits the stripe to the ellipse the
                                 // torso is built from. If the bust's ellipse changes, this copy
                                 // of its numbers must follow.
                                 return std::max(std::abs(q.y - y) - 5, EllipseDistance(q, {128, 250}, {96, 88}));
                             });
                         }
                         Solid(p, {128, 64}, 80, Hex(0x1C1C1C), Union(Ellipse({128, 66}, {70, 16}), Box({128, 52}, {40, 20}, 10)));
                         Solid(p, {128, 52}, 12, Hex(0xFFFFFF), Circle({128, 52}, 7));  // skull badge
                         Solid(p, {144, 106}, 14, Hex(0x111111), Circle({144, 106}, 11));  // eye patch
                         Solid(p, {128, 96}, 60, Hex(0x111111), Stroke({96, 88}, {172, 112}, 3));
                     }});
    looks.push_back({"legend_wizard", Hex(0x7F6CF0), Hex(0x2F3FB5), kSkinLight, Hex(0xE8E8F0), [](AlphaCanvas& p) {
                         // The beard starts at y 130, where the mouth's stroke ends, so the mouth
                         // stays visible above it.
                         Solid(p, {128, 150}, 60, Hex(0xF2F2F7), Triangle({92, 130}, {164, 130}, {128, 196}));  // beard
                         Solid(p, {128, 36}, 90, Hex(0x2F3FB5), Triangle({72, 74}, {184, 74}, {138, 0}));  // hat
                         Solid(p, {128, 74}, 70, Hex(0x24309A), Ellipse({128, 74}, {64, 10}));
                         for (const Vec2 star : {Vec2{120, 48}, Vec2{142, 30}, Vec2{108, 66}}) {
                             // Colour only: these stars lie wholly on the hat, whose coverage is
                             // already full. Moving one off the hat would need a coverage pass as
                             // well.
                             PaintShape(p.color, star, 12, Fill{Hex(0xFFE36E)},
                                        [=](Vec2 q) { return StarDistance(q, star, 7, 5, 2.5f, 0); });
                         }
                     }});
    looks.push_back({"legend_astronaut", Hex(0x1E2A5A), Hex(0xEEF1F5), kSkinLight, Hex(0x6B4226), [](AlphaCanvas& p) {
                         Solid(p, kHead, 70, Hex(0xEEF1F5), Circle({128, 102}, 58));  // helmet
                         Solid(p, kHead, 60, Hex(0x244C8F), Ellipse({128, 106}, {40, 34}));  // visor
                         // The alpha of 0.8 lets some of the visor's blue through.
                         Solid(p, {112, 92}, 20, Hex(0x9CC4FF), Ellipse({114, 94}, {10, 6}), 0.8f);  // glint
                         Solid(p, {128, 210}, 40, Hex(0xE84A4A), Box({108, 206}, {10, 8}, 2));  // patches
                         Solid(p, {128, 210}, 40, Hex(0x3F7BEA), Box({148, 206}, {10, 8}, 2));
                         for (int i = 0; i < 12; ++i) {  // stars around
                             // Steps of 0.52 radians are just under a twelfth of a turn, so twelve
                             // stars go almost exactly once round. At radius 108 they stay inside
                             // the disc's rim, which begins at 114.
                             const float a = static_cast<float>(i) * 0.52f;
                             const Vec2 s{128 + 108 * std::cos(a), 128 + 108 * std::sin(a)};
                             // Skips the lower part of the circle, where the suit is. Steps 1 to 5
                             // fall below y 150 and are dropped; step 0 at y 128 and steps 6 to 11
                             // remain, seven stars in all.
                             if (s.y > 150) continue;
                             Solid(p, s, 4, Hex(0xFFFFFF), Circle(s, 2));
                         }
                     }, true});
    looks.push_back({"legend_dragon", Hex(0xF2873D), Hex(0x2F8F3A), Hex(0x7CC46A), Hex(0x2F8F3A), [](AlphaCanvas& p) {
                         Solid(p, {92, 50}, 40, Hex(0xF4E1A0), Triangle({80, 70}, {100, 66}, {82, 28}));  // horns
                         Solid(p, {164, 50}, 40, Hex(0xF4E1A0), Triangle({156, 66}, {176, 70}, {174, 28}));
                         for (int i = 0; i < 3; ++i) {  // crest spikes
                             const float x = 112 + 16 * static_cast<float>(i);
                             Solid(p, {x, 60}, 20, Hex(0xE8452C), Triangle({x - 7, 66}, {x + 7, 66}, {x, 48}));
                         }
                         Solid(p, {112, 106}, 10, Hex(0xFFB000), Ellipse({112, 106}, {7, 5}));  // fiery eyes
                         Solid(p, {144, 106}, 10, Hex(0xFFB000), Ellipse({144, 106}, {7, 5}));
                         Solid(p, {112, 106}, 6, Hex(0x111111), Box({112, 106}, {1.5f, 4}, 1));
                         Solid(p, {144, 106}, 6, Hex(0x111111), Box({144, 106}, {1.5f, 4}, 1));
                         for (int i = 0; i < 5; ++i) {  // belly scales
                             const float y = 190 + 14 * static_cast<float>(i);
                             // Each scale is 2 pixels narrower per side than the one above, from
                             // 26 down to 18. They are 12 high at a spacing of 14, so a thin line
                             // of shirt shows between them.
                             Solid(p, {128, y}, 40, Hex(0xE9D27A), Ellipse({128, y}, {26.0f - 2 * static_cast<float>(i), 6}));
                         }
                     }});
    return looks;
}

void Write(const std::filesystem::path& file, const AlphaCanvas& picture) {
    // Creates the missing folders and does nothing when they exist. A failure throws and is not
    // caught here, so the run stops there and the pictures written before it stay on disk.
    std::filesystem::create_directories(file.parent_path());
    WriteAlphaPng(file, picture);
    std::printf("%s  %d x %d\n", file.string().c_str(), picture.color.Width(), picture.color.Height());
}

// A flat card with rounded corners and a lighter rim, the whole picture.
AlphaCanvas Card(int w, int h, float corner, Rgb face, Rgb rim, float rimWidth) {
    AlphaCanvas p(w, h);
    const Vec2 c{static_cast<float>(w) / 2, static_cast<float>(h) / 2};
    const Vec2 half{c.x - 2, c.y - 2};
    const float reach = std::max(c.x, c.y) + 2;
    Solid(p, c, reach, rim, Box(c, half, corner));
    Solid(p, c, reach, face, Box(c, {half.x - rimWidth, half.y - rimWidth}, std::max(2.0f, corner - rimWidth)));
    return p;
}

// A ring around the card's edge, clear inside.
AlphaCanvas Frame(int w, int h, float corner, Rgb color, float width, float glow) {
    AlphaCanvas p(w, h);
    const Vec2 c{static_cast<float>(w) / 2, static_cast<float>(h) / 2};
    const Vec2 half{c.x - 4 - glow, c.y - 4 - glow};
    const float reach = std::max(c.x, c.y) + 2;
    const Distance ring = Minus(Box(c, half, corner), Box(c, {half.x - width, half.y - width}, corner - width));
    // The glow goes under the crisp ring; painted afterwards it would tint the ring's edges. A
    // width of 0 means no glow.
    if (glow > 0) Glow(p, c, reach, color, ring, 0.55f, glow);
    Solid(p, c, reach, color, ring);
    return p;
}

void WriteCollectionScreenArt(const std::filesystem::path& dir) {
    {  // background: a violet dusk, lighter at the top, with a few soft lights
        AlphaCanvas p(540, 960);
        for (int y = 0; y < 960; ++y) {
            // Dividing by 959 rather than 960 makes the last row reach exactly 1, the full lower
            // colour.
            const float t = static_cast<float>(y) / 959.0f;
            for (int x = 0; x < 540; ++x) {
                p.color.At(x, y) = Mix(Hex(0x5B3CC4), Hex(0x1E1048), t);
                p.coverage.At(x, y) = Rgb{1, 1, 1};
            }
        }
        const Vec2 lights[] = {{80, 120}, {470, 220}, {300, 640}, {60, 820}, {500, 900}};
        for (const Vec2 l : lights) {
            // The coverage is already 1 everywhere, so the lights touch only the colour. Screen
            // can only brighten, and the reach of 120 leaves room for the radius of 20 plus the
            // feather of 90.
            PaintShape(p.color, l, 120, Fill{Hex(0x8E6BFF), 0.25f, 90, Blend::Screen}, Circle(l, 20));
        }
        Write(dir / "background.png", p);
    }
    Write(dir / "tile_frame.png", Card(300, 340, 40, Hex(0x6B4FD0), Hex(0x9C86F5), 8));
    {  // locked: a dark card with a fighter's silhouette and a padlock
        AlphaCanvas p = Card(300, 340, 40, Hex(0x26184F), Hex(0x3D2C78), 8);
        const Rgb shadow = Hex(0x3F3175);
        Solid(p, {150, 120}, 60, shadow, Circle({150, 120}, 50));
        Solid(p, {150, 280}, 120, shadow, [](Vec2 q) {
            // The second term cuts the ellipse flat at y 318. Without it the shoulders would run
            // down over the card's rim, which starts at y 330.
            return std::max(EllipseDistance(q, {150, 300}, {100, 110}), q.y - 318);
        });
        // The shackle is a closed loop down to y 226. The lock's body, painted next from y 210,
        // hides its lower end.
        Solid(p, {150, 210}, 40, Hex(0xFFD54A), Minus(Box({150, 196}, {24, 30}, 22), Box({150, 200}, {14, 24}, 14)));
        Solid(p, {150, 236}, 50, Hex(0xFFD54A), Box({150, 240}, {38, 30}, 8));
        Solid(p, {150, 236}, 12, Hex(0x8C6A0E), Circle({150, 234}, 7));
        Solid(p, {150, 250}, 12, Hex(0x8C6A0E), Box({150, 248}, {3, 10}, 2));
        Write(dir / "locked_skin.png", p);
    }
    {  // selected: a gold ring with a check badge
        AlphaCanvas p = Frame(300, 340, 40, Hex(0xFFD54A), 12, 0);
        Solid(p, {254, 46}, 40, Hex(0x2DBE5A), Circle({254, 46}, 30));
        // Both strokes share the point 250, 58, where their round ends merge into one clean bend.
        Solid(p, {254, 46}, 40, Hex(0xFFFFFF), Union(Stroke({240, 46}, {250, 58}, 7), Stroke({250, 58}, {270, 34}, 7)));
        Write(dir / "selected_frame.png", p);
    }
    Write(dir / "search_frame.png", Frame(300, 340, 40, Hex(0x6FF3FF), 10, 8));
    {
        // Both dots use the same canvas size and centre, so exchanging one for the other changes
        // the dot but not its place.
        AlphaCanvas off(44, 44), on(44, 44);
        Solid(off, {22, 22}, 24, Hex(0x8C7CC8), Circle({22, 22}, 14));
        Solid(on, {22, 22}, 24, Hex(0xFFD54A), Circle({22, 22}, 19));
        Write(dir / "page_dot_off.png", off);
        Write(dir / "page_dot_on.png", on);
    }
    {  // coin
        AlphaCanvas p(128, 128);
        // The dark base reaches down to y 126 and the face above it to y 118, which leaves an
        // 8-pixel lip as the coin's thickness. The close and buy buttons get their depth in the
        // same way.
        Solid(p, {64, 64}, 66, Hex(0xC98B12), Circle({64, 66}, 60));
        Solid(p, {64, 64}, 66, Hex(0xFFC83D), Circle({64, 60}, 58));
        Solid(p, {64, 64}, 66, Hex(0xFFE08A), Minus(Circle({64, 60}, 46), Circle({64, 60}, 40)));
        PaintShape(p.color, {64, 60}, 30, Fill{Hex(0xFFF3C4)}, [](Vec2 q) { return StarDistance(q, {64, 60}, 26, 5, 2.6f, 0); });
        Write(dir / "coin.png", p);
    }
    {  // close: a red round button with a white cross
        AlphaCanvas p(132, 132);
        Solid(p, {66, 66}, 68, Hex(0xA8233A), Circle({66, 70}, 62));
        Solid(p, {66, 66}, 68, Hex(0xFF5A6E), Circle({66, 64}, 60));
        Solid(p, {66, 64}, 40, Hex(0xFFFFFF), Union(Stroke({46, 44}, {86, 84}, 12), Stroke({86, 44}, {46, 84}, 12)));
        Write(dir / "close_button.png", p);
    }
    {  // buy: a green pill on a darker base
        AlphaCanvas p(620, 200);
        Solid(p, {310, 100}, 320, Hex(0x1E8C3A), Box({310, 108}, {304, 90}, 70));
        Solid(p, {310, 100}, 320, Hex(0x3CCB5A), Box({310, 96}, {304, 88}, 70));
        Solid(p, {310, 60}, 320, Hex(0x66E080), Box({310, 46}, {270, 20}, 18), 0.6f);
        Write(dir / "buy_button.png", p);
    }
    {  // unlock burst: golden rays and a glow
        AlphaCanvas p(460, 460);
        const Vec2 c{230, 230};
        // The glow comes first, then the rays, then the star, so the brightest shape ends up on
        // top.
        Glow(p, c, 230, Hex(0xFFE27A), Circle(c, 90), 0.6f, 80);
        for (int i = 0; i < 12; ++i) {
            const float a = static_cast<float>(i) * kPi / 6;
            const Vec2 tip{c.x + 220 * std::cos(a), c.y + 220 * std::sin(a)};
            // Each ray's foot spans 0.18 radians to either side at radius 60, about 21 pixels
            // across, and its tip stops 10 pixels short of the picture's edge.
            const Vec2 l{c.x + 60 * std::cos(a - 0.18f), c.y + 60 * std::sin(a - 0.18f)};
            const Vec2 r{c.x + 60 * std::cos(a + 0.18f), c.y + 60 * std::sin(a + 0.18f)};
            Solid(p, c, 230, Hex(0xFFD54A), Triangle(l, r, tip), 0.85f);
        }
        PaintShape(p.color, c, 120, Fill{Hex(0xFFFFFF)}, [&](Vec2 q) { return StarDistance(q, c, 90, 8, 3, 0); });
        // Under the star the coverage comes from the glow and the rays and is only partial, so the
        // star must raise it itself to be solid.
        PaintShape(p.coverage, c, 120, Fill{Rgb{1, 1, 1}}, [&](Vec2 q) { return StarDistance(q, c, 90, 8, 3, 0); });
        Write(dir / "unlock_burst.png", p);
    }
}

}  // namespace

void WriteCollectionSprites(const std::filesystem::path& dir) {
    for (const Look& look : Looks()) {
        // A fresh canvas per look, so no paint carries over from the portrait before.
        AlphaCanvas portrait(kPortrait, kPortrait);
        Bust(portrait, look);
        Write(dir / "skins" / (std::string(look.name) + ".png"), portrait);
    }
    WriteCollectionScreenArt(dir / "collection");
}

}  // namespace sprites
