/*
 * Turns a display mode into text for messages; a value matching no case drops out of the switch
 * and is printed as a number, so 9 gives "9".
 */
#include "gui/display_mode.h"

namespace Nimbrel::Gui {

std::string DisplayModeName(DisplayMode mode) {
    switch (mode) {
        case DisplayMode::Persistent: return "Persistent";
        case DisplayMode::Screen: return "Screen";
        case DisplayMode::DialogAddFront: return "DialogAddFront";
        case DisplayMode::DialogCloseOthers: return "DialogCloseOthers";
        case DisplayMode::DialogHideScreen: return "DialogHideScreen";
        case DisplayMode::Dialog: return "Dialog";
    }
    return std::to_string(static_cast<std::int32_t>(mode));
}

}  // namespace Nimbrel::Gui
