/*
 * Turns a click on the backdrop into closing the dialog given to Init; manager and dialog are
 * looked up afresh on each use, so one that is gone reads as null.
 */
#include "gui/modal.h"

#include "gui/gui_controller.h"
#include "gui/gui_controller_base.h"
#include "gui/i_gui_manager.h"

namespace Nimbrel::Gui {

void Modal::Init(IGuiManager* guiManager, GuiControllerBase* dialogController) {
    _guiManager = guiManager;
    // The interface pointer alone cannot tell whether its object still lives, so the engine object
    // behind it is watched as well. When the cast finds none, the flag stays false and Manager()
    // returns the pointer as given.
    auto* managerObject = dynamic_cast<eng::Object*>(guiManager);
    _guiManagerLife = managerObject;
    _guiManagerWatched = managerObject != nullptr;
    _dialogController = dialogController;
}

IGuiManager* Modal::Manager() const {
    if (!_guiManagerWatched) return _guiManager;
    const eng::Object* life = _guiManagerLife.Get();
    return life != nullptr && !life->IsDestroying() ? _guiManager : nullptr;
}

GuiControllerBase* Modal::DialogController() const {
    GuiControllerBase* dialog = _dialogController.Get();
    return dialog != nullptr && !dialog->IsDestroying() ? dialog : nullptr;
}

void Modal::OnClicked() {
    GuiControllerBase* dialog = DialogController();
    if (dialog == nullptr) return;
    if (auto* controller = dynamic_cast<GuiController*>(dialog)) {
        // A modal dialog swallows the click: the return below keeps it from reaching the manager's
        // Close.
        if (!controller->IsModal()) controller->Close();
        return;
    }
    if (IGuiManager* manager = Manager()) manager->Close(*dialog, true);
}

void Modal::OnPointerClick(const eng::ui::PointerEventData&) { OnClicked(); }

}  // namespace Nimbrel::Gui
