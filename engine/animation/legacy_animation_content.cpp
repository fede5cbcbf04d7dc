// LegacyAnimation::RegisterComponentType, apart so the component itself needs no content code.
#include <string>
#include <vector>

#include "engine/animation/animation_clip_file.h"
#include "engine/animation/legacy_animation.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_error.h"

namespace eng {

void LegacyAnimation::RegisterComponentType() {
    ComponentRegistry::Register<LegacyAnimation>("LegacyAnimation", [](LegacyAnimation& animation,
                                                                        const FieldReader& fields) {
        const auto names = fields.Optional<std::vector<std::string>>("clips", {});
        const ContentLocation clipsAt = fields.LocationOf("clips");
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (animation.GetState(names[i]) != nullptr) {
                clipsAt.Index(i).Fail("clip '" + names[i] + "' is listed twice; list each clip once");
            }
            try {
                animation.AddClip(AnimationClips::Load(names[i]));
            } catch (const ContentError& e) {
                // The template names which clip; the clip file's error says what is wrong with it.
                clipsAt.Index(i).Fail("animation clip '" + names[i] + "' cannot be loaded: " + e.what());
            }
        }
    });
}

}  // namespace eng
