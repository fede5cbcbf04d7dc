#pragma once
// A row or a column of UI children: the horizontal and vertical layout groups.
#include "engine/ui/layout_group.h"

namespace eng::ui {

// Children in a row from left to right (HorizontalLayoutGroup) or a column from top to
// bottom (VerticalLayoutGroup), `spacing` units apart, each keeping its own size; across
// the line each is aligned by the group's alignment.
class LinearLayoutGroup : public LayoutGroup {
public:
    enum class Direction { Horizontal, Vertical };
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction) { _direction = direction; }
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }

    void CopyFrom(const LinearLayoutGroup& other);

protected:
    Placed Arrange(std::vector<Child>& children, glm::vec2 area) const override;
    int GrowingAxis() const override { return _direction == Direction::Horizontal ? 0 : 1; }

private:
    Direction _direction = Direction::Horizontal;
    float _spacing = 0;
};

// The content types of the two directions: one class, each name with its own direction.
class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() { SetDirection(Direction::Horizontal); }
};
class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() { SetDirection(Direction::Vertical); }
};

}  // namespace eng::ui
