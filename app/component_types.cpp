#include "app/component_types.h"

#include "app/game_services.h"
#include "core/app.h"
#include "engine/animation/legacy_animation.h"
#include "engine/animator/animator.h"
#include "engine/content/component_registry.h"
#include "engine/pool/spawn_pool.h"
#include "engine/ui/ui_content.h"
#include "gameplay/gameplay_component_types.h"
#include "managers/m_config.h"
#include "managers/m_data.h"
#include "managers/m_sound.h"
#include "graphics/m_shaders_warm_up_helper.h"
#include "gui/gui_component_types.h"
#include "gui/gui_manager_component_types.h"
#include "graphics/quality_manager.h"
#include "modules/input/m_input.h"
#include "modules/input/ui_pointer_surface.h"
#include "modules/vibrations/vibrations_manager.h"
#include "engine/ui/rect_transform.h"
#include "startup/loading_screen_component_type.h"

namespace duelwise {
namespace {

using Nimbrel::HyperCasualTemplate::App;
using Nimbrel::HyperCasualTemplate::Managers::MConfig;
using Nimbrel::HyperCasualTemplate::Managers::MData;
using Nimbrel::HyperCasualTemplate::Managers::MSound;
using VibrationsManager = Corvane::Common::Modules::Vibrations::VibrationsManager;

// Managers take their services from the running game, not from the file.
template <class T, class Make>
void RegisterManager(const char* name, Make make) {
    eng::ComponentRegistry::Register(name, [make](eng::SceneObject& object, const eng::FieldReader&) -> eng::Component& {
        return make(object, GameServices::Current());
    });
}

using Nimbrel::GameGraphics::MShadersWarmUpHelper;
using Nimbrel::GameGraphics::QualityManager;
using Corvane::Common::Modules::Input::MInput;
using Corvane::Common::Modules::Input::UiPointerSurface;

}  // namespace

void RegisterGameComponentTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    eng::SpawnPool::RegisterComponentType();
    eng::LegacyAnimation::RegisterComponentType();
    eng::Animator::RegisterComponentType();
    eng::ui::RegisterUiComponentTypes();
    Nimbrel::Gui::RegisterGuiComponentTypes();
    Nimbrel::Gui::RegisterGuiManagerComponentTypes();
    Nimbrel::HyperCasualTemplate::RegisterGameplayComponentTypes();
    eng::ComponentRegistry::Register<App>("App", [](App& app, const eng::FieldReader& fields) {
        app.systemsChildName = fields.Optional<std::string>("systems", "");
    });
    RegisterManager<MConfig>("MConfig", [](eng::SceneObject& o, GameServices& s) -> eng::Component& {
        return o.AddComponent<MConfig>(s.Configuration());
    });
    RegisterManager<MData>("MData", [](eng::SceneObject& o, GameServices& s) -> eng::Component& {
        return o.AddComponent<MData>(s.Store());
    });
    RegisterManager<MSound>("MSound", [](eng::SceneObject& o, GameServices& s) -> eng::Component& {
        return o.AddComponent<MSound>(s.Audio(), s.Configuration().sound);
    });
    RegisterManager<VibrationsManager>("VibrationsManager", [](eng::SceneObject& o, GameServices& s) -> eng::Component& {
        return o.AddComponent<VibrationsManager>(s.Configuration().vibrations);  // pulses go to Haptics::Current()
    });
    RegisterManager<QualityManager>("QualityManager", [](eng::SceneObject& o, GameServices& s) -> eng::Component& {
        auto& manager = o.AddComponent<QualityManager>();
        manager.SetStore(&s.Store());
        manager.SetQualityConfig(*s.Configuration().quality);
        manager.SetQualitySettings(&s.Quality());
        manager.SetDeviceRating(&s.Rating());
        return manager;
    });
    RegisterManager<MShadersWarmUpHelper>("MShadersWarmUpHelper", [](eng::SceneObject& o, GameServices& s) -> eng::Component& {
        auto& helper = o.AddComponent<MShadersWarmUpHelper>();
        helper.Shaders = s.Shaders();
        helper.SetRenderer(s.Renderer());
        return helper;
    });
    Nimbrel::HyperCasualTemplate::Initialization::RegisterLoadingScreenComponentType([]() -> const eng::Localization* {
        auto* services = GameServices::TryCurrent();  // null while a scene file is only checked
        return services != nullptr ? &services->Texts() : nullptr;
    });
    eng::ComponentRegistry::Register<UiPointerSurface>("UiPointerSurface");
    // The input module reads the surface and rectangle authored before it on the same object.
    eng::ComponentRegistry::Register("MInput", [](eng::SceneObject& o, const eng::FieldReader&) -> eng::Component& {
        auto& input = o.AddComponent<MInput>();
        input.SetInputSurface(o.GetComponent<UiPointerSurface>());
        input.SetInputRect(o.GetComponent<eng::RectTransform>());
        return input;
    });
}

}  // namespace duelwise
