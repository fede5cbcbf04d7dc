#pragma once
// The controller the level load leaves open: MGame names it in CloseAllExcept beside the
// top panel, so a developer's cheat view survives a level change. It has no logic of its
// own; the developer panel (DevPanel) and the developer console carry the cheats.
#include "gui/gui_controller.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

// Only the controller base's creation step and an empty per-frame step: nothing to
// override. Its template is "gui/CheatsScreen" like any controller's.
class CheatsScreen final : public Nimbrel::Gui::GuiController {
public:
    CheatsScreen() = default;
};

}  // namespace Nimbrel::HyperCasualTemplate::Gui
