#pragma once
// The developer panel: buttons that jump to the previous or next level, add money, wipe
// the saved progress and cycle the graphics quality. Opened from the developer console;
// the game itself never shows it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/content/field_reader.h"
#include "gui/gui_controller.h"
#include "utils/component_ref.h"

namespace eng {
class Localization;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace eng

namespace Nimbrel::GameGraphics {
class CQM;
}
namespace Nimbrel::HyperCasualTemplate {
class CGame;
namespace Managers {
class CConfig;
class CData;
}  // namespace Managers
}  // namespace Nimbrel::HyperCasualTemplate

namespace Nimbrel::HyperCasualTemplate::Gui {

// Main thread only. Its template is "gui/DevPanel"; prefill it in "GuiPool".
class DevPanel final : public Nimbrel::Gui::GuiController {
public:
    // What the add-money button adds.
    static constexpr std::int32_t kMoneyCheat = 500;

    // ---- Template values: paths below the panel ----
    Nimbrel::Gui::ComponentRef<eng::ui::Button> closeButton{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Nimbrel::Gui::ComponentRef<eng::ui::Button> previousLevelButton{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Nimbrel::Gui::ComponentRef<eng::ui::Button> nextLevelButton{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Nimbrel::Gui::ComponentRef<eng::ui::Button> addMoneyButton{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Nimbrel::Gui::ComponentRef<eng::ui::Button> resetButton{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Nimbrel::Gui::ComponentRef<eng::ui::Button> qualityButton{Nimbrel::Gui::ComponentRefUnset::IsNone};
    Nimbrel::Gui::ComponentRef<eng::ui::Label> qualityText{Nimbrel::Gui::ComponentRefUnset::IsNone};
    // Labels whose authored text is a term ("STR_DEV_NEXT_LEVEL"): each shows the term's
    // translation from the first Init on.
    std::vector<Nimbrel::Gui::ComponentRef<eng::ui::Label>> captions;

    // The texts the captions are translated with (none: they show their terms).
    void SetLocalization(const eng::Localization* texts) { _texts = texts; }

    // Awaits CGame, CData, CConfig (the app's container) and CQM (the modules'), in this
    // order, then one frame; binds the buttons into ButtonBindings (a button the template
    // does not name is reported once and left out) and shows the current quality's name.
    //   close: Close(); previous / next level: the stored level number -1 / +1, then
    //   RestartLevel(true); add money: Money += kMoneyCheat; reset: ResetData, then the
    //   game ends; quality: the next quality level, the last wrapping to the first, and
    //   its name in qualityText.
    eng::async::Task<> Init() override;

    // Copies the template values (for copies of object trees).
    void CopyFrom(const DevPanel& other);

private:
    void Bind(Nimbrel::Gui::ComponentRef<eng::ui::Button>& button, const char* field, std::function<void()> action);
    void CycleQuality();
    void ShowQuality();
    void TranslateCaptions();

    std::shared_ptr<CGame> _game;
    std::shared_ptr<Managers::CData> _data;
    std::shared_ptr<Managers::CConfig> _config;
    std::shared_ptr<GameGraphics::CQM> _qm;
    const eng::Localization* _texts = nullptr;
    std::vector<std::string> _captionTerms;  // as authored, read on the first Init
};

// Reads DevPanel's template fields: the controller's (ReadGuiControllerFields), the
// button and label paths "closeButton", "previousLevelButton", "nextLevelButton",
// "addMoneyButton", "resetButton", "qualityButton", "qualityText", and "captions" (a
// list of label paths).
void ReadDevPanelFields(DevPanel& panel, const eng::FieldReader& fields);

}  // namespace Nimbrel::HyperCasualTemplate::Gui
