/*
 * Keeps a single live canvas and decides each frame whether its GUI accepts input. Update either
 * refreshes the list of animators worth watching or tests them, then writes the result to the
 * object's own canvas group. The block set from code and a playing open or close state lead to the
 * same result, so either is enough to lock the GUI. Animators and the group are held weakly and
 * checked before use, because they can be destroyed between frames.
 */
#include "gui/canvases/static_canvas.h"

#include <algorithm>

#include "engine/animator/animator_hash.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/object_path.h"
#include "utils/nimbrel_log.h"

namespace Nimbrel::Gui::Canvases {
StaticCanvas* StaticCanvas::Instance() { return LiveInstance<StaticCanvas>(); }

const std::array<std::int32_t, 2>& StaticCanvas::TrackedStates() {
    static const std::array<std::int32_t, 2> states{eng::AnimatorHash("Open"), eng::AnimatorHash("Close")};
    return states;
}

eng::ui::CanvasGroup* StaticCanvas::FadeCanvasGroup() const {
    if (auto* group = fadeCanvasGroup.Lookup(GameObject())) return group;
    return fadeCanvasGroup.Resolve(GameObject(), "StaticCanvas", "fadeCanvasGroup");
}

glm::vec2 StaticCanvas::ReferenceResolution() const { return ScalerReferenceResolution(); }

void StaticCanvas::Awake() {
    // The check precedes the base Awake, so a duplicate is never marked to survive scene loads and
    // never takes the slot.
    if (StaticCanvas* existing = Instance(); existing != nullptr && existing != this) {
        // A later scene brought its own copy of the GUI canvas; the first one stays.
        eng::Engine::Current().Destroy(GameObject());
        return;
    }
    InstanceSlot<StaticCanvas>() = this;
    CanvasBase::Awake();
}

bool StaticCanvas::HasTrackedStates(const eng::Animator& animator) const {
    const auto& controller = animator.Controller();
    if (!controller) return false;
    const auto& states = controller->States();
    // Both hashes must be present: an animator with "Open" but no "Close" is not watched.
    return std::all_of(TrackedStates().begin(), TrackedStates().end(), [&states](std::int32_t hash) {
        return std::any_of(states.begin(), states.end(),
                           [hash](const eng::AnimatorControllerState& s) { return s.shortNameHash == hash; });
    });
}

bool StaticCanvas::InTrackedTransition(const eng::Animator& animator) const {
    if (!animator.IsActiveAndEnabled() || !animator.Controller()) return false;
    // Only layer 0 is examined, so states playing on other layers do not lock the GUI.
    const eng::AnimatorStateInfo state = animator.GetCurrentAnimatorStateInfo(0);
    const auto& tracked = TrackedStates();
    // A paused animator (speed 0) would hold the GUI locked for good, so it does not count.
    return !state.loop && state.speed * animator.Speed() > 0 &&
           std::find(tracked.begin(), tracked.end(), state.shortNameHash) != tracked.end() &&
           state.normalizedTime > 0 && state.normalizedTime < 1;
}

eng::ui::CanvasGroup* StaticCanvas::OwnCanvasGroup() {
    // The cached group is reused until it is destroyed; after that the object is searched again,
    // which also picks up a group added later.
    if (auto* group = canvasGroup.Get(); group != nullptr && !group->IsDestroying()) return group;
    auto* group = GameObject().GetComponent<eng::ui::CanvasGroup>();
    canvasGroup = group;
    if (group == nullptr && !_reportedNoCanvasGroup) {
        _reportedNoCanvasGroup = true;
        eng::Log::Error("StaticCanvas on '" + eng::ui::ObjectPath(GameObject()) +
                            "' has no CanvasGroup of its own, so the GUI cannot be locked while dialogs animate; add "
                            "one to the canvas's object",
                        this);
    }
    return group;
}

void StaticCanvas::Update() {
    const std::size_t children = GameObject().ChildCount();
    // The stored count starts at 0, so the first update with children builds the list.
    if (children != childCount) {
        childCount = children;
        currentAnimators.clear();
        for (eng::Animator* animator : GameObject().GetComponentsInChildren<eng::Animator>(false)) {
            if (animator->IsActiveAndEnabled() && HasTrackedStates(*animator)) currentAnimators.emplace_back(animator);
        }
        // The group keeps last frame's interactable value here, and the new list is first tested
        // on the next update.
        return;
    }
    bool blocked = _inputBlocked;
    for (const auto& watched : currentAnimators) {
        if (blocked) break;
        const eng::Animator* animator = watched.Get();
        if (animator != nullptr && !animator->IsDestroying() && InTrackedTransition(*animator)) blocked = true;
    }
    // Written on every update that gets this far, so a value set on the group elsewhere does not
    // last.
    if (auto* group = OwnCanvasGroup()) group->SetInteractable(!blocked);
}

void StaticCanvas::CopyFrom(const StaticCanvas& other) {
    fadeCanvasGroup.CopyFrom(other.fadeCanvasGroup, other.GameObject());
    _inputBlocked = other._inputBlocked;
}

}  // namespace Nimbrel::Gui::Canvases
