#pragma once
// The contract CGUI: how the rest of the game reaches the GUI manager. Registered in
// Modules::All() by the GuiManager when it is enabled; awaited at start-up by
// RegisterManagersTask.
#include <functional>

#include "core/contract_t.h"
#include "engine/rx/reactive_command.h"
#include "engine/rx/reactive_property.h"

namespace Nimbrel::Gui {

class IGuiManager;

// One fade of the fade layer: over `duration` seconds of real time, then `onDone`
// (when given). Execute as `cgui->DoFadeIn.Execute({1.0f, [] { ... }})`.
struct FadeRequest {
    float duration = 0;
    std::function<void()> onDone;
};

// Fades are served while the GUI manager is enabled; an execution while it is disabled
// reaches nobody and its done-action never runs.
class CGUI : public Corvane::Common::Contract<CGUI> {
public:
    DW_CONTRACT_INPUT(IsFadeEffectBlocking, "When true at the start of a fade-in, the fade layer blocks pointer input");
    eng::rx::ReactiveProperty<bool> IsFadeEffectBlocking{false};
    DW_CONTRACT_INPUT(DoFadeIn, "Fade the whole GUI to the fade layer");
    eng::rx::ReactiveCommand<FadeRequest> DoFadeIn;
    DW_CONTRACT_INPUT(DoFadeOut, "Fade the fade layer away");
    eng::rx::ReactiveCommand<FadeRequest> DoFadeOut;
    // Null until the manager is enabled, and again once it is destroyed, so nobody keeps a
    // manager that is gone.
    DW_CONTRACT_OUTPUT(GuiManager, "The GUI manager, set when it is enabled");
    eng::rx::ReactiveProperty<IGuiManager*> GuiManager{nullptr};
};

}  // namespace Nimbrel::Gui
