/*
 * Switches a scene object's debugging aids on at enabling and ties one engine log handler to the
 * time it stays enabled. OnEnable fills in the object references before it uses them, then
 * registers the handler; `_handler` keeps its id, with 0 for none. OnDisable and the destructor
 * both let go of it through StopListening.
 */
#include "core/misc/debug_tools.h"

#include <string>
#include <utility>

#include "engine/ui/object_path.h"

namespace Corvane::Common::Misc {

DebugTools::~DebugTools() { StopListening(); }

void DebugTools::OnEnable() {
    if (!forceExecutionInNonDevEnvironment) {
        GameObject().SetActive(false);
        return;
    }
    Resolve(crashSignalImage, crashSignalImagePath, "crashSignalImage");
    Resolve(consoleRootObj, consoleRootObjPath, "consoleRootObj");
    Resolve(fpsRootObj, fpsRootObjPath, "fpsRootObj");
    if (auto* image = crashSignalImage.Get()) image->SetActive(false);
    StopListening();  // one handler however often it is enabled
    // The handler captures a bare `this`, so it must be removed before this object is gone.
    _handler = eng::Log::AddHandler(
        [this](const std::string&, const std::string&, eng::LogType type) { HandleLog(type); });
    if (console) {
        if (auto* root = consoleRootObj.Get()) root->SetActive(true);
    }
    if (fps) {
        if (auto* root = fpsRootObj.Get()) root->SetActive(true);
    }
}

void DebugTools::Resolve(eng::WeakRef<eng::SceneObject>& object, const std::optional<std::string>& path,
                         const char* field) {
    // A reference already set wins over its path. Without either it stays null, which callers test
    // for.
    if (object || !path) return;
    object = eng::ui::FindByPath(GameObject(), *path);
    if (!object) {
        eng::Log::Error("DebugTools on '" + eng::ui::ObjectPath(GameObject()) + "': " + field + " '" + *path +
                        "' names no object below it (" + pathsWrittenAt + "); it is left out");
    }
}

void DebugTools::OnDisable() { StopListening(); }

void DebugTools::HandleLog(eng::LogType type) {
    if (type != eng::LogType::Exception) return;
    if (auto* image = crashSignalImage.Get()) {
        image->SetActive(true);
    } else if (auto* root = consoleRootObj.Get()) {
        root->SetActive(true);
    }
}

void DebugTools::StopListening() {
    // The id is zeroed as it is handed over, so a destructor running after OnDisable removes
    // nothing twice.
    if (_handler != 0) eng::Log::RemoveHandler(std::exchange(_handler, 0));
}

}  // namespace Corvane::Common::Misc
