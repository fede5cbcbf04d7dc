/*
 * Opens what the managers depend on, in one constructor, and gives access to it through the
 * current instance. The order matters: the configuration comes first because the URL opener and
 * the question check read it, and the texts are loaded before the check that uses their table. An
 * exception from any step leaves no GameServices behind.
 */
#include "app/game_services.h"

#include "engine/analytics/analytics.h"
#include "engine/audio/audio_device.h"
#include "engine/device_rating/device_rating.h"
#include "engine/exceptions.h"
#include "engine/haptics/haptics.h"
#include "engine/localization/localization.h"
#include "engine/log.h"
#include "engine/platform/url_opener.h"
#include "engine/quality/quality_settings.h"
#include "engine/quality/shader_variant_collection.h"
#include "engine/store/kv_store.h"
#include "gameplay/quiz/question_pool_check.h"

namespace duelwise {
// Loaded in the initializer list, so a configuration that fails to load throws before the data
// folder is created or the store opened.
GameServices::GameServices(const ServiceOptions& options)
    : _configuration(Nimbrel::HyperCasualTemplate::Configs::LoadConfiguration(options.contentDir)) {
    std::error_code ignored;  // a folder that cannot be made is reported by the store, naming the file
    std::filesystem::create_directories(options.dataDir, ignored);
    _store = std::make_unique<eng::KeyValueStore>(eng::DefaultStoreFile(options.dataDir),
                                                  [](const std::string& warning) { eng::Log::Warning(warning); });
    eng::AudioOptions audio;
    audio.silent = options.silentAudio;
    audio.clipDir = options.contentDir / "audio";
    _audio = std::make_unique<eng::AudioDevice>(audio);
    _haptics = std::make_unique<eng::Haptics>();
    _analytics = std::make_unique<eng::Analytics>();
    // `storeHosts` comes from the configuration. BootServices sets `recordUrls` for a headless
    // driver, which selects RecordOnly.
    _urls = std::make_unique<eng::UrlOpener>(
        _configuration.store->storeHosts, options.recordUrls ? eng::UrlOpenMode::RecordOnly : eng::UrlOpenMode::Open);
    _texts = std::make_unique<eng::Localization>();
    _texts->Load(options.contentDir / eng::Localization::kDefaultTable);
    _texts->ForceLanguageFromEnvironment();
    // A pool the levels cannot play through stops the start-up, naming the table's line.
    Nimbrel::HyperCasualTemplate::CheckQuestionPool(_texts->Table(), *_configuration.core, options.contentDir);
    _quality = std::make_unique<eng::quality::QualitySettings>();
    _rating = std::make_unique<eng::device::DeviceRating>();
    _renderer = options.renderer;
    _shaders = std::make_shared<eng::quality::ShaderVariantCollection>();
    // Three sizes in two faces make six AddText calls; a new size here adds two more.
    for (float size : {28.0f, 40.0f, 64.0f}) {
        _shaders->AddText(eng::render::FontFace::Sans, size);
        _shaders->AddText(eng::render::FontFace::SansBold, size);
    }
}

// Defaulted here because the header only forward-declares the services, and unique_ptr needs their
// complete types to delete them.
GameServices::~GameServices() = default;

bool GameServices::StoreRecovered() const { return _store->Recovery().has_value(); }

GameServices* GameServices::TryCurrent() { return eng::CurrentInstance<GameServices>::TryGet(); }

// For callers that cannot work without the services; TryCurrent() suits those that can handle
// null.
GameServices& GameServices::Current() {
    return eng::CurrentInstance<GameServices>::Get(
        "The game's services are not open: managers are built in the game scene after BootStartup opened them");
}

}  // namespace duelwise
