// Which part of an image a fill shows: straight cuts and the radial sweep's pieces.
#include "engine/ui/image_fill.h"

#include <gtest/gtest.h>

#include <vector>

#include <glm/vec2.hpp>

namespace {

using eng::render::Rect;
using eng::ui::FillMethod;
using eng::ui::FillOrigin;

// Checks the geometry of partly filled images as plain functions on rectangles, with no engine or
// screen. A straight fill yields one rectangle, compared exactly. A radial fill yields a list of
// strips that approximate the swept shape, so it is judged by points that must or must not be
// covered and by total area. In these coordinates y grows downward, which decides what top, bottom
// and clockwise mean.
TEST(LinearFill, CutsTheRectangleFromItsOrigin) {
    struct Case {
        FillMethod method;
        FillOrigin origin;
        float amount;
        Rect expected;
    };
    const Rect r{10, 20, 100, 40};
    // The rectangle ends at x 110 and y 60. A quarter from the right is 25 wide and starts at 110
    // - 25 = 85; half from the bottom starts at 60 - 20 = 40. Amounts outside 0 to 1 are clamped,
    // so -1 leaves width 0 at the left edge.
    const std::vector<Case> cases = {
        {FillMethod::Horizontal, FillOrigin::Left, 0.25f, {10, 20, 25, 40}},
        {FillMethod::Horizontal, FillOrigin::Right, 0.25f, {85, 20, 25, 40}},
        {FillMethod::Vertical, FillOrigin::Bottom, 0.5f, {10, 40, 100, 20}},
        {FillMethod::Vertical, FillOrigin::Top, 0.5f, {10, 20, 100, 20}},
        {FillMethod::Horizontal, FillOrigin::Left, 1.5f, {10, 20, 100, 40}},
        {FillMethod::Horizontal, FillOrigin::Left, -1, {10, 20, 0, 40}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eng::ui::LinearFillRect(r, c.method, c.origin, c.amount), c.expected)
            << static_cast<int>(c.method) << "/" << static_cast<int>(c.origin) << " " << c.amount;
    }
}

TEST(LinearFill, OnlyTheOriginsOfTheFillsAxisFit) {
    EXPECT_TRUE(eng::ui::OriginFits(FillMethod::Horizontal, FillOrigin::Right));
    EXPECT_FALSE(eng::ui::OriginFits(FillMethod::Horizontal, FillOrigin::Top));
    EXPECT_FALSE(eng::ui::OriginFits(FillMethod::Vertical, FillOrigin::Left));
    EXPECT_TRUE(eng::ui::OriginFits(FillMethod::Radial360, FillOrigin::Left));
}

// Whether (x, y) lies in one of the pieces.
bool Covered(const std::vector<Rect>& strips, float x, float y) {
    for (const auto& s : strips) {
        // Right and bottom edges are excluded, so a point on the seam of two strips belongs to one
        // of them.
        if (x >= s.x && x < s.Right() && y >= s.y && y < s.Bottom()) return true;
    }
    return false;
}

// A plain sum: overlapping strips count twice, so overlaps show up as well as gaps.
float Area(const std::vector<Rect>& strips) {
    float area = 0;
    for (const auto& s : strips) area += s.w * s.h;
    return area;
}

TEST(RadialFill, SweepsFromItsOriginInTheAskedDirection) {
    struct Case {
        const char* name;
        FillOrigin origin;
        float amount;
        bool clockwise;
        std::vector<glm::vec2> inside, outside;
    };
    // A 100 × 100 square at the origin: quadrant centres are (25|75, 25|75).
    const std::vector<Case> cases = {
        {"quarter clockwise from the top", FillOrigin::Top, 0.25f, true, {{75, 25}}, {{25, 25}, {25, 75}, {75, 75}}},
        {"quarter anticlockwise from the top", FillOrigin::Top, 0.25f, false, {{25, 25}}, {{75, 25}, {25, 75}, {75, 75}}},
        {"half clockwise from the bottom", FillOrigin::Bottom, 0.5f, true, {{25, 25}, {25, 75}}, {{75, 25}, {75, 75}}},
        {"three quarters clockwise from the right", FillOrigin::Right, 0.75f, true, {{75, 75}, {25, 75}, {25, 25}},
         {{75, 25}}},
        {"a thin slice clockwise from the left", FillOrigin::Left, 0.05f, true, {{10, 45}}, {{10, 55}, {90, 50}}},
    };
    std::vector<Rect> strips;
    for (const auto& c : cases) {
        eng::ui::RadialFillStrips({0, 0, 100, 100}, c.origin, c.amount, c.clockwise, strips);
        for (auto p : c.inside) EXPECT_TRUE(Covered(strips, p.x, p.y)) << c.name << " (" << p.x << ", " << p.y << ")";
        for (auto p : c.outside) EXPECT_FALSE(Covered(strips, p.x, p.y)) << c.name << " (" << p.x << ", " << p.y << ")";
        // The amount is a share of the angle, which equals the share of the area only at whole
        // quarters. The 18 degree slice covers about 406 of 10000 rather than 500, so the
        // tolerance of 200 is needed.
        EXPECT_NEAR(Area(strips), 10000 * c.amount, 10000 * 0.02) << c.name << ": the area follows the amount";
    }
}

TEST(RadialFill, NothingAndEverythingAreOnePieceOrNone) {
    // Starts with a stale piece, so an empty result proves the list was cleared.
    std::vector<Rect> strips{{1, 2, 3, 4}};
    eng::ui::RadialFillStrips({0, 0, 50, 50}, FillOrigin::Top, 0, true, strips);
    EXPECT_TRUE(strips.empty()) << "replaces what was there";
    eng::ui::RadialFillStrips({0, 0, 50, 50}, FillOrigin::Top, 1, true, strips);
    EXPECT_EQ(strips, (std::vector<Rect>{{0, 0, 50, 50}}));
}

}  // namespace
