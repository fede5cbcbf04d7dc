#pragma once
// The modal backdrop: the dimmed layer the GUI manager keeps directly beneath the topmost
// dialog; a click on it closes that dialog.
// API (Nimbrel::Gui::Modal, a pointer handler on the backdrop's root):
//   Init(guiManager, dialogController)   GuiManager(), DialogController()   OnClicked()
// Template: content/templates/gui/Modal.json, root "Modal" with a stretched rectangle, a
// raycast-target Image (the dim colour) and this component, which hears the click itself.
#include "engine/object.h"
#include "engine/ui/pointer_handler.h"

namespace Nimbrel::Gui {

class IGuiManager;
class GuiControllerBase;

// Set up by the GUI manager (InitModal) each time it moves the backdrop. Main thread only.
class Modal : public eng::ui::PointerHandler {
public:
    // The manager that placed the backdrop and the dialog it lies beneath (null: none).
    // Both are watched: a manager or dialog destroyed since reads as none.
    void Init(IGuiManager* guiManager, GuiControllerBase* dialogController);
    IGuiManager* Manager() const;
    GuiControllerBase* DialogController() const;

    // No dialog: nothing. A dialog that is not a GuiController: closed, animated, through
    // the manager. A GuiController: closed with its own Close() unless its IsModal is set,
    // which keeps it open.
    void OnClicked();
    void OnPointerClick(const eng::ui::PointerEventData& e) override;

    // A copy belongs to no manager until Init.
    void CopyFrom(const Modal&) {}

private:
    // The manager through its interface (what the backdrop calls), and its life when it is
    // an engine object (the GUI manager is a component).
    IGuiManager* _guiManager = nullptr;
    eng::WeakRef<eng::Object> _guiManagerLife;
    bool _guiManagerWatched = false;
    eng::WeakRef<GuiControllerBase> _dialogController;
};

}  // namespace Nimbrel::Gui
