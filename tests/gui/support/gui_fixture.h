#pragma once
// A test on a headless GUI (gui_scene.h) with the test-double controllers'
// templates registered, one instance of each made ahead. The doubles journal what the
// manager does to them into `steps`; the engine log is captured in `log`.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/platform/input_queue.h"
#include "engine/rx/disposable.h"
#include "engine/support/lifetime_counter.h"
#include "engine/support/log_capture.h"
#include "engine/support/probe.h"
#include "gui/gui_manager.h"
#include "gui/modal.h"
#include "gui/support/gui_scene.h"
#include "gui/support/probe_controllers.h"

namespace guitest {

using Nimbrel::Gui::GuiManager;

// Puts a subscription holding a copy of `counter` into each of the controller's two bags,
// so the counter shows when the bags let them go.
inline void HoldInBothBags(GuiController& controller, const dwtest::LifetimeCounter& counter) {
    controller.ButtonBindings().Add(eng::rx::Disposable::Create([counter] {}));
    controller.LifetimeDisposables().Add(eng::rx::Disposable::Create([counter] {}));
}

// `Manager` is the GUI manager class to put on the canvas: GuiManager, or a test double of it.
template <class Manager>
class GuiTestOf : public ::testing::Test {
protected:
    static constexpr int kStaticSortingOrder = GuiSceneOf<Manager>::kStaticSortingOrder;

    GuiTestOf() {
        dwtest::NoPhysicsSteps(engine);
        journal = &steps;
        engine.SetInputHook([this] { input.Dispatch(); });
        Register<TopPanel>();
        Register<LobbyScreen>();
        Register<GameScreen>();
        Register<WinScreen>();
        Register<RateUsDialog>();
        Register<SettingsDialog>();
        Register<CollectionDialog>();
        Register<NewController>();
        Register<ShopDialog>();
        Register<SaleShopDialog>();
    }
    ~GuiTestOf() override { journal = nullptr; }

    // See GuiSceneOf: registers T's template and makes `count` instances ahead.
    template <class T>
    void Register(AnimationType type = AnimationType::None, int count = 1) {
        scene.template Register<T>(type, count);
    }
    void RegisterBuilder(const std::string& name, eng::Templates::Builder builder) {
        scene.RegisterBuilder(name, std::move(builder));
    }
    template <class T>
    static std::string TemplateOf() {
        return GuiSceneOf<Manager>::template TemplateOf<T>();
    }

    // Runs `count` frames of 1/60 s.
    void Frames(int count, double seconds = 1.0 / 60) {
        for (int i = 0; i < count; ++i) engine.Frame(seconds);
    }

    // The classes of the open controllers, bottom to top.
    Names StackClasses() const {
        Names out;
        for (const auto& entry : manager.Stack()) out.push_back(Nimbrel::Gui::ShortClassName(*entry.Controller.Get()));
        return out;
    }
    bool InPool(const eng::SceneObject& object) const { return !pool.IsSpawned(object) && pool.Owns(object); }
    eng::SceneObject* Backdrop() const { return manager.ModalObject(); }
    Nimbrel::Gui::Modal* BackdropModal() const {
        eng::SceneObject* backdrop = manager.ModalObject();
        return backdrop != nullptr ? backdrop->GetComponent<Nimbrel::Gui::Modal>() : nullptr;
    }
    // Steps journalled for one class, without the class name.
    Names StepsOf(const std::string& className) const {
        Names out;
        for (const auto& step : steps) {
            if (step.rfind(className + ".", 0) == 0) out.push_back(step.substr(className.size() + 1));
        }
        return out;
    }

    Journal steps;
    dwtest::LogCapture log;  // before the engine: its shutdown may still log
    eng::Engine engine;
    eng::InputQueue input;
    GuiSceneOf<Manager> scene;
    Manager& manager = *scene.manager;
    eng::SpawnPool& pool = scene.pool;
    eng::SceneObject& canvasObject = scene.canvasObject;
    Nimbrel::Gui::Canvases::StaticCanvas* staticCanvas = scene.staticCanvas;
    eng::ui::CanvasGroup* fadeGroup = scene.fadeGroup;
};

using GuiTest = GuiTestOf<GuiManager>;

}  // namespace guitest
