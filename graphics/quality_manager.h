#pragma once
// The quality manager: picks the device's graphics level, remembers it and applies it.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/device_rating/display_facts.h"
#include "engine/device_rating/i_device_rating.h"
#include "engine/rx/composite_disposable.h"
#include "contracts/graphics/c_qm.h"
#include "contracts/graphics/i_quality_manager.h"
#include "contracts/managers/configs/quality_config.h"

namespace eng {
class KeyValueStore;
namespace quality {
class QualitySettings;
}
}  // namespace eng

namespace Nimbrel::GameGraphics {

// On the first start it rates the device and maps the score to a level; later starts read
// the level stored under "qualitySettings". The level selects the engine preset of the
// same name and the frame rate of its QualityConfig entry. When enabled it publishes
// itself as CQM::QualityManager and registers CQM in Modules::All(); nothing else happens
// until InitManager. Its collaborators are handed in at boot, before InitManager: the
// player's store (required), the quality configuration, and optionally the rating service,
// the engine presets and the display facts (by default its own DeviceRating,
// eng::quality::QualitySettings::Current() and eng::device::CurrentDisplayFacts()).
// Messages go through NimbrelLog. Main thread only.
class QualityManager : public eng::Behaviour, public IQualityManager {
public:
    static constexpr const char* kStoreKey = "qualitySettings";
    // Rating thresholds on DeviceRating's scale (a mid-range phone scores about 100);
    // each bound belongs to the lower level.
    static constexpr float kDefaultLowMaxScores = 60;
    static constexpr float kDefaultMediumMaxScores = 100;
    static constexpr float kDefaultHighMaxScores = 150;
    // Screens denser than this on Android draw at half resolution even where the level says Native.
    static constexpr float kDownsampleAboveDpi = 640;

    QualityManager();
    ~QualityManager() override;

    // The player's store, which keeps the level under kStoreKey; must outlive this manager.
    void SetStore(eng::KeyValueStore* store) { _store = store; }
    // Copied: the Android density rule changes an entry of this copy for the rest of the run.
    // CurrentQualityData returns to the defaults until the next ApplyGraphicSettings.
    void SetQualityConfig(QualityConfig config);
    // This manager's copy, as the density rule left it.
    const QualityConfig& GetQualityConfig() const { return _qualityConfig; }
    // Throws std::invalid_argument unless lowMax ≤ mediumMax ≤ highMax.
    void SetRatingThresholds(float lowMaxScores, float mediumMaxScores, float highMaxScores);
    float LowMaxScores() const { return _lowMaxScores; }
    float MediumMaxScores() const { return _mediumMaxScores; }
    float HighMaxScores() const { return _highMaxScores; }
    // The rating service and the engine presets; null restores the default, and a given
    // one must outlive this manager.
    void SetDeviceRating(eng::device::IDeviceRating* rating) { _rating = rating; }
    void SetQualitySettings(eng::quality::QualitySettings* presets) { _presets = presets; }
    // Where the platform and the screen density are read; an empty function restores the default.
    void SetDisplayFacts(std::function<eng::device::DisplayFacts()> facts) { _displayFacts = std::move(facts); }

    ::Nimbrel::GameGraphics::Quality Quality() const override { return _quality; }
    // The entry of the start-up level in this manager's configuration copy.
    const QualityData& CurrentQualityData() const override { return _currentQualityData ? *_currentQualityData : _defaults; }

    // ReadQuality, ApplyGraphicSettings, then logs "Quality level: <name>". Throws
    // InvalidOperationException naming the fix without a store, and the configuration's
    // missing-key error (std::out_of_range) when it lacks the level's name. A store that
    // cannot be read throws its StoreError before anything is rated or stored, so a
    // failed read never replaces the stored level.
    void InitManager() override;
    // Stores and flushes `quality`, switches the engine preset and notifies the listeners;
    // the frame rate and CurrentQualityData keep their start-up values until the next run.
    // Throws std::invalid_argument for a value outside Low…Ultra.
    void SetQuality(::Nimbrel::GameGraphics::Quality quality) override;
    ListenerId AddQualityChangedListener(std::function<void()> listener) override;
    void RemoveQualityChangedListener(ListenerId id) override;

    // The level the device rating recommends (rates the device now).
    ::Nimbrel::GameGraphics::Quality GetRecommendedQuality();
    // Ends the registration; the contract then no longer resolves.
    void Dispose();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ReadQuality();
    ::Nimbrel::GameGraphics::Quality GetAndroidRecommendedQuality();
    void SetEngineConfigurationByName(const std::string& name);
    void ApplyGraphicSettings();
    void NotifyQualityChanged();
    eng::KeyValueStore& RequireStore(const char* caller) const;
    eng::quality::QualitySettings* Presets() const;
    // Writes `quality` under kStoreKey and flushes the store.
    void Remember(::Nimbrel::GameGraphics::Quality quality);

    float _lowMaxScores = kDefaultLowMaxScores;
    float _mediumMaxScores = kDefaultMediumMaxScores;
    float _highMaxScores = kDefaultHighMaxScores;
    QualityConfig _qualityConfig;
    ::Nimbrel::GameGraphics::Quality _quality = ::Nimbrel::GameGraphics::Quality::Low;
    const QualityData* _currentQualityData = nullptr;  // points into _qualityConfig
    QualityData _defaults;
    std::vector<std::pair<ListenerId, std::function<void()>>> _onQualityChanged;
    ListenerId _nextListenerId = 1;
    std::shared_ptr<CQM> _contract;
    eng::rx::DisposableBag _lifetimeDisposables;

    eng::KeyValueStore* _store = nullptr;
    eng::device::IDeviceRating* _rating = nullptr;
    std::unique_ptr<eng::device::IDeviceRating> _ownRating;  // made on first need when none is handed in
    eng::quality::QualitySettings* _presets = nullptr;
    std::function<eng::device::DisplayFacts()> _displayFacts;
};

}  // namespace Nimbrel::GameGraphics
