/*
 * Looks the target up once, in Awake, unless one is already set; without a target Update leaves
 * the object where it is.
 */
#include "gameplay/cameras/folower_with_object.h"

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "engine/ui/object_path.h"

namespace Nimbrel::HyperCasualTemplate {

void FolowerWithObject::Awake() {
    if (target != nullptr || targetPath.empty()) return;
    eng::SceneObject* parent = GameObject().Parent();
    if (parent != nullptr) target = eng::ui::FindByPath(*parent, targetPath);
    if (target == nullptr) {
        eng::Log::Error("FolowerWithObject on '" + eng::ui::ObjectPath(GameObject()) + "': no object '" + targetPath +
                            "' beside it to follow: fix its \"target\" path",
                        this);
    }
}

void FolowerWithObject::Update() {
    if (target == nullptr) return;
    // Both positions are local, so this holds only under a common parent: a target at (2, 0, 1)
    // puts this object at (2, 1.9, 1).
    GetTransform().SetLocalPosition(target->GetTransform().LocalPosition() + kAbove);
}

}  // namespace Nimbrel::HyperCasualTemplate
