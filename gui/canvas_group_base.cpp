/*
 * Shows, hides and fades a piece of GUI through the alpha of its canvas group. A fade stores no
 * progress: CrossFadeAlpha settles the cases that cannot fade and starts CrossFadeAlphaRoutine,
 * which each frame reads the group's current alpha and asks UpdateValue for the next one.
 * SetVisible does not stop a running fade, which simply carries on from the alpha it finds.
 */
#include "gui/canvas_group_base.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/async/awaiters.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/type_name.h"
#include "engine/ui/object_path.h"
#include "engine/ui/ui_fields.h"
#include "utils/path_field.h"
#include "utils/nimbrel_log.h"

namespace Nimbrel::UI {
namespace {

// Also the distance at which a fade counts as arrived: one from 0.995 to 1 ends without taking a
// step.
constexpr float kAlmostEqual = 0.01f;

void RunIfGiven(const BaseSceneObject::Action& a) {
    if (a) a();
}

// The frame's real seconds: fades keep their pace while the game clock is slowed or stopped.
float UnscaledFrameTime() {
    auto* engine = eng::Engine::TryCurrent();
    return engine != nullptr ? static_cast<float>(engine->GetTime().unscaledDeltaTime) : 0.0f;
}

}  // namespace

eng::ui::CanvasGroup* UICanvasGroupBase::CanvasGroup() const {
    // Tried first so that the type name, needed only by Resolve, is not built on every call.
    if (auto* group = m_CanvasGroup.Lookup(GameObject())) return group;
    return m_CanvasGroup.Resolve(GameObject(), eng::TypeName(typeid(*this)).c_str(), "canvasGroup");
}

bool UICanvasGroupBase::Visible() const {
    if (!GameObject().ActiveSelf()) return false;
    const auto* group = CanvasGroup();
    return group != nullptr && group->Alpha() > m_HideAlpha;
}

bool UICanvasGroupBase::InTransition() const {
    if (!GameObject().ActiveSelf()) return false;
    const auto* group = CanvasGroup();
    // Judges the alpha, not a running routine: a fade that ended at 0.5 still reads true with a
    // hide alpha of 0, and one waiting out its delay at alpha 1 reads false.
    return group != nullptr && group->Alpha() > m_HideAlpha && group->Alpha() < 1;
}

void UICanvasGroupBase::SetVisible(bool value, bool affectRaycasts, bool hideCompletely) {
    auto* group = CanvasGroup();
    if (group == nullptr) return;
    group->SetAlpha(value ? 1.0f : (hideCompletely ? 0.0f : m_HideAlpha));
    if (affectRaycasts) group->SetBlocksRaycasts(value);
}

RoutineHandle UICanvasGroupBase::CrossFadeAlpha(float to, float speed, float delay, Action finished) {
    return CrossFadeAlpha(to, speed, delay, TransitionType::MoveTowards, std::move(finished));
}

RoutineHandle UICanvasGroupBase::CrossFadeAlpha(float to, float speed, float delay, TransitionType transitionType,
                                                Action finished) {
    // Two fades would both write the alpha every frame. The `finished` of a fade cut off here
    // never runs.
    StopAllRoutines();
    // The group clamps its alpha, so a target outside 0…1 would never be reached.
    to = std::clamp(std::isnan(to) ? 0.0f : to, 0.0f, 1.0f);
    auto* group = CanvasGroup();
    // Written as a negated comparison so that NaN is caught too; isfinite then rules out infinity.
    const bool badSpeed = !(speed > 0) || !std::isfinite(speed);
    if (badSpeed) {
        eng::Log::Error("CrossFadeAlpha on '" + eng::ui::ObjectPath(GameObject()) + "' got speed " +
                            std::to_string(speed) +
                            ", which never arrives; jumped to the target instead. Give a positive speed "
                            "(alpha units per second)",
                        this);
    }
    // On this path `finished` runs before the call returns, so the caller does not yet have its
    // result.
    if (group == nullptr || badSpeed || !IsActiveAndEnabled()) {
        if (group != nullptr) group->SetAlpha(to);
        RunIfGiven(finished);
        return std::nullopt;
    }
    return StartRoutine(CrossFadeAlphaRoutine(to, speed, delay, transitionType, std::move(finished)));
}

eng::async::Task<> UICanvasGroupBase::CrossFadeAlphaRoutine(float to, float speed, float delay,
                                                            TransitionType transitionType, Action finished) {
    if (delay > 0) {
        co_await eng::async::DelayUnscaled(delay);
    } else {
        co_await eng::async::NextFrame();
    }
    while (true) {
        // Looked up each step: a template may swap its group while a fade runs.
        auto* group = CanvasGroup();
        // Leaves the loop, not the routine, so `finished` still runs when the group disappears
        // during a fade.
        if (group == nullptr) break;
        // Tested before stepping, so `finished` comes one frame after arrival. Lerp needs the
        // tolerance: halving the distance each frame from 0 toward 1 leaves 0.0078 after seven
        // steps, and the eighth pass sets 1.
        if (AlmostEquals(group->Alpha(), to)) {
            group->SetAlpha(to);
            break;
        }
        group->SetAlpha(UpdateValue(group->Alpha(), to, speed, transitionType));
        co_await eng::async::NextFrame();
    }
    RunIfGiven(finished);
}

bool UICanvasGroupBase::AlmostEquals(float a, float b) { return std::abs(a - b) <= kAlmostEqual; }

float UICanvasGroupBase::UpdateValue(float current, float to, float speed, TransitionType transitionType) const {
    const float step = UnscaledFrameTime() * speed;
    switch (transitionType) {
        case TransitionType::MoveTowards:
            // Without this the last step would overshoot: from 0.45 toward 0.5 with step 0.2 the
            // alpha would swing between 0.65 and 0.45.
            if (std::abs(to - current) <= step) return to;
            return current + (to > current ? step : -step);
        case TransitionType::Lerp:
            // The clamp covers long frames: 0.5 s at speed 4 gives 2, cut to 1, which lands on the
            // target instead of passing it.
            return current + (to - current) * std::clamp(step, 0.0f, 1.0f);
    }
    Nimbrel::Utils::NimbrelLog::LogErrorFormat("Invalid transition type {0}", static_cast<std::int32_t>(transitionType));
    return 0;
}

// The current alpha and any running fade stay with the source.
void UICanvasGroupBase::CopyFrom(const UICanvasGroupBase& other) {
    m_HideAlpha = other.m_HideAlpha;
    m_CanvasGroup.CopyFrom(other.m_CanvasGroup, other.GameObject());
}

void ReadCanvasGroupBaseFields(UICanvasGroupBase& base, const eng::FieldReader& fields) {
    base.SetHideAlpha(eng::ui::ReadBetween(fields, "hideAlpha", base.HideAlpha(), 0, 1));
    // Set only when the field is present, so content without it leaves the existing reference
    // alone.
    if (fields.Has("canvasGroup")) {
        base.SetCanvasGroupPath(Nimbrel::Gui::ReadPathField(fields, "canvasGroup"),
                                eng::ui::Describe(fields.LocationOf("canvasGroup")));
    }
}

}  // namespace Nimbrel::UI
