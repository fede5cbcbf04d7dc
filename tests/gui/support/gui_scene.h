#pragma once
// A headless GUI on the running engine: the static canvas (sorting order 10, with a fade
// layer at alpha 0), the "GuiPool" pool with the backdrop template "gui/Modal", and the
// GUI manager on the canvas's object, enabled. Controller templates are builders
// registered in code. No test framework here, so the benchmarks build the same scene.
#include <string>
#include <typeinfo>
#include <vector>

#include "core/modules.h"
#include "engine/pool/pool_manager.h"
#include "engine/pool/spawn_pool.h"
#include "engine/scene/templates.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "contracts/gui/c_gui.h"
#include "gui/canvases/static_canvas.h"
#include "gui/gui_factory.h"
#include "gui/gui_type.h"
#include "gui/modal.h"
#include "probe_controllers.h"  // beside this file: the benchmarks include it by its path from the root

namespace guitest {

// The builder of a controller template: a rectangle off centre, a canvas group and T.
template <class T>
void BuildController(eng::SceneObject& root, AnimationType type) {
    root.SetName(GuiType::Of<T>().ShortName());
    auto& rect = root.AddComponent<eng::RectTransform>();
    rect.SetAnchorMin({0.5f, 0.5f});
    rect.SetAnchorMax({0.5f, 0.5f});
    rect.SetAnchoredPosition({12, 34});
    root.AddComponent<eng::ui::CanvasGroup>();
    root.AddComponent<T>().SetAnimationType(type);
}

// `Manager` is the GUI manager class on the canvas: GuiManager, or a test double of it.
// Make it after the engine; it forgets its templates and the CGUI registration when it goes.
template <class Manager>
class GuiSceneOf {
public:
    static constexpr int kStaticSortingOrder = 10;

    GuiSceneOf() : pool(eng::PoolManager::CreatePool("GuiPool")), canvasObject(eng::SceneObject::Create("StaticCanvas")) {
        canvasObject.AddComponent<eng::ui::Canvas>().SetSortingOrder(kStaticSortingOrder);
        canvasObject.AddComponent<eng::ui::CanvasScaler>();
        staticCanvas = &canvasObject.AddComponent<Nimbrel::Gui::Canvases::StaticCanvas>();
        auto& fade = eng::SceneObject::Create("Fade", &canvasObject);
        fadeGroup = &fade.AddComponent<eng::ui::CanvasGroup>();
        fadeGroup->SetAlpha(0);
        fadeGroup->SetBlocksRaycasts(false);
        staticCanvas->SetFadeCanvasGroup(fadeGroup);
        RegisterBuilder("gui/Modal", [](eng::SceneObject& root) {
            root.SetName("Modal");
            root.AddComponent<eng::RectTransform>();
            root.AddComponent<eng::ui::Image>();
            root.AddComponent<Nimbrel::Gui::Modal>();
        });
        pool.Prefill("gui/Modal", 1);
        // Last: the manager enables as it is added, with the canvas and its fade layer ready.
        manager = &canvasObject.AddComponent<Manager>();
    }
    ~GuiSceneOf() {
        // Both are process-wide: the next scene registers its own.
        Corvane::Common::Modules::Modules::All().Unregister(typeid(Nimbrel::Gui::CGUI));
        for (const auto& name : builders) eng::Templates::UnregisterBuilder(name);
    }
    GuiSceneOf(const GuiSceneOf&) = delete;
    GuiSceneOf& operator=(const GuiSceneOf&) = delete;

    // Registers T's template with `type` animations (replacing an earlier one) and makes
    // `count` instances ahead, so their Init runs on their first show.
    template <class T>
    void Register(AnimationType type = AnimationType::None, int count = 1) {
        const std::string name = TemplateOf<T>();
        eng::Templates::UnregisterBuilder(name);
        RegisterBuilder(name, [type](eng::SceneObject& root) { BuildController<T>(root, type); });
        if (count > 0) pool.Prefill(name, count);
    }
    void RegisterBuilder(const std::string& name, eng::Templates::Builder builder) {
        eng::Templates::RegisterBuilder(name, std::move(builder));
        builders.push_back(name);
    }
    template <class T>
    static std::string TemplateOf() {
        return Nimbrel::Gui::GuiFactory::TemplateNameOf(GuiType::Of<T>());
    }

    std::vector<std::string> builders;
    eng::SpawnPool& pool;
    eng::SceneObject& canvasObject;
    Nimbrel::Gui::Canvases::StaticCanvas* staticCanvas = nullptr;
    eng::ui::CanvasGroup* fadeGroup = nullptr;
    Manager* manager = nullptr;
};

}  // namespace guitest
