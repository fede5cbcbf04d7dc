#pragma once
// Developer aids switched on per build: the on-device log console, the frame-rate
// readout and a crash signal that lights up when an exception is logged.
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene_object.h"

namespace Corvane::Common::Misc {

// The crash signal image and the on-device log console are scene objects here: showing
// one means activating it (there are no UI image or console components yet).
// Authored fields are read when the behaviour is enabled: set them before then.
//
// OnEnable: without `forceExecutionInNonDevEnvironment` it deactivates its own scene
// object and does nothing else. Otherwise it hides the crash signal, listens to the
// engine log, and activates `consoleRootObj` if `console` and `fpsRootObj` if `fps`.
// Each exception logged from then on shows the crash signal, or the console when there
// is no crash signal. OnDisable stops listening.
class DebugTools : public eng::Behaviour {
public:
    ~DebugTools() override;

    bool forceExecutionInNonDevEnvironment = false;
    bool console = false;
    bool fps = false;
    eng::WeakRef<eng::SceneObject> crashSignalImage;
    eng::WeakRef<eng::SceneObject> consoleRootObj;
    eng::WeakRef<eng::SceneObject> fpsRootObj;
    // The three objects as content names them: paths below this object ("" for itself),
    // looked up at enabling for a reference that is not set, since the tree is whole only
    // then. A path that finds nothing is logged with `pathsWrittenAt` ("file: field").
    std::optional<std::string> crashSignalImagePath, consoleRootObjPath, fpsRootObjPath;
    std::string pathsWrittenAt;

    // Whether it is listening to the engine log now.
    bool Listening() const { return _handler != 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleLog(eng::LogType type);
    void StopListening();
    void Resolve(eng::WeakRef<eng::SceneObject>& object, const std::optional<std::string>& path, const char* field);
    int _handler = 0;
};

}  // namespace Corvane::Common::Misc
