#include "gui/gui_popup_tweener.h"

#include <glm/vec3.hpp>

#include "engine/tween/tweens.h"
#include "engine/ui/object_path.h"

namespace Nimbrel::Gui {

void GuiPopupTweener::SetElements(const std::vector<eng::SceneObject*>& elements) {
    _elements.assign(elements.begin(), elements.end());
    _elementPaths.clear();
    _byPath = false;
}

void GuiPopupTweener::SetElementPaths(std::vector<std::string> paths) {
    _elementPaths = std::move(paths);
    _elements.clear();
    _byPath = true;
}

std::vector<eng::SceneObject*> GuiPopupTweener::Elements() const {
    std::vector<eng::SceneObject*> out;
    if (_byPath) {
        for (const auto& path : _elementPaths) {
            if (auto* element = eng::ui::FindByPath(GameObject(), path)) out.push_back(element);
        }
    } else {
        for (const auto& element : _elements) {
            if (auto* alive = element.Get()) out.push_back(alive);
        }
    }
    return out;
}

void GuiPopupTweener::CancelTween() {
    // Completing (not just killing) lands every element on its own size, so a restarted
    // popup never takes a half-grown scale as the size to grow to.
    for (eng::SceneObject* element : Elements()) eng::Tweens::KillTweensOf(*element, true);
}

void GuiPopupTweener::StartOpenTween() {
    CancelTween();
    _time = animationTime;
    for (eng::SceneObject* element : Elements()) {
        if (!element->ActiveInHierarchy()) continue;
        eng::Transform& transform = element->GetTransform();
        const glm::vec3 finalScale = transform.LocalScale();
        transform.SetLocalScale(finalScale * startScale);
        // The element may live outside this object's subtree and outlast it: hold both weakly.
        eng::WeakRef<eng::SceneObject> weak(element);
        eng::WeakRef<GuiPopupTweener> self(this);
        eng::Tweens::Scale(transform, finalScale, _time)
            .SetEase(eng::Ease::OutBack)
            .OnComplete([self, weak, finalScale] {
                if (auto* alive = weak.Get()) alive->GetTransform().SetLocalScale(finalScale);
                if (auto* tweener = self.Get()) tweener->_effectEnded.Emit(eng::rx::Unit{});
            });
        _time += delayBetweenElements;
    }
}

void GuiPopupTweener::CopyFrom(const GuiPopupTweener& other) {
    animationTime = other.animationTime;
    delayBetweenElements = other.delayBetweenElements;
    startScale = other.startScale;
    _elementPaths = other._elementPaths;
    _byPath = other._byPath;
    // Direct elements of the original stay the original's: a copy needs paths to find its own.
    if (!_byPath) _elements.clear();
}

}  // namespace Nimbrel::Gui
