#pragma once
// Enter and Space press the primary button of the screen on top; Escape stays the back key
// (BackButtonListener), which closes the top dialog.
#include "engine/component.h"

namespace Nimbrel::Gui {

class GuiControllerBase;
class IGuiManager;

// On the GUI manager's object (the static canvas). Each frame (Update) in which Return or
// Space went down, the topmost open controller that is not Persistent and not hidden (a
// dialog before any screen) gets its keyboard target pressed (eng::ui::KeyboardTarget: its
// only ready primary button, or the one the pointer is over). Nothing else is touched: a
// screen without a ready primary button ignores the key. Main thread only.
class PrimaryButtonKeys : public eng::Behaviour {
public:
    // The controller the keys go to now in `manager`, or null.
    static GuiControllerBase* KeyboardScreen(const IGuiManager& manager);

    void CopyFrom(const PrimaryButtonKeys&) {}

protected:
    void Update() override;
};

}  // namespace Nimbrel::Gui
