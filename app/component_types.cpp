#include "app/component_types.h"

#include "core/app.h"
#include "engine/animation/legacy_animation.h"
#include "engine/content/component_registry.h"
#include "engine/pool/spawn_pool.h"

namespace duelwise {

void RegisterGameComponentTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    eng::SpawnPool::RegisterComponentType();
    eng::LegacyAnimation::RegisterComponentType();
    eng::ComponentRegistry::Register<Nimbrel::HyperCasualTemplate::App>(
        "App", [](Nimbrel::HyperCasualTemplate::App& app, const eng::FieldReader& fields) {
            app.systemsChildName = fields.Optional<std::string>("systems", "");
        });
}

}  // namespace duelwise
