/*
 * Lays a grid group's children out row by row in cells of one size. Arrange overwrites each
 * child's size, gives its corner as an offset from the block's own top-left, in the children's
 * order, and reports the size of the whole block. With no children the block keeps its default
 * value.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

LayoutGroup::Placed GridLayoutGroup::Arrange(std::vector<Child>& children, glm::vec2 area) const {
    // The added spacing makes up for the last cell having no gap after it: a width of 320 with
    // cells of 100 and spacing 10 gives 330 / 110 = 3 columns.
    const auto fitting = static_cast<int>(std::floor((area.x + _spacing.x) / (_cellSize.x + _spacing.x)));
    const int columns = _columns > 0 ? _columns : std::max(1, fitting);
    Placed placed;
    const auto count = static_cast<int>(children.size());
    for (int i = 0; i < count; ++i) {
        children[static_cast<std::size_t>(i)].size = _cellSize;
        const auto column = static_cast<float>(i % columns), row = static_cast<float>(i / columns);
        placed.corners.push_back({column * (_cellSize.x + _spacing.x), row * (_cellSize.y + _spacing.y)});
    }
    if (count > 0) {
        const auto used = static_cast<float>(std::min(count, columns));
        // Adding columns - 1 rounds the division up, so a part-filled last row counts: 7 children
        // in 3 columns give 9 / 3 = 3 rows.
        const auto rows = static_cast<float>((count + columns - 1) / columns);
        placed.block = {used * _cellSize.x + (used - 1) * _spacing.x, rows * _cellSize.y + (rows - 1) * _spacing.y};
    }
    return placed;
}

void GridLayoutGroup::CopyFrom(const GridLayoutGroup& other) {
    CopyLayoutGroupFrom(other);
    _cellSize = other._cellSize;
    _spacing = other._spacing;
    _columns = other._columns;
}

}  // namespace eng::ui
