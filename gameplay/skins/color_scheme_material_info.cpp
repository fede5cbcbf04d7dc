/*
 * Picks a material by scheme id instead of by name, using the renderer remembered when the info
 * was enabled. Because no service is awaited, OnInfoEnable leaves _game unset, so SetColorScheme
 * must not fall back on the base version, which reads it.
 */
#include "gameplay/skins/color_scheme_material_info.h"

#include <string>

#include "engine/log.h"

namespace Nimbrel::HyperCasualTemplate {

eng::async::Task<> ColorSchemeMaterialInfo::OnInfoEnable() {
    _mesh = GameObject().GetComponent<eng::world::MeshRenderer>();
    return eng::async::CompletedTask();
}

void ColorSchemeMaterialInfo::SetColorScheme(std::int32_t schemeId) {
    auto* mesh = _mesh.Get();
    if (mesh == nullptr) {
        eng::Log::Error(Describe("ColorSchemeMaterialInfo") + " has no MeshRenderer to dress: add one to its object",
                        this);
        return;
    }
    // With three materials, ids 0 to 2 pass, while 3 or -1 is refused.
    if (schemeId < 0 || static_cast<std::size_t>(schemeId) >= materials.size()) {
        eng::Log::Error(Describe("ColorSchemeMaterialInfo") + " has " + std::to_string(materials.size()) +
                            " materials, none for colour scheme " + std::to_string(schemeId) +
                            ": give it one per scheme id of content/config/colors.json",
                        this);
        return;
    }
    mesh->SetSharedMaterial(materials[static_cast<std::size_t>(schemeId)]);
}

}  // namespace Nimbrel::HyperCasualTemplate
