/*
 * Ties the type names that content files use to the code that builds each component. The engine,
 * UI and gameplay modules register their own types through their own functions, while the managers
 * are registered here because they need the running game's services. Registration itself touches
 * no services: the registered functions look them up when they are called, so BootServices can run
 * this before GameServices exists. Building a manager goes through GameServices::Current(), which
 * throws when nothing is open; the text lookups go through TryCurrent() and accept null.
 */
#include "app/component_types.h"

#include "app/core_component_types.h"
#include "app/game_services.h"
#include "app/graphics_component_types.h"
#include "app/input_component_types.h"
#include "app/manager_screens.h"
#include "app/showcase_component_types.h"
#include "engine/animation/legacy_animation.h"
#include "engine/animator/animator.h"
#include "engine/content/component_registry.h"
#include "engine/physics/physics_content.h"
#include "engine/pool/spawn_pool.h"
#include "engine/ui/ui_content.h"
#include "engine/world/world_content.h"
#include "gameplay/gameplay_component_types.h"
#include "gameplay/quiz/quiz_component_types.h"
#include "graphics/m_shaders_warm_up_helper.h"
#include "graphics/quality_manager.h"
#include "gui/gui_component_types.h"
#include "gui/gui_manager_component_types.h"
#include "managers/m_collection.h"
#include "managers/m_config.h"
#include "managers/m_data.h"
#include "managers/m_rate_us.h"
#include "managers/m_sound.h"
#include "modules/vibrations/vibrations_manager.h"
#include "screens/dev_panel_component_type.h"
#include "screens/screen_component_types.h"
#include "startup/loading_screen_component_type.h"

namespace duelwise {
namespace {

using Nimbrel::HyperCasualTemplate::Managers::MCollection;
using Nimbrel::HyperCasualTemplate::Managers::MConfig;
using Nimbrel::HyperCasualTemplate::Managers::MData;
using Nimbrel::HyperCasualTemplate::Managers::MRateUs;
using Nimbrel::HyperCasualTemplate::Managers::MSound;
using VibrationsManager = Corvane::Common::Modules::Vibrations::VibrationsManager;

// Managers take their services from the running game; the file sets only their own fields.
template <class Make>
void RegisterManager(const char* name, Make make) {
    // The outer lambda captures `make` by value because the registry keeps it after
    // RegisterManager has returned; a reference to the parameter would dangle.
    eng::ComponentRegistry::Register(
        name, [make](eng::SceneObject& object, const eng::FieldReader& fields) -> eng::Component& {
            // Current() is evaluated for each component built, not once at registration. Content
            // that places a manager before the services are open therefore gets an
            // InvalidOperationException here.
            return make(object, GameServices::Current(), fields);
        });
}

using Nimbrel::GameGraphics::MShadersWarmUpHelper;
using Nimbrel::GameGraphics::QualityManager;

}  // namespace

void RegisterGameComponentTypes() {
    // The flag lasts for the whole process, so a second boot in the same process keeps the first
    // registrations. That works because the lambdas below capture no services: they find whichever
    // GameServices is current when they run.
    static bool registered = false;
    if (registered) return;
    registered = true;
    eng::SpawnPool::RegisterComponentType();
    eng::LegacyAnimation::RegisterComponentType();
    eng::Animator::RegisterComponentType();
    eng::ui::RegisterUiComponentTypes();
    eng::world::RegisterWorldComponentTypes();
    eng::physics::RegisterPhysicsComponentTypes();
    Nimbrel::Gui::RegisterGuiComponentTypes();
    Nimbrel::Gui::RegisterGuiManagerComponentTypes();
    RegisterCoreComponentTypes();
    // A lookup function is passed instead of a table pointer, since no services are open at this
    // point of the boot.
    Nimbrel::HyperCasualTemplate::Gui::RegisterScreenComponentTypes([]() -> const eng::Localization* {
        auto* services = GameServices::TryCurrent();  // null while a scene file is only checked
        return services != nullptr ? &services->Texts() : nullptr;
    });
    Nimbrel::HyperCasualTemplate::RegisterGameplayComponentTypes();
    // The field reader is ignored here and for MData and MSound: what these managers work on comes
    // from the services, not from the scene file.
    RegisterManager("MConfig", [](eng::SceneObject& o, GameServices& s, const eng::FieldReader&) -> eng::Component& {
        return o.AddComponent<MConfig>(s.Configuration());
    });
    RegisterManager("MData", [](eng::SceneObject& o, GameServices& s, const eng::FieldReader&) -> eng::Component& {
        return o.AddComponent<MData>(s.Store());
    });
    RegisterManager("MSound", [](eng::SceneObject& o, GameServices& s, const eng::FieldReader&) -> eng::Component& {
        return o.AddComponent<MSound>(s.Audio(), s.Configuration().sound);
    });
    // The page is handed over as a callable, so the manager is given no service. RegisterManager
    // still calls Current() first, so building it needs open services all the same; the same goes
    // for MRateUs.
    RegisterManager("MCollection", [](eng::SceneObject& o, GameServices&, const eng::FieldReader&) -> eng::Component& {
        return o.AddComponent<MCollection>(ShowCollectionPage);
    });
    RegisterManager("MRateUs", [](eng::SceneObject& o, GameServices&, const eng::FieldReader&) -> eng::Component& {
        return o.AddComponent<MRateUs>(ShowRateUsDialog);
    });
    RegisterManager("VibrationsManager",
                    [](eng::SceneObject& o, GameServices& s, const eng::FieldReader& f) -> eng::Component& {
                        // Logging is the one setting read from the scene file, off when the field
                        // is absent; the vibration settings come from the game configuration.
                        const bool enableLog = f.Optional<bool>("enableLog", false);
                        return o.AddComponent<VibrationsManager>(s.Configuration().vibrations,
                                                                 enableLog);  // pulses go to Haptics::Current()
                    });
    RegisterManager("QualityManager",
                    [](eng::SceneObject& o, GameServices& s, const eng::FieldReader& f) -> eng::Component& {
                        auto& manager = o.AddComponent<QualityManager>();
                        // The component has to exist before its fields are read, because
                        // ReadQualityManagerFields takes the default for each absent threshold
                        // from the manager's own getters.
                        ReadQualityManagerFields(manager, f);
                        // The addresses passed here belong to GameServices, whose object survives
                        // scene loads, so they stay valid for a manager living in the game scene.
                        manager.SetStore(&s.Store());
                        // `quality` is dereferenced, so the loaded configuration must hold one by
                        // the time a manager is built.
                        manager.SetQualityConfig(*s.Configuration().quality);
                        manager.SetQualitySettings(&s.Quality());
                        manager.SetDeviceRating(&s.Rating());
                        return manager;
                    });
    RegisterManager("MShadersWarmUpHelper",
                    [](eng::SceneObject& o, GameServices& s, const eng::FieldReader&) -> eng::Component& {
                        auto& helper = o.AddComponent<MShadersWarmUpHelper>();
                        // This is the collection filled in the GameServices constructor, so font
                        // sizes are added there, not here.
                        helper.Shaders = s.Shaders();
                        helper.SetRenderer(s.Renderer());
                        return helper;
                    });
    // The same lookup as for the screens above, shared by the three registrations below. Code that
    // calls it must accept null.
    const auto texts = []() -> const eng::Localization* {
        auto* services = GameServices::TryCurrent();  // null while a scene file is only checked
        return services != nullptr ? &services->Texts() : nullptr;
    };
    Nimbrel::HyperCasualTemplate::Initialization::RegisterLoadingScreenComponentType(texts);
    Nimbrel::HyperCasualTemplate::Gui::RegisterDevPanelComponentType(texts);
    Nimbrel::HyperCasualTemplate::RegisterQuizComponentTypes(texts);
    RegisterInputComponentTypes();
    RegisterQualityDependentComponentType();
    RegisterShowcaseComponentTypes();  // author scenes only (--scene Showcase); the game never places them
}

}  // namespace duelwise
