#pragma once
// Test-double controllers: they journal what the GUI manager does to them and count
// their Init runs and opens. No test framework here, so the benchmarks use them too.
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/rx/composite_disposable.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "gui/display_mode.h"
#include "gui/gui_controller.h"
#include "gui/gui_type.h"

namespace guitest {

using Nimbrel::Gui::DisplayMode;
using Nimbrel::Gui::GuiController;
using Nimbrel::Gui::GuiControllerBase;
using Nimbrel::Gui::GuiType;
using AnimationType = Nimbrel::Gui::GuiController::AnimationType;
using Journal = std::vector<std::string>;
using Names = std::vector<std::string>;

// Where every ProbeController of a test writes "<Class>.<Step>"; set by the fixture.
inline Journal* journal = nullptr;

// A controller that journals the steps the manager drives and counts its Init runs.
class ProbeController : public GuiController {
public:
    int initCount = 0;
    int openedCount = 0;  // OnOpen calls, counted through OnOpen itself

    ProbeController() {
        OnOpen = [this] { ++openedCount; };
    }
    eng::async::Task<> Init() override {
        ++initCount;
        Note("Init");
        co_return;
    }
    void AnimateOpen() override {
        Note("AnimateOpen");
        GuiController::AnimateOpen();
    }
    void AnimateClose() override {
        Note("AnimateClose");
        GuiController::AnimateClose();
    }
    void Setup(DisplayMode mode) override {
        Note("Setup " + Nimbrel::Gui::DisplayModeName(mode));
        GuiController::Setup(mode);
    }
    void Hide(bool hidden) override {
        Note(hidden ? "Hide" : "Unhide");
        GuiController::Hide(hidden);
    }
    void Dispose() override {
        Note("Dispose");
        GuiController::Dispose();
    }

    // The canvas group every test template carries.
    float Alpha() const { return CanvasGroup()->Alpha(); }

protected:
    void Note(const std::string& step) const {
        if (journal != nullptr) journal->push_back(Nimbrel::Gui::ShortClassName(*this) + "." + step);
    }
};

// The game's kinds of controllers, as doubles. A class's template is "gui/<Class>".
class TopPanel final : public ProbeController {};
class LobbyScreen final : public ProbeController {};
class GameScreen final : public ProbeController {};
class WinScreen final : public ProbeController {};
class RateUsDialog final : public ProbeController {};
class SettingsDialog final : public ProbeController {};
class CollectionDialog final : public ProbeController {};
class NewController final : public ProbeController {};
// Registered by the tests that need it, without instances made ahead.
class UnprefilledScreen final : public ProbeController {};
// Shown without an own template: the pool cannot make it.
class UntemplatedDialog final : public ProbeController {};

// A class hierarchy and an interface, for the lookups by class.
class IHasBadge {
public:
    virtual ~IHasBadge() = default;
    virtual int Badge() const = 0;
};
class ShopDialog : public ProbeController {};
class SaleShopDialog final : public ShopDialog, public IHasBadge {
public:
    int Badge() const override { return 3; }
};

}  // namespace guitest
