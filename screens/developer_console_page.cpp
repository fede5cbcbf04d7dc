/*
 * Draws the game's page in the developer console and carries out a pressed button's action at
 * once, inside the draw call. The constructor adds the static Draw to the console and keeps the
 * handle, which the destructor disposes. Draw keeps nothing between calls: it looks its services
 * up again each time, so the data, panel and analytics sections show a line of text while theirs
 * are absent and work once they exist.
 */
#include "screens/developer_console_page.h"

#include <cstdio>
#include <string>

#include "contracts/gameplay/c_game.h"
#include "contracts/gui/c_gui.h"
#include "contracts/managers/c_data.h"
#include "core/app.h"
#include "core/modules.h"
#include "engine/analytics/analytics.h"
#include "engine/devconsole/console_ui.h"
#include "engine/devconsole/dev_console.h"
#include "engine/scene_object.h"
#include "gui/i_gui_manager.h"
#include "screens/dev_cheats.h"
#include "screens/dev_panel.h"
#include "screens/developer_options.h"

namespace Nimbrel::HyperCasualTemplate::Gui {
namespace {

// The local analytics log, newest first, with its clear.
void DrawAnalytics(eng::devconsole::ConsoleUi& ui) {
    eng::Analytics* analytics = eng::Analytics::TryCurrent();
    if (analytics == nullptr) {
        ui.Text("No analytics service runs");
        return;
    }
    const auto& events = analytics->Events();
    // Drawn before the clear button is handled, so the call that clears the log still shows the
    // old count.
    ui.Text(std::string(analytics->IsInitialized() ? "Recording" : "Not recording until the game's flow starts") +
            ", " + std::to_string(events.size()) + " events kept");
    if (ui.Button("Clear the analytics log")) analytics->Clear();
    std::size_t shown = 0;
    // Ends at whichever comes first, the oldest event or kAnalyticsShown lines, so a long log
    // cannot fill the page.
    for (auto it = events.rbegin(); it != events.rend() && shown < DeveloperConsolePage::kAnalyticsShown;
         ++it, ++shown) {
        // One decimal is kept, so 12.34 prints as "12.3 s"; snprintf cuts off a longer text
        // instead of writing past the array.
        char time[32];
        std::snprintf(time, sizeof time, "%.1f s", it->time);
        ui.Text(it->name + " " + std::to_string(it->value) + " at " + time);
    }
}

}  // namespace

DeveloperConsolePage::DeveloperConsolePage(eng::devconsole::DevConsole& console)
    : _page(console.AddPage(kTitle, &DeveloperConsolePage::Draw)) {}

DeveloperConsolePage::~DeveloperConsolePage() { _page.Dispose(); }

void DeveloperConsolePage::Draw(eng::devconsole::ConsoleUi& ui) {
    // First on the page, so they sit in one place: while a level is played (its systems
    // awake), end it as the level's own win and lose shortcuts do. A question may be up:
    // its panel is put away first, or it would stay over the win or fail screen.
    const eng::SceneObject* systems = App::Systems();
    if (systems != nullptr && systems->ActiveSelf()) {
        // The container may have no CGame yet; both buttons are then left out.
        if (const auto game = App::Common().Resolve<CGame>()) {
            // Capturing game by reference is enough, because the lambda is called only within this
            // block.
            const auto end = [&game](bool won) {
                game->HideQuiz.Execute();
                game->OnLevelCompleted.Execute(won);
            };
            if (ui.Button(kWinLevel)) end(true);
            ui.SameLine();
            if (ui.Button(kLoseLevel)) end(false);
        }
    }
    if (ui.Section("Options", true)) {
        for (const auto& option : DeveloperOptions::Current().Options()) {
            if (ui.Button(option.label.Name)) option.run();
        }
    }
    if (ui.Section("Level and data", true)) {
        const auto data = App::Common().Resolve<Managers::CData>();
        const auto game = App::Common().Resolve<CGame>();
        // Both are required, since JumpLevel takes references to the two and must not be given an
        // empty pointer.
        if (!data || !game) {
            ui.Text("The game's data and flow are not registered yet");
        } else {
            ui.Text("Level number " + std::to_string(data->CurrentLevelNumber.Value()) + ", money " +
                    std::to_string(data->Money.Value()));
            // The number and money above are already drawn, so a press shows its result from the
            // next draw on.
            if (ui.Button("Previous level")) DevCheats::JumpLevel(*data, *game, -1);
            ui.SameLine();
            if (ui.Button("Next level")) DevCheats::JumpLevel(*data, *game, +1);
            // The caption spells out the amount while the sum comes from kMoneyCheat, so a change
            // to the constant needs a change here too.
            if (ui.Button("Add 500 money")) data->Money = data->Money.Value() + DevPanel::kMoneyCheat;
            if (ui.Button("Reset data and quit")) DevCheats::ResetDataAndQuit(*data);
        }
    }
    if (ui.Section("Panels", false)) {
        const auto gui = Corvane::Common::Modules::Modules::All().Resolve<Nimbrel::Gui::CGUI>();
        // Either CGUI or the manager inside it can be absent; both cases end as null and share one
        // message.
        Nimbrel::Gui::IGuiManager* manager = gui ? gui->GuiManager.Value() : nullptr;
        if (manager == nullptr) {
            ui.Text("The GUI manager is not running yet");
        } else if (ui.Button("Open the developer panel")) {
            manager->Show<DevPanel>(Nimbrel::Gui::DisplayMode::DialogAddFront);
        }
    }
    if (ui.Section("Analytics", false)) DrawAnalytics(ui);
}

}  // namespace Nimbrel::HyperCasualTemplate::Gui
