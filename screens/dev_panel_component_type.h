#pragma once
// The developer panel's component type for content files ("DevPanel" in
// content/templates/gui/DevPanel.json). Apart from the other screens because its captions
// need the game's texts, which the app owns.
#include <functional>

namespace eng {
class Localization;
}

namespace Nimbrel::HyperCasualTemplate::Gui {

// Registers "DevPanel"; each panel made translates its captions with `texts()` (null: the
// captions show their terms). Call once at start-up, before content is read; calling again
// changes nothing.
void RegisterDevPanelComponentType(std::function<const eng::Localization*()> texts);

}  // namespace Nimbrel::HyperCasualTemplate::Gui
