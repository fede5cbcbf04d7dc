/*
 * Lets the keyboard press a button on the frontmost visible controller. On a frame where the press
 * key went down, Update asks the manager on its own object for the open controllers, picks one
 * through KeyboardScreen and presses the button the UI layer names as its keyboard target. Visible
 * dialogs come before any screen.
 */
#include "gui/primary_button_keys.h"

#include "engine/platform/input_queue.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/primary_button.h"
#include "gui/display_mode.h"
#include "gui/gui_controller.h"
#include "gui/gui_manager.h"

namespace Nimbrel::Gui {

GuiControllerBase* PrimaryButtonKeys::KeyboardScreen(const IGuiManager& manager) {
    GuiControllerBase* top = nullptr;
    int topOrder = 0;
    // Dialogs sort above every screen and each new one above the last: the highest wins.
    for (const auto mode : {DisplayMode::DialogAddFront, DisplayMode::DialogCloseOthers, DisplayMode::DialogHideScreen,
                            DisplayMode::Dialog}) {
        for (GuiControllerBase* dialog : manager.GetStack(mode)) {
            if (dialog->IsHidden()) continue;
            const auto* controller = dynamic_cast<const GuiController*>(dialog);
            const int order = controller != nullptr ? controller->SortingOrder() : 0;
            // On equal orders the later one visited wins, which within a mode is the newer, as
            // GetStack runs bottom to top. Dialogs that are not GuiControllers count as 0.
            if (top == nullptr || order >= topOrder) {
                top = dialog;
                topOrder = order;
            }
        }
    }
    if (top != nullptr) return top;
    const auto screens = manager.GetStack(DisplayMode::Screen);
    for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
        if (!(*it)->IsHidden()) return *it;
    }
    return nullptr;
}

void PrimaryButtonKeys::Update() {
    const auto* input = eng::InputQueue::TryCurrent();
    if (input == nullptr || !eng::ui::PressKeyWentDown(*input)) return;
    const auto* manager = GameObject().GetComponent<GuiManager>();
    if (manager == nullptr || !manager->IsActiveAndEnabled()) return;
    GuiControllerBase* screen = KeyboardScreen(*manager);
    if (screen == nullptr) return;
    // A closing controller uses up the key press, so it does not fall through to the one beneath.
    if (const auto* controller = dynamic_cast<const GuiController*>(screen); controller != nullptr && controller->IsClosing()) return;
    if (eng::ui::Button* button = eng::ui::KeyboardTarget(screen->GameObject())) eng::ui::PressFromKeyboard(*button);
}

}  // namespace Nimbrel::Gui
