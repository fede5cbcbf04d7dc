#pragma once
// The screens' component types for content files: the GUI templates of
// content/templates/gui name them.
//
// Type names and fields (references are paths below the component's object):
//   LobbyScreen     playBtn, playBtnText, devButton, collectionButton
//   GameScreen      tutorialFinger (the finger's object carries a CanvasGroup to fade it)
//   TopPanel        levelText, moneyText, moneyPanel, playerPanel
//   WinScreen       rewardText, continueBtn, continueBtnCanvasGroup
//   FailScreen      continueBtn, continueBtnCanvasGroup
//   SettingsMenu    settingsButton, settingsMenu, soundToggle, vibroToggle, rateUsButton
//   RateUsScreen    backButton, rateUsButton
//   LocalizedLabel  term (a key of content/localization/terms.csv)
// Every controller also takes the GuiController fields (gui/gui_controller.h).
#include <functional>

namespace eng {
class Localization;
}

namespace Nimbrel::HyperCasualTemplate::Gui {

// Registers every screen type with the ComponentRegistry. `texts` gives the running game's
// localization when a component is built (null while a scene is only checked; absent in
// tests, which then see the templates' own texts). Call once at start-up, before content is
// read; calling again changes nothing.
void RegisterScreenComponentTypes(std::function<const eng::Localization*()> texts = {});

}  // namespace Nimbrel::HyperCasualTemplate::Gui
