/*
 * Keeps the current preset and derives from it, together with the application's own target rate,
 * what the driver is told. The presets are validated once, at construction, so later code can rely
 * on a non-empty list with unique names. Each setter checks its argument, stores it and then calls
 * ApplyPacing, so a rejected value leaves the settings as they were.
 */
#include "engine/quality/quality_settings.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/exceptions.h"

namespace eng::quality {
namespace {

// Both bounds are allowed values.
void RequireInRange(int value, int low, int high, const std::string& what) {
    if (value < low || value > high) {
        throw std::invalid_argument(what + " must be " + std::to_string(low) + "…" + std::to_string(high) + ", not " +
                                    std::to_string(value));
    }
}

// Takes and returns the list by value, so it can run in the constructor's initializer and throw
// before any preset is stored.
std::vector<QualityPreset> Checked(std::vector<QualityPreset> presets) {
    if (presets.empty()) throw std::invalid_argument("QualitySettings needs at least one preset");
    std::set<std::string, std::less<>> seen;
    for (const auto& preset : presets) {
        if (preset.name.empty()) throw std::invalid_argument("A quality preset has an empty name: name every preset");
        if (!seen.insert(preset.name).second) {
            throw std::invalid_argument("Quality preset \"" + preset.name +
                                        "\" is listed twice: presets are switched by name, so names must differ");
        }
        const std::string field = "Quality preset \"" + preset.name + "\": ";
        // Written as a negated range so that NaN, which fails every comparison, is rejected too.
        if (!(preset.renderScale > 0 && preset.renderScale <= 1)) {
            throw std::invalid_argument(field + "renderScale must be above 0 and at most 1, not " +
                                        std::to_string(preset.renderScale));
        }
        RequireInRange(preset.maxFrameRate, 0, QualitySettings::kMaxFrameRate, field + "maxFrameRate");
        RequireInRange(preset.vSyncCount, 0, QualitySettings::kMaxVSyncCount, field + "vSyncCount");
    }
    return presets;
}

}  // namespace

QualitySettings::QualitySettings(std::vector<QualityPreset> presets, int initialIndex)
    : _presets(Checked(std::move(presets))) {
    // A negative index means the last preset: with the four defaults, -1 becomes 3, "Ultra". No
    // pacing is attached yet, so this only sets the values.
    SetQualityLevel(initialIndex < 0 ? Count() - 1 : initialIndex);
}

QualitySettings::~QualitySettings() = default;

QualitySettings& QualitySettings::Current() {
    return CurrentInstance<QualitySettings>::Get(
        "No quality presets exist: create an eng::quality::QualitySettings at start-up, before the quality manager "
        "runs");
}

QualitySettings* QualitySettings::TryCurrent() { return CurrentInstance<QualitySettings>::TryGet(); }

std::vector<std::string> QualitySettings::Names() const {
    std::vector<std::string> names;
    names.reserve(_presets.size());
    for (const auto& preset : _presets) names.push_back(preset.name);
    return names;
}

int QualitySettings::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < _presets.size(); ++i) {
        if (_presets[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    if (index < 0 || index >= Count()) {
        throw std::out_of_range("Quality level " + std::to_string(index) + " does not exist: there are " +
                                std::to_string(Count()) + " presets, 0…" + std::to_string(Count() - 1));
    }
    _index = index;
    // Replaces any count set through SetVSyncCount; the target frame rate is kept across switches.
    _vSyncCount = CurrentPreset().vSyncCount;
    // Going from "High" to "Low" without expensive changes gives index 0 and a vertical-sync count
    // of 0, while the render scale stays 1.0.
    if (applyExpensiveChanges) _renderScale = CurrentPreset().renderScale;
    ApplyPacing();
}

void QualitySettings::SetTargetFrameRate(int framesPerSecond) {
    RequireInRange(framesPerSecond, 0, kMaxFrameRate, "The target frame rate");
    _targetFrameRate = framesPerSecond;
    ApplyPacing();
}

void QualitySettings::SetVSyncCount(int count) {
    RequireInRange(count, 0, kMaxVSyncCount, "The vertical-sync count");
    _vSyncCount = count;
    ApplyPacing();
}

int QualitySettings::EffectiveFrameRate() const {
    const int cap = CurrentPreset().maxFrameRate;
    // Zero means no limit, so it must be handled before std::min, which would pick it as the lower
    // rate. With a cap of 60, a target of 0 gives 60 and 120 gives 60; with a cap of 0, a target
    // of 120 gives 120.
    if (_targetFrameRate == 0) return cap;
    if (cap == 0) return _targetFrameRate;
    return std::min(_targetFrameRate, cap);
}

void QualitySettings::SetFramePacing(IFramePacing* pacing) {
    // The pointer is not owned: whoever attaches a pacing must detach it before destroying it.
    _pacing = pacing;
    ApplyPacing();
}

void QualitySettings::ApplyPacing() {
    // With nothing attached the values are just kept, and SetFramePacing delivers them later.
    if (_pacing != nullptr) _pacing->ApplyFramePacing(EffectiveFrameRate(), _vSyncCount);
}

}  // namespace eng::quality
