/*
 * Works out how strongly canvas groups fade an object and whether pointers and controls work
 * there. Two routes give the same answer: ApplyGroupsOf goes one step down from an effect the
 * caller already has for the parent, while GroupEffectAt starts from nothing and climbs the
 * parents. Both read an object's own groups through GroupsOn, so a rule changed in one route must
 * change in the other.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/scene_object.h"

namespace eng::ui {
namespace {
// The enabled groups of one object together, and whether one of them cuts off the parents.
struct OwnGroups {
    GroupEffect effect;
    bool ignoresParents = false;
};

OwnGroups GroupsOn(const SceneObject& object) {
    OwnGroups own;
    for (const auto& component : object.Components()) {
        const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
        if (group == nullptr || !group->Enabled()) continue;
        own.effect = own.effect.Combined({group->Alpha(), group->Interactable(), group->BlocksRaycasts()});
        own.ignoresParents = own.ignoresParents || group->IgnoreParentGroups();
    }
    return own;
}
}  // namespace

GroupEffect ApplyGroupsOf(const SceneObject& object, GroupEffect above) {
    const OwnGroups own = GroupsOn(object);
    // With 0.5 from above and an own alpha of 0.4 the result is 0.2; when the parents are ignored
    // it is 0.4.
    return (own.ignoresParents ? GroupEffect{} : above).Combined(own.effect);
}

GroupEffect GroupEffectAt(const SceneObject& object) {
    GroupEffect effect;
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        const OwnGroups own = GroupsOn(*o);
        effect = effect.Combined(own.effect);
        // Breaks only after combining, so the ignoring object's own groups still count.
        if (own.ignoresParents) break;
    }
    return effect;
}

void CanvasGroup::SetAlpha(float alpha) { _alpha = alpha > 0 ? std::min(alpha, 1.0f) : 0.0f; }

void CanvasGroup::CopyFrom(const CanvasGroup& other) {
    _alpha = other._alpha;
    _interactable = other._interactable;
    _blocksRaycasts = other._blocksRaycasts;
    _ignoreParentGroups = other._ignoreParentGroups;
}

}  // namespace eng::ui
