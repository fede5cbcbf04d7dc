/*
 * Advances a clock each frame while the object is enabled and turns it into a scale and a
 * canvas-group alpha, until the clock reaches the duration and the object is destroyed or switched
 * off. Update divides by the duration, so the field reader refuses values that are not above zero.
 */
#include "screens/unlock_effect.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

void UnlockEffect::OnEnable() {
    if (!replayable) return;
    _elapsed = 0;
    _done = false;
}

void UnlockEffect::Update() {
    if (_done) return;
    eng::Engine& engine = eng::Engine::Current();
    _elapsed += static_cast<float>(engine.GetTime().deltaTime);
    const float t = std::clamp(_elapsed / duration, 0.0f, 1.0f);
    // Halfway through, t = 0.5 gives 1 - 0.25 = 0.75: with the default sizes the scale is 0.3 +
    // 0.95 * 0.75 = 1.0125 and the alpha 0.25.
    const float eased = 1 - (1 - t) * (1 - t);  // fast at first, settling
    const float scale = fromScale + (toScale - fromScale) * eased;
    GameObject().GetTransform().SetLocalScale({scale, scale, 1});
    if (auto* group = GameObject().GetComponent<eng::ui::CanvasGroup>()) group->SetAlpha(1 - eased);
    if (t >= 1) {
        _done = true;
        if (replayable) {
            GameObject().SetActive(false);
        } else {
            engine.Destroy(GameObject());
        }
    }
}

// Only the settings are taken; the copy keeps its own clock.
void UnlockEffect::CopyFrom(const UnlockEffect& other) {
    duration = other.duration;
    fromScale = other.fromScale;
    toScale = other.toScale;
    replayable = other.replayable;
}

void ReadUnlockEffectFields(UnlockEffect& effect, const eng::FieldReader& fields) {
    effect.duration = fields.Optional<float>("duration", effect.duration);
    // The negated test also refuses NaN, which `duration <= 0` would let through.
    if (!(effect.duration > 0)) fields.LocationOf("duration").Fail("must be above 0 (seconds the reveal lasts)");
    effect.fromScale = fields.Optional<float>("fromScale", effect.fromScale);
    if (effect.fromScale < 0) fields.LocationOf("fromScale").Fail("cannot be negative");
    effect.toScale = fields.Optional<float>("toScale", effect.toScale);
    if (effect.toScale < 0) fields.LocationOf("toScale").Fail("cannot be negative");
    effect.replayable = fields.Optional<bool>("replayable", effect.replayable);
}

}  // namespace Nimbrel::HyperCasualTemplate::Gui
