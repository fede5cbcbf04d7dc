#include "app/manager_screens.h"

#include <string>

#include "contracts/gui/c_gui.h"
#include "engine/exceptions.h"
#include "gui/i_gui_manager.h"
#include "screens/collection_screen.h"
#include "screens/rate_us_screen.h"

namespace duelwise {
namespace {

// The managers catch and log what this throws, so a request made while the GUI manager is
// away costs the screen, not the game.
Nimbrel::Gui::IGuiManager& GuiManagerOf(const Nimbrel::Gui::CGUI& gui, const char* screen) {
    auto* manager = gui.GuiManager.Value();
    if (manager == nullptr) {
        throw eng::InvalidOperationException(std::string("Cannot show ") + screen +
                                             ": the GUI manager is not enabled (CGUI.GuiManager is null)");
    }
    return *manager;
}

}  // namespace

void ShowCollectionPage(Nimbrel::Gui::CGUI& gui, std::int32_t page) {
    using Nimbrel::HyperCasualTemplate::Gui::CollectionScreen;
    GuiManagerOf(gui, "CollectionScreen").Show<CollectionScreen>(Nimbrel::Gui::DisplayMode::Screen).OpenPage(page);
}

void ShowRateUsDialog(Nimbrel::Gui::CGUI& gui) {
    using Nimbrel::HyperCasualTemplate::Gui::RateUsScreen;
    GuiManagerOf(gui, "RateUsScreen").Show<RateUsScreen>(Nimbrel::Gui::DisplayMode::DialogHideScreen);
}

}  // namespace duelwise
