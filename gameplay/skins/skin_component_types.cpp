#include "gameplay/skins/skin_component_types.h"

#include "engine/clone/copyable_component_type.h"
#include "gameplay/content_fields.h"
#include "gameplay/skins/random_skins_info.h"
#include "gameplay/skins/s_color_scheme.h"
#include "gameplay/skins/s_random_skins.h"
#include "utils/path_field.h"

namespace Nimbrel::HyperCasualTemplate {
void RegisterSkinComponentTypes() {
    eng::RegisterCopyableComponentType<RandomSkinsInfo>("RandomSkinsInfo", [](RandomSkinsInfo& info,
                                                                              const eng::FieldReader& f) {
        info.SetPaths({Nimbrel::Gui::ReadPathListField(f, "enemySkins"), Nimbrel::Gui::ReadPathListField(f, "hatSkins"),
                       Nimbrel::Gui::ReadPathListField(f, "accessorySkins"),
                       Nimbrel::Gui::ReadPathListField(f, "hatsForExplode")});
    });
    RegisterSystem<SRandomSkins>("SRandomSkins");
    RegisterSystem<SColorScheme>("SColorScheme");
}

}  // namespace Nimbrel::HyperCasualTemplate
