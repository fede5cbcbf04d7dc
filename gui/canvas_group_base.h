#pragma once
// The canvas-group base of every GUI controller: visibility of a piece of GUI through the
// alpha and pointer blocking of its canvas group, and a frame-by-frame cross-fade.
// API (Nimbrel::UI::UICanvasGroupBase, derives from BaseSceneObject):
//   CanvasGroup(), SetCanvasGroup(g), SetCanvasGroupPath(path), HideAlpha(), SetHideAlpha(a)
//   Visible(), InTransition(), virtual SetVisible(value, affectRaycasts = false, hideCompletely = false)
//   CrossFadeAlpha(to, speed, delay[, transitionType], finished = {}) -> RoutineHandle
//   static AlmostEquals(a, b), UpdateValue(current, to, speed, transitionType)
//   ReadCanvasGroupBaseFields(base, fields)  // "hideAlpha", "canvasGroup": for subclasses' content readers
// Fades run on unscaled time: a dialog opened while the game is slowed or paused (time
// scale 0) still fades in at its authored pace.
#include <cstdint>
#include <string>

#include "engine/content/field_reader.h"
#include "engine/ui/canvas_group.h"
#include "gui/base_scene_object.h"
#include "utils/component_ref.h"

namespace Nimbrel::UI {

// The managed group is `m_CanvasGroup`: set from code, by a path below this object
// (content: "canvasGroup"), or, when neither is given, the group on this object. A piece
// without one is a template fault: it is reported once, Visible reads false and fades
// finish at once, so the GUI flow never stalls on it.
class UICanvasGroupBase : public BaseSceneObject {
public:
    // How a fade moves the alpha each frame.
    enum class TransitionType : std::int32_t {
        MoveTowards = 0,  // at a constant rate: `speed` alpha units per second
        Lerp = 1,         // a fraction d × speed of the remaining distance per frame
    };

    // The managed group, or null (reported once) when the template has none.
    eng::ui::CanvasGroup* CanvasGroup() const;
    void SetCanvasGroup(eng::ui::CanvasGroup* group) { m_CanvasGroup.Set(group); }
    void SetCanvasGroupPath(std::string path, std::string writtenAt = {}) {
        m_CanvasGroup.SetPath(std::move(path), std::move(writtenAt));
    }
    // An alpha at or below it counts as hidden; 0 unless the template says otherwise.
    float HideAlpha() const { return m_HideAlpha; }
    void SetHideAlpha(float alpha) { m_HideAlpha = alpha; }

    // Active itself and alpha above the hide alpha.
    bool Visible() const;
    // Active itself, alpha above the hide alpha and below 1.
    bool InTransition() const;
    // Alpha 1 when `value`; otherwise 0 with `hideCompletely`, else the hide alpha. With
    // `affectRaycasts` the group's pointer blocking becomes `value`.
    virtual void SetVisible(bool value, bool affectRaycasts = false, bool hideCompletely = false);

    // CrossFadeAlpha(to, speed, delay, MoveTowards, finished).
    RoutineHandle CrossFadeAlpha(float to, float speed, float delay, Action finished = {});
    // Stops every routine running on this component (earlier fades and any other wait),
    // then fades: waits `delay` seconds of unscaled time (a zero delay still costs one
    // frame); then each frame, once the alpha is within 0.01 of `to` it is set to `to`
    // exactly, `finished` runs and the fade ends; otherwise the alpha takes one step of
    // UpdateValue. Jumps to `to` at once, runs `finished` and returns none when the
    // object is inactive, it has no canvas group (reported), or `speed` is not a
    // positive number (reported: such a fade would never arrive).
    RoutineHandle CrossFadeAlpha(float to, float speed, float delay, TransitionType transitionType,
                                 Action finished = {});

    // |a - b| <= 0.01.
    static bool AlmostEquals(float a, float b);
    // One frame's step from `current` toward `to`, with d the frame's unscaled time:
    // MoveTowards moves at most d × speed; Lerp moves (to - current) × clamp(d × speed, 0, 1).
    // Any other type logs "Invalid transition type {0}" through NimbrelLog and gives 0.
    float UpdateValue(float current, float to, float speed, TransitionType transitionType) const;

    // Copies the template values (for copies of object trees).
    void CopyFrom(const UICanvasGroupBase& other);

private:
    eng::async::Task<> CrossFadeAlphaRoutine(float to, float speed, float delay, TransitionType transitionType,
                                             Action finished);

    float m_HideAlpha = 0;
    Nimbrel::Gui::ComponentRef<eng::ui::CanvasGroup> m_CanvasGroup;
};

// Reads the base's content fields into `base`: "hideAlpha" (0…1, default 0) and
// "canvasGroup" (a path below the object; absent: the object's own group). Subclasses'
// content readers call it beside their own fields.
void ReadCanvasGroupBaseFields(UICanvasGroupBase& base, const eng::FieldReader& fields);

}  // namespace Nimbrel::UI
