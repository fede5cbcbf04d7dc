#pragma once
// Fading and switching off pointer input for a whole UI subtree at once.
#include "engine/component.h"
#include "engine/tween/alpha_target.h"

namespace eng {
class SceneObject;
}

namespace eng::ui {

class CanvasGroup;

// What the canvas groups above and on an object make of it: alphas multiply, the
// flags hold only when every group allows them.
struct GroupEffect {
    float alpha = 1;
    bool interactable = true;     // controls (buttons, toggles) react
    bool blocksRaycasts = true;   // graphics are hit by pointers at all

    // Both effects at once (alphas multiplied, flags and-ed).
    GroupEffect Combined(const GroupEffect& other) const {
        return {alpha * other.alpha, interactable && other.interactable, blocksRaycasts && other.blocksRaycasts};
    }
    friend bool operator==(const GroupEffect&, const GroupEffect&) = default;
};

// The enabled groups of `object` itself applied to `above` (what its parents give it).
GroupEffect ApplyGroupsOf(const SceneObject& object, GroupEffect above);
// The effect of every enabled group on `object` and above it.
GroupEffect GroupEffectAt(const SceneObject& object);

// Acts on its object and everything below it. A disabled group has no effect.
// Also an alpha target, so tweens and animator alpha curves fade it.
class CanvasGroup : public Behaviour, public IAlphaTarget {
public:
    // 0…1, multiplied into every graphic below; set values are clamped (NaN gives 0).
    float Alpha() const override { return _alpha; }
    void SetAlpha(float alpha) override;
    // False: buttons and toggles below look disabled and do not click.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    // False: pointers pass through the graphics below as if they were not there.
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { _blocksRaycasts = on; }
    // True: the groups above have no effect here or below.
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on) { _ignoreParentGroups = on; }

    // Takes every setting of `other` (for copies of objects).
    void CopyFrom(const CanvasGroup& other);

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace eng::ui
