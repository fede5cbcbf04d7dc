#pragma once
// The services the game's managers are built on, opened once at boot: the loaded
// configuration, the save store, the audio device and the haptics service.
#include <filesystem>
#include <memory>

#include "engine/component.h"
#include "engine/current_instance.h"
#include "managers/configs/game_configuration.h"

namespace eng {
class Analytics;
class AudioDevice;
class Haptics;
class KeyValueStore;
class Localization;
class UrlOpener;
namespace render {
class Renderer;
}
namespace quality {
class QualitySettings;
class ShaderVariantCollection;
}  // namespace quality
namespace device {
class IDeviceRating;
}
}  // namespace eng

namespace duelwise {

// What the boot opens for the managers.
struct ServiceOptions {
    std::filesystem::path contentDir;
    std::filesystem::path dataDir;
    bool silentAudio = false;                   // headless runs and tests hear nothing, but the recording fills
    eng::render::Renderer* renderer = nullptr;  // what the warm-up prepares text and pictures on
    bool recordUrls = false;                    // headless runs and tests record the pages asked for, open none
};

// Lives on an object that survives scene loads, so the services outlast every manager in
// the game scene (the engine tears scenes down before the persistent scene). Managers
// authored in content reach it through Current() when they are built.
class GameServices : public eng::Behaviour {
public:
    // Loads the configuration and the localization table and checks the question pool
    // against the levels (ContentError naming file and field or line), opens the store in
    // `dataDir` (StoreError naming the file), the audio and haptics services and the URL
    // opener for the configured store hosts.
    explicit GameServices(const ServiceOptions& options);
    ~GameServices() override;

    // The services of the running game; throws InvalidOperationException before boot.
    static GameServices& Current();
    static GameServices* TryCurrent();

    const Nimbrel::HyperCasualTemplate::Configs::GameConfiguration& Configuration() const { return _configuration; }
    eng::KeyValueStore& Store() { return *_store; }
    // Whether the store file was damaged and replaced by a fresh one at boot (the warning
    // in the log names both files).
    bool StoreRecovered() const;
    eng::AudioDevice& Audio() { return *_audio; }
    eng::Haptics& HapticsService() { return *_haptics; }
    // The game's analytics log on this machine; the game manager starts its recording.
    eng::Analytics& AnalyticsService() { return *_analytics; }
    // Opens the store page for the rate-us dialog (eng::UrlOpener::Current() is this one).
    eng::UrlOpener& Urls() { return *_urls; }
    // The localization table, in the system's language unless DUELWISE_LANGUAGE forces one.
    eng::Localization& Texts() { return *_texts; }
    // The engine's named quality presets ("Low" … "Ultra") and the device rating.
    eng::quality::QualitySettings& Quality() { return *_quality; }
    eng::device::IDeviceRating& Rating() { return *_rating; }
    // What the warm-up prepares: the game's font faces at the sizes its screens use.
    const std::shared_ptr<eng::quality::ShaderVariantCollection>& Shaders() const { return _shaders; }
    eng::render::Renderer* Renderer() const { return _renderer; }

private:
    Nimbrel::HyperCasualTemplate::Configs::GameConfiguration _configuration;
    std::unique_ptr<eng::KeyValueStore> _store;
    std::unique_ptr<eng::AudioDevice> _audio;
    std::unique_ptr<eng::Haptics> _haptics;
    std::unique_ptr<eng::Analytics> _analytics;
    std::unique_ptr<eng::UrlOpener> _urls;
    std::unique_ptr<eng::Localization> _texts;
    std::unique_ptr<eng::quality::QualitySettings> _quality;
    std::unique_ptr<eng::device::IDeviceRating> _rating;
    std::shared_ptr<eng::quality::ShaderVariantCollection> _shaders;
    eng::render::Renderer* _renderer = nullptr;
    eng::CurrentInstance<GameServices> _current{*this};  // last member: see engine/current_instance.h
};

}  // namespace duelwise
