#pragma once
// A switch for parts of a scene that are too heavy for weak devices.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/rx/disposable.h"
#include "contracts/graphics/c_qm.h"

namespace eng {
class SceneObject;
namespace quality {
class QualitySettings;
}
}  // namespace eng

namespace Nimbrel::GameGraphics {

// Turns its heavy script and heavy objects on exactly when the engine's current preset
// index is at least _minQualityIndex (with the presets Low, Medium, High, Ultra, the
// default 2 means High or better). When enabled it waits for CQM in Modules::All(), keeps
// the manager and listens to its quality changes; it also sets up once on its first
// update. When destroyed it stops listening. The preset index is read from the settings
// handed in, else eng::quality::QualitySettings::Current(). Main thread only.
class QualityDependent : public eng::Behaviour {
public:
    static constexpr int kDefaultMinQualityIndex = 2;

    // The lowest preset index at which the heavy parts are on.
    void SetMinQualityIndex(int index) { _minQualityIndex = index; }
    int MinQualityIndex() const { return _minQualityIndex; }
    // May stay unset; the heavy parts are referenced weakly, so a destroyed one is skipped.
    void SetHeavyScript(eng::Behaviour* script) { _heavyScript = script; }
    void SetHeavyObjects(const std::vector<eng::SceneObject*>& objects);
    // The same as content writes them: paths below this object ("" for the object itself),
    // and for the script the content type name of a component on its object. They are
    // looked up at the first Setup, when the tree is whole; `writtenAt` ("file: field")
    // goes into the message when nothing is there.
    void SetHeavyScriptPath(std::string path, std::string typeName, std::string writtenAt = {});
    void SetHeavyObjectPaths(std::vector<std::string> paths, std::string writtenAt = {});
    // What Setup switches: the script and objects given, or found by path; null entries are gone.
    eng::Behaviour* HeavyScript() const { return _heavyScript.Get(); }
    std::vector<eng::SceneObject*> HeavyObjects() const;
    // The presets whose index is tested; null means the current ones. Must outlive it.
    void SetQualitySettings(eng::quality::QualitySettings* presets) { _presets = presets; }

    // Whether the current preset index reaches _minQualityIndex; false (and said once) when
    // no presets exist.
    bool IsHighQuality() const;
    // Enables the heavy script and activates the heavy objects when IsHighQuality, else the opposite.
    void Setup();
    // The manager it listens to, once CQM resolved; null before.
    IQualityManager* Manager() const { return qualityManager; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Listen(const std::shared_ptr<CQM>& contract);
    // Finds the parts named by path, once; a name that finds nothing is said once.
    void ResolvePaths();

    int _minQualityIndex = kDefaultMinQualityIndex;
    eng::WeakRef<eng::Behaviour> _heavyScript;
    std::vector<eng::WeakRef<eng::SceneObject>> _heavyObjects;
    struct ScriptPath {
        std::string path, typeName;
    };
    std::optional<ScriptPath> _heavyScriptPath;
    std::optional<std::vector<std::string>> _heavyObjectPaths;
    std::string _scriptWrittenAt, _objectsWrittenAt;
    IQualityManager* qualityManager = nullptr;
    std::shared_ptr<CQM> _contract;
    IQualityManager::ListenerId _listener = 0;
    eng::rx::Disposable _resolving;
    eng::quality::QualitySettings* _presets = nullptr;
    bool _setUpOnFirstUpdate = false;
    mutable bool _reportedNoPresets = false;  // said once, from the const test
};

}  // namespace Nimbrel::GameGraphics
