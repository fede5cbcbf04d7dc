#pragma once
// The game's page of the developer console: the end of the level being played, the
// developer options, the level jumps, the data reset, the way to the in-game developer
// panel and the local analytics log. It finds the game's contracts when it draws, so it
// works from the first frame and across scene loads; a part whose contract is not
// registered yet says so instead of its buttons.
#include <cstddef>
#include <string>

#include "engine/rx/disposable.h"

namespace eng::devconsole {
class ConsoleUi;
class DevConsole;
}  // namespace eng::devconsole

namespace Nimbrel::HyperCasualTemplate::Gui {

// Main thread only.
class DeveloperConsolePage {
public:
    // The title of its window.
    static constexpr const char* kTitle = "Duelwise developer";
    // The buttons that end the level being played, won or lost.
    static constexpr const char* kWinLevel = "Win the level";
    static constexpr const char* kLoseLevel = "Lose the level";
    // How many of the newest analytics events the page lists.
    static constexpr std::size_t kAnalyticsShown = 20;

    // Adds the page to `console` until destroyed; `console` must outlive it.
    explicit DeveloperConsolePage(eng::devconsole::DevConsole& console);
    ~DeveloperConsolePage();
    DeveloperConsolePage(const DeveloperConsolePage&) = delete;
    DeveloperConsolePage& operator=(const DeveloperConsolePage&) = delete;

    // One frame of the page (the console calls it while open; tests call it directly).
    static void Draw(eng::devconsole::ConsoleUi& ui);

private:
    eng::rx::Disposable _page;
};

}  // namespace Nimbrel::HyperCasualTemplate::Gui
