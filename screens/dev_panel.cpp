/*
 * Connects the panel's buttons to the cheats and to the quality manager, and keeps its labels in
 * step. Init gathers the services first, then translates the captions, binds the buttons and shows
 * the quality. The button actions work through the shared pointers that Init filled.
 */
#include "screens/dev_panel.h"

#include <utility>

#include "contracts/gameplay/c_game.h"
#include "contracts/graphics/c_qm.h"
#include "contracts/managers/c_config.h"
#include "contracts/managers/c_data.h"
#include "core/app.h"
#include "core/modules.h"
#include "engine/async/awaiters.h"
#include "engine/localization/localization.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_fields.h"
#include "screens/dev_cheats.h"
#include "utils/path_field.h"

namespace Nimbrel::HyperCasualTemplate::Gui {

eng::async::Task<> DevPanel::Init() {
    co_await GuiController::Init();
    // The button actions dereference these members without checking them, so all four awaits have
    // to come before the first Bind.
    _game = co_await App::Common().ResolveAsync<CGame>();
    _data = co_await App::Common().ResolveAsync<Managers::CData>();
    _config = co_await App::Common().ResolveAsync<Managers::CConfig>();
    _qm = co_await Corvane::Common::Modules::Modules::All().ResolveAsync<GameGraphics::CQM>();
    co_await eng::async::NextFrame();
    // The canvas's extra texture-coordinate channels of the original layout have no
    // counterpart here: the UI draws no custom shaders.
    TranslateCaptions();
    Bind(closeButton, "closeButton", [this] { Close(); });
    Bind(previousLevelButton, "previousLevelButton", [this] { DevCheats::JumpLevel(*_data, *_game, -1); });
    Bind(nextLevelButton, "nextLevelButton", [this] { DevCheats::JumpLevel(*_data, *_game, +1); });
    Bind(addMoneyButton, "addMoneyButton", [this] { _data->Money = _data->Money.Value() + kMoneyCheat; });
    Bind(resetButton, "resetButton", [this] { DevCheats::ResetDataAndQuit(*_data); });
    Bind(qualityButton, "qualityButton", [this] { CycleQuality(); });
    ShowQuality();
}

// The field name is passed on to Resolve for its report. A button that is not found is skipped by
// itself, and the remaining ones are still bound.
void DevPanel::Bind(Nimbrel::Gui::ComponentRef<eng::ui::Button>& button, const char* field,
                    std::function<void()> action) {
    eng::ui::Button* found = button.Resolve(GameObject(), "DevPanel", field);
    if (found == nullptr) return;
    ButtonBindings().Add(found->OnClick().Subscribe([action = std::move(action)](const eng::rx::Unit&) { action(); }));
}

void DevPanel::CycleQuality() {
    // Read from CQM at each press rather than kept from Init, so a manager that starts or goes
    // away later is noticed.
    GameGraphics::IQualityManager* manager = _qm->QualityManager.Value();
    if (manager == nullptr) {
        eng::Log::Warning("[DevPanel] No quality manager is running, so the quality stays as it is");
        return;
    }
    // ShowQuality asks the manager again instead of taking the computed value, so the label shows
    // what the manager reports after the change.
    manager->SetQuality(DevCheats::NextQuality(manager->Quality()));
    ShowQuality();
}

void DevPanel::ShowQuality() {
    eng::ui::Label* text = qualityText.Resolve(GameObject(), "DevPanel", "qualityText");
    // Without a label or a manager the text simply stays as it was.
    GameGraphics::IQualityManager* manager = _qm ? _qm->QualityManager.Value() : nullptr;
    if (text == nullptr || manager == nullptr) return;
    text->SetText(GameGraphics::QualityName(manager->Quality()));
}

// Runs at every Init, but reads the terms only while the two lists differ in size. With 3 captions
// the first call finds 0 terms and reads 3; the next finds 3 and goes straight to translating.
// Reading again would take translated text for terms.
void DevPanel::TranslateCaptions() {
    // The authored texts are the terms: read once, before the first translation replaces them.
    if (_captionTerms.size() != captions.size()) {
        _captionTerms.clear();
        for (auto& caption : captions) {
            const eng::ui::Label* label = caption.Resolve(GameObject(), "DevPanel", "captions");
            // A missing label still adds an entry, an empty one, so that index i means the same
            // caption in both lists.
            _captionTerms.push_back(label != nullptr ? label->Text() : std::string());
        }
    }
    // The terms are recorded before this check, so a panel given its texts later can still
    // translate at its next Init.
    if (_texts == nullptr) return;
    for (std::size_t i = 0; i < captions.size(); ++i) {
        // An empty term stands for a label that was missing or had no text; neither is written to.
        if (eng::ui::Label* label = captions[i].Lookup(GameObject()); label != nullptr && !_captionTerms[i].empty()) {
            label->SetText(_texts->Translate(_captionTerms[i]));
        }
    }
}

void DevPanel::CopyFrom(const DevPanel& other) {
    GuiController::CopyFrom(other);
    const eng::SceneObject& from = other.GameObject();
    closeButton.CopyFrom(other.closeButton, from);
    previousLevelButton.CopyFrom(other.previousLevelButton, from);
    nextLevelButton.CopyFrom(other.nextLevelButton, from);
    addMoneyButton.CopyFrom(other.addMoneyButton, from);
    resetButton.CopyFrom(other.resetButton, from);
    qualityButton.CopyFrom(other.qualityButton, from);
    qualityText.CopyFrom(other.qualityText, from);
    // Cleared first, so the copy replaces the target's captions instead of adding to them, and
    // keeps their order.
    captions.clear();
    for (const auto& caption : other.captions) {
        captions.emplace_back(Nimbrel::Gui::ComponentRefUnset::IsNone);
        captions.back().CopyFrom(caption, from);
    }
    // Only the pointer is copied: the panel does not own the texts, and they have to outlive each
    // panel using them.
    _texts = other._texts;
}

void ReadDevPanelFields(DevPanel& panel, const eng::FieldReader& f) {
    Nimbrel::Gui::ReadGuiControllerFields(panel, f);
    // Turns the place of a key in the content into the text that SetPath stores beside the path.
    const auto where = [&f](const char* key) { return eng::ui::Describe(f.LocationOf(key)); };
    const std::pair<const char*, Nimbrel::Gui::ComponentRef<eng::ui::Button>*> buttons[] = {
        {"closeButton", &panel.closeButton},         {"previousLevelButton", &panel.previousLevelButton},
        {"nextLevelButton", &panel.nextLevelButton}, {"addMoneyButton", &panel.addMoneyButton},
        {"resetButton", &panel.resetButton},         {"qualityButton", &panel.qualityButton},
    };
    for (const auto& [key, ref] : buttons) {
        // An absent key leaves the reference as it is, so a template may leave out buttons it does
        // not need.
        if (f.Has(key)) ref->SetPath(Nimbrel::Gui::ReadPathField(f, key), where(key));
    }
    if (f.Has("qualityText"))
        panel.qualityText.SetPath(Nimbrel::Gui::ReadPathField(f, "qualityText"), where("qualityText"));
    panel.captions.clear();
    // Unlike the single paths, the list is read without asking Has first. Each of its entries gets
    // the location of the whole "captions" field.
    for (auto& path : Nimbrel::Gui::ReadPathListField(f, "captions")) {
        panel.captions.emplace_back(Nimbrel::Gui::ComponentRefUnset::IsNone);
        panel.captions.back().SetPath(std::move(path), where("captions"));
    }
}

}  // namespace Nimbrel::HyperCasualTemplate::Gui
