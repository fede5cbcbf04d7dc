/*
 * Finds the panel's effect objects from their template paths when the info is created, and copies
 * template values between infos. CopyFrom leaves the effect pointers out, since they belong to the
 * other info's hierarchy; the copied paths let OnCreate find the copy's own.
 */
#include "screens/player_panel_info.h"

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/object_path.h"

namespace Nimbrel::HyperCasualTemplate {
namespace {
void FindEffect(eng::SceneObject& owner, const std::string& path, eng::SceneObject*& effect, const char* field) {
    // An effect already set wins over its path, and an empty path is not an error.
    if (effect != nullptr || path.empty()) return;
    effect = eng::ui::FindByPath(owner, path);
    if (effect == nullptr) {
        eng::Log::Error("PlayerPanelInfo on '" + eng::ui::ObjectPath(owner) + "': " + field + " '" + path +
                        "' names no object below it; fix the path in the template");
    }
}
}  // namespace

void PlayerPanelInfo::OnCreate() {
    FindEffect(GameObject(), effectUpgradeAttakPath, effectUpgradeAttak, "effectUpgradeAttak");
    FindEffect(GameObject(), effectUpgradeHealthPath, effectUpgradeHealth, "effectUpgradeHealth");
}

void PlayerPanelInfo::CopyFrom(const PlayerPanelInfo& other) {
    money.CopyFrom(other.money, other.GameObject());
    attack.CopyFrom(other.attack, other.GameObject());
    health.CopyFrom(other.health, other.GameObject());
    effectUpgradeAttakPath = other.effectUpgradeAttakPath;
    effectUpgradeHealthPath = other.effectUpgradeHealthPath;
}

}  // namespace Nimbrel::HyperCasualTemplate
