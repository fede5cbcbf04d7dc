/*
 * Tells the content loader how to build each screen component from a template. Every registration
 * pairs a type name with a reader that turns the template's fields into setter calls; small shared
 * readers cover the fields that several screens have in common. References are handed over as
 * paths together with the place they were written, and nothing is looked up in the scene at this
 * stage. Types with more involved fields bring their own reader or registration function, called
 * from the same place.
 */
#include "screens/screen_component_types.h"

#include <string>

#include "engine/clone/copyable_component_type.h"
#include "engine/content/field_reader.h"
#include "engine/ui/ui_fields.h"
#include "gui/gui_controller.h"
#include "screens/cheat_foldouts.h"
#include "screens/cheats_screen.h"
#include "screens/collection_screen.h"
#include "screens/dev_panel.h"
#include "screens/fail_screen.h"
#include "screens/game_screen.h"
#include "screens/localized_label.h"
#include "screens/lobby_screen.h"
#include "screens/player_panel_info_types.h"
#include "screens/rate_us_screen.h"
#include "screens/settings_menu.h"
#include "screens/top_panel.h"
#include "screens/ui_collection_item.h"
#include "screens/unlock_effect.h"
#include "screens/upgrade_button_component_type.h"
#include "screens/win_screen.h"
#include "utils/path_field.h"

namespace Nimbrel::HyperCasualTemplate::Gui {
namespace {

using eng::FieldReader;
using Texts = std::function<const eng::Localization*()>;

// Calls `set(path, writtenAt)` when the template names the reference `key`.
template <class Set>
void ReadRef(const FieldReader& f, const char* key, Set set) {
    // An absent key makes no call, so the reference keeps its unset state: a RateUsScreen template
    // naming only backButton sets that path and leaves _rateUsButton at IsNone. `set` runs before
    // this returns, which is why callers can capture by reference.
    if (f.Has(key)) set(Nimbrel::Gui::ReadPathField(f, key), eng::ui::Describe(f.LocationOf(key)));
}

// The common start of the controller readers here. A template that does not mention "enabled" gets
// an enabled controller.
void ReadController(Nimbrel::Gui::GuiController& controller, const FieldReader& f) {
    controller.SetEnabled(f.Optional<bool>("enabled", true));
    Nimbrel::Gui::ReadGuiControllerFields(controller, f);
}

// Takes the base type, so one reader serves both WinScreen, which adds a field of its own, and
// FailScreen, which adds none.
void ReadContinueScreen(ContinueScreen& screen, const FieldReader& f) {
    ReadController(screen, f);
    ReadRef(f, "continueBtn", [&](auto p, auto w) { screen.SetContinueBtnPath(p, w); });
    ReadRef(f, "continueBtnCanvasGroup", [&](auto p, auto w) { screen.SetContinueBtnCanvasGroupPath(p, w); });
}

}  // namespace

void RegisterScreenComponentTypes(Texts texts) {
    // The type name and the keys are the vocabulary of the content files, so renaming one here
    // means renaming it in the templates as well: ReadRef passes over a key it does not find
    // without a message.
    eng::RegisterCopyableComponentType<LobbyScreen>("LobbyScreen", [](LobbyScreen& s, const FieldReader& f) {
        ReadController(s, f);
        ReadRef(f, "playBtn", [&](auto p, auto w) { s.SetPlayBtnPath(p, w); });
        ReadRef(f, "playBtnText", [&](auto p, auto w) { s.SetPlayBtnTextPath(p, w); });
        ReadRef(f, "devButton", [&](auto p, auto w) { s.SetDevButtonPath(p, w); });
        ReadRef(f, "collectionButton", [&](auto p, auto w) { s.SetCollectionButtonPath(p, w); });
    });
    eng::RegisterCopyableComponentType<GameScreen>("GameScreen", [](GameScreen& s, const FieldReader& f) {
        ReadController(s, f);
        ReadRef(f, "tutorialFinger", [&](auto p, auto w) { s.SetTutorialFingerPath(p, w); });
    });
    // `texts` is captured by value because the reader is kept and runs long after this function
    // has returned.
    eng::RegisterCopyableComponentType<TopPanel>("TopPanel", [texts](TopPanel& s, const FieldReader& f) {
        ReadController(s, f);
        ReadRef(f, "levelText", [&](auto p, auto w) { s.SetLevelTextPath(p, w); });
        ReadRef(f, "moneyText", [&](auto p, auto w) { s.SetMoneyTextPath(p, w); });
        ReadRef(f, "moneyPanel", [&](auto p, auto w) { s.SetMoneyPanelPath(p, w); });
        ReadRef(f, "playerPanel", [&](auto p, auto w) { s.SetPlayerPanelPath(p, w); });
        // Asked for each time a component is built, not once at registration, so a localization
        // created after start-up registration is still found. An empty `texts` cannot be called,
        // hence the test; the panel then gets null and shows the bare term.
        s.SetLocalization(texts ? texts() : nullptr);
    });
    eng::RegisterCopyableComponentType<WinScreen>("WinScreen", [](WinScreen& s, const FieldReader& f) {
        ReadContinueScreen(s, f);
        ReadRef(f, "rewardText", [&](auto p, auto w) { s.SetRewardTextPath(p, w); });
    });
    // Needs no lambda: the shared reader already covers both of its fields.
    eng::RegisterCopyableComponentType<FailScreen>("FailScreen", ReadContinueScreen);
    eng::RegisterCopyableComponentType<SettingsMenu>("SettingsMenu", [](SettingsMenu& s, const FieldReader& f) {
        ReadController(s, f);
        ReadRef(f, "settingsButton", [&](auto p, auto w) { s.SetSettingsButtonPath(p, w); });
        ReadRef(f, "settingsMenu", [&](auto p, auto w) { s.SetSettingsMenuPath(p, w); });
        ReadRef(f, "soundToggle", [&](auto p, auto w) { s.SetSoundTogglePath(p, w); });
        ReadRef(f, "vibroToggle", [&](auto p, auto w) { s.SetVibroTogglePath(p, w); });
        ReadRef(f, "rateUsButton", [&](auto p, auto w) { s.SetRateUsButtonPath(p, w); });
    });
    eng::RegisterCopyableComponentType<RateUsScreen>("RateUsScreen", [](RateUsScreen& s, const FieldReader& f) {
        ReadController(s, f);
        ReadRef(f, "backButton", [&](auto p, auto w) { s.SetBackButtonPath(p, w); });
        ReadRef(f, "rateUsButton", [&](auto p, auto w) { s.SetRateUsButtonPath(p, w); });
    });
    // Not read through ReadController, so it handles "enabled" itself and takes none of the
    // GuiController fields. Unlike the references above, "term" is required: a label without a
    // term has nothing to translate.
    eng::RegisterCopyableComponentType<LocalizedLabel>("LocalizedLabel", [texts](LocalizedLabel& l, const FieldReader& f) {
        l.SetEnabled(f.Optional<bool>("enabled", true));
        l.SetTerm(f.Required<std::string>("term"));
        l.SetLocalization(texts ? texts() : nullptr);
    });
    // From here on the types either need only the common controller fields or have their field
    // reading defined beside the type, so a change to their fields is made there and not in this
    // function.
    CheatFoldouts::RegisterLoader();
    eng::RegisterCopyableComponentType<CheatsScreen>("CheatsScreen", ReadController);
    eng::RegisterCopyableComponentType<DevPanel>("DevPanel", ReadDevPanelFields);
    eng::RegisterCopyableComponentType<CollectionScreen>("CollectionScreen", ReadCollectionScreenFields);
    eng::RegisterCopyableComponentType<UICollectionItem>("UICollectionItem", ReadCollectionItemFields);
    eng::RegisterCopyableComponentType<UnlockEffect>("UnlockEffect", ReadUnlockEffectFields);
    RegisterUpgradeButtonType();
    Nimbrel::HyperCasualTemplate::RegisterPlayerPanelInfoTypes();
}

}  // namespace Nimbrel::HyperCasualTemplate::Gui
