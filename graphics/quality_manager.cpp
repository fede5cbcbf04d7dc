/*
 * Chooses a quality level, remembers it in the player's store and puts it into effect. InitManager
 * takes the stored level, or rates the device when none is usable, then switches the engine
 * preset, tells the listeners and applies the frame rate settings. SetQuality stores a level
 * chosen later, switches the preset and tells the listeners again. The level's name is the key
 * both to the engine presets and to the configuration entries, so the names must agree. A store
 * has to be set before either call, and other components reach the manager through the CQM
 * contract.
 */
#include "graphics/quality_manager.h"

#include <stdexcept>
#include <string>

#include "core/contract_extension.h"
#include "core/modules.h"
#include "engine/device_rating/device_rating.h"
#include "engine/exceptions.h"
#include "engine/quality/quality_settings.h"
#include "engine/store/kv_store.h"
#include "utils/nimbrel_log.h"

namespace Nimbrel::GameGraphics {
namespace {

using Level = ::Nimbrel::GameGraphics::Quality;
using Nimbrel::Utils::NimbrelLog;

constexpr int kLowestLevel = static_cast<int>(Level::Low);
constexpr int kHighestLevel = static_cast<int>(Level::Ultra);

// A plain range test, which is right only as long as the levels between Low and Ultra have
// consecutive values.
bool IsLevel(int value) { return value >= kLowestLevel && value <= kHighestLevel; }

// Low and High become "Low, High": the separator is left out while the result is still empty.
std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
}

}  // namespace

QualityManager::QualityManager() = default;
QualityManager::~QualityManager() = default;

// Applies nothing by itself: the current entry stays null until ApplyGraphicSettings looks it up
// in the new configuration.
void QualityManager::SetQualityConfig(QualityConfig config) {
    _qualityConfig = std::move(config);
    _currentQualityData = nullptr;  // it pointed into the replaced copy
}

void QualityManager::SetRatingThresholds(float lowMaxScores, float mediumMaxScores, float highMaxScores) {
    // The negated form also refuses NaN, for which each comparison is false. Equal thresholds pass
    // and close the level between them: with 10, 10 and 20, a score of 10 is Low and 10.5 is
    // already High.
    if (!(lowMaxScores <= mediumMaxScores && mediumMaxScores <= highMaxScores)) {
        throw std::invalid_argument("QualityManager rating thresholds must rise from Low to High, not " +
                                    std::to_string(lowMaxScores) + ", " + std::to_string(mediumMaxScores) + ", " +
                                    std::to_string(highMaxScores));
    }
    _lowMaxScores = lowMaxScores;
    _mediumMaxScores = mediumMaxScores;
    _highMaxScores = highMaxScores;
}

void QualityManager::OnEnable() {
    _contract = Corvane::Common::Extensions::ContractExtension::Get<CQM>(this);
    // Set before the contract is registered, because QualityDependent reads the manager as soon as
    // the contract resolves and does not listen when it finds null.
    _contract->QualityManager = this;
    // Enabled again after a disable, the registration still stands: a second one would be refused.
    if (_lifetimeDisposables.Count() == 0) {
        _lifetimeDisposables.Add(Corvane::Common::Modules::Modules::All().Register(_contract));
    }
}

// The comparison with this leaves the contract alone if another manager has put itself there in
// the meantime.
void QualityManager::OnDestroy() {
    // Nobody may reach a destroyed manager through the contract they already hold.
    if (_contract && _contract->QualityManager.Value() == this) _contract->QualityManager = nullptr;
    Dispose();
}

// Ends the registration and leaves the bag empty, so a later OnEnable registers the contract
// again.
void QualityManager::Dispose() { _lifetimeDisposables.Clear(); }

void QualityManager::InitManager() {
    // Asked for up front, so a missing store throws under this method's name before anything has
    // changed.
    RequireStore("InitManager");
    // Has to precede ApplyGraphicSettings, which picks its entry by _quality. The listeners are
    // told inside this call, thus before the target frame rate is set.
    ReadQuality();
    ApplyGraphicSettings();
    NimbrelLog::Log("Quality level: " + QualityName(_quality));
    // Installing the image effects on the quality camera belongs here, after the log line;
    // they are not part of the game yet, so InitManager ends at this point.
}

void QualityManager::SetQuality(Level quality) {
    // A cast can put any integer into the enum, so the value is checked before it is stored or
    // turned into a name.
    if (!IsLevel(static_cast<int>(quality))) {
        throw std::invalid_argument("QualityManager::SetQuality: " + std::to_string(static_cast<int>(quality)) +
                                    " is not a quality level; use Low, Medium, High or Ultra");
    }
    // Checked before _quality is assigned, so a missing store leaves the old level in place.
    RequireStore("SetQuality");
    _quality = quality;
    Remember(quality);
    SetEngineConfigurationByName(QualityName(quality));
    // Comes after the preset switch because a listener such as QualityDependent::Setup reads the
    // preset index and must find the new one.
    NotifyQualityChanged();
}

IQualityManager::ListenerId QualityManager::AddQualityChangedListener(std::function<void()> listener) {
    if (!listener) throw eng::ArgumentNullException("listener");
    // Each listener gets an id of its own, so removing one cannot take out another, even if the
    // same function was added twice.
    const ListenerId id = _nextListenerId++;
    _onQualityChanged.emplace_back(id, std::move(listener));
    return id;
}

void QualityManager::RemoveQualityChangedListener(ListenerId id) {
    std::erase_if(_onQualityChanged, [id](const auto& entry) { return entry.first == id; });
}

// Rates the device on each call and only returns the answer; the level in use and the stored one
// stay as they are.
Level QualityManager::GetRecommendedQuality() { return GetAndroidRecommendedQuality(); }

void QualityManager::ReadQuality() {
    auto& store = RequireStore("ReadQuality");
    bool known = false;
    if (store.HasKey(kStoreKey)) {
        // The default of -1 lies outside the levels, so a value that cannot be read as an integer
        // fails IsLevel instead of passing for Low.
        const int stored = store.GetInt(kStoreKey, -1);
        if (IsLevel(stored)) {
            _quality = static_cast<Level>(stored);
            known = true;
        } else {
            // A value of another type reads as the default; show what is really there.
            NimbrelLog::LogWarning(std::string("The stored \"") + kStoreKey + "\" (" + store.Describe(kStoreKey) +
                                       ") is not a quality level 0…3: the device is rated again and the new level "
                                       "stored",
                                   this);
        }
    }
    if (!known) {
        _quality = GetAndroidRecommendedQuality();
        // Stored at once, so the next start finds this level and does not rate the device again.
        Remember(_quality);
    }
    SetEngineConfigurationByName(QualityName(_quality));
    NotifyQualityChanged();
}

Level QualityManager::GetAndroidRecommendedQuality() {
    // A rating handed in takes precedence. The manager's own is created at first need and kept for
    // later calls.
    if (_rating == nullptr && !_ownRating) _ownRating = std::make_unique<eng::device::DeviceRating>();
    auto& rating = _rating != nullptr ? *_rating : *_ownRating;
    rating.Rate();
    const auto score = static_cast<float>(rating.AverageScore());
    // A score of zero counts as no result and must be caught before the thresholds; it gives Low,
    // the most careful choice.
    if (score == 0) {
        NimbrelLog::Log("Can't calculate Device Rating");
        return Level::Low;
    }
    NimbrelLog::Log("Device Rating: " + Nimbrel::Utils::TextForm(score));
    // Each bound belongs to the lower level and the tests rely on the thresholds rising. With 10,
    // 20 and 30, a score of 20 is Medium, 20.5 is High and 30.5 is Ultra.
    if (score <= _lowMaxScores) return Level::Low;
    if (score <= _mediumMaxScores) return Level::Medium;
    if (score <= _highMaxScores) return Level::High;
    return Level::Ultra;
}

// A missing preset is logged and not thrown, so the callers go on to tell the listeners and the
// level stays chosen although the engine keeps its preset.
void QualityManager::SetEngineConfigurationByName(const std::string& name) {
    auto* presets = Presets();
    if (presets == nullptr) {
        NimbrelLog::LogError("Quality configuration \"" + name +
                                 "\" cannot be switched to: no engine quality presets exist; create an "
                                 "eng::quality::QualitySettings at start-up",
                             this);
        return;
    }
    const int index = presets->IndexOf(name);
    if (index < 0) {
        NimbrelLog::LogError("There is no quality configuration named \"" + name + "\" among the engine's presets (" +
                                 Joined(presets->Names()) + "): add a preset of that name; the preset stays " +
                                 presets->CurrentPreset().name,
                             this);
        return;
    }
    presets->SetQualityLevel(index, true);
}

void QualityManager::ApplyGraphicSettings() {
    const std::string name = QualityName(_quality);
    auto entry = _qualityConfig.qualitySettingsDict.find(name);
    if (entry == _qualityConfig.qualitySettingsDict.end()) {
        throw std::out_of_range("The quality configuration has no entry \"" + name +
                                "\": qualitySettingsDict must hold Low, Medium, High and Ultra");
    }
    // A reference and not a copy: _currentQualityData points into the configuration, and the
    // downsampling change below has to last there.
    QualityData& data = entry->second;
    _currentQualityData = &data;
    NimbrelLog::LogFormat("Target frame rate: {0}", TargetFpsName(data.GeneralTargetFps));
    if (auto* presets = Presets()) {
        presets->SetTargetFrameRate(static_cast<int>(data.GeneralTargetFps));
        presets->SetVSyncCount(0);  // so the target frame rate governs
    } else {
        NimbrelLog::LogError("The target frame rate cannot be set: no engine quality presets exist; create an "
                             "eng::quality::QualitySettings at start-up",
                             this);
    }
    const auto facts = _displayFacts ? _displayFacts() : eng::device::CurrentDisplayFacts();
    // The display must report a dpi strictly above the limit. Only Native is replaced, so a level
    // already configured to downsample keeps its own setting.
    if (facts.IsAndroid() && facts.dpi && *facts.dpi > kDownsampleAboveDpi &&
        data.GeneralDownsample == GeneralDownsample::Native) {
        // On the shared entry, so every later read of this level in this run sees it too.
        data.GeneralDownsample = GeneralDownsample::Downsample2x2;
    }
}

void QualityManager::NotifyQualityChanged() {
    // A snapshot: listeners may add or remove listeners while they are told.
    const auto listeners = _onQualityChanged;
    // The loop runs over the copy, so a listener added during the round is first called at the
    // next change.
    for (const auto& [id, listener] : listeners) {
        try {
            listener();
        } catch (const std::exception& e) {
            // One broken dependent must not stop the level from being applied to the rest.
            NimbrelLog::LogException(e);
        }
    }
}

// The caller's name goes into the message, so the error tells which call came too early. Returning
// a reference spares the callers a null test.
eng::KeyValueStore& QualityManager::RequireStore(const char* caller) const {
    if (_store == nullptr) {
        throw eng::InvalidOperationException(std::string("QualityManager::") + caller +
                                             " needs the player's store: call SetStore with the game's "
                                             "eng::KeyValueStore at boot, before InitManager");
    }
    return *_store;
}

// Looked up anew on each call, so presets created after this manager are still found. The result
// may be null and each caller has to test it.
eng::quality::QualitySettings* QualityManager::Presets() const {
    return _presets != nullptr ? _presets : eng::quality::QualitySettings::TryCurrent();
}

// Saves right after setting the value, so the choice does not depend on a later save elsewhere.
void QualityManager::Remember(Level quality) {
    auto& store = RequireStore("Remember");
    store.SetInt(kStoreKey, static_cast<int>(quality));
    store.Save();
}

}  // namespace Nimbrel::GameGraphics
