#pragma once
// UI children as the cells of a grid.
#include "engine/ui/layout_group.h"

namespace eng::ui {

// Children as cells of `cellSize` in rows from the top-left, `spacing` apart: `columns`
// to a row, or, with 0, as many as fit in the padded width (at least one). The block of
// cells is aligned by the group's alignment; fitContent grows the group's height.
class GridLayoutGroup : public LayoutGroup {
public:
    glm::vec2 CellSize() const { return _cellSize; }
    void SetCellSize(glm::vec2 size) { _cellSize = size; }
    glm::vec2 Spacing() const { return _spacing; }
    void SetSpacing(glm::vec2 spacing) { _spacing = spacing; }
    int Columns() const { return _columns; }
    void SetColumns(int columns) { _columns = columns; }

    void CopyFrom(const GridLayoutGroup& other);

protected:
    Placed Arrange(std::vector<Child>& children, glm::vec2 area) const override;
    int GrowingAxis() const override { return 1; }

private:
    glm::vec2 _cellSize{100};
    glm::vec2 _spacing{0};
    int _columns = 0;
};

}  // namespace eng::ui
