#include "screens/developer_console_page.h"

#include "contracts/gameplay/c_game.h"
#include "contracts/gui/c_gui.h"
#include "contracts/managers/c_data.h"
#include "core/app.h"
#include "core/modules.h"
#include "engine/devconsole/console_ui.h"
#include "engine/devconsole/dev_console.h"
#include "gui/i_gui_manager.h"
#include "screens/dev_cheats.h"
#include "screens/dev_panel.h"
#include "screens/developer_options.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

DeveloperConsolePage::DeveloperConsolePage(eng::devconsole::DevConsole& console)
    : _page(console.AddPage(kTitle, &DeveloperConsolePage::Draw)) {}

DeveloperConsolePage::~DeveloperConsolePage() { _page.Dispose(); }

void DeveloperConsolePage::Draw(eng::devconsole::ConsoleUi& ui) {
    if (ui.Section("Options", true)) {
        for (const auto& option : DeveloperOptions::Current().Options()) {
            if (ui.Button(option.label.Name)) option.run();
        }
    }
    if (ui.Section("Level and data", true)) {
        const auto data = App::Common().Resolve<Managers::CData>();
        const auto game = App::Common().Resolve<CGame>();
        if (!data || !game) {
            ui.Text("The game's data and flow are not registered yet");
        } else {
            ui.Text("Level number " + std::to_string(data->CurrentLevelNumber.Value()) + ", money " +
                    std::to_string(data->Money.Value()));
            if (ui.Button("Previous level")) DevCheats::JumpLevel(*data, *game, -1);
            ui.SameLine();
            if (ui.Button("Next level")) DevCheats::JumpLevel(*data, *game, +1);
            if (ui.Button("Add 500 money")) data->Money = data->Money.Value() + DevPanel::kMoneyCheat;
            if (ui.Button("Reset data and quit")) DevCheats::ResetDataAndQuit(*data);
        }
    }
    if (ui.Section("Panels", false)) {
        const auto gui = Corvane::Common::Modules::Modules::All().Resolve<Nimbrel::Gui::CGUI>();
        Nimbrel::Gui::IGuiManager* manager = gui ? gui->GuiManager.Value() : nullptr;
        if (manager == nullptr) {
            ui.Text("The GUI manager is not running yet");
        } else if (ui.Button("Open the developer panel")) {
            manager->Show<DevPanel>(Nimbrel::Gui::DisplayMode::DialogAddFront);
        }
    }
}

}  // namespace Nimbrel::HyperCasualTemplate::Gui
