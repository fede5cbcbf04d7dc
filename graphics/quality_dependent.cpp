#include "graphics/quality_dependent.h"

#include "core/modules.h"
#include "engine/quality/quality_settings.h"
#include "engine/scene_object.h"
#include "utils/nimbrel_log.h"

namespace Nimbrel::GameGraphics {

void QualityDependent::SetHeavyObjects(const std::vector<eng::SceneObject*>& objects) {
    _heavyObjects.assign(objects.begin(), objects.end());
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
    return presets->CurrentIndex() >= _minQualityIndex;
}

void QualityDependent::Setup() {
    const bool on = IsHighQuality();
    if (auto* script = _heavyScript.Get()) script->SetEnabled(on);
    for (const auto& object : _heavyObjects) {
        if (auto* o = object.Get()) o->SetActive(on);
    }
}

void QualityDependent::OnEnable() {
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

void QualityDependent::Update() {
    if (_setUpOnFirstUpdate) return;
    _setUpOnFirstUpdate = true;
    Setup();
}

void QualityDependent::OnDestroy() {
    _resolving.Dispose();
    // Only from the manager it listened to, and only while that one is alive.
    if (qualityManager != nullptr && _contract && _contract->QualityManager.Value() == qualityManager) {
        qualityManager->RemoveQualityChangedListener(_listener);
    }
    qualityManager = nullptr;
}

}  // namespace Nimbrel::GameGraphics
