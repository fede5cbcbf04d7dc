#include "gameplay/gameplay_component_types.h"

#include <string>

#include "engine/clone/copyable_component_type.h"
#include "engine/content/field_reader.h"
#include "engine/ui/object_path.h"
#include "gameplay/cameras/camera_controller.h"
#include "gameplay/cameras/clickable.h"
#include "gameplay/cameras/folower_with_object.h"
#include "gameplay/cameras/look_at_camera.h"
#include "utils/path_field.h"

namespace Nimbrel::HyperCasualTemplate {
namespace {

using eng::FieldReader;

void ReadEnabled(eng::Behaviour& behaviour, const FieldReader& f) {
    behaviour.SetEnabled(f.Optional<bool>("enabled", true));
}

float ReadNotBelowZero(const FieldReader& f, const char* key, float fallback, const char* unit) {
    const float value = f.Optional<float>(key, fallback);
    if (!(value >= 0)) f.LocationOf(key).Fail(std::string("must be 0 or more (") + unit + ")");
    return value;
}

void ReadCameraController(CameraController& controller, const FieldReader& f) {
    ReadEnabled(controller, f);
    controller.camerasPath = Gui::ReadPathField(f, "cameras");
    controller.near = f.Optional<bool>("near", controller.near);
    controller.minimum = f.Optional<float>("minimum", controller.minimum);
    controller.maximum = f.Optional<float>("maximum", controller.maximum);
    controller._time = ReadNotBelowZero(f, "time", controller._time, "seconds");
    controller._distance = ReadNotBelowZero(f, "distance", controller._distance, "world units");
    controller._delayBetweenShakes =
        ReadNotBelowZero(f, "delayBetweenShakes", controller._delayBetweenShakes, "seconds");
}

void ReadFolower(FolowerWithObject& folower, const FieldReader& f) {
    ReadEnabled(folower, f);
    folower.targetPath = f.Required<std::string>("target");
    if (folower.targetPath.empty() || !eng::ui::IsRelativePath(folower.targetPath)) {
        f.LocationOf("target").Fail("'" + folower.targetPath +
                                    "' is not a path from this object's parent: write child names joined by '/', like "
                                    "\"Fighter\"");
    }
}

}  // namespace

void RegisterGameplayComponentTypes() {
    eng::RegisterCopyableComponentType<Clickable>("Clickable",
                                                  [](Clickable& c, const FieldReader& f) { ReadEnabled(c, f); });
    eng::RegisterCopyableComponentType<CameraController>("CameraController", ReadCameraController);
    eng::RegisterCopyableComponentType<FolowerWithObject>("FolowerWithObject", ReadFolower);
    eng::RegisterCopyableComponentType<LookAtCamera>("LookAtCamera",
                                                     [](LookAtCamera& l, const FieldReader& f) { ReadEnabled(l, f); });
}

}  // namespace Nimbrel::HyperCasualTemplate
