#include "screens/screen_component_types.h"

#include "engine/clone/copyable_component_type.h"
#include "screens/cheat_foldouts.h"
#include "screens/cheats_screen.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

void RegisterScreenComponentTypes() {
    // Screen types go here as they arrive.
    CheatFoldouts::RegisterLoader();
    eng::RegisterCopyableComponentType<CheatsScreen>(
        "CheatsScreen",
        [](CheatsScreen& screen, const eng::FieldReader& f) { Nimbrel::Gui::ReadGuiControllerFields(screen, f); });
}

}  // namespace Nimbrel::HyperCasualTemplate::Gui
