/*
 * Lets content files place the app root and the developer tools, copying their fields onto the
 * components as they are built. Every field is optional, so an empty entry is valid for either
 * type.
 */
#include "app/core_component_types.h"

#include <string>

#include "core/app.h"
#include "core/misc/debug_tools.h"
#include "engine/content/component_registry.h"
#include "engine/ui/ui_fields.h"
#include "utils/path_field.h"

namespace duelwise {
namespace {

using Corvane::Common::Misc::DebugTools;

void ReadDebugTools(DebugTools& tools, const eng::FieldReader& f) {
    tools.forceExecutionInNonDevEnvironment = f.Optional<bool>("forceExecutionInNonDevEnvironment", false);
    tools.console = f.Optional<bool>("console", false);
    tools.fps = f.Optional<bool>("fps", false);
    // The three paths are stored as written, and no object is looked up here.
    tools.crashSignalImagePath = Nimbrel::Gui::ReadOptionalPathField(f, "crashSignalImage");
    tools.consoleRootObjPath = Nimbrel::Gui::ReadOptionalPathField(f, "consoleRootObj");
    tools.fpsRootObjPath = Nimbrel::Gui::ReadOptionalPathField(f, "fpsRootObj");
    // The place in the file is kept as text beside the paths, so it remains available once the
    // reader is gone.
    tools.pathsWrittenAt = eng::ui::Describe(f.Location());
}

}  // namespace

void RegisterCoreComponentTypes() {
    eng::ComponentRegistry::Register<Nimbrel::HyperCasualTemplate::App>(
        "App", [](Nimbrel::HyperCasualTemplate::App& app, const eng::FieldReader& fields) {
            // Without the field the child name is an empty string.
            app.systemsChildName = fields.Optional<std::string>("systems", "");
        });
    eng::ComponentRegistry::Register<DebugTools>("DebugTools", ReadDebugTools);
}

}  // namespace duelwise
