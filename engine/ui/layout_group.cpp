/*
 * Places a group's active children inside it and keeps them placed. Rebuild measures the group and
 * children, asks the subclass's Arrange for corners and a block size, then writes anchors, sizes
 * and positions back to the children. LateUpdate runs it again when the floats from Signature
 * differ from those stored after the last layout.
 */
#include "engine/ui/layout_group.h"

#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_layout.h"
#include "engine/ui/ui_system.h"

namespace eng::ui {

// Reads the enum as a 3 by 3 grid in row order, so the enumerators must keep their order:
// MiddleRight is 5, giving x = (5 % 3) * 0.5 = 1 and y = (5 / 3) * 0.5 = 0.5.
glm::vec2 AlignmentFraction(ChildAlignment alignment) {
    const auto index = static_cast<int>(alignment);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

// Padding, alignment and fitContent are not part of it, so setting one of them does not by itself
// make LateUpdate lay out.
std::vector<float> LayoutGroup::Signature() const {
    std::vector<float> signature;
    const UiSystem* ui = UiSystem::TryCurrent();
    if (ui == nullptr) return signature;
    const glm::vec2 size = FrameOf(GameObject(), ui->View()).rect.Size();
    signature.assign({size.x, size.y});
    for (const auto& child : GameObject().Children()) {
        const auto* rect = child->GetComponent<RectTransform>();
        if (rect == nullptr || !child->ActiveSelf()) continue;
        const glm::vec2 at = rect->AnchoredPosition(), delta = rect->SizeDelta(), pivot = rect->Pivot();
        signature.insert(signature.end(), {at.x, at.y, delta.x, delta.y, pivot.x, pivot.y, rect->AnchorMin().x,
                                           rect->AnchorMin().y, rect->AnchorMax().x, rect->AnchorMax().y});
    }
    return signature;
}

void LayoutGroup::Rebuild() {
    const UiSystem* ui = UiSystem::TryCurrent();
    if (ui == nullptr) return;  // nothing to measure the rectangle by yet; OnEnable or LateUpdate will
    ++_rebuilds;
    glm::vec2 size = FrameOf(GameObject(), ui->View()).rect.Size();
    const LayoutRect local{{0, 0}, size};
    std::vector<Child> children;
    for (const auto& child : GameObject().Children()) {
        auto* rect = child->GetComponent<RectTransform>();
        if (rect == nullptr || !child->ActiveSelf()) continue;
        children.push_back({rect, rect->Resolve(local).Size()});
    }
    const glm::vec2 padded{size.x - _padding.left - _padding.right, size.y - _padding.top - _padding.bottom};
    const Placed placed = Arrange(children, padded);
    glm::vec2 area = padded;
    if (_fitContent) {
        if (auto* own = GameObject().GetComponent<RectTransform>()) {
            const int axis = GrowingAxis();
            const float wanted = placed.block[axis] + (axis == 0 ? _padding.left + _padding.right
                                                                 : _padding.top + _padding.bottom);
            glm::vec2 delta = own->SizeDelta();
            // Adds the difference because SizeDelta need not equal the resolved size: at height
            // 100 with 140 wanted, it grows by 40.
            delta[axis] += wanted - size[axis];
            own->SetSizeDelta(delta);
            area[axis] = placed.block[axis];
        }
    }
    // Clamped so that a block larger than the area starts at the padding and overflows right and
    // down, whatever the alignment.
    const glm::vec2 slack = glm::max(area - placed.block, glm::vec2(0));
    const glm::vec2 offset = glm::vec2(_padding.left, _padding.top) + slack * AlignmentFraction(_alignment);
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& rect = *children[i].rect;
        const glm::vec2 childSize = children[i].size;
        const glm::vec2 corner = offset + placed.corners[i];  // from the group's top-left, y down
        const glm::vec2 pivot = rect.Pivot();
        rect.SetAnchorMin({0, 1});
        rect.SetAnchorMax({0, 1});
        rect.SetSizeDelta(childSize);
        // Anchored positions grow upwards, hence the minus: a 40 by 20 child with a centred pivot
        // and its corner at (10, 5) gets (30, -15).
        rect.SetAnchoredPosition({corner.x + childSize.x * pivot.x, -(corner.y + childSize.y * (1 - pivot.y))});
    }
    // Taken after the writes above, which change the very values it records; an earlier one would
    // differ in the next LateUpdate and lay out again.
    _lastSignature = Signature();
}

void LayoutGroup::OnEnable() {
    Behaviour::OnEnable();
    Rebuild();
}

void LayoutGroup::LateUpdate() {
    if (Signature() != _lastSignature) Rebuild();
}

void LayoutGroup::CopyLayoutGroupFrom(const LayoutGroup& other) {
    _padding = other._padding;
    _alignment = other._alignment;
    _fitContent = other._fitContent;
}

}  // namespace eng::ui
