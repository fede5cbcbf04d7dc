/*
 * Lines children up in a row or column by working on two axis indices, so one loop serves both
 * directions. Sizes pass through unchanged, and the area is ignored because the base class aligns
 * the finished block.
 */
#include "engine/ui/linear_layout_group.h"

#include <algorithm>

namespace eng::ui {

LayoutGroup::Placed LinearLayoutGroup::Arrange(std::vector<Child>& children, glm::vec2) const {
    const int along = GrowingAxis(), across = 1 - along;
    Placed placed;
    float cross = 0;
    for (const Child& child : children) cross = std::max(cross, child.size[across]);
    const float crossFraction = AlignmentFraction(Alignment())[across];
    float position = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        glm::vec2 corner{0};
        corner[along] = position;
        corner[across] = (cross - children[i].size[across]) * crossFraction;
        placed.corners.push_back(corner);
        // Spacing goes between children only: sizes 30 and 50 with spacing 10 start at 0 and 40,
        // and the block is 90 long.
        position += children[i].size[along] + (i + 1 < children.size() ? _spacing : 0);
    }
    placed.block[along] = position;
    placed.block[across] = cross;
    return placed;
}

void LinearLayoutGroup::CopyFrom(const LinearLayoutGroup& other) {
    CopyLayoutGroupFrom(other);
    _direction = other._direction;
    _spacing = other._spacing;
}

}  // namespace eng::ui
