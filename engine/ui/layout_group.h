#pragma once
// The base of layout groups: components that place their object's active children
// inside its rectangle, less padding, with spacing between them.
#include <vector>

#include <glm/common.hpp>

#include <glm/vec2.hpp>

#include "engine/component.h"
#include "engine/ui/layout_rect.h"

namespace eng {
class RectTransform;
}

namespace eng::ui {

// Space kept free inside the rectangle's edges, in layout units.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    friend bool operator==(const Padding&, const Padding&) = default;
};

// Where the block of children sits in the padded rectangle when it is smaller.
enum class ChildAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
// How far across (x: 0 left … 1 right) and down (y: 0 top … 1 bottom) `alignment` puts a block.
glm::vec2 AlignmentFraction(ChildAlignment alignment);

// Children are placed by their RectTransforms (anchored at the group's top-left corner,
// their pivots kept); children without one, or inactive, are skipped. The group lays out
// when enabled and then in each LateUpdate in which its rectangle, its children or their
// sizes changed, so a steady group costs one comparison a frame. With fitContent the
// group's own size along its growing direction follows its children (a scroll view's content).
// Main thread only.
class LayoutGroup : public Behaviour {
public:
    const Padding& GetPadding() const { return _padding; }
    void SetPadding(const Padding& padding) { _padding = padding; }
    ChildAlignment Alignment() const { return _alignment; }
    void SetAlignment(ChildAlignment alignment) { _alignment = alignment; }
    bool FitContent() const { return _fitContent; }
    void SetFitContent(bool on) { _fitContent = on; }

    // Places the children now (and fits the group when asked).
    void Rebuild();
    // Layouts done so far (tests and benchmarks).
    int RebuildCount() const { return _rebuilds; }

protected:
    struct Child {
        RectTransform* rect;
        glm::vec2 size;  // as it is now, in the group's units
    };
    // The top-left corners of `children` from the padded area's top-left corner (y down),
    // and the size of their block; subclasses may resize children (cells) here.
    struct Placed {
        std::vector<glm::vec2> corners;
        glm::vec2 block{0};
    };
    virtual Placed Arrange(std::vector<Child>& children, glm::vec2 area) const = 0;
    // The axis fitContent grows: 0 for x, 1 for y.
    virtual int GrowingAxis() const = 0;
    // The settings of the base, for the copiers of subclasses.
    void CopyLayoutGroupFrom(const LayoutGroup& other);

    void OnEnable() override;
    void LateUpdate() override;

private:
    // What the last layout was made from; a change lays out again.
    std::vector<float> Signature() const;

    Padding _padding;
    ChildAlignment _alignment = ChildAlignment::UpperLeft;
    bool _fitContent = false;
    std::vector<float> _lastSignature;
    int _rebuilds = 0;
};

}  // namespace eng::ui
