#pragma once
// One node's place during UI layout: its rectangle in its own units and how those
// units map onto the screen.
#include <glm/vec2.hpp>

#include "engine/render/game_view.h"
#include "engine/render/geometry.h"
#include "engine/ui/layout_rect.h"

namespace eng {
class RectTransform;
}

namespace eng::ui {

// Units map to screen pixels by scale and origin (y up from the screen's bottom edge);
// the screen's height flips that to the renderer's y-down pixels.
struct LayoutFrame {
    LayoutRect rect;          // this node's rectangle, in its own units
    glm::vec2 scale{1.0f};    // screen pixels per unit, per axis
    glm::vec2 origin{0.0f};   // where unit point (0,0) lands, in y-up pixels
    float screenHeight = 0;

    // A root canvas: the game's view, `scaleFactor` pixels a unit.
    static LayoutFrame ForView(const render::GameView& view, float scaleFactor);
    // A root canvas on a whole screen.
    static LayoutFrame ForScreen(render::Size screen, float scaleFactor);

    // The frame of a child laid out by `rect` (null: the child takes this rectangle,
    // pivot in the middle) and scaled by `localScale` about its pivot.
    LayoutFrame Child(const RectTransform* rect, glm::vec2 localScale) const;

    // A point in this node's units, in the renderer's y-down pixels.
    glm::vec2 ToScreen(glm::vec2 point) const;
    // `rect` in the renderer's pixels; an inverted or zero-scaled rectangle has no area.
    render::Rect ScreenRect() const;
    // Pixels per unit, the smaller axis: for sizes that do not stretch (corner radii).
    float UniformScale() const;
};

}  // namespace eng::ui
