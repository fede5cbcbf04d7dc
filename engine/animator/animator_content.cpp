// Animator::RegisterComponentType, apart so the component itself needs no content code.
#include <string>

#include "engine/animator/animator.h"
#include "engine/animator/animator_controller_file.h"
#include "engine/clone/cloning.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_error.h"

namespace eng {

void Animator::RegisterComponentType() {
    ComponentRegistry::Register<Animator>("Animator", [](Animator& animator, const FieldReader& fields) {
        if (fields.Has("controller")) {
            const auto name = fields.Required<std::string>("controller");
            try {
                animator.SetController(AnimatorControllers::Load(name));
            } catch (const ContentError& e) {
                // The template names which controller; the controller file's error says what is wrong with it.
                fields.LocationOf("controller")
                    .Fail("animator controller '" + name + "' cannot be loaded: " + e.what());
            }
        }
        const float speed = fields.Optional<float>("speed", 1);
        if (speed < 0) fields.LocationOf("speed").Fail("a speed must be 0 or more (reverse playback is not supported)");
        animator.SetSpeed(speed);
        const auto mode = fields.Optional<std::string>("updateMode", "normal");
        if (mode == "normal") {
            animator.SetUpdateMode(AnimatorUpdateMode::Normal);
        } else if (mode == "unscaledTime") {
            animator.SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
        } else {
            fields.LocationOf("updateMode").Fail("unknown update mode '" + mode + "' (use normal or unscaledTime)");
        }
        animator.SetKeepStateOnDisable(fields.Optional<bool>("keepStateOnDisable", false));
    });
    // Beside the content type, so whatever a template can hold can also be copied.
    if (!Cloning::IsRegistered<Animator>()) Cloning::RegisterCopyFrom<Animator>();
}

}  // namespace eng
