/*
 * Registers the three Showcase components under their type names, each with a reader that copies
 * fields from content into the component and reports a bad value at that field's location. Each
 * numeric field falls back to the value the component already holds, so the defaults live in the
 * component headers.
 */
#include "app/showcase_component_types.h"

#include <string>

#include "app/showcase_clip.h"
#include "app/showcase_fall.h"
#include "app/showcase_turns.h"
#include "engine/animator/animator.h"
#include "engine/animator/animator_controller.h"
#include "engine/content/component_registry.h"
#include "engine/scene_object.h"
#include "engine/ui/object_path.h"

namespace duelwise {
namespace {

// The test is negated rather than written as value < 0 so that NaN, which fails every comparison,
// is refused too.
double ReadSeconds(const eng::FieldReader& f, const char* key, double fallback, bool zeroAllowed) {
    const double value = f.Optional<double>(key, fallback);
    if (!(zeroAllowed ? value >= 0 : value > 0)) {
        f.LocationOf(key).Fail(zeroAllowed ? "must be 0 or more (seconds)" : "must be above 0 (seconds)");
    }
    return value;
}

// Only the form of the path is checked; ShowcaseFall looks the object up when the figure falls and
// logs a warning if it is not there.
void ReadPath(const eng::FieldReader& f, const char* key, std::string& path) {
    path = f.Optional<std::string>(key, "");
    if (!eng::ui::IsRelativePath(path)) f.LocationOf(key).Fail("'" + path + "' is not a path of names joined by '/'");
}

// With no Animator on the object yet, or one without a controller, the state name goes unchecked.
void ReadClip(ShowcaseClip& clip, const eng::FieldReader& f) {
    clip.state = f.Required<std::string>("state");
    clip.every = ReadSeconds(f, "every", clip.every, true);
    // The Animator comes first on the object, so a misspelt state is caught with the file.
    if (auto* animator = clip.GetComponent<eng::Animator>();
        animator != nullptr && animator->Controller() && animator->Controller()->FindState(clip.state) < 0) {
        f.LocationOf("state").Fail("the animator's controller has no state '" + clip.state + "'");
    }
}

void ReadFall(ShowcaseFall& fall, const eng::FieldReader& f) {
    fall.delay = ReadSeconds(f, "delay", fall.delay, true);
    ReadPath(f, "hat", fall.hat);
    ReadPath(f, "looseHat", fall.looseHat);
    fall.force = f.Optional<float>("force", fall.force);
    if (!(fall.force >= 0)) f.LocationOf("force").Fail("must be 0 or more (newton-seconds)");
    fall.radius = f.Optional<float>("radius", fall.radius);
    if (!(fall.radius > 0)) f.LocationOf("radius").Fail("must be above 0 (metres)");
}

}  // namespace

void RegisterShowcaseComponentTypes() {
    eng::ComponentRegistry::Register<ShowcaseClip>("ShowcaseClip", ReadClip);
    eng::ComponentRegistry::Register<ShowcaseFall>("ShowcaseFall", ReadFall);
    eng::ComponentRegistry::Register<ShowcaseTurns>("ShowcaseTurns",
                                                    [](ShowcaseTurns& turns, const eng::FieldReader& f) {
                                                        // Zero is refused here because ShowcaseTurns::Update
                                                        // divides by seconds.
                                                        turns.seconds = ReadSeconds(f, "seconds", turns.seconds, false);
                                                    });
}

}  // namespace duelwise
