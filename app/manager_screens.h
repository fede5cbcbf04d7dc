#pragma once
// How the collection and rate-us managers' requests reach their screens: the managers sit
// below the screens, so the app hands them these.
#include <cstdint>

namespace Nimbrel::Gui {
class CGUI;
}

namespace duelwise {

// Shows the collection screen as Screen and turns it to `page`.
void ShowCollectionPage(Nimbrel::Gui::CGUI& gui, std::int32_t page);
// Shows the rate-us dialog as DialogHideScreen.
void ShowRateUsDialog(Nimbrel::Gui::CGUI& gui);

}  // namespace duelwise
