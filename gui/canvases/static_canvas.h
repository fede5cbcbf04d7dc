#pragma once
// The canvas every GUI controller is shown on. It carries the full-screen fade layer and
// makes the whole GUI non-interactable while a controller's "Open" or "Close" animator
// state plays, or while input is blocked from code.
// API (Nimbrel::Gui::Canvases::StaticCanvas):
//   static Instance(), FadeCanvasGroup(), SetFadeCanvasGroup(g), SetFadeCanvasGroupPath(p)
//   SetInputBlock(blocked), InputBlocked(), ReferenceResolution(), WatchedAnimators()
//   static TrackedStates(): hashes of "Open", "Close"
// Each frame (Update):
//   1. when the object's child count changed since last time: the watched animators are
//      rebuilt (active animators below it with both tracked states) and nothing else
//      happens this frame;
//   2. otherwise blocked = the input block, or the first watched animator found in
//      transition: its state is not looping, plays at a positive speed, is "Open" or
//      "Close", and its normalised time is strictly between 0 and 1;
//   3. its own canvas group is made non-interactable when blocked, interactable otherwise.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/animator/animator.h"
#include "engine/object.h"
#include "engine/ui/canvas_group.h"
#include "gui/canvases/canvas_base.h"
#include "utils/component_ref.h"

namespace Nimbrel::Gui::Canvases {

// One per process: a second one arriving with a later scene destroys its own object in
// Awake and does nothing else. Main thread only.
class StaticCanvas : public CanvasBase {
public:
    // The live static canvas, or null (before the first, and once it is destroyed).
    static StaticCanvas* Instance();
    // AnimatorHash("Open"), AnimatorHash("Close").
    static const std::array<std::int32_t, 2>& TrackedStates();

    // The fade layer (content: "fadeCanvasGroup", a path below the canvas), or null when
    // the template has none (reported once).
    eng::ui::CanvasGroup* FadeCanvasGroup() const;
    void SetFadeCanvasGroup(eng::ui::CanvasGroup* group) { fadeCanvasGroup.Set(group); }
    void SetFadeCanvasGroupPath(std::string path, std::string writtenAt = {}) {
        fadeCanvasGroup.SetPath(std::move(path), std::move(writtenAt));
    }

    // Forces the GUI non-interactable (from the next frame) whatever animations do.
    void SetInputBlock(bool blocked) { _inputBlocked = blocked; }
    bool InputBlocked() const { return _inputBlocked; }
    // The scaler's reference resolution; (0, 0) after "No CanvasScaler found" is logged.
    glm::vec2 ReferenceResolution() const;
    // The animators step 1 last collected (diagnostics, tests).
    const std::vector<eng::WeakRef<eng::Animator>>& WatchedAnimators() const { return currentAnimators; }

    void CopyFrom(const StaticCanvas& other);

protected:
    // Removes a duplicate, else becomes the Instance and runs the base Awake.
    void Awake() override;
    void Update() override;

private:
    bool InTrackedTransition(const eng::Animator& animator) const;
    bool HasTrackedStates(const eng::Animator& animator) const;
    eng::ui::CanvasGroup* OwnCanvasGroup();

    Nimbrel::Gui::ComponentRef<eng::ui::CanvasGroup> fadeCanvasGroup{ComponentRefUnset::IsNone};
    bool _inputBlocked = false;
    std::vector<eng::WeakRef<eng::Animator>> currentAnimators;
    std::size_t childCount = 0;
    eng::WeakRef<eng::ui::CanvasGroup> canvasGroup;
    bool _reportedNoCanvasGroup = false;
};

}  // namespace Nimbrel::Gui::Canvases
