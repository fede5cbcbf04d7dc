#pragma once
// The "LoadingScreen" component type for scene files.
#include <functional>

namespace eng {
class Localization;
}

namespace Nimbrel::HyperCasualTemplate::Initialization {

// Registers "LoadingScreen" for scene and template files:
//   {"type": "LoadingScreen", "fields": {"prodSceneName": "Game", "background": "Background",
//     "progressValue": "Bar/Fill", "loadingText": "Status", "fakeProgressAnimationTotalTime": 40}}
// prodSceneName is required; the three paths name objects below the screen's own;
// fakeProgressAnimationTotalTime is seconds, 0 or more (40 when left out). `texts` is asked
// for the localization service each time a screen is built (null: status terms untranslated).
void RegisterLoadingScreenComponentType(std::function<const eng::Localization*()> texts);

}  // namespace Nimbrel::HyperCasualTemplate::Initialization
