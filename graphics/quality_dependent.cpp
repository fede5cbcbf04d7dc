/*
 * Switches a script and a set of objects on or off by comparing the current preset index with a
 * minimum. Setup does the switching and is reached in two ways: from the first Update, and from
 * each quality change told by the manager found through CQM. Parts named by path wait as strings
 * until a Setup turns them into weak references. Listening ends at destruction, not at disabling,
 * so a disabled component still follows quality changes.
 */
#include "graphics/quality_dependent.h"

#include <utility>

#include "core/modules.h"
#include "engine/content/component_registry.h"
#include "engine/ui/object_path.h"
#include "engine/quality/quality_settings.h"
#include "engine/scene_object.h"
#include "utils/nimbrel_log.h"

namespace Nimbrel::GameGraphics {

void QualityDependent::SetHeavyObjects(const std::vector<eng::SceneObject*>& objects) {
    _heavyObjects.assign(objects.begin(), objects.end());
    // Drops paths still waiting; otherwise the next Setup would add their objects to the ones
    // given here.
    _heavyObjectPaths.reset();
}

void QualityDependent::SetHeavyScriptPath(std::string path, std::string typeName, std::string writtenAt) {
    // The latest setting wins: a script given earlier is forgotten at once, and HeavyScript() is
    // null until Setup has looked the path up.
    _heavyScript = nullptr;
    _heavyScriptPath = ScriptPath{std::move(path), std::move(typeName)};
    _scriptWrittenAt = std::move(writtenAt);
}

void QualityDependent::SetHeavyObjectPaths(std::vector<std::string> paths, std::string writtenAt) {
    _heavyObjects.clear();
    _heavyObjectPaths = std::move(paths);
    _objectsWrittenAt = std::move(writtenAt);
}

// Keeps one entry for each reference, so a destroyed object shows up as null and the positions do
// not shift.
std::vector<eng::SceneObject*> QualityDependent::HeavyObjects() const {
    std::vector<eng::SceneObject*> objects;
    for (const auto& object : _heavyObjects) objects.push_back(object.Get());
    return objects;
}

void QualityDependent::ResolvePaths() {
    const auto notFound = [this](const std::string& what, const std::string& writtenAt) {
        Nimbrel::Utils::NimbrelLog::LogError("QualityDependent on '" + eng::ui::ObjectPath(GameObject()) + "': " + what +
                                                 " (" + writtenAt + "); it is left out",
                                             this);
    };
    if (_heavyScriptPath) {
        // The exchange empties the optional before the search, so a name that finds nothing is
        // neither looked up nor reported again at later Setups.
        const auto [path, typeName] = *std::exchange(_heavyScriptPath, std::nullopt);
        eng::Behaviour* found = nullptr;
        if (auto* object = eng::ui::FindByPath(GameObject(), path)) {
            // The first match in component order wins. Components that are not Behaviours are
            // passed over, because only a Behaviour can be held in _heavyScript and enabled by
            // Setup.
            for (const auto& component : object->Components()) {
                auto* behaviour = dynamic_cast<eng::Behaviour*>(component.get());
                if (behaviour != nullptr && eng::ComponentRegistry::IsOfType(*behaviour, typeName)) {
                    found = behaviour;
                    break;
                }
            }
        }
        _heavyScript = found;
        if (found == nullptr) notFound("_heavyScript '" + path + "' has no " + typeName, _scriptWrittenAt);
    }
    if (_heavyObjectPaths) {
        const auto paths = *std::exchange(_heavyObjectPaths, std::nullopt);
        for (const auto& path : paths) {
            auto* object = eng::ui::FindByPath(GameObject(), path);
            if (object == nullptr) notFound("_heavyObjects '" + path + "' names no object", _objectsWrittenAt);
            else _heavyObjects.emplace_back(object);
        }
    }
}

bool QualityDependent::IsHighQuality() const {
    auto* presets = _presets != nullptr ? _presets : eng::quality::QualitySettings::TryCurrent();
    if (presets == nullptr) {
        if (!_reportedNoPresets) {
            _reportedNoPresets = true;
            Nimbrel::Utils::NimbrelLog::LogError(
                "QualityDependent: no engine quality presets exist, so the heavy parts stay off; create an "
                "eng::quality::QualitySettings at start-up",
                this);
        }
        return false;
    }
    // With a minimum of 2, index 1 gives false and indexes 2 and 3 give true.
    return presets->CurrentIndex() >= _minQualityIndex;
}

void QualityDependent::Setup() {
    ResolvePaths();
    const bool on = IsHighQuality();
    if (auto* script = _heavyScript.Get()) script->SetEnabled(on);
    for (const auto& object : _heavyObjects) {
        if (auto* o = object.Get()) o->SetActive(on);
    }
}

void QualityDependent::OnEnable() {
    // Nothing is dropped on disable, so enabling again must not subscribe a second time: Setup
    // would then run twice for each change.
    if (qualityManager != nullptr || _resolving) return;  // listening already, or on the way
    _resolving = Corvane::Common::Modules::Modules::All().ResolveAsync<CQM>().Subscribe(
        [this](const std::shared_ptr<CQM>& contract) { Listen(contract); });
}

void QualityDependent::Listen(const std::shared_ptr<CQM>& contract) {
    _contract = contract;
    qualityManager = contract->QualityManager.Value();
    if (qualityManager == nullptr) return;  // registered by a manager that is already gone
    _listener = qualityManager->AddQualityChangedListener([this] { Setup(); });
}

// One Setup has to come without a change event, since the manager may have applied its level
// before this component began to listen.
void QualityDependent::Update() {
    if (_setUpOnFirstUpdate) return;
    _setUpOnFirstUpdate = true;
    Setup();
}

// The pending resolve is disposed first, so a contract arriving later cannot call Listen on a
// destroyed component. The manager clears itself from the contract when destroyed, which is why
// the contract is asked before the raw pointer is used.
void QualityDependent::OnDestroy() {
    _resolving.Dispose();
    // Only from the manager it listened to, and only while that one is alive.
    if (qualityManager != nullptr && _contract && _contract->QualityManager.Value() == qualityManager) {
        qualityManager->RemoveQualityChangedListener(_listener);
    }
    qualityManager = nullptr;
}

}  // namespace Nimbrel::GameGraphics
