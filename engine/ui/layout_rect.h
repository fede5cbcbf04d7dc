#pragma once
// A rectangle in layout units: y grows upwards, as anchors and offsets are written.
#include <glm/vec2.hpp>

namespace eng::ui {

// Lower-left `min` and upper-right `max` corners. A size below zero is kept as it is
// (an over-inset stretch); it draws and hits nothing.
struct LayoutRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 Size() const { return max - min; }
    // The point `fraction` of the way across (0,0 = lower-left, 1,1 = upper-right).
    glm::vec2 PointAt(glm::vec2 fraction) const { return min + (max - min) * fraction; }
    friend bool operator==(const LayoutRect&, const LayoutRect&) = default;
};

}  // namespace eng::ui
