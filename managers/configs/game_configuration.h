#pragma once
// The whole authored configuration of the game, read from content/config/ at start-up.
#include <filesystem>
#include <memory>
#include <vector>

#include "contracts/managers/configs/collection_config.h"
#include "contracts/managers/configs/color_config.h"
#include "contracts/managers/configs/core_config.h"
#include "contracts/managers/configs/quality_config.h"
#include "contracts/managers/configs/sound_config.h"
#include "contracts/managers/configs/store_config.h"
#include "contracts/managers/configs/upgrades_config.h"
#include "modules/vibrations/vibrations_config.h"

namespace Nimbrel::HyperCasualTemplate::Configs {

// Read-only once loaded, shared by the managers that hold it (MConfig, the sound
// manager, the vibrations module, the quality manager).
struct GameConfiguration {
    std::shared_ptr<const CoreConfig> core;
    std::shared_ptr<const ColorConfig> color;
    // One per collection page, in page order.
    std::vector<std::shared_ptr<const CollectionConfig>> collectionPages;
    std::shared_ptr<const UpgradesConfig> upgrades;
    std::shared_ptr<const GameGraphics::QualityConfig> quality;
    std::shared_ptr<const Managers::SoundConfig> sound;
    std::shared_ptr<const StoreConfig> store;
    std::shared_ptr<const Corvane::Common::Modules::Vibrations::VibrationsConfig> vibrations;
};

// The files under <contentRoot>/config/; content/config/README.md describes each.
inline constexpr const char* kCoreConfigFile = "config/core.json";
inline constexpr const char* kColorConfigFile = "config/colors.json";
inline constexpr const char* kCollectionConfigFile = "config/collection.json";
inline constexpr const char* kUpgradesConfigFile = "config/upgrades.json";
inline constexpr const char* kQualityConfigFile = "config/quality.json";
inline constexpr const char* kSoundConfigFile = "config/sound.json";
inline constexpr const char* kVibrationsConfigFile = "config/vibrations.json";
inline constexpr const char* kStoreConfigFile = "config/store.json";

// Reads and checks every configuration file under `contentRoot`, then what they name:
// each sound clip must be a file <contentRoot>/audio/<clip>.wav; level names are checked
// against the templates (files <contentRoot>/templates/<name>.json or builders
// registered with eng::Templates) once at least one level template exists there;
// previews against <contentRoot>/sprites/<preview>.png once that folder holds a sprite.
// Throws eng::ContentError naming the file and field of the first mistake; nothing is
// half-loaded.
GameConfiguration LoadConfiguration(const std::filesystem::path& contentRoot);

}  // namespace Nimbrel::HyperCasualTemplate::Configs
