#include "screens/screen_component_types.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

void RegisterScreenComponentTypes() {
    // Screen types go here as they arrive.
}

}  // namespace Nimbrel::HyperCasualTemplate::Gui
