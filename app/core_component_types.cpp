#include "app/core_component_types.h"

#include <optional>
#include <string>

#include "core/app.h"
#include "core/misc/debug_tools.h"
#include "engine/content/component_registry.h"
#include "engine/ui/ui_fields.h"
#include "gui/path_field.h"

namespace duelwise {
namespace {

using Corvane::Common::Misc::DebugTools;

std::optional<std::string> OptionalPath(const eng::FieldReader& f, const char* key) {
    if (!f.Has(key)) return std::nullopt;
    return Nimbrel::Gui::ReadPathField(f, key);
}

void ReadDebugTools(DebugTools& tools, const eng::FieldReader& f) {
    tools.forceExecutionInNonDevEnvironment = f.Optional<bool>("forceExecutionInNonDevEnvironment", false);
    tools.console = f.Optional<bool>("console", false);
    tools.fps = f.Optional<bool>("fps", false);
    tools.crashSignalImagePath = OptionalPath(f, "crashSignalImage");
    tools.consoleRootObjPath = OptionalPath(f, "consoleRootObj");
    tools.fpsRootObjPath = OptionalPath(f, "fpsRootObj");
    tools.pathsWrittenAt = eng::ui::Describe(f.Location());
}

}  // namespace

void RegisterCoreComponentTypes() {
    eng::ComponentRegistry::Register<Nimbrel::HyperCasualTemplate::App>(
        "App", [](Nimbrel::HyperCasualTemplate::App& app, const eng::FieldReader& fields) {
            app.systemsChildName = fields.Optional<std::string>("systems", "");
        });
    eng::ComponentRegistry::Register<DebugTools>("DebugTools", ReadDebugTools);
}

}  // namespace duelwise
