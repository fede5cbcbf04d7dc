/*
 * Shared lookup that fills an unset scene-object reference from a path.
 */
#include "gameplay/quiz/object_path_field.h"

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui/object_path.h"

namespace Nimbrel::HyperCasualTemplate {

void FindObjectAtPath(eng::SceneObject& owner, eng::WeakRef<eng::SceneObject>& object, const std::string& path,
                      const char* ownerType, const char* field) {
    // A reference already set wins over the path. A path that found nothing is tried, and logged,
    // again on each call.
    if (object || path.empty()) return;
    object = eng::ui::FindByPath(owner, path);
    if (!object) {
        eng::Log::Error(std::string(ownerType) + " on '" + eng::ui::ObjectPath(owner) + "': " + field + " '" + path +
                        "' names no object below it; fix the path in the template");
    }
}

}  // namespace Nimbrel::HyperCasualTemplate
