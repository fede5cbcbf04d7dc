/*
 * Registers the skin infos together with the functions that fill them from content, and then the
 * two systems that work on them. The random skins receive lists of paths, while the colour-scheme
 * infos get finished materials as they are read. Both colour-scheme types go through one reader,
 * so their fields stay the same.
 */
#include "gameplay/skins/skin_component_types.h"

#include "engine/clone/copyable_component_type.h"
#include "engine/world/world_content.h"
#include "gameplay/content_fields.h"
#include "gameplay/skins/color_scheme_info.h"
#include "gameplay/skins/color_scheme_material_info.h"
#include "gameplay/skins/random_skins_info.h"
#include "gameplay/skins/s_color_scheme.h"
#include "gameplay/skins/s_random_skins.h"
#include "utils/path_field.h"

namespace Nimbrel::HyperCasualTemplate {
namespace {

// "materials": the looks a level part may take, written as a MeshRenderer's materials are.
void ReadSchemeMaterials(ColorSchemeInfo& info, const eng::FieldReader& f) {
    info.SetEnabled(f.Optional<bool>("enabled", true));
    // Emptied first, so reading into an info that already has materials replaces them instead of
    // appending.
    info.materials.clear();
    for (const eng::FieldReader& m : f.Objects("materials")) info.materials.push_back(eng::world::ReadMaterial(m));
}

}  // namespace

void RegisterSkinComponentTypes() {
    eng::RegisterCopyableComponentType<RandomSkinsInfo>("RandomSkinsInfo", [](RandomSkinsInfo& info,
                                                                              const eng::FieldReader& f) {
        // The lists are told apart by position alone, with accessorySkins before hatsForExplode.
        // They are all read the same way, so a swapped pair would still compile.
        info.SetPaths({Nimbrel::Gui::ReadPathListField(f, "enemySkins"), Nimbrel::Gui::ReadPathListField(f, "hatSkins"),
                       Nimbrel::Gui::ReadPathListField(f, "accessorySkins"),
                       Nimbrel::Gui::ReadPathListField(f, "hatsForExplode")});
    });
    eng::RegisterCopyableComponentType<ColorSchemeInfo>("ColorSchemeInfo", ReadSchemeMaterials);
    // The lambda hands the info on as the ColorSchemeInfo& that the shared reader expects.
    eng::RegisterCopyableComponentType<ColorSchemeMaterialInfo>(
        "ColorSchemeMaterialInfo",
        [](ColorSchemeMaterialInfo& info, const eng::FieldReader& f) { ReadSchemeMaterials(info, f); });
    RegisterSystem<SRandomSkins>("SRandomSkins");
    RegisterSystem<SColorScheme>("SColorScheme");
}

}  // namespace Nimbrel::HyperCasualTemplate
